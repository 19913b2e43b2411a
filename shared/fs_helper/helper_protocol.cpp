/*
 * Turns requests and replies into frames and back. Encoding writes the version, the variant's
 * index and then the fields, through the Put overload of the type held. Decoding reads the same
 * three parts, through the matching Take specialisation, and then checks that nothing is left
 * over. A Put and its Take must handle the same fields in the same order and width, because a
 * frame carries no field names.
 */
#include "helper_protocol.h"

#include <utility>

namespace suite::fs {

namespace {

template <typename Enum>
Enum EnumUpTo(Decoder& in, Enum last)
{
    // Relies on the enumerators running from 0 to `last` without gaps, so that one comparison
    // rules out a byte that names none. An enumerator added after `last` is refused until the
    // callers name it instead.
    const std::uint8_t value = in.U8();
    if (value > static_cast<std::uint8_t>(last)) throw ProtocolError("an unknown choice in a frame");
    return static_cast<Enum>(value);
}

void Put(Encoder& out, const document::FileStamp& stamp)
{
    // The fields go out even when `exists` is false, so a stamp takes 33 bytes whatever it holds:
    // one for the flag and four times eight.
    out.Bool(stamp.exists);
    out.U64(stamp.device);
    out.U64(stamp.inode);
    out.I64(stamp.size);
    out.I64(stamp.modifiedNs);
}

document::FileStamp TakeStamp(Decoder& in)
{
    document::FileStamp stamp;
    stamp.exists = in.Bool();
    stamp.device = in.U64();
    stamp.inode = in.U64();
    stamp.size = in.I64();
    stamp.modifiedNs = in.I64();
    return stamp;
}

// Each type's fields, in the order they go on the wire.

void Put(Encoder& out, const ProbeVolumeRequest& request) { out.String(request.root); }
void Put(Encoder& out, const ProbeFolderRequest& request) { out.String(request.folder); }
void Put(Encoder& out, const ListFolderRequest& request) { out.String(request.folder); }

void Put(Encoder& out, const ReadFileRequest& request)
{
    out.String(request.path);
    out.U8(static_cast<std::uint8_t>(request.kind));
}

void Put(Encoder& out, const WriteFileRequest& request)
{
    out.String(request.path);
    out.String(request.bytes);
    out.Bool(request.checkStamp);
    Put(out, request.expected);
}

void Put(Encoder& out, const ProbeReply& reply) { out.Bool(reply.yes); }

void Put(Encoder& out, const EntriesReply& reply)
{
    // The count goes first because nothing marks the end of the entries. The name "ab" then takes
    // seven bytes: the flag, a four-byte length and two letters.
    out.U32(static_cast<std::uint32_t>(reply.entries.size()));
    for (const EntriesReply::Entry& entry : reply.entries) {
        out.Bool(entry.folder);
        out.String(entry.name);
    }
}

void Put(Encoder& out, const ListEndReply& reply) { out.Bool(reply.readable); }

void Put(Encoder& out, const ReadReply& reply)
{
    out.Bool(reply.read);
    Put(out, reply.stamp);
    out.String(reply.text);
}

void Put(Encoder& out, const WriteReply& reply)
{
    out.U8(static_cast<std::uint8_t>(reply.outcome));
    // A negative number survives the trip: -1 goes out as 0xFFFFFFFF, and the cast in Take makes
    // it -1 again.
    out.U32(static_cast<std::uint32_t>(reply.errorNumber));
    Put(out, reply.stamp);
}

// Has no body of its own, so an alternative of Request or Reply without a specialisation below
// breaks the build instead of being decoded wrongly.
template <typename T>
T Take(Decoder& in);

template <>
ProbeVolumeRequest Take(Decoder& in) { return {in.String()}; }
template <>
ProbeFolderRequest Take(Decoder& in) { return {in.String()}; }
template <>
ListFolderRequest Take(Decoder& in) { return {in.String()}; }

template <>
ReadFileRequest Take(Decoder& in)
{
    ReadFileRequest request;
    request.path = in.String();
    request.kind = EnumUpTo(in, ReadFileRequest::Kind::MeasuredData);
    return request;
}

template <>
WriteFileRequest Take(Decoder& in)
{
    WriteFileRequest request;
    request.path = in.String();
    request.bytes = in.String();
    request.checkStamp = in.Bool();
    request.expected = TakeStamp(in);
    return request;
}

template <>
ProbeReply Take(Decoder& in) { return {in.Bool()}; }

template <>
EntriesReply Take(Decoder& in)
{
    EntriesReply reply;
    const std::uint32_t count = in.U32();
    // Each entry takes five bytes at least, so a count the frame cannot hold
    // fails on its bytes before it could reserve much.
    for (std::uint32_t i = 0; i < count; ++i) {
        EntriesReply::Entry entry;
        entry.folder = in.Bool();
        entry.name = in.String();
        reply.entries.push_back(std::move(entry));
    }
    return reply;
}

template <>
ListEndReply Take(Decoder& in) { return {in.Bool()}; }

template <>
ReadReply Take(Decoder& in)
{
    ReadReply reply;
    reply.read = in.Bool();
    reply.stamp = TakeStamp(in);
    reply.text = in.String();
    return reply;
}

template <>
WriteReply Take(Decoder& in)
{
    WriteReply reply;
    reply.outcome = EnumUpTo(in, WriteReply::Outcome::WriteFailed);
    reply.errorNumber = static_cast<std::int32_t>(in.U32());
    reply.stamp = TakeStamp(in);
    return reply;
}

template <typename Variant>
std::string Encode(const Variant& message)
{
    Encoder out;
    out.U8(kProtocolVersion);
    // This makes the order of the alternatives part of the protocol: a WriteFileRequest goes out
    // as 4, and moving it within Request would change what that byte means.
    out.U8(static_cast<std::uint8_t>(message.index()));
    std::visit([&](const auto& alternative) { Put(out, alternative); }, message);
    return out.Frame();
}

/// The alternative of `Variant` whose index is `kind`, decoded.
template <typename Variant, std::size_t... Index>
Variant TakeAlternative(Decoder& in, std::uint8_t kind, std::index_sequence<Index...>)
{
    Variant message;
    // The fold tries the indices from 0 up, and || stops it at the first match; the comma makes a
    // match count as true once its Take has run. For a request of kind 2, the tests for 0 and 1
    // give false, the third decodes a ListFolderRequest, and 3 and 4 are not tried.
    const bool known = ((kind == Index ? (message = Take<std::variant_alternative_t<Index, Variant>>(in), true)
                                       : false) ||
                        ...);
    if (!known) throw ProtocolError("a frame of an unknown kind");
    return message;
}

template <typename Variant>
Variant Decode(std::string_view payload)
{
    Decoder in(payload);
    // Comes before the kind and the fields, whose meaning is only settled once the versions agree.
    if (in.U8() != kProtocolVersion) throw ProtocolError("a frame of another version of the protocol");
    const std::uint8_t kind = in.U8();
    Variant message =
        TakeAlternative<Variant>(in, kind, std::make_index_sequence<std::variant_size_v<Variant>>());
    in.End();
    return message;
}

}  // namespace

std::string EncodeFrame(const Request& request) { return Encode(request); }
std::string EncodeFrame(const Reply& reply) { return Encode(reply); }
// The caller must know which way the frame went: kind 0 is a ProbeVolumeRequest here but a
// ProbeReply in DecodeReply.
Request DecodeRequest(std::string_view payload) { return Decode<Request>(payload); }
Reply DecodeReply(std::string_view payload) { return Decode<Reply>(payload); }

}  // namespace suite::fs

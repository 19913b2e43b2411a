/*
 * Puts integers and strings into a run of bytes, takes them out again, and cuts a stream into
 * frames. Encoder collects a payload and Frame sets its length in front; FrameReader uses that
 * length to find the payload, from which Decoder takes the fields. Every Decoder read ends in
 * Take, so its one bounds check covers them all.
 */
#include "wire_format.h"

namespace suite::fs {

namespace {

constexpr std::size_t kLengthBytes = 4;

std::uint32_t LengthAt(std::string_view bytes)
{
    // Needs four bytes, which both callers make sure of. The cast to unsigned char keeps a byte
    // above 127 from spreading its sign upwards. The bytes 0, 1, 0, 0 give 256.
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < kLengthBytes; ++i)
        length |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return length;
}

}  // namespace

void Encoder::U32(std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Encoder::U64(std::uint64_t value)
{
    for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Encoder::String(std::string_view text)
{
    // Tested before the cast below could cut the size to 32 bits.
    if (text.size() > kMaxFrameBytes) throw ProtocolError("a text too long for a frame");
    U32(static_cast<std::uint32_t>(text.size()));
    bytes_.append(text);
}

std::string Encoder::Frame() const
{
    if (bytes_.size() > kMaxFrameBytes) throw ProtocolError("a frame too long");
    Encoder length;
    length.U32(static_cast<std::uint32_t>(bytes_.size()));
    return length.bytes_ + bytes_;
}

std::string_view Decoder::Take(std::size_t count)
{
    if (count > rest_.size()) throw ProtocolError("a frame cut short");
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
}

std::uint8_t Decoder::U8()
{
    return static_cast<std::uint8_t>(Take(1)[0]);
}

bool Decoder::Bool()
{
    const std::uint8_t value = U8();
    if (value > 1) throw ProtocolError("a truth value other than 0 or 1");
    return value == 1;
}

std::uint32_t Decoder::U32()
{
    return LengthAt(Take(4));
}

std::uint64_t Decoder::U64()
{
    const std::string_view bytes = Take(8);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return value;
}

std::string Decoder::String()
{
    // A length beyond the remaining bytes throws in Take, before a string is made.
    return std::string(Take(U32()));
}

void Decoder::End() const
{
    if (!rest_.empty()) throw ProtocolError("bytes left over after a frame's fields");
}

std::optional<std::string> FrameReader::Next()
{
    const std::string_view rest = std::string_view(pending_).substr(taken_);
    if (rest.size() < kLengthBytes) return std::nullopt;
    const std::uint32_t length = LengthAt(rest);
    // Refused as soon as the length is known, without waiting for that many bytes to pile up.
    if (length > kMaxFrameBytes) throw ProtocolError("a frame too long");
    if (rest.size() - kLengthBytes < length) return std::nullopt;
    std::string payload(rest.substr(kLengthBytes, length));
    taken_ += kLengthBytes + length;
    // Drop what was handed out once it is most of the buffer: amortised, no
    // frame is copied more than twice.
    if (taken_ > pending_.size() / 2) {
        // `payload` is a copy and stays whole, but `rest` must not be used after this.
        pending_.erase(0, taken_);
        taken_ = 0;
    }
    return payload;
}

}  // namespace suite::fs

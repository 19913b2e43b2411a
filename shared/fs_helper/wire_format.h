#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The bytes between the programs and their file-system helper: frames of a
// little-endian 32-bit length and that many bytes, each frame's fields in
// fixed-width little-endian integers and length-prefixed strings. Nothing is
// copied as a struct, so the two sides need only agree on this file.

namespace suite::fs {

/// What a frame may hold at most: a document (1 MiB) or measured data
/// (64 MiB) with room for its fields.
inline constexpr std::size_t kMaxFrameBytes = 65 * 1024 * 1024;

/// Bytes that are not a frame of this protocol: cut short, too long, of
/// another version or kind, or with bytes left over.
class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Appends fields to a frame's payload.
class Encoder {
public:
    void U8(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void Bool(bool value) { U8(value ? 1 : 0); }
    void U32(std::uint32_t value);
    void U64(std::uint64_t value);
    void I64(std::int64_t value) { U64(static_cast<std::uint64_t>(value)); }
    void String(std::string_view text);

    /// The payload as a frame: its length, then its bytes.
    std::string Frame() const;

private:
    std::string bytes_;
};

/// Takes fields from a frame's payload in the order they were put; throws
/// ProtocolError past its end.
class Decoder {
public:
    explicit Decoder(std::string_view payload) : rest_(payload) {}

    std::uint8_t U8();
    bool Bool();
    std::uint32_t U32();
    std::uint64_t U64();
    std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
    std::string String();

    /// Throws unless every byte was taken.
    void End() const;

private:
    std::string_view Take(std::size_t count);

    std::string_view rest_;
};

/// Splits a stream of bytes into the payloads of its frames as they arrive.
class FrameReader {
public:
    void Add(std::string_view bytes) { pending_.append(bytes); }
    /// The next whole frame's payload, or nullopt until more bytes come.
    /// Throws ProtocolError at a length beyond kMaxFrameBytes.
    std::optional<std::string> Next();
    /// True when no part of a frame waits for its rest.
    bool Empty() const { return pending_.size() == taken_; }

private:
    std::string pending_;
    std::size_t taken_ = 0;  ///< bytes of `pending_` already handed out
};

}  // namespace suite::fs

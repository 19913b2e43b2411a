// Fuzzes the file-system helper's protocol: any bytes, split into frames,
// decode to a request or a reply or throw ProtocolError, never a crash; what
// decodes encodes to a frame that decodes to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "helper_protocol.h"

namespace {

/// Decodes `payload` with `decode`; when it decodes, its encoding must
/// decode and encode to the very same frame.
template <typename Decode>
void RoundTrip(std::string_view payload, Decode decode)
{
    try {
        const std::string frame = suite::fs::EncodeFrame(decode(payload));
        suite::fs::FrameReader again;
        again.Add(frame);
        const std::optional<std::string> back = again.Next();
        if (!back || !again.Empty() || suite::fs::EncodeFrame(decode(*back)) != frame) std::abort();
    } catch (const suite::fs::ProtocolError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RoundTrip(bytes, suite::fs::DecodeRequest);
    RoundTrip(bytes, suite::fs::DecodeReply);
    // The same bytes as a stream of frames, as a program reads its helper's output.
    suite::fs::FrameReader frames;
    frames.Add(bytes);
    try {
        while (const std::optional<std::string> payload = frames.Next()) RoundTrip(*payload, suite::fs::DecodeReply);
    } catch (const suite::fs::ProtocolError&) {
    }
    return 0;
}

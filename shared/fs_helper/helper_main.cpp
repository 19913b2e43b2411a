// solventsuite-fs-helper: carries out one file-system request of a program
// of the suite, read from standard input, and writes its replies to standard
// output (see helper_protocol.h). A program starts one for each question a
// dead share may never answer; a hung one costs it nothing but this process.
// Exit status: 0 when the request was served, 1 when standard input held
// no request of this protocol.
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "helper_requests.h"
#include "text_file.h"

namespace {

/// Behind the program's windows for the processor: they have the user to answer.
constexpr int kHelperNiceness = 10;

/// The request's payload from standard input, or nullopt when it ends first.
std::optional<std::string> ReadRequest()
{
    suite::fs::FrameReader frames;
    char buffer[64 * 1024];
    for (;;) {
        if (std::optional<std::string> payload = frames.Next()) return payload;
        const ssize_t length = read(STDIN_FILENO, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR) continue;
        if (length <= 0) return std::nullopt;
        frames.Add({buffer, static_cast<std::size_t>(length)});
    }
}

/// Writes all of `bytes` to standard output; false once nobody listens.
bool WriteAll(const std::string& bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data() + at, bytes.size() - at);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        at += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

int main()
{
    setpriority(PRIO_PROCESS, 0, kHelperNiceness);
    suite::IgnoreFileSizeSignal();
    try {
        const std::optional<std::string> payload = ReadRequest();
        if (!payload) return 1;
        const suite::fs::Request request = suite::fs::DecodeRequest(*payload);
        suite::fs::Serve(request, [](const suite::fs::Reply& reply) { return WriteAll(suite::fs::EncodeFrame(reply)); });
    } catch (const suite::fs::ProtocolError&) {
        return 1;
    }
    return 0;
}

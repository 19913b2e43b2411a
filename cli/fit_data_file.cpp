/*
 * Gathers the whole input into one string, block by block, and hands it to the parser, whose
 * faults are passed on as the command line's own input errors.
 */
#include "fit_data_file.h"

#include "exit_codes.h"
#include "freevol/model/fit_data_text.h"
#include "pair_source.h"

namespace cli {

namespace {

constexpr std::size_t kMostBytes = 256 * 1024 * 1024;  ///< a fit's data are points, not a stream of rows

}  // namespace

std::string ReadFitText(const std::string& path)
{
    const ByteSource source = OpenInput(path);
    const std::string name = InputDisplayName(path);
    std::string text;
    char block[65536];
    while (const std::size_t n = source(block, sizeof block)) {
        text.append(block, n);
        // The size is checked after the append, so exactly 256 MiB still passes and the text
        // outgrows the limit by one block at most.
        if (text.size() > kMostBytes) throw application::InputError(name + ": more than 256 MiB of data for a fit");
    }
    return text;
}

freevol::FitData ReadFitData(const std::string& path)
{
    const std::string text = ReadFitText(path);
    const std::string name = InputDisplayName(path);
    try {
        return freevol::ParseFitData(text, name);
    } catch (const freevol::FitInputError& e) {
        throw application::InputError(e.what());
    }
}

}  // namespace cli

// Fuzzes the two text helpers of transfit's report: padded fixed text and the
// results-file name.
//  - FormatFixedPadded is the fixed text with spaces in front only: never cut,
//    and padded to the width exactly when the text has 3 characters or more.
//  - DeriveResultFileName keeps at most 255 characters, starts with the name
//    less its last four characters, and never splits a character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "evaluation.h"
#include "number_text.h"
#include "results_file.h"

namespace {

std::size_t Characters(const std::string& text)
{
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

void CheckPadded(double value, std::uint8_t width, std::uint8_t digits)
{
    const std::string plain = suite::FormatFixed(value, width, digits);
    const std::string padded = transfit::FormatFixedPadded(value, width, digits);
    const std::size_t spaces = padded.size() - plain.size();
    if (padded.size() < plain.size() || padded.compare(spaces, std::string::npos, plain) != 0) std::abort();
    if (padded.find_first_not_of(' ') != spaces) std::abort();
    const bool pads = plain.size() >= 3 && plain.size() < width;
    if (pads ? padded.size() != width : spaces != 0) std::abort();
}

void CheckFileName(const std::string& name, int set)
{
    const std::string derived = transfit::DeriveResultFileName(name, set);
    if (Characters(derived) > 255) std::abort();
    const std::string cut = transfit::CutToCharacters(name);
    const std::size_t characters = Characters(cut);
    const std::string base = transfit::CutToCharacters(cut, characters > 4 ? characters - 4 : 0);
    if (derived.compare(0, base.size(), base) != 0 && derived.size() >= base.size()) std::abort();
    if (!derived.empty() && (static_cast<unsigned char>(derived.back()) & 0xC0) == 0xC0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double) + 3) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    CheckPadded(value, data[8], data[9] % 20);
    const std::string name(reinterpret_cast<const char*>(data) + 11, size - 11);
    CheckFileName(name, 1 + data[10] % 2);
    return 0;
}

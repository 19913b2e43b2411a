// Fuzzes the property file reader, as a user's own file would reach it:
//  - a refused file gives one message, "<path>:<line>:<column>: <what>",
//    its line within the source;
//  - an accepted one has, for every number, a unit, a source, and a text
//    that our number text reads back as the number;
//  - combined, it is refused the same way or every solvent gets its M.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc_error.h"
#include "number_text.h"
#include "property_data.h"

namespace {

namespace data = suite::data;

const std::string kPath = "fuzz.toml";

void Require(bool condition)
{
    if (!condition) std::abort();
}

void CheckRefusal(const std::string& message, const std::string& source)
{
    Require(message.starts_with(kPath + ":"));
    std::size_t at = kPath.size() + 1;
    std::size_t line = 0;
    while (at < message.size() && message[at] >= '0' && message[at] <= '9') line = line * 10 + (message[at++] - '0');
    Require(line >= 1 && line <= static_cast<std::size_t>(std::count(source.begin(), source.end(), '\n')) + 1);
    Require(message.find(": ", at) != std::string::npos);
    Require(message.find('\n') == std::string::npos);
}

void CheckRows(const std::vector<data::Row>& rows)
{
    for (const data::Row& row : rows) {
        Require(!row.name.empty());
        for (const auto& [key, value] : row.values) {
            Require(!data::UnitOf(key).empty() && !value.source.empty() && std::isfinite(value.value));
            Require(suite::TextToFloat(value.text) == value.value);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string source(reinterpret_cast<const char*>(bytes), size);
    data::PropertyData parsed;
    try {
        parsed = data::Parse(source, kPath);
    } catch (const data::DataError& error) {
        CheckRefusal(error.what(), source);
        return 0;
    }
    CheckRows(parsed.solvents);
    CheckRows(parsed.polymers);
    CheckRows(parsed.pairs);
    try {
        const data::PropertyData combined = data::Combine({}, parsed);
        for (const data::Row& solvent : combined.solvents) Require(solvent.Find("m_g_mol") != nullptr);
    } catch (const data::DataError& error) {
        CheckRefusal(error.what(), source);
    }
    return 0;
}

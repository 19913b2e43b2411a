#include "named_rows.h"

#include <cstdio>
#include <optional>

#include "exit_codes.h"
#include "output.h"

namespace cli {

const suite::data::LoadedData& CommandLineData()
{
    static std::optional<suite::data::LoadedData> loaded;
    if (!loaded) {
        try {
            loaded = suite::data::LoadInstalledData();
        } catch (const suite::data::DataError& e) {
            throw InputError(std::string("the property data cannot be read: ") + e.what());
        }
        if (!loaded->userFileError.empty())
            std::fprintf(stderr, "solventsuite: %s (your rows there are left out)\n", loaded->userFileError.c_str());
    }
    return *loaded;
}

const suite::data::PropertyData* CommandLineDataIfAny()
{
    try {
        return &CommandLineData().data;
    } catch (const InputError&) {
        return nullptr;
    }
}

const suite::data::Row& NamedRow(const std::string& option, const std::string& name,
                                 const suite::data::Row& (*find)(const suite::data::PropertyData&, std::string_view))
{
    const suite::data::PropertyData& data = CommandLineData().data;
    try {
        return find(data, name);
    } catch (const suite::data::DataError& e) {
        throw UsageError(option + ": " + e.what());
    }
}

std::string WarningStatus(const std::string& warning) { return warning.empty() ? "" : std::string(kWarningPrefix) + warning; }

}  // namespace cli

#include "named_rows.h"

#include <optional>

#include "exit_codes.h"
#include "named_texts.h"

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
            Say(loaded->userFileError + " (your rows there are left out)");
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

std::vector<FilledTexts> NamedOptionTexts(std::string_view program, const std::map<std::string, std::string>& names)
{
    std::map<std::string, std::string> given;
    for (const auto& [keyword, name] : names)
        if (!name.empty()) given.emplace(keyword, name);
    if (given.empty()) return {};  // the data are read only for a name
    std::vector<FilledTexts> filled;
    try {
        for (NamedFill& fill : NamedTexts(CommandLineData().data, program, given)) {
            std::string options;
            for (const std::string& keyword : fill.keywords) options += (options.empty() ? "--" : "/--") + keyword;
            filled.push_back({options, std::move(fill.texts), std::move(fill.origins)});
        }
    } catch (const suite::data::DataError& e) {
        throw UsageError(std::string("--") + e.what());
    }
    return filled;
}

}  // namespace cli

/*
 * Loads the property data on first need and fills a program's parameters from the rows named on
 * the command line. ReadNamedParameters has the names turned into texts, passes these to
 * ReadParameters and then refuses the run if a key is still without a value.
 */
#include "named_rows.h"

#include <algorithm>
#include <optional>

#include "exit_codes.h"
#include "named_texts.h"

namespace cli {

const suite::data::LoadedData& CommandLineData()
{
    static std::optional<suite::data::LoadedData> loaded;
    // A load that throws leaves `loaded` empty, so a later call tries again.
    if (!loaded) {
        try {
            loaded = suite::data::LoadInstalledData();
        } catch (const suite::data::DataError& e) {
            throw application::InputError(std::string("the property data cannot be read: ") + e.what());
        }
        if (!loaded->userFileError.empty())
            Say(loaded->userFileError + " (your rows there are left out)");
    }
    return *loaded;
}

const suite::data::PropertyData* CommandLineDataIfAny()
{
    try {
        // Points into the static copy, so it stays valid after this call returns.
        return &CommandLineData().data;
    } catch (const application::InputError&) {
        return nullptr;
    }
}

application::Parameters ReadNamedParameters(std::string_view program, const application::ProgramDocument& document,
                               const CommonOptions& options, const std::map<std::string, std::string>& names,
                               const std::vector<std::string>& swept)
{
    std::map<std::string, std::string> given;
    for (const auto& [keyword, name] : names)
        if (!name.empty()) given.emplace(keyword, name);
    if (given.empty()) return ReadParameters(document, options);  // the data are read only for a name
    application::NamedSystem system;
    try {
        system = application::NamedTexts(CommandLineData().data, program, given);
    } catch (const suite::data::DataError& e) {
        throw application::UsageError(std::string("--") + e.what());
    }
    std::vector<FilledTexts> filled;
    for (const application::NamedFill& fill : system.fills) {
        std::string options;
        // Joins the keywords into one label, so solvent and polymer give "--solvent/--polymer".
        // This `options` hides the parameter inside the loop only; ReadParameters below gets the
        // real one.
        for (const std::string& keyword : fill.keywords) options += (options.empty() ? "--" : "/--") + keyword;
        filled.push_back({options, fill.texts, fill.origins});
    }
    application::Parameters parameters = ReadParameters(document, options, filled);
    // Has to follow ReadParameters, for only then is it known which keys were given; swept keys
    // count as given too.
    const std::string refusal = application::UnfilledRefusal(
        system,
        [&](std::string_view key) {
            return parameters.IsGiven(key) || std::find(swept.begin(), swept.end(), key) != swept.end();
        },
        {"with --set", "--set "});
    if (!refusal.empty()) throw application::UsageError(refusal);
    return parameters;
}

}  // namespace cli

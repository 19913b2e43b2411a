/*
 * Gives a subcommand with two inputs its command-line options and, once they are parsed, opens the
 * source of its number pairs. AddPairOptions ties the options to the strings in PairOptions, which
 * must therefore outlive the parsing. OpenPairs then reads those strings and chooses between a
 * data input and a grid of two axes, each built by InputAxis.
 */
#include "pair_command.h"

#include "exit_codes.h"

namespace cli {

void AddPairOptions(CLI::App& command, PairOptions& options, const PairInputs& inputs, const std::string& dataHelp,
                    const std::string& setExample)
{
    command.add_option("DATA", options.data, dataHelp + "; - reads standard input")->type_name("");
    const auto addValues = [&command](const std::string& option, std::string& text, const std::string& key) {
        command.add_option(option, text, "Values of " + key + ": START:STOP:STEP, V1,V2,... or one value")
            ->type_name("VALUES");
    };
    addValues(inputs.firstOption, options.firstRange, inputs.firstKey);
    addValues(inputs.secondOption, options.secondRange, inputs.secondKey);
    AddCommonOptions(command, options.common, setExample);
}

Axis InputAxis(const std::string& rangeText, const std::string& option, const application::Parameters& parameters,
               const std::string& key)
{
    if (!rangeText.empty()) return Axis::FromRange(ParseRangeOption(option, rangeText));
    const auto found = parameters.Texts().find(key);
    std::vector<double> values;
    std::vector<std::string> texts;
    // A key the parameters do not hold counts as no cells and gives an axis without values.
    const std::size_t cells = found == parameters.Texts().end() ? 0 : found->second.size();
    for (std::size_t i = 0; i < cells; ++i) {
        const std::string& text = found->second[i];
        // The cells "30", "", "50" give 30 and 50, still read by their own indices 0 and 2. A
        // single empty cell is not skipped but handed to Number.
        if (cells > 1 && text.empty()) continue;  // an empty cell of an array is no case
        values.push_back(parameters.Number(key, static_cast<int>(i)));
        texts.push_back(text);
    }
    return Axis::FromValues(std::move(values), std::move(texts));
}

std::unique_ptr<PairSource> OpenPairs(const CLI::App& command, const PairOptions& options, const PairInputs& inputs,
                                      const application::Parameters& parameters)
{
    if (!options.data.empty()) {
        // Even one range beside DATA is refused, rather than one of them being silently ignored.
        if (!options.firstRange.empty() || !options.secondRange.empty())
            throw application::UsageError("DATA and " + inputs.firstOption + "/" + inputs.secondOption + " exclude each other");
        return std::make_unique<CsvPairSource>(OpenInput(options.data), InputDisplayName(options.data));
    }
    // Each axis falls back on its own, so one range can be combined with the other input's value
    // from the parameters.
    Axis first = InputAxis(options.firstRange, inputs.firstOption, parameters, inputs.firstKey);
    Axis second = InputAxis(options.secondRange, inputs.secondOption, parameters, inputs.secondKey);
    // Order on the command line matters: with the second option given first, the second input
    // becomes the outer loop.
    const bool firstIsOuter = GivenBefore(command, inputs.firstOption, inputs.secondOption);
    return std::make_unique<GridPairSource>(std::move(first), std::move(second), firstIsOuter);
}

}  // namespace cli

#include "freevol_fit.h"

#include <cmath>

#include "exit_codes.h"
#include "fit_data_file.h"
#include "freevol/model/diffusion_fit.h"
#include "freevol/model/fit_plot.h"
#include "freevol/plot/fit_plot_view.h"
#include "number_text.h"
#include "output.h"
#include "pair_source.h"
#include "program_parameters.h"

namespace cli {

namespace {

const char* const kFitHelp =
    "\n\nWith --fit (exit 2 for bad data or keys, exit 3 when there is no fit):\n"
    "  \"DATA: there are fewer points (2) than keys to fit (3)\"\n"
    "  \"DATA:LINE:COLUMN: D must be above 0, for its logarithm is fitted\"\n"
    "  \"--fit-keys: 'x' is not a key a fit can take: they are m1, v1_star, ...\"\n"
    "  \"no fit: the start is infeasible: at point 3 (...) the model has no value: ...\"\n"
    "      the parameters given (--set, --document, --pair) are the start\n"
    "  \"no fit: the fit did not converge (N iterations): try another start, or fewer keys\"\n"
    "  \"warning: d0 and e cannot both be found from these data: fix one, or add data at another temperature\"\n"
    "      two fitted keys correlate beyond |r| = 0.99, or J'WJ is singular: their standard errors\n"
    "      and intervals are empty (null in JSON)";

std::vector<std::string> SplitKeys(const std::string& text)
{
    std::vector<std::string> keys;
    if (text.empty()) return keys;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string key = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (key.empty()) throw application::UsageError("--fit-keys: '" + text + "' has an empty key");
        keys.push_back(key);
        if (comma == std::string::npos) return keys;
        start = comma + 1;
    }
}

/// A number, or null (an empty cell) where it is not finite.
void AppendValue(std::string& out, double value, const NumberStyle& style, bool json)
{
    if (std::isfinite(value)) {
        AppendNumber(out, value, style);
    } else if (json) {
        out += "null";
    }
}

void AppendOptional(std::string& out, const std::optional<double>& value, const NumberStyle& style, bool json)
{
    if (value) {
        AppendValue(out, *value, style, json);
    } else if (json) {
        out += "null";
    }
}

double Correlation(const suite::fit::FitResult& fit, std::size_t i, std::size_t j)
{
    return fit.correlation.empty() ? std::nan("") : fit.correlation(i, j);
}

std::string JsonText(const freevol::DiffusionFit& f, const NumberStyle& style)
{
    std::string out = "{\"fit\": {";
    for (std::size_t k = 0; k < f.keys.size(); ++k) {
        const freevol::FittedKey& key = f.keys[k];
        out += k == 0 ? "" : ", ";
        AppendJsonString(out, key.key);
        out += ": {\"value\": ";
        AppendValue(out, key.value, style, true);
        out += ", \"stderr\": ";
        AppendOptional(out, key.standardError, style, true);
        out += ", \"ci95\": ";
        if (key.interval95) {
            out += '[';
            AppendValue(out, (*key.interval95)[0], style, true);
            out += ", ";
            AppendValue(out, (*key.interval95)[1], style, true);
            out += ']';
        } else {
            out += "null";
        }
        out += '}';
    }
    out += "},\n\"correlation\": [";
    for (std::size_t i = 0; i < f.keys.size(); ++i) {
        out += i == 0 ? "[" : ", [";
        for (std::size_t j = 0; j < f.keys.size(); ++j) {
            if (j > 0) out += ", ";
            AppendValue(out, Correlation(f.fit, i, j), style, true);
        }
        out += ']';
    }
    out += "],\n\"rms\": ";
    AppendValue(out, f.fit.rms, style, true);
    out += ", \"max_residual\": ";
    AppendValue(out, f.fit.largestResidual, style, true);
    out += ", \"points\": " + std::to_string(f.fit.residuals.size());
    out += ", \"iterations\": " + std::to_string(f.fit.iterations);
    out += ",\n\"warnings\": [";
    for (std::size_t w = 0; w < f.warnings.size(); ++w) {
        if (w > 0) out += ", ";
        AppendJsonString(out, f.warnings[w]);
    }
    out += "]}\n";
    return out;
}

/// Three tables, a blank line between them: the keys, the figures, the correlation.
std::string TableText(const freevol::DiffusionFit& f, TableFormat format, const NumberStyle& style)
{
    const char separator = format == TableFormat::Tsv ? '\t' : ',';
    std::string out = Table(format, {"key", "value", "stderr", "ci95_low", "ci95_high"}).Begin();
    for (const freevol::FittedKey& key : f.keys) {
        out += key.key;
        for (const std::optional<double>& value :
             {std::optional<double>(key.value), key.standardError,
              key.interval95 ? std::optional<double>((*key.interval95)[0]) : std::nullopt,
              key.interval95 ? std::optional<double>((*key.interval95)[1]) : std::nullopt}) {
            out += separator;
            AppendOptional(out, value, style, false);
        }
        out += '\n';
    }
    out += '\n' + Table(format, {"figure", "value"}).Begin();
    const auto figure = [&](const char* name, double value) {
        out += name;
        out += separator;
        AppendValue(out, value, style, false);
        out += '\n';
    };
    figure("rms", f.fit.rms);
    figure("max_residual", f.fit.largestResidual);
    out += "points" + std::string(1, separator) + std::to_string(f.fit.residuals.size()) + '\n';
    out += "iterations" + std::string(1, separator) + std::to_string(f.fit.iterations) + '\n';
    std::vector<std::string> columns = {"correlation"};
    for (const freevol::FittedKey& key : f.keys) columns.push_back(key.key);
    out += '\n' + Table(format, columns).Begin();
    for (std::size_t i = 0; i < f.keys.size(); ++i) {
        out += f.keys[i].key;
        for (std::size_t j = 0; j < f.keys.size(); ++j) {
            out += separator;
            AppendValue(out, Correlation(f.fit, i, j), style, false);
        }
        out += '\n';
    }
    return out;
}

}  // namespace

void AddFreevolFitOptions(CLI::App& command, FreevolFitOptions& options)
{
    command
        .add_option("--fit", options.data,
                    "Fits free-volume keys to the measured D in FILE, a CSV with the header T_C,omega1,D_cm2_s "
                    "(D1_cm2_s in place of D_cm2_s fits the self-diffusion coefficient D1) and optionally "
                    "sigma_ln_d, the standard error of ln D; least squares on ln D, weighted by 1/sigma^2 when "
                    "given, by Levenberg-Marquardt from the parameters given (--set, --document, --pair). Writes "
                    "each key's value, standard error and 95 % interval, the correlation, the RMS and largest "
                    "residual of ln D, the points and the iterations; - reads standard input")
        ->type_name("FILE");
    command
        .add_option("--fit-keys", options.keys,
                    "The keys --fit fits, at most 6 of freevol's numeric keys (default d0,m2j when the data hold "
                    "one temperature, else d0,m2j,e); d0, m2j and the other keys above 0 are fitted as their "
                    "logarithm")
        ->type_name("KEY,KEY,...");
    command.add_flag("--prediction-band", options.predictionBand,
                     "With --fit and --plot, adds the 95 % band of a new measurement to that of the fitted curve");
    command.footer(command.get_footer() + kFitHelp);
}

int RunFreevolFit(const FreevolFitOptions& options, const CommonOptions& common, const PlotOptions& plot,
                  const application::ProgramDocument& document, application::Parameters parameters)
{
    const std::vector<std::string> keys = SplitKeys(options.keys);
    const freevol::FitData data = ReadFitData(options.data);
    const std::string name = InputDisplayName(options.data);
    freevol::FreeVolumeParams start = application::FreevolParameters(parameters);
    freevol::DiffusionFit fit;
    try {
        fit = freevol::FitDiffusion(start, data, keys);
    } catch (const freevol::FitKeyError& e) {
        throw application::InputError(std::string("--fit-keys: ") + e.what());
    } catch (const freevol::FitInputError& e) {
        throw application::InputError(name + ": " + e.what());
    } catch (const freevol::NoFitError& e) {
        throw application::ResultError(std::string("no fit: ") + e.what());
    }
    OutputSink sink(common.output);
    if (!plot.path.empty())
        WritePlot<freevol::FitPlotTraits>(plot, freevol::MakeFitPlot(fit, data, options.predictionBand));
    for (const freevol::FittedKey& key : fit.keys)
        parameters.Apply({key.key, std::nullopt, suite::ShortestText(key.value)}, "--fit");
    WriteDocumentIfAsked(document, common, parameters);
    const TableFormat format = FormatOf(common);
    sink.Write(format == TableFormat::Json ? JsonText(fit, StyleOf(common)) : TableText(fit, format, StyleOf(common)));
    sink.Finish();
    if (format != TableFormat::Json)
        for (const std::string& warning : fit.warnings) Say("warning: " + warning);
    return int(kExitComputed);
}

}  // namespace cli

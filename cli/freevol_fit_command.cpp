/*
 * Declares the options of a fit and carries one out. RunFreevolFit splits the keys, reads the
 * measurements and fits from the parameters given, then draws the chart if a path was set and
 * leaves the text, the document and the exit code to WriteFitAnswer. RunFit covers only the
 * fitting step, while faults in the file's text are already translated by ReadFitData. The options
 * struct is bound by reference and filled during parsing, so it must outlive AddFreevolFitOptions.
 */
#include "freevol_fit.h"

#include "exit_codes.h"
#include "fit_data_file.h"
#include "fit_output.h"
#include "freevol/model/diffusion_fit.h"
#include "freevol/model/fit_plot.h"
#include "freevol/plot/fit_plot_view.h"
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
    // Adds to the footer that is already there, so the caller has to set its own first; a footer
    // set later would replace this text.
    command.footer(command.get_footer() + kFitHelp);
}

int RunFreevolFit(const FreevolFitOptions& options, const CommonOptions& common, const PlotOptions& plot,
                  const application::ProgramDocument& document, application::Parameters parameters)
{
    // Done before the data are read, so an empty key is refused without waiting on standard input.
    // No text gives an empty list, which stands for the default keys.
    const std::vector<std::string> keys = SplitKeys(options.keys);
    const freevol::FitData data = ReadFitData(options.data);
    const std::string name = InputDisplayName(options.data);
    freevol::FreeVolumeParams start = application::FreevolParameters(parameters);
    // The lambda captures by reference, which holds because RunFit calls it before returning.
    // `name` is what RunFit puts in front of a fault in the data.
    const freevol::DiffusionFit fit = RunFit(name, [&] { return freevol::FitDiffusion(start, data, keys); });
    // Made once the fit has succeeded, so a failed one leaves without a sink.
    OutputSink sink(common.output);
    if (!plot.path.empty())
        WritePlot<freevol::FitPlotTraits>(plot, freevol::MakeFitPlot(fit, data, options.predictionBand));
    // `parameters` is this function's copy: the fitted values set in it do not reach the caller.
    return WriteFitAnswer(fit.keys, fit.fit, fit.warnings, "--fit", document, common, parameters, sink);
}

}  // namespace cli

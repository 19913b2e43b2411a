// solventsuite filmdry --fit-curve: filmdry's keys fitted to a measured
// drying curve, with their standard errors, intervals and correlation.
#include "exit_codes.h"
#include "filmdry_command.h"
#include "filmdry/model/curve_fit.h"
#include "filmdry/model/curve_fit_plot.h"
#include "filmdry/plot/curve_fit_plot_view.h"
#include "fit_data_file.h"
#include "fit_output.h"
#include "pair_source.h"
#include "filmdry_line.h"
#include "program_parameters.h"

namespace cli {

namespace {

// Fits chosen keys of the drying model to a measured curve and writes the result, with a plot if
// one is asked for. AddFilmdryCurveFitOptions ties the command line to an options object, and
// RunFilmdryCurveFit reads that object once parsing is done. The curve is read and the starting
// parameters are checked before the fit begins, so bad input costs no model run. While the fit
// runs, a signal is seen through KeepGoing and ends it as InterruptedError, before the plot or the
// answer is written.
const char* const kCurveFitHelp =
    "\n\nWith --fit-curve (exit 2 for a bad curve or keys, exit 3 when there is no fit, 130 or 143 when a signal "
    "stops it):\n"
    "  \"CURVE:LINE:COLUMN: t_s must not fall from the row before\"\n"
    "  \"CURVE: there are fewer points (1) than keys to fit (2)\"\n"
    "  \"--fit-keys: 'x' is not a key a fit can take: they are m1, rho_s, ...\"\n"
    "  \"no fit: the start is infeasible: ...\"  the parameters given (--set, --document, names) are the start\n"
    "  \"no fit: the fit did not converge (N iterations): try another start, or fewer keys\"\n"
    "  \"warning: d0 and k_gas cannot both be found from this curve: fix one, or add a curve at another air "
    "temperature or thickness\"\n"
    "      two fitted keys correlate beyond |r| = 0.99, or J'WJ is singular: their standard errors\n"
    "      and intervals are empty (null in JSON)";

filmdry::DryingCurve ReadCurve(const std::string& path)
{
    // Reading stays outside the try, so just the parser's FitInputError becomes an InputError;
    // whatever ReadFitText throws passes through unchanged.
    const std::string text = ReadFitText(path);
    try {
        return filmdry::ParseDryingCurve(text, InputDisplayName(path));
    } catch (const suite::fit::FitInputError& e) {
        throw application::InputError(e.what());
    }
}

}  // namespace

void AddFilmdryCurveFitOptions(CLI::App& command, FilmdryCurveFitOptions& options)
{
    // CLI11 keeps a reference to options.curve and fills it during parsing, so the options object
    // must outlive the parse.
    command
        .add_option("--fit-curve", options.curve,
                    "Fits filmdry's keys to the drying curve in FILE, a CSV with the header t_s and one of "
                    "mass_g_m2 (the film's mass per area, polymer and solvent), residual_g_per_g or omega1_mean, "
                    "and optionally sigma, the standard error of each point in that column's unit; least squares "
                    "on the measured column, weighted by 1/sigma^2 when given, by Levenberg-Marquardt from the "
                    "parameters given (--set, --document, names), each residual a run of the model. Writes each "
                    "key's value, standard error and 95 % interval, the correlation, the RMS and largest "
                    "residual, the points and the iterations; - reads standard input")
        ->type_name("FILE");
    command
        .add_option("--fit-keys", options.keys,
                    "The keys --fit-curve fits, at most 6 of filmdry's numeric keys but t_end, target_omega1 and "
                    "the data's ranges (default d0,k_gas); d0, k_gas and the other keys above 0 are fitted as "
                    "their logarithm")
        ->type_name("KEY,KEY,...");
    command.add_flag("--prediction-band", options.predictionBand,
                     "With --fit-curve and --plot, adds the 95 % band of a new measurement to that of the fitted curve");
    // Setting a footer replaces the one before, hence the existing text is fetched and extended.
    command.footer(command.get_footer() + kCurveFitHelp);
}

int RunFilmdryCurveFit(const FilmdryCurveFitOptions& options, const CommonOptions& common, const PlotOptions& plot,
                       const application::ProgramDocument& document, application::Parameters parameters)
{
    const std::vector<std::string> keys = SplitKeys(options.keys);
    const filmdry::DryingCurve curve = ReadCurve(options.curve);
    const std::string name = InputDisplayName(options.curve);
    const filmdry::DryingParams start = application::ReadDryingParams(parameters);
    // Parameters out of their domain are refused as a run refuses them.
    parameters.Check([&start] { filmdry::Validate(start); });
    // The handlers go in after the curve is read. They use SA_RESTART, so with them in place
    // earlier, a read waiting on standard input would resume after Ctrl+C instead of ending.
    StopAtSignals();
    const filmdry::CurveFit fit = RunFit(name, [&] {
        try {
            // KeepGoing ignores its argument, so 0.0 only fills the place.
            return filmdry::FitDryingCurve(start, curve, keys, [] { return KeepGoing(0.0); });
        } catch (const filmdry::CurveFitCancelled&) {
            // Translated inside the lambda, so RunFit meets an InterruptedError that carries the
            // signal's number, not the model's own cancellation type.
            throw InterruptedError(StopSignal(), Interrupted() + " before the fit had an answer");
        }
    });
    // The sink is made after the fit has returned, so a fit that throws never gets this far. The
    // plot comes before the answer: if it throws, the answer is not written.
    OutputSink sink(common.output);
    if (!plot.path.empty())
        WritePlot<filmdry::CurveFitPlotTraits>(plot, filmdry::MakeCurveFitPlot(fit, curve, options.predictionBand));
    return WriteFitAnswer(fit.keys, fit.fit, fit.warnings, "--fit-curve", document, common, parameters, sink);
}

}  // namespace cli

// solventsuite filmdry: a film drying in an oven, over time or over a grid
// of cases (--sweep) run on every core.
#include <algorithm>
#include <cmath>
#include <memory>

#include "calc_error.h"
#include "exit_codes.h"
#include "filmdry_command.h"
#include "filmdry/model/filmdry_document.h"
#include "filmdry/model/filmdry_fields.h"
#include "filmdry_line.h"
#include "named_rows.h"
#include "subcommand.h"

namespace cli {

namespace {

/// `unit` in ASCII, as --help and the man page are written: "um", "degrees C".
std::string AsciiUnit(std::string_view unit)
{
    std::string text;
    for (std::size_t i = 0; i < unit.size(); ++i) {
        // The sign takes more than one byte in UTF-8, so i skips the rest of it and the loop's own
        // step does the last: "µm" becomes "um". Bytes that match neither sign are copied as they
        // are.
        if (unit.substr(i).starts_with("µ")) {
            text += 'u';
            i += std::string_view("µ").size() - 1;
        } else if (unit.substr(i).starts_with("°C")) {
            text += "degrees C";
            i += std::string_view("°C").size() - 1;
        } else {
            text += unit[i];
        }
    }
    return text;
}

/// The keys of a filmdry document with the worked example's texts and their
/// units, for --help and the man page: made from the document's schema.
std::string KeysHelp()
{
    std::string text = "Keys of --set KEY=VALUE and --document (--sweep takes those with a number), with "
                       "the worked example's values:\n";
    const suite::document::Texts& presets = filmdry::PresetTexts();
    for (const suite::document::KeySpec& key : filmdry::DocumentSchema().keys) {
        std::string line = "  " + std::string(key.path);
        // Pads to column 24, or by one space when the key is longer, so that key and value never
        // touch: "  t_air" is 7 characters and gets 17 spaces, while a line of 30 gets one. The
        // value is padded to column 38 in the same way.
        line.resize(std::max<std::size_t>(line.size() + 1, 24), ' ');
        // The names have no preset (the worked example names no row), χ's
        // range an empty one.
        const auto preset = presets.find(key.path);
        // The test for a missing key must come first, since the second half reads through the
        // iterator.
        const bool none = preset == presets.end() || preset->second.at(0).empty();
        line += none ? "(none)" : preset->second.at(0);
        line.resize(std::max<std::size_t>(line.size() + 1, 38), ' ');
        text += line + AsciiUnit(key.unit) + "\n";
    }
    text += "Keys of each zone, in --zone KEY=VALUE,... and --set zone[N].KEY=VALUE (with zones the top-level "
            "t_air, p1_air, h_top, h_bottom, k_gas, t_end, solvent2_p_air and solvent2_k_gas are not given), each "
            "needed but p1_air, exhaust_m3_h and solvent 2's, with the values a new zone starts with in the window:\n";
    for (const suite::document::KeySpec& key : filmdry::DocumentSchema().tableArrays.front().keys) {
        std::string line = "  zone[N]." + std::string(key.path);
        line.resize(std::max<std::size_t>(line.size() + 1, 24), ' ');
        // The schema gives a zone key's name and unit, but its starting value is in kZoneFields,
        // so a key added to the zone table needs its row there too.
        const auto field = std::find_if(std::begin(filmdry::kZoneFields), std::end(filmdry::kZoneFields),
                                        [&](const filmdry::FieldRow& row) { return row.key == key.path; });
        line += field->preset.empty() ? "(none)" : std::string(field->preset);
        line.resize(std::max<std::size_t>(line.size() + 1, 38), ' ');
        text += line + AsciiUnit(key.unit) + "\n";
    }
    return text;
}

}  // namespace

// Registers the options and returns the function that runs the command after parsing. Options that
// cannot go together are declared to the parser, so the function need not test those pairs itself.
// It reads and settles the parameters first, then takes one of several ways: a curve fit, writing
// a document, a search for the line speed, a sweep or a single run.
RunSubcommand AddFilmdry(CLI::App& app)
{
    CLI::App* command = app.add_subcommand(
        "filmdry",
        "A solvent-polymer film drying in an oven: mean and surface omega1, thickness, temperature and "
        "flux over time, and the dry time");
    // Shared with the returned function, because the parser fills these fields only after
    // AddFilmdry has returned.
    auto options = std::make_shared<FilmdryOptions>();
    AddCommonOptions(*command, options->common, "t_air=100");
    // The key list is made here, at registration, even when another subcommand is then run.
    command->footer(KeysHelp() + "\n" + kExitCodeHelp);
    auto* times = command
                      ->add_option("--times", options->times,
                                   "Rows at these times [s], ascending within 0 and t_end: START:STOP:STEP, "
                                   "T1,T2,... or one time (default: 61 rows from 0 to t_end)")
                      ->type_name("VALUES");
    auto* profiles = command
                         ->add_option("--profiles", options->profiles,
                                      "Profiles of z [um] and omega1 across the film at these times [s], ascending "
                                      "within 0 and t_end: T1,T2,..., START:STOP:STEP or one time")
                         ->type_name("VALUES");
    auto* profilesOutput = command
                               ->add_option("--profiles-output", options->profilesOutput,
                                            "Writes the profiles to FILE (needed with --profiles)")
                               ->type_name("FILE");
    // A need works in one direction only, so it is declared both ways: profiles without a file and
    // a file without profiles are both refused.
    profiles->needs(profilesOutput);
    profilesOutput->needs(profiles);
    // Each --sweep takes a single value, so the words after it are not swallowed as further axes;
    // a second axis needs the option again.
    auto* sweep = command
                      ->add_option("--sweep", options->sweeps,
                                   "Runs a grid of cases on every core, one row each: KEY=START:STOP:STEP, "
                                   "KEY=V1,V2,... or KEY=VALUE (any numeric key, line_speed or a zone's, "
                                   "zone[N].KEY), repeatable with each key once, the last varying fastest, at most "
                                   "100,000 cases; a case not dry within t_end says so in its status")
                      ->type_name("KEY=VALUES")
                      ->allow_extra_args(false);
    // An exclusion holds in both directions, so one call for each pair is enough.
    sweep->excludes(times);
    sweep->excludes(profiles);
    command
        ->add_option("--zone", options->zones,
                     "One zone of the oven, in the order the web meets them, in place of the document's zones: "
                     "length=M,t_air=C,h_top=W,h_bottom=W,k_gas=CM_S[,p1_air=MMHG][,exhaust_m3_h=M3_H] and with "
                     "two solvents [,solvent2_p_air=MMHG][,solvent2_k_gas=CM_S] (the keys of a zone below), repeatable; with zones give --set line_speed=M_MIN")
        ->type_name("KEY=VALUE,...")
        ->allow_extra_args(false);
    auto* fastest = command
                        ->add_option("--fastest-line-speed", options->fastestLineSpeed,
                                     "The fastest line speed [m/min] from MIN to MAX at which the oven's exit meets "
                                     "every given specification (spec_ppm, spec_mg_m2, t_substrate_max) and the film "
                                     "never blisters: 16 speeds on every core, then bisection to 1e-3; none "
                                     "feasible: exit 3")
                        ->type_name("MIN:MAX");
    // The search sets the line speed of its runs itself and gives one result, so it goes neither
    // with a grid of cases nor with rows over time.
    fastest->excludes(sweep);
    fastest->excludes(times);
    fastest->excludes(profiles);
    command->add_option("--solvent", options->solvent,
                        "The solvent's constants from the property data (solventsuite data lists them), before any "
                        "--set; with --polymer, their pair's chi, D0, E and M2j where the data have the pair")
        ->type_name("NAME");
    command->add_option("--polymer", options->polymer,
                        "The polymer's free-volume constants and density from the property data, before any --set. "
                        "With --solvent or --polymer, a key of the solvent's, the polymer's or the pair's that the "
                        "data lack refuses the run, with those keys listed, unless it is given (--set, --sweep, "
                        "--document); --write-document's file records the names")
        ->type_name("NAME");
    command->add_option("--solvent2", options->solvent2,
                        "A second solvent's constants from the property data under the solvent2_ keys, before any "
                        "--set; with --polymer, their pair's chi, D0, E and M2j where the data have the pair; "
                        "chi_solvents and solvent2_omega are always given; the same rule of keys the data lack")
        ->type_name("NAME");
    AddPlotOptions(*command, options->plot,
                   "the window's charts of the run (mean omega1 and T, thickness, profiles), from a run of its own");
    // These options are looked up by name, so the lines must stay after AddPlotOptions, which adds
    // --plot.
    sweep->excludes(command->get_option("--plot"));
    fastest->excludes(command->get_option("--plot"));
    AddFilmdryCurveFitOptions(*command, options->curveFit);
    // Needs AddFilmdryCurveFitOptions to have run, which adds --fit-curve. --plot is not in the
    // list, as the fit draws its own chart.
    for (CLI::Option* other : {times, profiles, sweep, fastest}) command->get_option("--fit-curve")->excludes(other);
    return [options]() {
        const application::ProgramDocument document = application::FilmdryDocument();
        const std::map<std::string, std::string> names = {{"solvent", options->solvent}, {"polymer", options->polymer}, {"solvent2", options->solvent2}};
        // The axes are parsed before the parameters are read, because the reading needs the swept
        // keys: a key that the property data lack is accepted when a sweep gives it.
        const std::vector<SweepAxis> axes = ParseSweeps(options->sweeps);
        std::vector<std::string> swept;
        for (const SweepAxis& axis : axes) swept.push_back(axis.key);
        // The --zone texts reach the common reader as a table option, so they must be in place
        // before ReadNamedParameters is called.
        options->common.tables = {{"--zone", std::string(filmdry::kZoneTable), options->zones}};
        application::Parameters parameters = ReadNamedParameters("filmdry", document, options->common, names, swept);
        parameters.SettleTables(swept);
        const FilmdryCurveFitOptions& fit = options->curveFit;
        // The fit leaves here with --write-document and --plot still to do, and does both itself
        // with the fitted values. It must therefore come before the general document step below.
        if (!fit.curve.empty()) return RunFilmdryCurveFit(fit, options->common, options->plot, document, parameters);
        // Reached only without --fit-curve, so either of its companion options alone is a usage
        // error rather than silently ignored.
        if (fit.predictionBand || !fit.keys.empty())
            throw application::UsageError("--fit-keys and --prediction-band go with --fit-curve");
        // With --write-document the command ends here and nothing is computed. The cast matters:
        // all returns of this lambda must have the same type, and the other branches return int.
        if (WriteDocumentIfAsked(document, options->common, parameters)) return int(kExitComputed);
        filmdry::DryingParams params = application::ReadDryingParams(parameters);
        // The search sets the line speed of each run itself: any will do for the checks.
        const bool search = !options->fastestLineSpeed.empty();
        // NaN marks a line speed that was not given. Only then is 1.0 filled in, so that the check
        // below has a number to work on; a speed the user gave is kept and checked as it is.
        if (search && !params.zones.empty() && std::isnan(params.line_speed)) params.line_speed = 1.0;
        // A refusal names the data row its value came from; a sweep's cases are checked one by one.
        if (options->sweeps.empty()) parameters.Check([&params] { filmdry::Validate(params); });
        // Comes after the input is read and checked and before the first run, so the search, the
        // plot's run, the single run and the sweep all stop at a signal. The curve fit has already
        // returned by now and is not covered by this call.
        StopAtSignals();
        if (search) return RunFastestLineSpeed(options->common, options->fastestLineSpeed, params);
        // The parser refuses --plot with a sweep or a search, so the chart is drawn only ahead of
        // a single run. It is a run of its own, and the rows come from a second one.
        if (!options->plot.path.empty()) WriteRunPlot(options->plot, params);
        // Only the single run gets the whole options, since --times and --profiles mean nothing to
        // a sweep. A sweep starts from params as the base of every case, with the axes setting the
        // swept keys.
        return options->sweeps.empty() ? RunOneCase(*options, params) : RunSweep(options->common, axes, params);
    };
}

}  // namespace cli

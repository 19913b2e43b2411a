// solventsuite filmdry --fastest-line-speed MIN:MAX: the fastest line speed
// at which the oven meets every given specification without blisters.
#include "calc_error.h"
#include "exit_codes.h"
#include "filmdry/model/line_speed_search.h"
#include "filmdry_command.h"
#include "number_text.h"

namespace cli {

namespace {

/// MIN:MAX as two numbers. Throws application::UsageError for another form.
std::pair<double, double> SpeedRange(const std::string& text)
{
    // The first colon splits the text: "2:30" gives 2 and 30, while "2:30:5" leaves "30:5" as the
    // second part.
    const std::size_t colon = text.find(':');
    const auto refuse = [&] {
        return application::UsageError("--fastest-line-speed: '" + text + "' is not MIN:MAX (in m/min)");
    };
    // This has to come before the substr calls: npos + 1 wraps to 0, so a plain "30" would
    // otherwise be read as the range 30 to 30.
    if (colon == std::string::npos) throw refuse();
    try {
        return {suite::TextToFloat(text.substr(0, colon)), suite::TextToFloat(text.substr(colon + 1))};
    } catch (const suite::CalcError&) {
        throw refuse();
    }
}

}  // namespace

// KeepGoing turns false only after a handler has stored a signal, and this function installs none,
// so StopAtSignals must have been called before it for a signal to end the search in good order.
int RunFastestLineSpeed(const CommonOptions& common, const std::string& range, const filmdry::DryingParams& params)
{
    const auto [min, max] = SpeedRange(range);
    std::optional<filmdry::LineSpeedSearch> search;
    try {
        search = filmdry::FastestLineSpeed(params, min, max, {}, 0, [](int, int) { return KeepGoing(0); });
    } catch (const suite::CalcError& e) {
        // NoSolution counts as an outcome of the search: its message is said, no table or object
        // is written, and the exit code is kExitRowFaults. Other kinds of CalcError are reported
        // as faults of the input.
        if (e.kind() != suite::ErrorKind::NoSolution) throw application::InputError(suite::EnglishMessage(e));
        Say(suite::EnglishMessage(e));
        return kExitRowFaults;
    }
    // An empty result is taken to mean that KeepGoing stopped the search. The check must stay
    // ahead of the code below, which dereferences the optional without asking again.
    if (!search) throw InterruptedError(StopSignal(), Interrupted() + " before the fastest line speed was found");

    const TableFormat format = FormatOf(common);
    const NumberStyle style = StyleOf(common);
    OutputSink sink(common.output);
    std::string out;
    if (format == TableFormat::Json) {
        // A style of kind Digits is kept for JSON; another kind gives way to the default style.
        const NumberStyle json = style.kind == NumberStyle::Kind::Digits ? style : NumberStyle{};
        out += "{\"line_speed_m_min\":";
        AppendNumber(out, search->line_speed_m_min, json);
        out += ",\"residual_ppm_exit\":";
        AppendNumber(out, search->residual_ppm_exit, json);
        out += ",\"peak_blister_margin\":";
        AppendNumber(out, search->peak_blister_margin, json);
        out += ",\"binding\":" + (search->binding ? "\"" + *search->binding + "\"" : std::string("null"));
        out += ",\"runs\":" + std::to_string(search->runs) + "}\n";
    } else {
        // The cells below are written in the order of these names, so a new column needs its cell
        // at the same place.
        const Table table(format, {"line_speed_m_min", "residual_ppm_exit", "peak_blister_margin", "binding", "runs",
                                   "status"});
        out += table.Begin();
        RowWriter row(table, style, out, 0);
        row.Number(search->line_speed_m_min, kFilmdryLineSpeed);
        row.Number(search->residual_ppm_exit, kFilmdryPpm);
        row.Number(search->peak_blister_margin, kFilmdryFraction);
        row.Text(search->binding.value_or(""));
        row.Number(search->runs, kFilmdryZone);
        row.Status("");
        out += table.End(1);
    }
    // The text is complete before the first write, so an exception while it is being built sends
    // nothing to the output.
    sink.Write(out);
    sink.Finish();
    return kExitComputed;
}

}  // namespace cli

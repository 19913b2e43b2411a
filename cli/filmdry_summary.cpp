// solventsuite filmdry's summary of a run: the dry time, the first blister,
// each zone's evaporation and exhaust, and each specification, on standard
// error in words and in --json's object as data.
#include <cmath>

#include "filmdry/model/line_specs.h"
#include "filmdry_command.h"
#include "number_text.h"

namespace cli {

namespace {

/// `value` rounded to `decimals` places, as the summary's words give it.
std::string Rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return suite::ShortestText(std::round(value * scale) / scale);
}

/// The words of a specification's unit and where its value is taken.
std::string SpecWords(const filmdry::SpecCheck& check)
{
    if (check.key == "spec_ppm") return Rounded(check.value, 0) + " ppm at the exit";
    if (check.key == "spec_mg_m2") return Rounded(check.value, 1) + " mg/m² at the exit";
    return Rounded(check.value, 2) + " °C at the highest";
}

void AppendJsonNumber(std::string& out, double value, const NumberStyle& style)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    AppendNumber(out, value, style.kind == NumberStyle::Kind::Digits ? style : NumberStyle{});
}

/// Whether the summary has more than the dry time: a blister, zones or a
/// specification (a run without them says what it always said).
bool ReportsLine(const filmdry::DryingParams& params, const filmdry::DryingResult& result)
{
    return !params.zones.empty() || !filmdry::CheckSpecs(params, result).empty() || result.blister.has_value();
}

}  // namespace

std::string SummaryLines(const filmdry::DryingParams& params, const filmdry::DryingResult& result)
{
    std::string text;
    if (!ReportsLine(params, result)) return text;
    text += result.blister ? "blisters: at " + Rounded(result.blister->t, 1) + " s (zone " +
                                 std::to_string(result.blister->zone) + ")\n"
                           : std::string("blisters: none\n");
    if (!params.zones.empty()) {
        for (std::size_t k = 0; k < result.zones.size(); ++k) {
            const filmdry::ZoneOutcome& zone = result.zones[k];
            text += "zone " + std::to_string(k + 1) + ": " + Rounded(zone.evaporated, 3) + " g/m² evaporated";
            if (std::isfinite(zone.exhaustConcentration))
                text += ", " + Rounded(zone.exhaustConcentration, 3) + " g/m³ in its exhaust";
            text += "\n";
        }
    }
    if (result.status != filmdry::RunStatus::Completed) return text;
    for (const filmdry::SpecCheck& check : filmdry::CheckSpecs(params, result)) {
        text += check.key + ": " + SpecWords(check) + (check.met ? ", within " : ", over ") +
                suite::ShortestText(check.limit) + (check.met ? ": met\n" : ": not met\n");
    }
    return text;
}

void AppendSummaryJson(std::string& out, const filmdry::DryingParams& params, const filmdry::DryingResult& result,
                       const NumberStyle& style)
{
    out += "\"blister\":";
    if (result.blister) {
        out += "{\"t_s\":";
        AppendJsonNumber(out, result.blister->t, style);
        out += ",\"zone\":" + std::to_string(result.blister->zone) + "}";
    } else {
        out += "null";
    }
    out += ",";
    if (!params.zones.empty()) {
        out += "\"zones\":[";
        for (std::size_t k = 0; k < result.zones.size(); ++k) {
            const filmdry::ZoneOutcome& zone = result.zones[k];
            out += k == 0 ? "" : ",";
            out += "{\"zone\":" + std::to_string(k + 1) + ",\"start_s\":";
            AppendJsonNumber(out, zone.start, style);
            out += ",\"end_s\":";
            AppendJsonNumber(out, zone.end, style);
            out += ",\"evaporated_g_m2\":";
            AppendJsonNumber(out, zone.evaporated, style);
            out += ",\"exhaust_g_m3\":";
            AppendJsonNumber(out, zone.exhaustConcentration, style);
            out += "}";
        }
        out += "],";
    }
    if (result.status != filmdry::RunStatus::Completed) return;
    const std::vector<filmdry::SpecCheck> checks = filmdry::CheckSpecs(params, result);
    if (checks.empty()) return;
    out += "\"specs\":[";
    for (std::size_t k = 0; k < checks.size(); ++k) {
        out += (k == 0 ? "{\"key\":\"" : ",{\"key\":\"") + checks[k].key + "\",\"limit\":";
        AppendJsonNumber(out, checks[k].limit, style);
        out += ",\"value\":";
        AppendJsonNumber(out, checks[k].value, style);
        out += std::string(",\"met\":") + (checks[k].met ? "true" : "false") + "}";
    }
    out += "],";
}

}  // namespace cli

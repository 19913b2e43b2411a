#include "filmdry_case.h"

#include "calc_error.h"
#include "filmdry/model/line_specs.h"
#include "number_text.h"
#include "warning_status.h"

namespace application {

std::string StoppedStatus(const filmdry::DryingResult& r)
{
    if (r.status == filmdry::RunStatus::Cancelled)
        return "cancelled at t = " + suite::ShortestText(r.reached) + " s";
    return "stopped at t = " + suite::ShortestText(r.reached) + " s: " + r.failure;
}

std::string CompletedStatus(const filmdry::DryingResult& r, double t)
{
    std::string status;
    for (const filmdry::DryingWarning& warning : r.warnings)
        if (warning.t <= t) status += (status.empty() ? "" : "; ") + warning.text;
    return WarningStatus(status);
}

std::string RowStatus(const filmdry::DryingResult& r, const filmdry::DryingRow& row)
{
    std::string status;
    if (row.blisterMargin >= 1) status = kBoiling;
    for (const filmdry::DryingWarning& warning : r.warnings)
        if (warning.t <= row.t) status += (status.empty() ? "" : "; ") + warning.text;
    return WarningStatus(status);
}

DryingCase RunDryingCase(const filmdry::DryingParams& params, const filmdry::Progress& progress)
{
    DryingCase c;
    try {
        const double end[] = {filmdry::EndTime(params)};
        const filmdry::DryingResult r = filmdry::RunDrying(params, end, {}, {}, progress);
        c.dryTime = r.dryTime;
        if (r.status == filmdry::RunStatus::Completed) {
            c.omega1Mean = r.rows.back().omega1Mean;
            c.residual = r.rows.back().residual;
            c.peakBlisterMargin = r.peakBlisterMargin;
            c.residualPpmExit = r.rows.back().residualPpm;
            c.tMax = r.peakTemperature;
            c.feasible = !filmdry::BindingConstraint(params, r);
            c.computed = true;
            c.status = CompletedStatus(r, end[0]);
            const char* notDry = params.zones.empty() ? kNotDry : kNotDryInOven;
            if (!c.dryTime) c.status = std::string(notDry) + (c.status.empty() ? "" : "; " + c.status);
        } else {
            c.status = StoppedStatus(r);
        }
    } catch (const suite::CalcError& e) {
        c.status = suite::EnglishMessage(e);
    }
    return c;
}

}  // namespace application

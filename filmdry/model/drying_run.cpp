/*
 * Integrates the drying of a film through the oven's zones with CVODE and reports its state at
 * requested times. RunDrying checks the input and picks the one-solvent or two-solvent system; the
 * shared template Run then advances one solver step at a time, looks at each state, records events
 * and writes the rows and profiles that have come due. RowAt and ProfileAt turn the solver's state
 * vector into reported units, and Outcome sums up each completed zone. Times out of order throw,
 * whereas a failed integration comes back as a status with the results so far.
 */
#include "drying_run.h"

#include <cmath>
#include <type_traits>

#include "calc_error.h"
#include "blend_watch.h"
#include "drying_integrator.h"
#include "drying_watch.h"
#include "number_text.h"

namespace filmdry {

namespace {

constexpr double kMicrometrePerCm = 1e4;
// 1 g is 1000 mg and 1 m² is 10⁴ cm², hence 10⁷.
constexpr double kMgPerM2PerGPerCm2 = 1e7;
constexpr double kGPerM2PerGPerCm2 = 1e4;
constexpr double kSecondsPerMinute = 60.0;
constexpr double kMinutesPerHour = 60.0;

// View and Edit expose the vector's own storage without copying it, so a span is valid only as
// long as its vector, and a write through Edit changes the vector itself.
std::span<const double> View(N_Vector v, int size) { return {N_VGetArrayPointer(v), static_cast<std::size_t>(size)}; }
std::span<double> Edit(N_Vector v, int size) { return {N_VGetArrayPointer(v), static_cast<std::size_t>(size)}; }

void CheckTimes(std::span<const double> times, double tEnd, const char* what)
{
    double before = 0.0;
    for (const double t : times) {
        // Negated as a whole so that NaN, which fails both comparisons, is rejected too. Equal
        // neighbours pass: with t_end = 10, the times 0, 5, 5, 10 are accepted and 0, 5, 4 throws.
        if (!(t >= before && t <= tEnd)) {
            throw suite::CalcError(suite::ErrorKind::OutOfDomain, std::string(what) + " must ascend from 0 to t_end (" +
                                                                      suite::ShortestText(tEnd) + " s)");
        }
        before = t;
    }
}

DryingRow RowAt(const DryingSystem& s, double t, int zone, std::span<const double> y)
{
    const int n = s.Nodes();
    const DryingParams& p = s.Params();
    const double solvent = s.SolventMass(y);
    // The values are matched to DryingRow's members by position, so a member inserted among the
    // first nine there must be inserted here and in the blend's overload as well.
    DryingRow row{t,
                  s.MeanOmega1(y),
                  solvent / s.PolymerMass(),
                  s.Thickness(y) * kMicrometrePerCm,
                  s.Temperature(y),
                  s.Omega1(y[static_cast<std::size_t>(n - 1)]),
                  s.Flux(y),
                  solvent,
                  y[static_cast<std::size_t>(s.EvaporatedIndex())]};
    row.zone = zone;
    if (!p.zones.empty()) row.x = p.line_speed * t / kSecondsPerMinute;
    row.blisterMargin = s.BlisterMargin(y);
    row.skinIndex = s.SkinIndex(y);
    // A share of the whole film, unlike the ratio to the polymer above: 1 part solvent with 99
    // parts polymer is 10,000 ppm.
    row.residualPpm = 1e6 * solvent / (solvent + s.PolymerMass());
    row.residualMgM2 = solvent * kMgPerM2PerGPerCm2;
    return row;
}

DryingRow RowAt(const BlendSystem& s, double t, int zone, std::span<const double> y)
{
    // A blend's state interleaves the two solvents, node k holding entries 2k and 2k + 1. With 50
    // nodes the surface is at 98 and 99.
    const std::size_t surface = static_cast<std::size_t>(2 * s.Nodes() - 2);
    const double film = s.SolventMass(y) + s.PolymerMass();
    DryingRow row{t,
                  s.MeanOmega(y, 0),
                  s.SolventMass(y) / s.PolymerMass(),
                  s.Thickness(y) * kMicrometrePerCm,
                  s.Temperature(y),
                  s.Omega(y[surface], y[surface + 1], 0),
                  s.Flux(y, 0),
                  s.SolventMass(y, 0),
                  y[static_cast<std::size_t>(s.EvaporatedIndex(0))]};
    row.zone = zone;
    if (!s.Params().zones.empty()) row.x = s.Params().line_speed * t / kSecondsPerMinute;
    row.blisterMargin = s.BlisterMargin(y);
    row.skinIndex = s.SkinIndex(y);
    // Both solvents count in the denominator: masses of 1 and 3 with 96 of polymer give 10,000 and
    // 30,000 ppm.
    row.residualPpm = 1e6 * row.solvent / film;
    row.residualMgM2 = row.solvent * kMgPerM2PerGPerCm2;
    row.omega2Mean = s.MeanOmega(y, 1);
    row.omega2Surface = s.Omega(y[surface], y[surface + 1], 1);
    row.flux2 = s.Flux(y, 1);
    row.solvent2 = s.SolventMass(y, 1);
    row.evaporated2 = y[static_cast<std::size_t>(s.EvaporatedIndex(1))];
    row.residual2Ppm = 1e6 * row.solvent2 / film;
    row.residual2MgM2 = row.solvent2 * kMgPerM2PerGPerCm2;
    return row;
}

DryingProfile ProfileAt(const DryingSystem& s, double t, std::span<const double> y)
{
    DryingProfile profile{t, s.Heights(y), {}, {}};
    for (double& z : profile.z) z *= kMicrometrePerCm;
    for (int k = 0; k < s.Nodes(); ++k) profile.omega1.push_back(s.Omega1(y[static_cast<std::size_t>(k)]));
    return profile;
}

DryingProfile ProfileAt(const BlendSystem& s, double t, std::span<const double> y)
{
    DryingProfile profile{t, s.Heights(y), {}, {}};
    for (double& z : profile.z) z *= kMicrometrePerCm;
    for (std::size_t k = 0; k < static_cast<std::size_t>(s.Nodes()); ++k) {
        profile.omega1.push_back(s.Omega(y[2 * k], y[2 * k + 1], 0));
        profile.omega2.push_back(s.Omega(y[2 * k], y[2 * k + 1], 1));
    }
    return profile;
}

/// ∫n dt of every solvent [g/cm²].
double Evaporated(const DryingRow& row) { return row.evaporated + (std::isnan(row.evaporated2) ? 0.0 : row.evaporated2); }

/// The zone as the film left it, from the ∫n dt at its start and its exit row.
ZoneOutcome Outcome(const DryingParams& p, const Stage& stage, double evaporatedBefore, const DryingRow& exit)
{
    // The evaporated amount accumulates over the whole run, so a zone's own part is the
    // difference: 0.0010 at the exit less 0.0006 before is 0.0004 g/cm², or 4 g/m². The
    // concentration stays NaN unless web width and exhaust flow are both given.
    ZoneOutcome outcome{stage.start, stage.end, (Evaporated(exit) - evaporatedBefore) * kGPerM2PerGPerCm2,
                        std::numeric_limits<double>::quiet_NaN(), exit};
    // The web carries width·speed of film through the zone an hour; what it
    // gives off there goes out with the exhaust.
    if (!p.zones.empty() && !std::isnan(p.web_width_m) && !std::isnan(stage.air.exhaust_m3_h)) {
        // A web 0.5 m wide at 10 m/min passes 300 m² an hour; at 4 g/m² that is 1200 g/h, which in
        // 600 m³/h of exhaust makes 2 g/m³.
        const double webPerHour = p.web_width_m * p.line_speed * kMinutesPerHour;  // [m²/h]
        outcome.exhaustConcentration = outcome.evaporated * webPerHour / stage.air.exhaust_m3_h;
    }
    return outcome;
}

template <class System, class Watch>
DryingResult Run(const DryingParams& params, std::span<const double> rowTimes, std::span<const double> profileTimes,
                 const DryingNumerics& numerics, const Progress& progress);

}  // namespace

std::vector<double> EvenTimes(double tEnd, int count)
{
    std::vector<double> times;
    // A count of 1 gives t_end alone, which avoids dividing by zero; a count of 0 gives an empty
    // list.
    for (int k = 0; k < count; ++k) times.push_back(count == 1 ? tEnd : tEnd * k / (count - 1));
    return times;
}

std::vector<double> ZoneTimes(const DryingParams& params, int perZone)
{
    std::vector<double> times{0.0};
    for (const Stage& stage : Stages(params)) {
        // Starts at 1 because the zone's start is already listed as the previous end. Zones 0–10 s
        // and 10–30 s with perZone = 3 give 0, 5, 10, 20, 30.
        for (int k = 1; k < perZone; ++k)
            times.push_back(stage.start + (stage.end - stage.start) * k / (perZone - 1));
        // With perZone below 2 the loop adds nothing, and without this entry the assignment below
        // would overwrite the previous zone's end.
        if (perZone < 2) times.push_back(stage.end);
        times.back() = stage.end;
    }
    return times;
}

DryingResult RunDrying(const DryingParams& params, std::span<const double> rowTimes,
                       std::span<const double> profileTimes, const DryingNumerics& numerics, const Progress& progress)
{
    Validate(params);
    const double tEnd = EndTime(params);
    CheckTimes(rowTimes, tEnd, "The output times");
    CheckTimes(profileTimes, tEnd, "The profile times");
    if (HasSecondSolvent(params))
        return Run<BlendSystem, BlendWatch>(params, rowTimes, profileTimes, numerics, progress);
    return Run<DryingSystem, StepWatch>(params, rowTimes, profileTimes, numerics, progress);
}

namespace {

/// A run of `System` (one solvent or two) through the oven's zones.
template <class System, class Watch>
DryingResult Run(const DryingParams& params, std::span<const double> rowTimes, std::span<const double> profileTimes,
                 const DryingNumerics& numerics, const Progress& progress)
{
    const std::vector<Stage> stages = Stages(params);
    // A positive value in numerics overrides the node count of the parameters and the grading that
    // belongs to the chosen system.
    constexpr double ownGrading = std::is_same_v<System, BlendSystem> ? kBlendGrading : kGrading;
    System system(params, numerics.nodes > 0 ? numerics.nodes : static_cast<int>(params.nodes),
                  numerics.grading > 0 ? numerics.grading : ownGrading);
    const int size = system.Size();
    const std::vector<double> start = system.InitialState();
    Callbacks<System> callbacks{system, numerics, system.SolventMass(start), {}, {}, {}, {}};
    Watch watch(system);

    DryingResult result;
    // Ends a failed run: rows, profiles and zones gathered so far stay in the result. The warnings
    // are moved out of the watch, so the run must return right after this.
    const auto stop = [&](std::string why) {
        result.status = RunStatus::Failed;
        result.failure = std::move(why);
        // A dry time found on the way is not one to stand behind.
        result.dryTime.reset();
        result.warnings = std::move(watch.Warnings());
        return result;
    };
    // The peaks and what has been reached, at every state looked at.
    const auto look = [&](double t, std::span<const double> y) {
        result.peakBlisterMargin = std::max(result.peakBlisterMargin, system.BlisterMargin(y));
        result.peakTemperature = std::max(result.peakTemperature, system.Temperature(y));
        return watch.Look(t, y);
    };
    result.peakTemperature = system.Temperature(start);
    if (auto unstable = look(0.0, start)) return stop(std::move(*unstable));

    Integrator in(callbacks, start);
    // What the run looks for: the first time the mean ω1 falls to the
    // target, the blister margin reaches 1, the film passes t_substrate_max;
    // what holds at the start is reached at 0.
    if (system.MeanSolventFraction(start) <= params.target_omega1) result.dryTime = 0.0;
    else callbacks.roots.push_back(RootKind::Dry);
    if (system.BlisterMargin(start) >= 1.0) result.blister = RunEvent{0.0, 1};
    else callbacks.roots.push_back(RootKind::Blister);
    // NaN means that no limit was given, so no event is sought. The comparison is strict: a film
    // that starts exactly at the limit has not passed it.
    if (!std::isnan(params.t_substrate_max)) {
        if (system.Temperature(start) > params.t_substrate_max) result.overheated = RunEvent{0.0, 1};
        else callbacks.roots.push_back(RootKind::Overheat);
    }
    in.FindRoots(callbacks);

    // Both cursors live outside the zone loop and only move forward, so each requested time is
    // written once in the whole run. emit reads heatsUp and zone by reference, as the loop last
    // set them.
    std::size_t nextRow = 0, nextProfile = 0;
    bool heatsUp = false;
    int zone = 1;
    // Writes every row and profile due by `until`, from CVODE's interpolant.
    const auto emit = [&](double until) {
        while (true) {
            const bool row = nextRow < rowTimes.size() && rowTimes[nextRow] <= until;
            const bool profile = nextProfile < profileTimes.size() && profileTimes[nextProfile] <= until;
            if (!row && !profile) return;
            // Merges the two ascending lists: rows 0, 5, 10 and profiles 0, 7 are served as 0, 5,
            // 7, 10, and a time in both lists uses a single state.
            const double t = row && (!profile || rowTimes[nextRow] <= profileTimes[nextProfile])
                                 ? rowTimes[nextRow]
                                 : profileTimes[nextProfile];
            std::span<const double> y = start;
            if (t > 0.0) {
                // CVODE can interpolate only within its last step, so emit must run before the
                // next step is taken. The values go to in.at, which keeps the corrections below
                // out of the solver's own state in in.y.
                Check(CVodeGetDky(in.cvode, t, 0, in.at), "CVodeGetDky");
                // Every step holds the constraints; between steps the
                // interpolant may cross them by less than the error the
                // step allowed.
                const std::span<double> between = Edit(in.at, size);
                for (int k = 0; k < system.TemperatureIndex(); ++k)
                    between[static_cast<std::size_t>(k)] = std::max(between[static_cast<std::size_t>(k)], 0.0);
                double& theta = between[static_cast<std::size_t>(system.TemperatureIndex())];
                // θ is the film temperature less the air's, so a film that entered no warmer than
                // the air is held at or below it here too.
                if (heatsUp) theta = std::min(theta, 0.0);
                y = between;
            }
            // Exact comparison is right here, since t was copied from one of the two lists.
            if (row && rowTimes[nextRow] == t) {
                result.rows.push_back(RowAt(system, rowTimes[nextRow++], zone, y));
                result.peakBlisterMargin = std::max(result.peakBlisterMargin, result.rows.back().blisterMargin);
                result.peakTemperature = std::max(result.peakTemperature, result.rows.back().T);
            }
            if (profile && profileTimes[nextProfile] == t)
                result.profiles.push_back(ProfileAt(system, profileTimes[nextProfile++], y));
        }
    };
    emit(0.0);

    double t = 0.0;
    for (const Stage& stage : stages) {
        if (stage.start > 0.0) {
            // The state carries over; θ is measured from the new air.
            const std::span<double> y = Edit(in.y, size);
            // Read before SetAir, while θ still refers to the old air. A film at 60 °C going from
            // 80 °C to 120 °C air has its θ changed from -20 to -60; left at -20 it would jump to
            // 100 °C.
            const double T = system.Temperature(y);
            system.SetAir(stage.air);
            y[static_cast<std::size_t>(system.TemperatureIndex())] = T - stage.air.t_air;
            // The air changes abruptly, so the solver restarts without its step history. Rows due
            // by the boundary have been written by then, and one exactly on it carries the number
            // of the zone that ends there.
            Check(CVodeReInit(in.cvode, stage.start, in.y), "CVodeReInit");
        }
        // Must follow the switch to the new air. It is settled once per zone: a 60 °C film
        // entering 40 °C air gives false, and emit then leaves θ uncapped.
        heatsUp = system.Temperature(View(in.y, size)) <= stage.air.t_air;
        in.ConstrainTemperature(heatsUp);
        // Without a stop time a step could run past the boundary and be computed with the wrong
        // zone's air.
        Check(CVodeSetStopTime(in.cvode, stage.end), "CVodeSetStopTime");
        double evaporatedBefore = 0.0;
        // The entries after the temperature are the evaporated amounts, one per solvent. They
        // carry over between zones, so their sum at entry is kept for Outcome.
        for (int e = system.TemperatureIndex() + 1; e < size; ++e) evaporatedBefore += View(in.y, size)[static_cast<std::size_t>(e)];
        while (t < stage.end) {
            const int flag = CVode(in.cvode, stage.end, in.y, &t, CV_ONE_STEP);
            if (flag < 0) return stop(FailureText(flag, callbacks));
            double current = t;
            // After an event t is the event's time, while the solver may already be further on.
            // With a step from 4.0 to 4.6 s and an event at 4.2 s, a row at 4.5 s can be written
            // now.
            Check(CVodeGetCurrentTime(in.cvode, &current), "CVodeGetCurrentTime");
            result.reached = t;
            const std::span<const double> y = View(in.y, size);
            if (auto unstable = look(t, y)) return stop(std::move(*unstable));
            if (flag == CV_ROOT_RETURN) {
                // One entry per event still sought, in the order of callbacks.roots and nonzero
                // where it occurred; several may occur at once.
                std::vector<int> found(callbacks.roots.size());
                Check(CVodeGetRootInfo(in.cvode, found.data()), "CVodeGetRootInfo");
                std::vector<RootKind> left;
                for (std::size_t k = 0; k < found.size(); ++k) {
                    if (found[k] == 0) {
                        left.push_back(callbacks.roots[k]);
                        continue;
                    }
                    switch (callbacks.roots[k]) {
                    case RootKind::Dry: result.dryTime = t; break;
                    case RootKind::Blister: result.blister = RunEvent{t, zone}; break;
                    case RootKind::Overheat: result.overheated = RunEvent{t, zone}; break;
                    }
                }
                // An event that has occurred is no longer sought, so a later crossing cannot
                // overwrite its first time. The solver must be told, as the number of root
                // functions has changed.
                callbacks.roots = std::move(left);
                in.FindRoots(callbacks);
            }
            emit(std::min(current, stage.end));
            // Returning false cancels the run. Unlike a failure, this keeps a dry time already
            // found; the zone in progress gets no outcome.
            if (progress && !progress(t)) {
                result.status = RunStatus::Cancelled;
                result.warnings = std::move(watch.Warnings());
                return result;
            }
        }
        // The loop has ended at stage.end, so in.y is the exit state. The zone number is raised
        // only afterwards, as the exit row belongs to the zone being left.
        result.zones.push_back(
            Outcome(params, stage, evaporatedBefore, RowAt(system, stage.end, zone, View(in.y, size))));
        ++zone;
    }
    result.warnings = std::move(watch.Warnings());
    return result;
}

}  // namespace

}  // namespace filmdry

// Combine (the checks that span rows, and the values computed from others),
// the lookups by name, and the Antoine sets' boiling point and range.
#include "property_data.h"

#include <cmath>

#include "molar_mass.h"
#include "near_names.h"
#include "number_text.h"
#include "property_schema.h"

namespace suite::data {

namespace {

/// The largest gap between a row's normal boiling point and the one its
/// Antoine constants give [°C]; a set in the wrong units misses by tens.
constexpr double kBoilingPointTolerance = 1.0;
constexpr double kMmHgAtNormalBoilingPoint = 760.0;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

/// A computed value as its text gives it, so that a field filled with the
/// text and the listing agree.
Value Computed(const std::string& text, const std::string& source, const std::string& note)
{
    return Value{TextToFloat(text), text, source, note};
}

DataError At(const Row& row, std::string_view key, const std::string& what)
{
    return DataError(row.Place(key) + ": " + what);
}

// The first match wins, which is unambiguous once CheckNamesDiffer has passed the rows. The result
// refers into `rows`, so it lasts only as long as that vector is left unchanged.
const Row& FindIn(const std::vector<Row>& rows, std::string_view name, std::string_view singular)
{
    for (const Row& row : rows)
        if (IsNamed(row, name)) return row;
    const std::vector<std::string> near = NearNames(rows, name);
    std::string message = "No " + std::string(singular) + " is named " + Quoted(name) + " in the property data";
    throw DataError(message + (near.empty() ? "." : DidYouMean(near, '"')));
}

/// `over`'s rows in place of `rows`' rows of the same name, or after them.
void Overlay(std::vector<Row>& rows, const std::vector<Row>& over)
{
    // A match takes the user's row whole: values that only the old row had are gone, not merged.
    // The match also covers other names, so a user row called "MEK" replaces a row that lists
    // "MEK" as another name.
    for (const Row& row : over) {
        bool replaced = false;
        for (Row& existing : rows) {
            if (!replaced && IsNamed(existing, row.name)) {
                existing = row;
                replaced = true;
            }
        }
        if (!replaced) rows.push_back(row);
    }
}

void CheckNamesDiffer(const std::vector<Row>& rows, std::string_view plural)
{
    // Compares every name of each row with the rows before it, so the fault is placed at the later
    // row and the message points back to the earlier one. A name repeated within one row is not
    // reported.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<std::string_view> names{rows[i].name};
        names.insert(names.end(), rows[i].otherNames.begin(), rows[i].otherNames.end());
        for (std::size_t j = 0; j < i; ++j) {
            for (const std::string_view name : names) {
                if (IsNamed(rows[j], name))
                    throw At(rows[i], "", Quoted(name) + " names two " + std::string(plural) + ", this one and the one at " +
                                              rows[j].Place() + ".");
            }
        }
    }
}

void CheckSources(const TableSpec& spec, const Row& row, const TextMap& sources)
{
    for (const auto& [key, value] : row.values) {
        if (value.source.empty() || sources.contains(value.source)) continue;
        // The source is given once for a group of values, so the message points at the group's
        // source key rather than at the value.
        const QuantitySpec* quantity = FindQuantity(spec, key);
        const std::string sourceKey = std::string(quantity->group) + std::string(kSourceSuffix);
        throw At(row, sourceKey, Quoted(value.source) + " is not a source in [sources].");
    }
}

// Needs a formula text, and with an Antoine A also B, C and tb_c; these are dereferenced without a
// test, so the row must already have passed the schema's checks.
void CompleteSolvent(Row& solvent)
{
    const std::string& formula = *solvent.Text("formula");
    double M = 0.0;
    try {
        M = MolarMass(formula);
    } catch (const DataError& e) {
        // MolarMass knows no file, so its message gets the place of the formula here.
        throw At(solvent, "formula", e.what());
    }
    // For C7H8, 7 × 12.011 + 8 × 1.008 gives "92.141". CompletePair reads this value, so solvents
    // are completed before pairs.
    solvent.values["m_g_mol"] = Computed(FormatFixed(M, 15, 3), std::string(kAtomicWeightsSource), "from " + formula);
    const Value* A = solvent.Find("antoine_a_mmhg");
    if (A == nullptr) return;
    const double Tb = solvent.Find("tb_c")->value;
    const double fromAntoine =
        NormalBoilingPoint(A->value, solvent.Find("antoine_b_c")->value, solvent.Find("antoine_c_c")->value);
    // Written as a negated "within tolerance" so that the NaN from constants that never reach 760
    // mmHg also counts as a fault; a plain "greater than" would let it through.
    if (!(std::fabs(fromAntoine - Tb) <= kBoilingPointTolerance)) {
        const std::string given = std::isfinite(fromAntoine) ? "give a normal boiling point of " + FormatFixed(fromAntoine, 15, 2) + " °C"
                                                             : "never reach 760 mmHg";
        throw At(solvent, "antoine_a_mmhg",
                 "These Antoine constants " + given + ", not the row's " + solvent.Find("tb_c")->text +
                     " °C: check their units (log10 of mmHg, °C).");
    }
}

/// Names the pair by its solvent's and polymer's own names, and gives it M2j
/// from ξ when it has ξ.
void CompletePair(const PropertyData& data, Row& pair)
{
    const Row* solvent = nullptr;
    const Row* polymer = nullptr;
    try {
        // Looks in the combined data, so a shipped pair may resolve to a solvent that the user's
        // file replaced.
        solvent = &FindSolvent(data, *pair.Text("solvent"));
    } catch (const DataError& e) {
        throw At(pair, "solvent", e.what());
    }
    try {
        polymer = &FindPolymer(data, *pair.Text("polymer"));
    } catch (const DataError& e) {
        throw At(pair, "polymer", e.what());
    }
    // Whatever alias the file used, the pair now carries the members' own names, which is what
    // Overlay and FindPair match on.
    pair.name = solvent->name + "/" + polymer->name;
    const Value* D0 = pair.Find("d0_cm2_s");
    // A pair without D0 asks nothing of its members' free-volume values.
    if (D0 == nullptr) return;
    for (const Row* member : {solvent, polymer}) {
        if (member->Find("v1_star_cm3_g") == nullptr && member->Find("v2_star_cm3_g") == nullptr)
            throw At(*member, "", Quoted(member->name) + " has no free-volume values, which the pair " + pair.name +
                                      " at " + pair.Place() + " needs.");
    }
    const Value* xi = pair.Find("xi");
    // Without ξ there is nothing to derive, and the pair's values stay as they are.
    if (xi == nullptr) return;
    // M2j = M1·V1*/(ξ·V2*)
    const double M1 = solvent->Find("m_g_mol")->value;
    const double V1Star = solvent->Find("v1_star_cm3_g")->value;
    const double V2Star = polymer->Find("v2_star_cm3_g")->value;
    // With M1 = 92.141, V1* = 0.917, ξ = 0.5 and V2* = 0.85 this is 84.493/0.425, about 198.81
    // g/mol. The result is filed under ξ's source, since ξ is what it was derived from.
    const double M2j = M1 * V1Star / (xi->value * V2Star);
    pair.values["m2j_g_mol"] = Computed(FormatFixed(M2j, 5, 2), xi->source, "from xi: M1·V1*/(xi·V2*)");
}

}  // namespace

const Value* Row::Find(std::string_view key) const
{
    // The map's transparent comparison takes the string_view without building a string. The
    // pointer returned below survives later insertions into the map, but not the row's being
    // copied over or destroyed.
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

const std::string* Row::Text(std::string_view key) const
{
    const auto found = texts.find(key);
    return found == texts.end() ? nullptr : &found->second;
}

const std::string& Row::Place(std::string_view key) const
{
    // Static so that a reference can be returned even for a row that has no recorded place at all.
    static const std::string kNowhere;
    auto found = places.find(key);
    if (found == places.end()) found = places.find("");
    return found != places.end() ? found->second : kNowhere;
}

// The order matters: solvents and polymers are overlaid, checked and completed first, because
// completing a pair looks up its members and needs the solvent's molar mass.
PropertyData Combine(const PropertyData& shipped, const PropertyData& user)
{
    PropertyData data = shipped;
    for (const auto& [key, citation] : user.sources) data.sources[key] = citation;
    // Set after both files' sources, so neither file can change the citation used for computed
    // molar masses.
    data.sources[std::string(kAtomicWeightsSource)] = kAtomicWeightsCitation;
    // The user's file may replace a shipped row, but names each of its own once.
    CheckNamesDiffer(user.solvents, "solvents");
    CheckNamesDiffer(user.polymers, "polymers");
    Overlay(data.solvents, user.solvents);
    Overlay(data.polymers, user.polymers);
    // Checked again after the overlay, since a user row can bring in another name that a different
    // shipped row already has.
    CheckNamesDiffer(data.solvents, "solvents");
    CheckNamesDiffer(data.polymers, "polymers");
    for (Row& solvent : data.solvents) {
        CheckSources(SpecOf(TableKind::Solvents), solvent, data.sources);
        CompleteSolvent(solvent);
    }
    for (const Row& polymer : data.polymers) CheckSources(SpecOf(TableKind::Polymers), polymer, data.sources);
    // Pairs are matched by their members' own names: "toluene/PVAc" in the
    // user's file replaces the shipped toluene/poly(vinyl acetate).
    std::vector<Row> userPairs = user.pairs;
    // Shipped pairs are completed against the overlaid members, so their M2j follows a user's V1*
    // or V2*. A replacement member without free-volume values makes a shipped pair with D0 fail,
    // even if the user's file replaces that pair too.
    for (Row& pair : data.pairs) CompletePair(data, pair);
    for (Row& pair : userPairs) CompletePair(data, pair);
    // Must come before the overlay: two user pairs that reduce to the same name would otherwise
    // silently overwrite each other there.
    CheckNamesDiffer(userPairs, "pairs");
    Overlay(data.pairs, userPairs);
    CheckNamesDiffer(data.pairs, "pairs");
    for (const Row& pair : data.pairs) CheckSources(SpecOf(TableKind::Pairs), pair, data.sources);
    return data;
}

const Row& FindSolvent(const PropertyData& data, std::string_view name)
{
    return FindIn(data.solvents, name, "solvent");
}

const Row& FindPolymer(const PropertyData& data, std::string_view name)
{
    return FindIn(data.polymers, name, "polymer");
}

const Row& FindPair(const PropertyData& data, std::string_view solventSlashPolymer)
{
    // Splits at the first slash, so a polymer's name may contain one but a solvent's may not.
    const std::size_t slash = solventSlashPolymer.find('/');
    if (slash == std::string_view::npos)
        throw DataError(Quoted(solventSlashPolymer) + " is not a pair: name it SOLVENT/POLYMER.");
    // Resolving each member first lets any alias work and tells an unknown solvent or polymer
    // apart from two known ones that have no pair.
    const Row& solvent = FindSolvent(data, solventSlashPolymer.substr(0, slash));
    const Row& polymer = FindPolymer(data, solventSlashPolymer.substr(slash + 1));
    return FindIn(data.pairs, solvent.name + "/" + polymer.name, "pair");
}

double NormalBoilingPoint(double A, double B, double C)
{
    // log10 760 = A − B/(C + T)  ⇒  T = B/(A − log10 760) − C
    const double logP = std::log10(kMmHgAtNormalBoilingPoint);
    // At or below log10 760, about 2.881, the formula has no usable temperature; the negated test
    // sends a NaN A the same way.
    if (!(A > logP)) return NAN;
    // With A = 7, B = 1400 and C = 220 this is 1400/4.1192 − 220, about 119.87 °C.
    return B / (A - logP) - C;
}

const Row* FindByAntoine(const PropertyData& data, double A, double B, double C)
{
    for (const Row& solvent : data.solvents) {
        const Value* a = solvent.Find("antoine_a_mmhg");
        // Exact equality on purpose: constants that differ in the last digit are a different set,
        // and the solvent's fitted range would not apply to them. B and C are read only after A is
        // known to exist.
        if (a && a->value == A && solvent.Find("antoine_b_c")->value == B && solvent.Find("antoine_c_c")->value == C)
            return &solvent;
    }
    return nullptr;
}

std::string AntoineRangeWarning(const Row& solvent, double T)
{
    const Value* Tmin = solvent.Find("antoine_tmin_c");
    const Value* Tmax = solvent.Find("antoine_tmax_c");
    // Both limits are inside the range, and a row lacking either one gives no warning.
    if (Tmin == nullptr || Tmax == nullptr || (T >= Tmin->value && T <= Tmax->value)) return "";
    return FormatFixed(T, 15, 2) + " °C is " + (T < Tmin->value ? "below" : "above") + " the range of " +
           solvent.name + "'s Antoine constants (" + Tmin->text + " to " + Tmax->text + " °C)";
}

std::string ChiRangeWarning(const Row& pair, double T, double phi2)
{
    // Shared by temperature and phi2, which are judged separately: a pair may have limits for one
    // and not the other.
    const auto outside = [&pair](double value, const std::string& valueText, std::string_view low,
                                 std::string_view high, const std::string& prefix, const std::string& unit) {
        const Value* min = pair.Find(low);
        const Value* max = pair.Find(high);
        if (min == nullptr || max == nullptr || (value >= min->value && value <= max->value)) return std::string();
        // A range measured at one point prints as "22", not "22 to 22". The comparison uses the
        // unrounded value, so 22.001 still warns although it is shown as 22.00.
        const std::string range = min->value == max->value ? min->text : min->text + " to " + max->text;
        return valueText + " is " + (value < min->value ? "below" : "above") + " the range of " + pair.name +
               "'s chi (" + prefix + range + unit + ")";
    };
    std::string warning = outside(T, FormatFixed(T, 15, 2) + " °C", "chi_tmin_c", "chi_tmax_c", "", " °C");
    const std::string phi2Warning =
        outside(phi2, "phi2 " + FormatFixed(phi2, 15, 4), "chi_phi2_min", "chi_phi2_max", "phi2 ", "");
    if (!phi2Warning.empty()) warning += (warning.empty() ? "" : "; ") + phi2Warning;
    return warning;
}

}  // namespace suite::data

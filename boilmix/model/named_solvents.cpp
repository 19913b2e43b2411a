/*
 * Links rows of the property data with boilmix's two solvents in both directions. Going in, a key
 * table per solvent turns a row's values into document texts. Coming back, the rows are recognised
 * from the Antoine constants in a state, and the warning is built from those rows and the solved
 * T. RangeWarning therefore needs a state whose search has finished.
 */
#include "named_solvents.h"

#include <span>

#include "field_texts.h"

namespace boilmix {

namespace {

using suite::data::FieldKey;

// Each pair is the row's key, then the document key it fills; SolventKeys lists the second ones,
// so a pair added here reaches both functions.
constexpr FieldKey kSolvent1Keys[] = {{"antoine_a_mmhg", "antoine_a1"}, {"antoine_b_c", "antoine_b1"},
                                      {"antoine_c_c", "antoine_c1"},    {"m_g_mol", "m1"},
                                      {"density_g_cm3", "rho1"}};
constexpr FieldKey kSolvent2Keys[] = {{"antoine_a_mmhg", "antoine_a2"}, {"antoine_b_c", "antoine_b2"},
                                      {"antoine_c_c", "antoine_c2"},    {"m_g_mol", "m2"},
                                      {"density_g_cm3", "rho2"}};

}  // namespace

std::vector<std::string> SolventKeys(int number)
{
    std::vector<std::string> keys;
    for (const FieldKey& key : number == 1 ? std::span<const FieldKey>(kSolvent1Keys) : kSolvent2Keys)
        keys.emplace_back(key.documentKey);
    keys.emplace_back(number == 1 ? "chi13" : "chi23");
    keys.emplace_back("chi12");
    return keys;
}

bool CanFillSolvent(const suite::data::Row& solvent) { return solvent.Find("antoine_a_mmhg") != nullptr; }

suite::document::Texts SolventTexts(const suite::data::Row& solvent, int number, suite::data::FieldOrigins* origins)
{
    // Tested before anything is added, so a refused solvent leaves `origins` untouched.
    if (!CanFillSolvent(solvent))
        throw suite::data::DataError(solvent.name + " has no Antoine constants in the property data.");
    suite::document::Texts texts;
    if (number == 1)
        suite::data::AddFieldTexts(solvent, kSolvent1Keys, texts, origins);
    else
        suite::data::AddFieldTexts(solvent, kSolvent2Keys, texts, origins);
    return texts;
}

KnownSolvents FindKnownSolvents(const suite::data::PropertyData& data, const BubbleState& state)
{
    return {suite::data::FindByAntoine(data, state.A1, state.B1, state.C1),
            suite::data::FindByAntoine(data, state.A2, state.B2, state.C2)};
}

std::string RangeWarning(const KnownSolvents& solvents, const BubbleState& state)
{
    std::string warning;
    const std::pair<const suite::data::Row*, double> present[] = {{solvents.first, state.phi1},
                                                                  {solvents.second, state.phi2}};
    for (const auto& [solvent, phi] : present) {
        // A null row means the constants match no row, so no range is known to judge T against.
        if (solvent == nullptr || phi == 0.0) continue;
        const std::string outside = suite::data::AntoineRangeWarning(*solvent, state.T);
        // Both solvents may be the same row and then give the same text at the same T; the
        // substring test keeps it from appearing twice.
        if (outside.empty() || warning.find(outside) != std::string::npos) continue;
        warning += (warning.empty() ? "" : "; ") + outside;
    }
    return warning;
}

}  // namespace boilmix

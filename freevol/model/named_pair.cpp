/*
 * Fills freevol's document texts from the property data. PairTexts joins values from three rows,
 * the solvent's, the polymer's and the pair's own, through one key table for each; PairKeys lists
 * the document keys of the same tables, so a key added to a table reaches both.
 */
#include "named_pair.h"

#include <span>

#include "field_texts.h"

namespace freevol {

namespace {

using suite::data::FieldKey;

// Each entry is a property data key and the document key it fills. Solvent and polymer need
// separate tables because density_g_cm3 becomes rho_s for one and rho_p for the other.
constexpr FieldKey kSolventKeys[] = {{"m_g_mol", "m1"},
                                     {"v1_star_cm3_g", "v1_star"},
                                     {"k11_gamma_cm3_g_k", "k11_gamma"},
                                     {"k21_minus_tg1_k", "k21_minus_tg1"},
                                     {"density_g_cm3", "rho_s"}};
constexpr FieldKey kPolymerKeys[] = {{"v2_star_cm3_g", "v2_star"},
                                     {"k12_gamma_cm3_g_k", "k12_gamma"},
                                     {"k22_minus_tg2_k", "k22_minus_tg2"},
                                     {"density_g_cm3", "rho_p"}};
constexpr FieldKey kPairKeys[] = {{"d0_cm2_s", "d0"}, {"e_kcal_mol", "e"}, {"m2j_g_mol", "m2j"}, {"chi", "chi"}};

}  // namespace

std::vector<std::string> PairKeys()
{
    using Group = std::span<const FieldKey>;
    std::vector<std::string> keys;
    for (const Group group : {Group(kSolventKeys), Group(kPolymerKeys), Group(kPairKeys)})
        for (const FieldKey& key : group) keys.emplace_back(key.documentKey);
    return keys;
}

// D0 alone stands for the whole set; E, M2j and χ are not checked.
bool CanFillPair(const suite::data::Row& pair) { return pair.Find("d0_cm2_s") != nullptr; }

suite::document::Texts PairTexts(const suite::data::PropertyData& data, const suite::data::Row& pair,
                                 suite::data::FieldOrigins* origins)
{
    // Checked before any lookup, so a refused pair leaves origins untouched.
    if (!CanFillPair(pair))
        throw suite::data::DataError("The pair " + pair.name + " has no free-volume set in the property data.");
    suite::document::Texts texts;
    suite::data::AddFieldTexts(suite::data::FindSolvent(data, *pair.Text("solvent")), kSolventKeys, texts, origins);
    suite::data::AddFieldTexts(suite::data::FindPolymer(data, *pair.Text("polymer")), kPolymerKeys, texts, origins);
    suite::data::AddFieldTexts(pair, kPairKeys, texts, origins);
    return texts;
}

}  // namespace freevol

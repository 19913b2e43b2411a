/*
 * Turns rows of the property data into texts for the document's fields. Constant tables pair a
 * row's column with the document key it fills. Each table serves twice: a Texts function hands it
 * to AddFieldTexts to copy a row's values, and the matching Keys function lists its document keys,
 * so the two stay in step when a table changes. Pair rows are found by the names of their solvent
 * and polymer, and the χ range gets its own handling because it must not outlive its χ.
 */
#include "named_materials.h"

#include <algorithm>

#include "field_texts.h"

namespace filmdry {

namespace {

using suite::data::FieldKey;

// The first name is the row's column, the second the document key: density_g_cm3 of a solvent row
// fills rho_s, while kPolymerKeys sends the same column of a polymer row to rho_p.
constexpr FieldKey kSolventKeys[] = {{"m_g_mol", "m1"},
                                     {"density_g_cm3", "rho_s"},
                                     {"antoine_a_mmhg", "antoine_a"},
                                     {"antoine_b_c", "antoine_b"},
                                     {"antoine_c_c", "antoine_c"},
                                     {"antoine_tmin_c", "antoine_tmin"},
                                     {"antoine_tmax_c", "antoine_tmax"},
                                     {"dhvap_j_g", "latent_heat"},
                                     {"v1_star_cm3_g", "v1_star"},
                                     {"k11_gamma_cm3_g_k", "k11_gamma"},
                                     {"k21_minus_tg1_k", "k21_minus_tg1"}};
constexpr FieldKey kPolymerKeys[] = {{"density_g_cm3", "rho_p"},
                                     {"v2_star_cm3_g", "v2_star"},
                                     {"k12_gamma_cm3_g_k", "k12_gamma"},
                                     {"k22_minus_tg2_k", "k22_minus_tg2"}};
constexpr FieldKey kPairKeys[] = {{"chi", "chi"},
                                  {"chi_tmin_c", "chi_tmin"},
                                  {"chi_tmax_c", "chi_tmax"},
                                  {"chi_phi2_min", "chi_phi2_min"},
                                  {"chi_phi2_max", "chi_phi2_max"},
                                  {"d0_cm2_s", "d0"},
                                  {"e_kcal_mol", "e"},
                                  {"m2j_g_mol", "m2j"}};
// Solvent 2 of a blend: the solvent's keys and its pair's with the polymer,
// under solvent 2's document keys (no Antoine range: solvent 2 has none).
constexpr FieldKey kSolvent2Keys[] = {{"m_g_mol", "solvent2_m"},
                                      {"density_g_cm3", "solvent2_rho"},
                                      {"antoine_a_mmhg", "solvent2_antoine_a"},
                                      {"antoine_b_c", "solvent2_antoine_b"},
                                      {"antoine_c_c", "solvent2_antoine_c"},
                                      {"dhvap_j_g", "solvent2_latent_heat"},
                                      {"v1_star_cm3_g", "solvent2_v_star"},
                                      {"k11_gamma_cm3_g_k", "solvent2_k_gamma"},
                                      {"k21_minus_tg1_k", "solvent2_k_minus_tg"}};
constexpr FieldKey kSolvent2PairKeys[] = {{"chi", "solvent2_chi"},
                                          {"d0_cm2_s", "solvent2_d0"},
                                          {"e_kcal_mol", "solvent2_e"},
                                          {"m2j_g_mol", "solvent2_m2j"}};
// These must be spelled as the document keys in kPairKeys, since PairKeys drops them by comparing
// text. A range key added only there would be listed as a value to give, and PairTexts would not
// blank it.
constexpr std::string_view kChiRangeKeys[] = {"chi_tmin", "chi_tmax", "chi_phi2_min", "chi_phi2_max"};

/// The document keys of `keys`.
std::vector<std::string> DocumentKeys(std::span<const FieldKey> keys)
{
    std::vector<std::string> documentKeys;
    for (const FieldKey& key : keys) documentKeys.emplace_back(key.documentKey);
    return documentKeys;
}

/// The data's pair of `solvent` and `polymer`, or nullptr.
const suite::data::Row* FindPairRow(const suite::data::PropertyData& data, const suite::data::Row& solvent,
                                    const suite::data::Row& polymer)
{
    // The first row that names both wins, so a later row for the same pair is not reached. A pair
    // row that lacks either name is passed over.
    for (const suite::data::Row& pair : data.pairs) {
        const std::string* pairSolvent = pair.Text("solvent");
        const std::string* pairPolymer = pair.Text("polymer");
        if (pairSolvent && pairPolymer && suite::data::IsNamed(solvent, *pairSolvent) &&
            suite::data::IsNamed(polymer, *pairPolymer))
            return &pair;
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> SolventKeys() { return DocumentKeys(kSolventKeys); }
std::vector<std::string> PolymerKeys() { return DocumentKeys(kPolymerKeys); }
std::vector<std::string> PairKeys()
{
    // χ's range says where χ was measured; it is no value of its own to give.
    std::vector<std::string> keys = DocumentKeys(kPairKeys);
    // Of the table's eight keys this leaves chi, d0, e and m2j.
    std::erase_if(keys, [](const std::string& key) { return std::ranges::count(kChiRangeKeys, key) != 0; });
    return keys;
}

std::vector<std::string> Solvent2Keys() { return DocumentKeys(kSolvent2Keys); }
std::vector<std::string> Solvent2PairKeys()
{
    // The data hold no χ between two solvents: it is always the user's.
    std::vector<std::string> keys = DocumentKeys(kSolvent2PairKeys);
    // Added to the list and not to the table, because Solvent2PairTexts would then look for it in
    // a pair's row.
    keys.emplace_back("chi_solvents");
    return keys;
}

suite::document::Texts Solvent2Texts(const suite::data::Row& solvent, suite::data::FieldOrigins* origins)
{
    suite::document::Texts texts;
    // Reads a solvent row as SolventTexts does but under other keys, so the same row can serve in
    // either role: density_g_cm3 becomes solvent2_rho here.
    suite::data::AddFieldTexts(solvent, kSolvent2Keys, texts, origins);
    return texts;
}

suite::document::Texts SolventTexts(const suite::data::Row& solvent, suite::data::FieldOrigins* origins)
{
    suite::document::Texts texts;
    suite::data::AddFieldTexts(solvent, kSolventKeys, texts, origins);
    return texts;
}

suite::document::Texts PolymerTexts(const suite::data::Row& polymer, suite::data::FieldOrigins* origins)
{
    suite::document::Texts texts;
    suite::data::AddFieldTexts(polymer, kPolymerKeys, texts, origins);
    return texts;
}

suite::document::Texts PairTexts(const suite::data::PropertyData& data, const suite::data::Row& solvent,
                                 const suite::data::Row& polymer, suite::data::FieldOrigins* origins)
{
    // A range left from another system would be another χ's: none unless
    // the pair has one.
    suite::document::Texts texts;
    // The blanks go in before the pair's values; after them they would wipe out a range just read.
    // An empty text clears its field, whereas a key left out leaves the field alone.
    for (const std::string_view key : kChiRangeKeys) texts[std::string(key)] = {""};
    if (const suite::data::Row* pair = FindPairRow(data, solvent, polymer)) {
        // The range keys get the pair's row as origin even where that row has no range and the
        // texts stay blank.
        if (origins)
            for (const std::string_view key : kChiRangeKeys) (*origins)[std::string(key)] = suite::data::RowOrigin(*pair);
        suite::data::AddFieldTexts(*pair, kPairKeys, texts, origins);
    }
    return texts;
}

suite::document::Texts Solvent2PairTexts(const suite::data::PropertyData& data, const suite::data::Row& solvent2,
                                         const suite::data::Row& polymer, suite::data::FieldOrigins* origins)
{
    suite::document::Texts texts;
    // Solvent 2 has no χ range keys to blank, so an unknown pair gives no texts and its fields
    // keep what they hold.
    if (const suite::data::Row* pair = FindPairRow(data, solvent2, polymer))
        suite::data::AddFieldTexts(*pair, kSolvent2PairKeys, texts, origins);
    return texts;
}

}  // namespace filmdry

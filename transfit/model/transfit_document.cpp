/*
 * Declares the keys of a document and supplies the preset text for each of them, taken from the
 * worked example. The key table and the preset list name the same nine keys, so a key added to one
 * belongs in the other too.
 */
#include "transfit_document.h"

#include "evaluation.h"
#include "worked_example.h"

namespace transfit {

namespace {

using suite::document::KeySpec;

// The second member is kGridRows for a key that holds one text per grid row and 0 for a key with a
// single text.
constexpr KeySpec kKeys[] = {
    {"count", 0, "[rows]", true},
    {"save_file_name", 0, "[file name]", false},
    {"omega", kGridRows, "[-]", false},
    {"set1.dconst", 0, "[cm2/s]", true},
    {"set1.omega_g", 0, "[-]", true},
    {"set1.d", kGridRows, "[cm2/s]", false},
    {"set2.dconst", 0, "[cm2/s]", true},
    {"set2.omega_g", 0, "[-]", true},
    {"set2.d", kGridRows, "[cm2/s]", false},
};

constexpr suite::document::Schema kSchema{
    "transfit", "Transfit document: diffusion coefficients D against the solvent weight fraction omega", kKeys};

}  // namespace

const suite::document::Schema& DocumentSchema() { return kSchema; }

const suite::document::Texts& PresetTexts()
{
    // Built on the first call and shared by reference afterwards. Set 2 is preset blank, yet its D
    // column still gets kGridRows empty texts.
    static const suite::document::Texts presets = [] {
        const EvaluationTexts example = WorkedExample();
        return suite::document::Texts{
            {"count", {example.count}},
            {"save_file_name", {example.fileName}},
            {"omega", {example.omega.begin(), example.omega.end()}},
            {"set1.dconst", {example.dConst}},
            {"set1.omega_g", {example.omegaG}},
            {"set1.d", {example.dValue.begin(), example.dValue.end()}},
            {"set2.dconst", {""}},
            {"set2.omega_g", {""}},
            {"set2.d", std::vector<std::string>(kGridRows)},
        };
    }();
    return presets;
}

}  // namespace transfit

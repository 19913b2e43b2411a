/*
 * Starts from filmdry's preset texts, overwrites the keys the fit decides with numbers in text
 * form, and saves the result through filmdry's schema; keys not set here keep their presets.
 */
#include "transfit_filmdry.h"

#include <algorithm>

#include "calc_error.h"
#include "document.h"
#include "filmdry/model/filmdry_document.h"
#include "number_text.h"
#include "run_errors.h"

namespace cli {

void WriteFilmdryDocument(const std::string& path, const FitForFilmdry& fit)
{
    suite::document::Texts texts = filmdry::PresetTexts();
    const auto set = [&texts](const std::string& key, double value) { texts[key] = {suite::ShortestText(value)}; };
    texts["d_model"] = {"transfit"};
    texts["isothermal"] = {"true"};
    set("dconst", fit.dConst);
    set("omega_g", fit.omegaG);
    // The index is offset by 5: i = 0 writes f5 and i = 6 writes f11.
    for (std::size_t i = 0; i < fit.coefficients.size(); ++i) set("f" + std::to_string(i + 5), fit.coefficients[i]);
    // Both iterators are dereferenced below, so fit.omega must hold at least one value.
    const auto [low, high] = std::minmax_element(fit.omega.begin(), fit.omega.end());
    set("omega_min", *low);
    set("omega_max", *high);
    try {
        suite::document::Save(filmdry::DocumentSchema(), texts, path);
    } catch (const suite::CalcError& e) {
        throw application::InputError(path + ": " + suite::EnglishMessage(e));
    }
}

}  // namespace cli

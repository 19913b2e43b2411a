#include "freevol_main_window.h"

#include <QLineEdit>
#include <utility>

#include "freevol_document.h"
#include "diffusion_plot_link.h"
#include "plot_host.h"
#include "freevol_form.h"

namespace freevol {

namespace {

// Each plain document key and the field that shows it.
const std::pair<const char*, const char*> kKeyFields[] = {
    {"m1", "Edit37"},         {"v1_star", "Edit38"},    {"k11_gamma", "Edit39"}, {"k21_minus_tg1", "Edit40"},
    {"d0", "Edit41"},         {"m2j", "Edit42"},        {"v2_star", "Edit43"},   {"k12_gamma", "Edit44"},
    {"k22_minus_tg2", "Edit45"}, {"chi", "Edit48"},     {"e", "Edit36"},         {"rho_s", "Edit9"},
    {"rho_p", "Edit10"},      {"t", "Edit11"},
};

// The weight fractions of rows 1-12, the cells of "omega1", and their results.
const char* const kFractions[] = {"Edit24", "Edit25", "Edit26", "Edit27", "Edit28", "Edit29",
                                  "Edit30", "Edit31", "Edit32", "Edit33", "Edit34", "Edit35"};
const char* const kResults[] = {"Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17",
                                "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23"};

// With the parameters editable, Tab runs on from the temperature through
// the parameters; the buttons stay out of it.
const char* const kParametersTabOrder[] = {"Edit11", "Edit37", "Edit38", "Edit39", "Edit40", "Edit41", "Edit42",
                                           "Edit43", "Edit44", "Edit45", "Edit48", "Edit36", "Edit9",  "Edit10"};

suite::FormDocument Describe(FreevolForm* form)
{
    const auto field = [form](const char* name) { return form->findChild<QLineEdit*>(name); };
    suite::FormDocument document;
    document.form = form;
    document.schema = &DocumentSchema();
    document.presets = PresetTexts();
    for (const auto& [key, name] : kKeyFields) document.keys.push_back({key, {field(name)}});
    suite::KeyFields fractions{"omega1", {}};
    for (const char* name : kFractions) {
        fractions.fields << field(name);
        document.unlockedTabOrder << field(name);
    }
    document.keys.push_back(fractions);
    for (const char* name : kParametersTabOrder) document.unlockedTabOrder << field(name);
    document.restart = [field] {
        for (const char* name : kResults) field(name)->clear();
    };
    return document;
}

}  // namespace

std::unique_ptr<suite::ProgramWindow> MakeMainWindow()
{
    const suite::ProgramAbout about{
        "Computes the mutual diffusion coefficient of a solvent in a polymer at one temperature, for twelve "
        "solvent weight fractions.",
        "Free-volume theory of diffusion: J. S. Vrentas and J. L. Duda, J. Polym. Sci. Polym. Phys. Ed. 15 "
        "(1977) 403–416 and 417–439.\n"
        "Flory–Huggins interaction parameter: P. J. Flory, Principles of Polymer Chemistry, Cornell University "
        "Press, Ithaca, 1953.",
    };
    auto window = std::make_unique<suite::ProgramWindow>(
        [](QWidget* window) { return Describe(new FreevolForm(window)); }, about);
    auto* plot = new DiffusionPlotLink(window.get(), *static_cast<FreevolForm*>(window->Form()));
    suite::AddViewMenu(*window, plot->Host());
    return window;
}

}  // namespace freevol

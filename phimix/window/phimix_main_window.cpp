#include "phimix_main_window.h"

#include <QLineEdit>
#include <utility>

#include "phimix_form.h"
#include "phimix_document.h"

namespace phimix {

namespace {

// Each document key and the field that shows it.
const std::pair<const char*, const char*> kKeyFields[] = {
    {"c1", "Edit1"}, {"c2", "Edit2"}, {"rho1", "Edit4"}, {"rho2", "Edit5"}, {"rho_p", "Edit6"},
};

const char* const kResults[] = {"Edit3", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"};

// With the concentrations editable, they come before the polymer's
// concentration; the focus still starts there.
const char* const kUnlockedTabOrder[] = {"Edit1", "Edit2",  "Edit3",  "Edit4",  "Edit5",   "Edit6",  "Edit7",
                                         "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "BitBtn1", "BitBtn2"};

suite::FormDocument Describe(PhimixForm* form)
{
    const auto control = [form](const char* name) { return form->findChild<QWidget*>(name); };
    const auto field = [form](const char* name) { return form->findChild<QLineEdit*>(name); };
    suite::FormDocument document;
    document.form = form;
    document.schema = &DocumentSchema();
    document.presets = PresetTexts();
    for (const auto& [key, name] : kKeyFields) document.keys.push_back({key, {field(name)}});
    for (const char* name : kUnlockedTabOrder) document.unlockedTabOrder << control(name);
    document.restart = [field] {
        for (const char* name : kResults) field(name)->clear();
    };
    return document;
}

}  // namespace

std::unique_ptr<suite::ProgramWindow> MakeMainWindow()
{
    const suite::ProgramAbout about{
        "Converts the mass concentrations of two solvents in a polymer solution into the polymer's "
        "concentration and the weight and volume fractions of the three components.",
        "No published model: the volumes of the three components are taken to add up (ideal mixing).",
    };
    return std::make_unique<suite::ProgramWindow>([](QWidget* window) { return Describe(new PhimixForm(window)); },
                                                  about);
}

}  // namespace phimix

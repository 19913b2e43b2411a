/*
 * Assembles freevol's main window: the form with its document description, the plot, and the menus
 * for the property data and the fit. MakeMainWindow creates the window first, because the plot
 * link needs the finished form and the menus attach to the window. The helper objects made with
 * new have the window as their Qt parent and are deleted with it.
 */
#include "freevol_main_window.h"

#include <QLineEdit>

#include "data_menus.h"
#include "diffusion_plot_link.h"
#include "fit_dialog.h"
#include "freevol_document.h"
#include "freevol_form.h"
#include "named_pair.h"
#include "plot_host.h"
#include "property_data_loader.h"

namespace freevol {

namespace {

suite::FormDocument Describe(FreevolForm* form)
{
    suite::FormDocument document = suite::DescribeFromTable(form, Fields());
    // With the parameters editable, Tab runs through the weight fractions,
    // the temperature, then the parameters; the buttons stay out of it.
    for (const char* key : {"omega1", "t"})
        for (const suite::KeyFields& shown : document.keys)
            if (shown.key == key) document.unlockedTabOrder << QList<QWidget*>(shown.fields.begin(), shown.fields.end());
    for (QLineEdit* parameter : suite::FixedFields(document)) document.unlockedTabOrder << parameter;
    // The action keeps a bare pointer, so it must not be called after the form is gone.
    document.restart = [form] { form->ClearResults(); };
    return document;
}

/// Edit > Solvent–Polymer Pair from the property data.
void AddPairMenu(suite::ProgramWindow& window)
{
    // The menu callbacks use the loader and the window long after this function has returned, so
    // both must outlive the menu.
    auto* loader = new suite::PropertyDataLoader(&window);
    suite::AddDataMenu(
        window, *loader, "Solvent–Polymer &Pair",
        [](const suite::data::PropertyData& data) -> const auto& { return data.pairs; }, CanFillPair,
        [&window, loader](const suite::data::Row& pair) { suite::FillFields(window, PairTexts(*loader->Data(), pair)); });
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
    // The cast is unchecked and holds only because the factory above builds a FreevolForm.
    auto* plot = new DiffusionPlotLink(window.get(), *static_cast<FreevolForm*>(window->Form()));
    suite::AddViewMenu(*window, plot->Host());
    AddPairMenu(*window);
    AddFitMenuItem(*window);
    return window;
}

}  // namespace freevol

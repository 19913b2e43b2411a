/*
 * Builds the main window and ties the form's line edits to the keys of its document.
 * MakeMainWindow gives ProgramWindow a factory that creates the form and describes it, then links
 * a plot to that form and adds a View menu for the plot's host. Fields are found by object name,
 * so a control renamed in the form's tables must be renamed here too.
 */
#include "transfit_main_window.h"

#include <QLineEdit>

#include "fit_plot_link.h"
#include "plot_host.h"
#include "transfit_form.h"
#include "transfit_form_controls.h"
#include "transfit_document.h"

namespace transfit {

namespace {

// Collects the cells from row 1 down, so list index 0 is row 1; column 2 runs from Edit41 to
// Edit80. findChild returns null for an unknown name, so the form must have built its grid first.
suite::KeyFields Column(TransfitForm* form, const char* key, int column)
{
    suite::KeyFields cells{key, {}};
    for (int row = 1; row <= kGridRows; ++row) {
        cells.fields << form->findChild<QLineEdit*>(controls::GridCellName(row, column));
    }
    return cells;
}

// The grid's columns are omega, set1.d and set2.d; the Tab order already
// holds the count, Dconst and ωg fields, so unlocking keeps it.
suite::FormDocument Describe(TransfitForm* form)
{
    const auto field = [form](const char* name) { return form->findChild<QLineEdit*>(name); };
    suite::FormDocument document;
    document.form = form;
    document.schema = &DocumentSchema();
    document.presets = PresetTexts();
    document.keys = {
        {"count", {field("Edit121")}},
        {"save_file_name", {field("Edit122")}},
        Column(form, "omega", 1),
        {"set1.dconst", {field("Edit123")}},
        {"set1.omega_g", {field("Edit124")}},
        Column(form, "set1.d", 2),
        {"set2.dconst", {field("Edit125")}},
        {"set2.omega_g", {field("Edit126")}},
        Column(form, "set2.d", 3),
    };
    return document;
}

}  // namespace

std::unique_ptr<suite::ProgramWindow> MakeMainWindow()
{
    const suite::ProgramAbout about{
        "Fits measured mutual diffusion coefficients D against the solvent weight fraction ω: "
        "(ln D − ln Dconst)/(ω − ωg)² as a polynomial of degree six in ω − ωg, by least squares, and writes a "
        "report of each data set.",
        "No published model: the polynomial is an empirical fit, solved by linear least squares (the normal "
        "equations, by Gaussian elimination).",
    };
    auto window = std::make_unique<suite::ProgramWindow>(
        [](QWidget* window) { return Describe(new TransfitForm(window)); }, about);
    // The cast is unchecked: it relies on the factory above creating a TransfitForm, so change
    // both together.
    auto* plot = new FitPlotLink(window.get(), *static_cast<TransfitForm*>(window->Form()));
    suite::AddViewMenu(*window, plot->Host());
    return window;
}

}  // namespace transfit

/*
 * Assembles the main window: a factory lambda creates the form and describes its fields from the
 * field table, then a plot link is tied to that same form and its host goes to the View menu.
 */
#include "transfit_main_window.h"

#include "fit_plot_link.h"
#include "plot_host.h"
#include "transfit_form.h"
#include "transfit_document.h"

namespace transfit {

namespace {

// The Tab order already holds the count, Dconst and ωg fields, so
// unlocking keeps it.
suite::FormDocument Describe(TransfitForm* form)
{
    return suite::DescribeFromTable(form, Fields());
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
    // The static_cast is unchecked and relies on the lambda above creating a TransfitForm; change
    // the form's type there and this line must follow.
    auto* plot = new FitPlotLink(window.get(), *static_cast<TransfitForm*>(window->Form()));
    suite::AddViewMenu(*window, plot->Host());
    return window;
}

}  // namespace transfit

#include "boilmix_main_window.h"

#include "boilmix_document.h"
#include "bubble_plot_link.h"
#include "plot_host.h"
#include "boilmix_form.h"

namespace boilmix {

namespace {

// With the Antoine constants and molecular weights editable, Tab runs
// through the fields in number order, then to OK and Close.
const char* const kUnlockedTabOrder[] = {"Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit5",  "Edit6",
                                         "Edit7",  "Edit8",  "Edit9",  "Edit10", "Edit11", "Edit12",
                                         "Edit13", "Edit14", "Edit15", "BitBtn1", "BitBtn2"};

suite::FormDocument Describe(BoilmixForm* form)
{
    suite::FormDocument document = suite::DescribeFromTable(form, Fields());
    for (const char* name : kUnlockedTabOrder) document.unlockedTabOrder << form->findChild<QWidget*>(name);
    // φ1 and φ2 as at start (one box at most), the displays empty.
    document.restart = [form] {
        form->OnFractionsChanged();
        form->EmptyDisplays();
    };
    return document;
}

}  // namespace

std::unique_ptr<suite::ProgramWindow> MakeMainWindow()
{
    const suite::ProgramAbout about{
        "Computes the bubble temperature at 760 mmHg of two volatile solvents in a polymer, and the partial "
        "pressures of the two solvents.",
        "Flory–Huggins theory of polymer solutions: P. J. Flory, Principles of Polymer Chemistry, Cornell "
        "University Press, Ithaca, 1953.\n"
        "Antoine equation of the vapour pressures: C. Antoine, Comptes Rendus 107 (1888) 681–684 and 836–837.",
    };
    auto window = std::make_unique<suite::ProgramWindow>(
        [](QWidget* window) { return Describe(new BoilmixForm(window)); }, about);
    auto* plot = new BubblePlotLink(window.get(), *static_cast<BoilmixForm*>(window->Form()));
    suite::AddViewMenu(*window, plot->Host());
    return window;
}

}  // namespace boilmix

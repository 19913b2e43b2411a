#include "boilmix_main_window.h"

#include <QLabel>
#include <QWidget>

#include "boilmix_document.h"
#include "boilmix_form.h"
#include "bubble_plot_link.h"
#include "data_menus.h"
#include "named_solvents.h"
#include "plot_host.h"
#include "property_data_loader.h"

namespace boilmix {

namespace {

// With the Antoine constants and molecular weights editable, Tab runs
// through the fields in number order, then to OK and Close.
const char* const kUnlockedTabOrder[] = {"Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit5",  "Edit6",
                                         "Edit7",  "Edit8",  "Edit9",  "Edit10", "Edit11", "Edit12",
                                         "Edit13", "Edit14", "Edit15", "BitBtn1", "BitBtn2"};

/// Shows why the result shown may not be trusted (or nothing), beside the
/// three results: as their tooltip and accessible description.
void ShowRangeWarning(BoilmixForm& form, const QString& warning)
{
    for (const char* name : {"Label19", "Label20", "Label21"}) {
        auto* display = form.findChild<QLabel*>(name);
        display->setToolTip(warning);
        display->setAccessibleDescription(warning);
    }
}

suite::FormDocument Describe(BoilmixForm* form)
{
    suite::FormDocument document = suite::DescribeFromTable(form, Fields());
    for (const char* name : kUnlockedTabOrder) document.unlockedTabOrder << form->findChild<QWidget*>(name);
    // φ1 and φ2 as at start (one box at most), the displays empty.
    document.restart = [form] {
        form->OnFractionsChanged();
        form->EmptyDisplays();
        ShowRangeWarning(*form, QString());
    };
    return document;
}

/// Edit > Solvent 1 and Solvent 2 from the property data, and the warning
/// for a bubble temperature outside the range of a solvent's Antoine set.
void AddSolventMenus(suite::ProgramWindow& window, BubblePlotLink& plot)
{
    auto* loader = new suite::PropertyDataLoader(&window);
    for (int number : {1, 2}) {
        suite::AddDataMenu(
            window, *loader, QString("Solvent &%1").arg(number),
            [](const suite::data::PropertyData& data) -> const auto& { return data.solvents; }, CanFillSolvent,
            [&window, number](const suite::data::Row& solvent) {
                suite::FillFields(window, SolventTexts(solvent, number));
            });
    }
    const auto warning = [loader](const BubbleState& state) {
        const suite::data::PropertyData* data = loader->Data();
        return data ? RangeWarning(FindKnownSolvents(*data, state), state) : std::string();
    };
    auto* form = static_cast<BoilmixForm*>(window.Form());
    QObject::connect(form, &BoilmixForm::Solved, loader, [form, warning](const BubbleState& state) {
        ShowRangeWarning(*form, QString::fromStdString(warning(state)));
    });
    plot.SetRangeWarning(warning);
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
    AddSolventMenus(*window, *plot);
    return window;
}

}  // namespace boilmix

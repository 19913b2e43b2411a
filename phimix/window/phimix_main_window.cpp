/*
 * Puts the form into the suite's program window and describes it to that window: its fields from
 * the shared table, a second tab order and the action for a restart.
 */
#include "phimix_main_window.h"

#include "phimix_form.h"
#include "phimix_document.h"

namespace phimix {

namespace {

// With the concentrations editable, they come before the polymer's
// concentration; the focus still starts there.
const char* const kUnlockedTabOrder[] = {"Edit1", "Edit2",  "Edit3",  "Edit4",  "Edit5",   "Edit6",  "Edit7",
                                         "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "BitBtn1", "BitBtn2"};

suite::FormDocument Describe(PhimixForm* form)
{
    suite::FormDocument document = suite::DescribeFromTable(form, Fields());
    // findChild returns null for a name it does not find, so each name in the list must be that of
    // a control the form has already built.
    for (const char* name : kUnlockedTabOrder) document.unlockedTabOrder << form->findChild<QWidget*>(name);
    // The callback keeps a bare pointer to the form, so it may only run while the form exists.
    document.restart = [form] { form->ClearResults(); };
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
    // The form gets the window's widget as its parent, and Qt deletes it along with that parent.
    return std::make_unique<suite::ProgramWindow>([](QWidget* window) { return Describe(new PhimixForm(window)); },
                                                  about);
}

}  // namespace phimix

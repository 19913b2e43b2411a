#include "filmdry_main_window.h"

#include <QLineEdit>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "curve_fit_dialog.h"
#include "drying_plot_link.h"
#include "filmdry_document.h"
#include "filmdry_form.h"
#include "plot_host.h"
#include "property_data_loader.h"

namespace filmdry {

namespace {

suite::FormDocument Describe(FilmdryForm* form)
{
    suite::FormDocument document;
    document.form = form;
    document.schema = &DocumentSchema();
    document.presets = PresetTexts();
    // No names: New empties those the texts before had, and a document
    // holds a name only when one was chosen.
    for (const char* key : {"solvent_name", "polymer_name", "solvent2_name"}) {
        document.presets[key] = {""};
        document.leftOutWhenEmpty.push_back(key);
    }
    // Every field is named after its key and editable from the start: the
    // material constants the document calls fixed are never locked here. The
    // names of the solvent and the polymer have no field.
    document.locksFixedFields = false;
    for (const suite::document::KeySpec& key : DocumentSchema().keys) {
        const std::string path(key.path);
        // A key the window does not show yet (a transfit fit's, the mesh)
        // keeps its text in a hidden field: read with the rest, and saved,
        // so that no document loses it here.
        QLineEdit* field = form->Field(path.c_str());
        if (!field) {
            field = new QLineEdit(form);
            field->setObjectName(QString::fromStdString(path));
            field->hide();
        }
        document.keys.push_back({path, {field}});
    }
    // The coating line's keys: none given as the window starts. A document
    // holds the zones it has, and with zones none of the keys they replace.
    for (const suite::document::KeySpec& key : DocumentSchema().keys)
        if (key.format > 1) document.presets[std::string(key.path)] = {""};
    for (const suite::KeyFields& zone : form->ZoneKeys()) {
        document.keys.push_back(zone);
        document.presets[zone.key] = {""};
    }
    for (const std::string& path : form->ZonePaths()) document.leftOutWhenEmpty.push_back(path);
    for (const std::string_view key : DocumentSchema().tableArrays.front().replaces)
        document.leftOutWhenEmpty.emplace_back(key);
    document.restart = [form] { form->Restart(); };
    document.closing = [form] { form->AbandonRun(); };
    return document;
}

}  // namespace

std::unique_ptr<suite::ProgramWindow> MakeMainWindow()
{
    const suite::ProgramAbout about{
        "Simulates a solvent-polymer film drying on a substrate in an oven: the solvent diffusing through the "
        "film and evaporating from its surface, the film shrinking and its temperature following the oven.",
        "Free-volume theory of diffusion: J. S. Vrentas and J. L. Duda, J. Polym. Sci. Polym. Phys. Ed. 15 "
        "(1977) 403–416 and 417–439.\n"
        "Drying of polymer films: S. Alsoy and J. L. Duda, AIChE J. 45 (1999) 896–905.\n"
        "Flory–Huggins interaction parameter: P. J. Flory, Principles of Polymer Chemistry, Cornell University "
        "Press, Ithaca, 1953.\n"
        "Integrator: CVODE of SUNDIALS, A. C. Hindmarsh et al., ACM Trans. Math. Softw. 31 (2005) 363–396.",
    };
    auto window = std::make_unique<suite::ProgramWindow>(
        [](QWidget* window) { return Describe(new FilmdryForm(window)); }, about);
    // Nothing is locked, so Unlock has no use; the Edit menu holds the fit.
    window->Commands().unlock->setVisible(false);
    AddCurveFitMenuItem(*window);
    auto* form = static_cast<FilmdryForm*>(window->Form());
    auto* loader = new suite::PropertyDataLoader(window.get());
    QObject::connect(loader, &suite::PropertyDataLoader::Ready, form,
                     [form, loader] { form->ShowMaterials(loader->Data(), loader->Error()); });
    auto* plot = new DryingPlotLink(window.get(), *form);
    auto* view = new QMenu("&View", window.get());
    view->addAction(plot->Host().Action());
    view->addAction(plot->DistanceAction());
    window->InsertMenuBeforeHelp(view);
    return window;
}

}  // namespace filmdry

// solventsuite._core: the compiled half of the solventsuite package. The
// package's Python files give each function its signature and its help.
#include <pybind11/pybind11.h>

#include "arguments.h"
#include "documents.h"
#include "filmdry_curve_fit.h"
#include "filmdry_runs.h"
#include "freevol_fit.h"
#include "named_properties.h"
#include "row_tables.h"
#include "transfit_fit.h"

PYBIND11_MODULE(_core, module)
{
    module.doc() = "The suite's models over numpy arrays; use them through the solventsuite package.";
    pymodule::RegisterErrors();
    pymodule::AddRowTables(module);
    pymodule::AddTransfitFit(module);
    pymodule::AddFreevolFit(module);
    pymodule::AddFilmdryCurveFit(module);
    pymodule::AddDocuments(module);
    pymodule::AddFilmdryRuns(module);
    pymodule::AddNamedProperties(module);
}

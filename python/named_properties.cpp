/*
 * Keeps the property data loaded for the whole module and turns chosen names into a program's
 * parameters. use_data_file sets the path and drops what was loaded; the next call that needs the
 * data reads them again. properties goes through ChosenSystem, which checks the keywords before it
 * touches the data, and then merges the fills. ModuleDataIfAny serves callers that can go on
 * without data.
 */
#include "named_properties.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "arguments.h"
#include "data_files.h"
#include "named_texts.h"

namespace py = pybind11;

namespace pymodule {

namespace {

using suite::data::PropertyData;

// Guards dataFile and loadedData, which change together: loadedData is either empty or was read
// from the current dataFile.
std::mutex dataMutex;
std::string dataFile;  ///< the shipped file, as the package found it
std::optional<suite::data::LoadedData> loadedData;

/// The module's data, read at the first call; ValueError when the shipped
/// file cannot be read.
const PropertyData& ModuleData()
{
    std::string leftOut;
    {
        const std::lock_guard<std::mutex> lock(dataMutex);
        if (!loadedData) {
            try {
                loadedData = suite::data::LoadFiles(dataFile, suite::data::UserDataFile());
            } catch (const suite::data::DataError& e) {
                // loadedData is still empty here, so the next call tries to read the files again.
                throw py::value_error(std::string("the property data cannot be read: ") + e.what());
            }
            leftOut = loadedData->userFileError;
        }
    }
    // Warned after the lock is released: warn can run Python code and let go of the GIL, and a
    // thread that then took the GIL and waited for dataMutex would block this one for good.
    // leftOut is set only in the call that loaded the data, so one load warns once.
    if (!leftOut.empty()) py::module_::import("warnings").attr("warn")(leftOut + " (your rows there are left out)");
    return loadedData->data;
}

void UseDataFile(const std::string& path)
{
    const std::lock_guard<std::mutex> lock(dataMutex);
    dataFile = path;
    loadedData.reset();
}

/// The parameters `names` fill in `program`, as the functions take them; the
/// row each came from, by key; and the keys of the named groups they leave
/// unfilled.
py::tuple Properties(const std::string& program, const std::map<std::string, std::string>& names)
{
    const application::NamedSystem system = ChosenSystem(program, names);
    suite::document::Texts texts;
    suite::data::FieldOrigins origins;
    for (const application::NamedFill& fill : system.fills) {
        // When two fills give the same key, the later one wins.
        for (const auto& [key, cells] : fill.texts) texts[key] = cells;
        for (const auto& [key, row] : fill.origins) origins[key] = row;
    }
    return py::make_tuple(ArgumentsOf(DocumentOf(program), texts), origins, application::UnfilledKeys(system));
}

}  // namespace

application::NamedSystem ChosenSystem(const std::string& program, const std::map<std::string, std::string>& names)
{
    const std::vector<std::string>& keywords = application::NameKeywords(program);
    if (keywords.empty())
        throw py::value_error(program + ": the property data fill boilmix's, freevol's and filmdry's parameters");
    for (const auto& [keyword, name] : names) {
        if (std::find(keywords.begin(), keywords.end(), keyword) == keywords.end()) {
            std::string taken;
            for (const std::string& k : keywords) taken += (taken.empty() ? "" : ", ") + k;
            throw py::value_error(keyword + ": " + program + " takes no such name (it takes " + taken + ")");
        }
    }
    try {
        return application::NamedTexts(ModuleData(), program, names);
    } catch (const suite::data::DataError& e) {
        throw py::value_error(e.what());
    }
}

void AddNamedProperties(py::module_& module)
{
    module.def("use_data_file", &UseDataFile, py::arg("path"));
    module.def("properties", &Properties, py::arg("program"), py::arg("names"));
}

const suite::data::PropertyData* ModuleDataIfAny()
{
    try {
        // Only value_error becomes nullptr. A warning that Python's filters turn into an exception
        // arrives as error_already_set and passes through to the caller.
        return &ModuleData();
    } catch (const py::value_error&) {
        return nullptr;
    }
}

}  // namespace pymodule

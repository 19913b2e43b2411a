#include "named_properties.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "arguments.h"
#include "boilmix/model/named_solvents.h"
#include "data_files.h"
#include "filmdry/model/named_materials.h"
#include "freevol/model/named_pair.h"

namespace py = pybind11;

namespace pymodule {

namespace {

using suite::data::PropertyData;
using suite::data::Row;

/// The row named `name` for the keyword `keyword`; ValueError naming the
/// keyword and the near names when there is none.
const Row& Named(const PropertyData& data, const std::string& keyword, const std::string& name,
                 const Row& (*find)(const PropertyData&, std::string_view))
{
    try {
        return find(data, name);
    } catch (const suite::data::DataError& e) {
        throw py::value_error(keyword + ": " + e.what());
    }
}

void Merge(suite::document::Texts& into, suite::document::Texts texts)
{
    for (auto& [key, cells] : texts) into[key] = std::move(cells);
}

/// What `names` (keyword to name) fill in `program`'s parameters.
suite::document::Texts NamedTexts(const PropertyData& data, const std::string& program,
                                  const std::map<std::string, std::string>& names)
{
    const std::map<std::string, std::vector<std::string>> accepted = {
        {"boilmix", {"solvent1", "solvent2"}}, {"freevol", {"pair"}}, {"filmdry", {"solvent", "polymer"}}};
    const auto keywords = accepted.find(program);
    if (keywords == accepted.end())
        throw py::value_error(program + ": the property data fill boilmix's, freevol's and filmdry's parameters");
    for (const auto& [keyword, name] : names) {
        if (std::find(keywords->second.begin(), keywords->second.end(), keyword) == keywords->second.end()) {
            std::string taken;
            for (const std::string& k : keywords->second) taken += (taken.empty() ? "" : ", ") + k;
            throw py::value_error(keyword + ": " + program + " takes no such name (it takes " + taken + ")");
        }
    }
    const auto nameOf = [&](const char* keyword) -> const std::string* {
        const auto found = names.find(keyword);
        return found == names.end() ? nullptr : &found->second;
    };
    suite::document::Texts texts;
    try {
        if (program == "boilmix") {
            for (int number = 1; number <= 2; ++number) {
                const std::string keyword = "solvent" + std::to_string(number);
                if (const std::string* name = nameOf(keyword.c_str()))
                    Merge(texts, boilmix::SolventTexts(Named(data, keyword, *name, suite::data::FindSolvent), number));
            }
        } else if (program == "freevol") {
            if (const std::string* name = nameOf("pair"))
                Merge(texts, freevol::PairTexts(data, Named(data, "pair", *name, suite::data::FindPair)));
        } else {
            const std::string* solventName = nameOf("solvent");
            const std::string* polymerName = nameOf("polymer");
            const Row* solvent = solventName ? &Named(data, "solvent", *solventName, suite::data::FindSolvent) : nullptr;
            const Row* polymer = polymerName ? &Named(data, "polymer", *polymerName, suite::data::FindPolymer) : nullptr;
            if (solvent) Merge(texts, filmdry::SolventTexts(*solvent));
            if (polymer) Merge(texts, filmdry::PolymerTexts(*polymer));
            if (solvent && polymer) Merge(texts, filmdry::PairTexts(data, *solvent, *polymer));
        }
    } catch (const suite::data::DataError& e) {
        throw py::value_error(e.what());
    }
    return texts;
}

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
                throw py::value_error(std::string("the property data cannot be read: ") + e.what());
            }
            leftOut = loadedData->userFileError;
        }
    }
    if (!leftOut.empty()) py::module_::import("warnings").attr("warn")(leftOut + " (your rows there are left out)");
    return loadedData->data;
}

void UseDataFile(const std::string& path)
{
    const std::lock_guard<std::mutex> lock(dataMutex);
    dataFile = path;
    loadedData.reset();
}

/// The parameters `names` fill in `program`, as the functions take them.
py::dict Properties(const std::string& program, const std::map<std::string, std::string>& names)
{
    return ArgumentsOf(DocumentOf(program), NamedTexts(ModuleData(), program, names));
}

}  // namespace

void AddNamedProperties(py::module_& module)
{
    module.def("use_data_file", &UseDataFile, py::arg("path"));
    module.def("properties", &Properties, py::arg("program"), py::arg("names"));
}

const suite::data::PropertyData* ModuleDataIfAny()
{
    try {
        return &ModuleData();
    } catch (const py::value_error&) {
        return nullptr;
    }
}

}  // namespace pymodule

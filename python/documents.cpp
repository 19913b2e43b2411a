#include "documents.h"

#include "arguments.h"
#include "document.h"
#include "evaluation.h"

namespace py = pybind11;

namespace pymodule {

namespace {

/// A transfit document's data sets as OK reads them: the rows its count
/// counts (the preset's count when the document has none), the cells after
/// them left out. A count that is no integer leaves every row.
void KeepCountedRows(const application::ProgramDocument& document, suite::document::Texts& texts)
{
    const auto count = texts.contains("count") ? texts.find("count") : document.presets.find("count");
    const std::optional<int> rows = transfit::CountedRows(count->second.front());
    if (!rows) return;
    for (const char* key : {"omega", "set1.d", "set2.d"}) {
        const auto cells = texts.find(key);
        if (cells != texts.end() && cells->second.size() > static_cast<std::size_t>(*rows))
            cells->second.resize(static_cast<std::size_t>(*rows));
    }
}

/// The fields of the document at `path` for `program`, by key.
py::dict ReadDocument(const std::string& path, const std::string& program)
{
    const application::ProgramDocument document = DocumentOf(program);
    suite::document::Texts texts;
    {
        py::gil_scoped_release release;
        texts = suite::document::Load(document.schema, path);
    }
    if (program == "transfit") KeepCountedRows(document, texts);
    return ArgumentsOf(document, texts);
}

/// Writes `params` over the presets as a document of `program`, whole or
/// not at all.
void WriteDocument(const std::string& path, const std::string& program, const py::dict& params)
{
    const application::ProgramDocument document = DocumentOf(program);
    application::Parameters parameters = ReadArguments(document, params);
    parameters.SettleTables();
    py::gil_scoped_release release;
    suite::document::Save(document.schema, parameters.Texts(), path);
}

/// Each key of `program`'s documents: (key, cells, unit, preset), the preset
/// as ArgumentsOf gives it, None for a key without one (the names chosen
/// from the property data).
py::list DocumentKeys(const std::string& program)
{
    const application::ProgramDocument document = DocumentOf(program);
    const py::dict presets = ArgumentsOf(document, document.presets);
    py::list keys;
    for (const suite::document::KeySpec& key : document.schema.keys) {
        const py::str name(std::string(key.path));
        const py::object preset = presets.contains(name) ? py::object(presets[name]) : py::none();
        keys.append(py::make_tuple(name, key.cells, std::string(key.unit), preset));
    }
    return keys;
}

}  // namespace

void AddDocuments(py::module_& module)
{
    module.def("read_document", &ReadDocument, py::arg("path"), py::arg("program"));
    module.def("write_document", &WriteDocument, py::arg("path"), py::arg("program"), py::arg("params"));
    module.def("document_keys", &DocumentKeys, py::arg("program"));
}

}  // namespace pymodule

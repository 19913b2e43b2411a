#include "documents.h"

#include "arguments.h"
#include "document.h"

namespace py = pybind11;

namespace pymodule {

namespace {

/// The fields of the document at `path` for `program`, by key.
py::dict ReadDocument(const std::string& path, const std::string& program)
{
    const cli::ProgramDocument document = DocumentOf(program);
    suite::document::Texts texts;
    {
        py::gil_scoped_release release;
        texts = suite::document::Load(document.schema, path);
    }
    return ArgumentsOf(document, texts);
}

/// Writes `params` over the presets as a document of `program`, whole or
/// not at all.
void WriteDocument(const std::string& path, const std::string& program, const py::dict& params)
{
    const cli::ProgramDocument document = DocumentOf(program);
    const cli::Parameters parameters = ReadArguments(document, params);
    py::gil_scoped_release release;
    suite::document::Save(document.schema, parameters.Texts(), path);
}

/// Each key of `program`'s documents: (key, cells, unit, preset), the preset
/// as ArgumentsOf gives it, None for a key without one (the names chosen
/// from the property data).
py::list DocumentKeys(const std::string& program)
{
    const cli::ProgramDocument document = DocumentOf(program);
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

#include "arguments.h"

#include "calc_error.h"
#include "exit_codes.h"
#include "number_text.h"

namespace py = pybind11;

namespace pymodule {

cli::ProgramDocument DocumentOf(const std::string& name)
{
    if (name == "transfit") return cli::TransfitDocument();
    if (name == "boilmix") return cli::BoilmixDocument();
    if (name == "freevol") return cli::FreevolDocument();
    if (name == "phimix") return cli::PhimixDocument();
    if (name == "filmdry") return cli::FilmdryDocument();
    throw py::value_error("unknown program '" + name + "': transfit, boilmix, freevol, phimix or filmdry");
}

std::string ArgumentText(py::handle value)
{
    if (py::isinstance<py::str>(value)) return value.cast<std::string>();
    if (py::isinstance<py::bool_>(value)) return value.cast<bool>() ? "true" : "false";
    if (!py::hasattr(value, "__float__") || py::isinstance<py::bytes>(value))
        throw py::type_error("a number or a str, not " + std::string(py::str(value.get_type().attr("__name__"))));
    return suite::ShortestText(py::float_(py::reinterpret_borrow<py::object>(value)));
}

cli::Parameters ReadArguments(const cli::ProgramDocument& document, const py::dict& params, const std::string& path)
{
    cli::Parameters parameters(document);
    if (!path.empty()) parameters.LoadDocument(path);
    for (const auto& [keyObject, value] : params) {
        const std::string key = py::str(keyObject);
        if (py::isinstance<py::list>(value) || py::isinstance<py::tuple>(value)) {
            const py::sequence cells = py::reinterpret_borrow<py::sequence>(value);
            for (std::size_t cell = 0; cell < cells.size(); ++cell) {
                const std::string name = key + "[" + std::to_string(cell + 1) + "]";
                parameters.Apply({key, static_cast<int>(cell), ArgumentText(cells[cell])}, name);
            }
        } else if (py::hasattr(value, "data_row")) {  // a NamedValue from properties()
            parameters.ApplyNamed({key, std::nullopt, ArgumentText(value)}, key, py::str(value.attr("data_row")));
        } else {
            parameters.Apply({key, std::nullopt, ArgumentText(value)}, key);
        }
    }
    return parameters;
}

py::dict ArgumentsOf(const cli::ProgramDocument& document, const suite::document::Texts& texts)
{
    const auto value = [](const std::string& text) -> py::object {
        try {
            return py::float_(suite::TextToFloat(text));
        } catch (const suite::CalcError&) {
            return py::str(text);
        }
    };
    py::dict result;
    for (const suite::document::KeySpec& key : document.schema.keys) {
        const auto found = texts.find(key.path);
        if (found == texts.end()) continue;
        const std::vector<std::string>& cells = found->second;
        const py::str name(std::string(key.path));
        if (key.cells == 0) {
            result[name] = value(cells.empty() ? std::string() : cells.front());
            continue;
        }
        std::size_t used = cells.size();
        while (used > 0 && cells[used - 1].empty()) --used;
        py::list list;
        for (std::size_t i = 0; i < used; ++i) list.append(value(cells[i]));
        result[name] = list;
    }
    return result;
}

void RegisterErrors()
{
    py::register_exception_translator([](std::exception_ptr error) {
        try {
            if (error) std::rethrow_exception(error);
        } catch (const cli::UsageError& e) {
            PyErr_SetString(PyExc_ValueError, e.what());
        } catch (const cli::InputError& e) {
            PyErr_SetString(PyExc_ValueError, e.what());
        } catch (const cli::ResultError& e) {
            PyErr_SetString(PyExc_ValueError, e.what());
        } catch (const suite::document::DocumentError& e) {
            PyErr_SetString(PyExc_ValueError, e.what());
        } catch (const suite::CalcError& e) {
            PyErr_SetString(e.kind() == suite::ErrorKind::InputOutput ? PyExc_OSError : PyExc_ValueError,
                            suite::EnglishMessage(e).c_str());
        }
    });
}

}  // namespace pymodule

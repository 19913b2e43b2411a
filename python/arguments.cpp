/*
 * Converts both ways between Python dicts and a program's document texts. Going in, ReadArguments
 * layers presets, document file, named property data, tables and plain keywords into one
 * Parameters, and ArgumentText first turns each Python value into the text a field would hold.
 * Going out, ArgumentsOf walks the schema and turns texts back into floats, strs and lists. The
 * layers must be applied in that order, since a later one is meant to replace an earlier one.
 * RegisterErrors has to run once at module setup so that errors thrown from these calls reach
 * Python as its own exceptions.
 */
#include "arguments.h"

#include <algorithm>
#include <map>

#include "calc_error.h"
#include "run_errors.h"
#include "named_properties.h"
#include "named_texts.h"
#include "number_text.h"

namespace py = pybind11;

namespace pymodule {

// Names match exactly, so "Filmdry" is refused. A further program needs its line here and its name
// in the message below.
application::ProgramDocument DocumentOf(const std::string& name)
{
    if (name == "transfit") return application::TransfitDocument();
    if (name == "boilmix") return application::BoilmixDocument();
    if (name == "freevol") return application::FreevolDocument();
    if (name == "phimix") return application::PhimixDocument();
    if (name == "filmdry") return application::FilmdryDocument();
    throw py::value_error("unknown program '" + name + "': transfit, boilmix, freevol, phimix or filmdry");
}

std::string ArgumentText(py::handle value)
{
    if (py::isinstance<py::str>(value)) return value.cast<std::string>();
    // Tested before the number branch because a Python bool is an int and has __float__: True
    // would otherwise come out as a number instead of "true".
    if (py::isinstance<py::bool_>(value)) return value.cast<bool>() ? "true" : "false";
    // Accepting whatever has __float__ lets ints, floats and number-like objects through without
    // naming their types. None has no __float__, so it ends here as a TypeError.
    if (!py::hasattr(value, "__float__") || py::isinstance<py::bytes>(value))
        throw py::type_error("a number or a str, not " + std::string(py::str(value.get_type().attr("__name__"))));
    return suite::ShortestText(py::float_(py::reinterpret_borrow<py::object>(value)));
}

namespace {

/// The tables of the array `array` from a list of dicts, one a table, each
/// of its keys' values, in place of the document's tables.
void ApplyTables(application::Parameters& parameters, const std::string& array, py::handle value)
{
    if (!py::isinstance<py::list>(value) && !py::isinstance<py::tuple>(value))
        throw py::type_error(array + ": a list of dicts, one a " + array + ", not " +
                             std::string(py::str(value.get_type().attr("__name__"))));
    const py::sequence tables = py::reinterpret_borrow<py::sequence>(value);
    // The count is set before any cell is filled, so an empty list leaves no tables at all.
    parameters.ResetTables(array, tables.size());
    for (std::size_t index = 1; index <= tables.size(); ++index) {
        const py::handle table = tables[index - 1];
        // Tables count from 1, in the messages as in the paths: the second dict of "zone" is
        // "zone[2]".
        const std::string name = array + "[" + std::to_string(index) + "]";
        if (!py::isinstance<py::dict>(table))
            throw py::type_error(name + ": a dict of its keys, not " +
                                 std::string(py::str(table.get_type().attr("__name__"))));
        for (const auto& [keyObject, cell] : py::reinterpret_borrow<py::dict>(table)) {
            const std::string path = suite::document::TablePath(array, index, std::string(py::str(keyObject)));
            // Looked up before the None test below, so a misspelled key is refused even when its
            // value is None.
            if (!suite::document::FindTableKey(parameters.Schema(), path))
                throw py::value_error(name + ": '" + std::string(py::str(keyObject)) + "' is not a key of a " + array);
            if (cell.is_none()) continue;  // not given
            parameters.Apply({path, std::nullopt, ArgumentText(cell)}, path);
        }
    }
}

}  // namespace

application::Parameters ReadArguments(const application::ProgramDocument& document, const py::dict& params, const std::string& path,
                              const std::vector<std::string>& swept)
{
    application::Parameters parameters(document);
    if (!path.empty()) parameters.LoadDocument(path);
    const std::string program(document.schema.program);
    const std::vector<std::string>& nameKeywords = application::NameKeywords(program);
    const auto isName = [&nameKeywords](const std::string& key) {
        return std::find(nameKeywords.begin(), nameKeywords.end(), key) != nameKeywords.end();
    };
    // First pass over the keywords: only the names are collected, because the data they select
    // must lie beneath the explicit settings, wherever the caller put them in the dict.
    std::map<std::string, std::string> names;
    for (const auto& [keyObject, value] : params) {
        const std::string key = py::str(keyObject);
        if (!isName(key) || value.is_none()) continue;
        if (!py::isinstance<py::str>(value))
            throw py::type_error(key + ": a name of the property data (a str), not " +
                                 std::string(py::str(value.get_type().attr("__name__"))));
        names[key] = value.cast<std::string>();
    }
    const application::NamedSystem system = names.empty() ? application::NamedSystem{} : ChosenSystem(program, names);
    // Each value carries the keyword that chose it and its origin in the data, so a later refusal
    // can point to them. Only the first cell is used, and at() throws if a key has none.
    for (const application::NamedFill& fill : system.fills)
        for (const auto& [key, cells] : fill.texts)
            parameters.ApplyNamed({key, std::nullopt, cells.at(0)}, fill.keywords.front(),
                                 suite::data::OriginOf(fill.origins, key));
    const auto isTables = [&document](const std::string& key) {
        return std::any_of(document.schema.tableArrays.begin(), document.schema.tableArrays.end(),
                           [&key](const suite::document::TableArraySpec& array) { return array.name == key; });
    };
    // Tables get a pass of their own because ApplyTables resets the array: a keyword for a single
    // table's key, applied earlier, would be lost with the old tables.
    for (const auto& [keyObject, value] : params) {
        const std::string key = py::str(keyObject);
        if (isTables(key)) ApplyTables(parameters, key, value);
    }
    for (const auto& [keyObject, value] : params) {
        const std::string key = py::str(keyObject);
        if (isName(key) || isTables(key)) continue;
        // None for a key that has a preset isn't skipped: it goes on to ArgumentText, which raises
        // TypeError.
        if (value.is_none() && !document.presets.contains(key)) continue;  // a name's key at its default
        if (py::isinstance<py::list>(value) || py::isinstance<py::tuple>(value)) {
            const py::sequence cells = py::reinterpret_borrow<py::sequence>(value);
            for (std::size_t cell = 0; cell < cells.size(); ++cell) {
                // The cell index counts from 0 and the name in messages from 1: the third item of
                // omega is set as cell 2 and reported as "omega[3]". An empty list sets nothing.
                const std::string name = key + "[" + std::to_string(cell + 1) + "]";
                parameters.Apply({key, static_cast<int>(cell), ArgumentText(cells[cell])}, name);
            }
        } else if (py::hasattr(value, "data_row")) {  // a NamedValue from properties()
            parameters.Apply({key, std::nullopt, ArgumentText(value)}, key, py::str(value.attr("data_row")));
        } else {
            parameters.Apply({key, std::nullopt, ArgumentText(value)}, key);
        }
    }
    // Runs last, when every layer has had its chance to fill a key. Swept keys count as given,
    // since their values arrive later, case by case.
    const std::string refusal = application::UnfilledRefusal(
        system,
        [&](std::string_view key) {
            return parameters.IsGiven(key) || std::find(swept.begin(), swept.end(), key) != swept.end();
        },
        {"as a keyword", ""});
    if (!refusal.empty()) throw py::value_error(refusal);
    return parameters;
}

py::dict ArgumentsOf(const application::ProgramDocument& document, const suite::document::Texts& texts)
{
    // Whether a value becomes a float is decided by its text alone, not by its key: a failed
    // number reading is the normal path for words, not an error.
    const auto value = [](const std::string& text) -> py::object {
        try {
            return py::float_(suite::TextToFloat(text));
        } catch (const suite::CalcError&) {
            return py::str(text);
        }
    };
    py::dict result;
    for (const suite::document::KeySpec& key : document.schema.keys) {
        // A key missing from the texts is left out of the dict rather than given as None.
        const auto found = texts.find(key.path);
        if (found == texts.end()) continue;
        const std::vector<std::string>& cells = found->second;
        const py::str name(std::string(key.path));
        // A cell count of 0 in the schema marks a single value, not an empty array.
        if (key.cells == 0) {
            result[name] = value(cells.empty() ? std::string() : cells.front());
            continue;
        }
        // Only the empty tail is cut, so inner gaps keep the later cells in place: "1", "", "3",
        // "", "" gives used = 3 and a list of three items.
        std::size_t used = cells.size();
        while (used > 0 && cells[used - 1].empty()) --used;
        py::list list;
        for (std::size_t i = 0; i < used; ++i) list.append(value(cells[i]));
        result[name] = list;
    }
    for (const suite::document::TableArraySpec& array : document.schema.tableArrays) {
        const std::size_t count = suite::document::TableCount(array, texts);
        if (count == 0) continue;
        py::list tables;
        for (std::size_t index = 1; index <= count; ++index) {
            py::dict table;
            for (const suite::document::KeySpec& key : array.keys) {
                const auto found = texts.find(suite::document::TablePath(array.name, index, key.path));
                // Empty keys are left out, but the table itself is still appended, so each dict's
                // place in the list matches its table number.
                if (found != texts.end() && !found->second.empty() && !found->second.front().empty())
                    table[py::str(std::string(key.path))] = value(found->second.front());
            }
            tables.append(table);
        }
        result[py::str(std::string(array.name))] = tables;
    }
    return result;
}

void RegisterErrors()
{
    // The first matching clause decides. An exception that none of them matches leaves the lambda,
    // and pybind11 passes it to the next translator.
    py::register_exception_translator([](std::exception_ptr error) {
        try {
            if (error) std::rethrow_exception(error);
        } catch (const application::UsageError& e) {
            PyErr_SetString(PyExc_ValueError, e.what());
        } catch (const application::InputError& e) {
            PyErr_SetString(PyExc_ValueError, e.what());
        } catch (const application::ResultError& e) {
            PyErr_SetString(PyExc_ValueError, e.what());
        } catch (const suite::document::DocumentError& e) {
            PyErr_SetString(PyExc_ValueError, e.what());
        } catch (const suite::CalcError& e) {
            // Only this type is split by kind, and its text comes from EnglishMessage instead of
            // what().
            PyErr_SetString(e.kind() == suite::ErrorKind::InputOutput ? PyExc_OSError : PyExc_ValueError,
                            suite::EnglishMessage(e).c_str());
        }
    });
}

}  // namespace pymodule

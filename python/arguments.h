#pragma once

#include <string>
#include <vector>

#include <pybind11/pybind11.h>

#include "parameters.h"
#include "program_document.h"

// Python's arguments as a program's parameters: each keyword is a document
// key, its value the field's text, so that every check and message is the
// command line's. A bad argument raises ValueError with that message.

namespace pymodule {

/// The document of program `name` ("transfit", "boilmix", "freevol",
/// "phimix", "filmdry"); ValueError for another name.
application::ProgramDocument DocumentOf(const std::string& name);

/// The text a value stands for: a str as it is, a bool as TOML writes it, a
/// number as the shortest
/// text that reads back to the same double ("nan" and "inf" for those, which
/// the number rules then refuse). TypeError for anything else.
std::string ArgumentText(pybind11::handle value);

/// The parameters of `document`: its presets, then the document file at
/// `path` when one is named, then what the name keywords in `params`
/// (filmdry's solvent and polymer, boilmix's solvent1 and solvent2, freevol's
/// pair; None is no name) fill from the property data, then every other item
/// of `params` as a setting of that key. A list or tuple fills an array key's
/// cells from the first; the name of an array of tables (filmdry's "zone")
/// takes a list of dicts, one a table, and replaces the document's tables,
/// before the other keywords; None for a key without a preset is skipped; a value
/// from properties() keeps its row, so that a refusal names it. A setting
/// that is refused raises ValueError with the command line's English message,
/// which names the keyword (`rho1: 'abc' is not a number`); so do keys of a
/// named group that the data leave unfilled and that neither the document, a
/// keyword nor `swept` (the keys a sweep varies) gives, all in one message.
application::Parameters ReadArguments(const application::ProgramDocument& document, const pybind11::dict& params,
                              const std::string& path = {}, const std::vector<std::string>& swept = {});

/// Each value of a field read as a number in the model: a text that reads
/// as one becomes a float, any other text stays a str; an array key becomes
/// a list of its cells without the empty ones at its end; an array of
/// tables a list of dicts under its name ("zone"), each of its keys given.
pybind11::dict ArgumentsOf(const application::ProgramDocument& document, const suite::document::Texts& texts);

/// Raises the errors of the parameters, the models and the documents
/// (UsageError, InputError, ResultError, DocumentError, suite::CalcError) in
/// Python as ValueError with their English message; a CalcError of input or
/// output as OSError.
void RegisterErrors();

}  // namespace pymodule

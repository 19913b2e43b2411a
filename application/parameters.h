#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "program_document.h"
#include "setting.h"

// A program's field texts for one run: the presets, then a document's, then
// the command line's, each text remembered with where it came from so that
// one that is not a number is reported at its source.

namespace application {

class Parameters {
public:
    explicit Parameters(const ProgramDocument& document);

    /// Takes every text the document at `path` holds, each as given. Throws
    /// InputError with the document library's message.
    void LoadDocument(const std::string& path);

    /// Applies a --set (or an option that stands for one, named `origin`),
    /// as given by the user; `row`, when not empty, is the row of the
    /// property data the value came from. Throws UsageError for a key the
    /// program does not have.
    void Apply(const Setting& setting, const std::string& origin, const std::string& row = {});

    /// Applies a text that a name chosen from the property data filled; `row`
    /// says which ("row 'toluene' of /path/properties.toml, line 12"). The
    /// key no longer counts as given.
    void ApplyNamed(const Setting& setting, const std::string& origin, const std::string& row);

    /// Replaces every table of the array `array` by `tables` tables whose
    /// keys' texts are empty, for the settings of their keys that follow
    /// ("zone[2].t_air"), as an option that gives the tables whole does.
    void ResetTables(std::string_view array, std::size_t tables);

    /// With the tables of an array (filmdry's zones): refuses a root key they
    /// replace that the user gave (a --set, a keyword, the document) or that
    /// `swept` holds, naming it and where it came from ("t_air has no place
    /// beside zones, which replace it (given by --set)"), and takes the
    /// presets' texts of those keys away. Throws InputError.
    void SettleTables(const std::vector<std::string>& swept = {});

    /// Whether the user gave the text of `key` (a cell of it, for an array):
    /// from the document, a --set or a keyword, not from the presets or a name.
    bool IsGiven(std::string_view key) const { return given_.contains(key); }

    /// Runs `check`, a model's check of the values read from these texts. Its
    /// refusal, a suite::CalcError whose message begins with the key ("chi
    /// must be at most 0.5 (it is 5)"), becomes an InputError, which names
    /// the row the value came from when a row filled that key and nothing
    /// applied later replaced it: "… (chi from row 'x' of /path, line 12)".
    void Check(const std::function<void()>& check) const;

    bool HasDocument() const { return !documentPath_.empty(); }
    const suite::document::Schema& Schema() const { return schema_; }

    /// Where the texts came from, for a message about them as a whole: the
    /// document's path, or "presets".
    std::string Source() const { return HasDocument() ? documentPath_ : "presets"; }
    const suite::document::Texts& Texts() const { return texts_; }

    /// The text of a plain key, or of cell `cell` of an array key ("" where
    /// the array is short).
    const std::string& Text(std::string_view key, int cell = 0) const;

    /// The text as a number by the windows' rules. Throws InputError naming
    /// the text's source: "--set KEY: <message>", "<document>: KEY: <message>",
    /// "presets: KEY: <message>".
    double Number(std::string_view key, int cell = 0) const;

private:
    /// Throws InputError "KEY what (given by ORIGIN)", ORIGIN the option
    /// or the document its text came from.
    [[noreturn]] void Refuse(std::string_view key, const std::string& what) const;

    /// The InputError message for `what` about a key's text.
    std::string Place(std::string_view key, int cell, const std::string& what) const;

    const suite::document::Schema& schema_;
    suite::document::Texts texts_;
    std::map<std::string, std::string, std::less<>> origins_;  // "key" or "key[N]" -> option
    std::map<std::string, std::string, std::less<>> rows_;     // key -> the data row that filled it
    std::set<std::string, std::less<>> given_;                 // the keys the user gave
    std::string documentPath_;
};

}  // namespace application

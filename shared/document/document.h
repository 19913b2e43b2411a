#pragma once

#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calc_error.h"

namespace suite::document {

/// One key of a program's document. `path` is the key as a user writes it
/// with its table: "phi1", "set1.dconst". A key with `cells` > 0 holds an
/// array of that many field texts ("omega", 40 cells); otherwise one text.
/// A boolean key holds a TOML true or false, kept as the text "true" or "false".
/// A key that a later format brought is written only when its text is not
/// empty, and an empty text of it reads as the key's absence: not given.
struct KeySpec {
    std::string_view path;
    int cells;              ///< 0 for one text, else the array's length
    std::string_view unit;  ///< written as the key's comment: "[g/cm3]", "[-]"
    bool fixed;             ///< a field the window locks until unlocked
    bool boolean = false;   ///< a TOML boolean rather than a text or a number
    int format = 1;         ///< the first document format that has the key
};

/// An array of tables (`[[zone]]`): at most `maxTables` tables of the plain
/// keys `keys`, each written as a key of its table ("length"). Its texts are
/// under "<name>[N].<key>", N from 1 ("zone[2].t_air"); each table read has
/// a text for every key, empty where the table lacks it, and an empty text
/// is not written. A document with the tables may not hold the root keys
/// `replaces`. Its tables come after every other key, in the format `format`.
struct TableArraySpec {
    std::string_view name;
    std::size_t maxTables;
    std::span<const KeySpec> keys;
    std::span<const std::string_view> replaces = {};
    int format = 1;
};

/// What a program's documents hold: its name (the `program` key, also the
/// file extension), the line that heads every file it writes (a comment
/// without its "# "), and its keys in the order they are written: the keys
/// of the root table before those of any table, then its arrays of tables.
struct Schema {
    std::string_view program;
    std::string_view heading;
    std::span<const KeySpec> keys;
    std::span<const TableArraySpec> tableArrays = {};
};

/// Every field text of a document by key path; an array key has one text a
/// cell, a plain key exactly one, as has each key of a table of an array.
using Texts = std::map<std::string, std::vector<std::string>, std::less<>>;

/// A document that cannot be read. `message` is the whole line the user
/// sees: "<path>:<line>:<column>: <what>", or "<path>: <what>".
class DocumentError : public std::runtime_error {
public:
    explicit DocumentError(const std::string& message) : std::runtime_error(message) {}
};

/// The longest field text and the largest file a document may have. A text's
/// length is counted as a text field counts it, in UTF-16 units, so that every
/// text a field holds is saved and every text read fits its field.
constexpr std::size_t kMaxFieldText = 32767;
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

/// The key of `schema` at `path` ("phi1", "set1.d"), or nullptr.
const KeySpec* FindKey(const Schema& schema, std::string_view path);

/// The newest format of the schema's documents: the largest of its keys'.
int LatestFormat(const Schema& schema);

/// The path of `key` in table `index` (from 1) of an array: "zone[2].t_air".
std::string TablePath(std::string_view array, std::size_t index, std::string_view key);

/// A key of a table of an array, as a path names it.
struct TableKey {
    const TableArraySpec* array;
    std::size_t index;  ///< from 1
    const KeySpec* key;
};

/// The table key at `path` ("zone[2].t_air", N from 1 without leading
/// zeros), or none; the table need not exist.
std::optional<TableKey> FindTableKey(const Schema& schema, std::string_view path);

/// How many tables of `array` the texts hold: the largest N of any of its paths.
std::size_t TableCount(const TableArraySpec& array, const Texts& texts);

/// A text's length in UTF-16 units, as kMaxFieldText counts it.
std::size_t FieldTextLength(std::string_view text);

/// Whether Emit writes `text` bare: toml++ reads `k = <text>` as an integer
/// or a float whose characters in the source are exactly `text` ("0.05",
/// "-86.32", "+1", "1_000", "inf"); "", ".5", "7,99" and "1e400" are not.
bool WritesBare(std::string_view text);

/// Parses a document's source. Keys it lacks are absent from the result (the
/// caller keeps their presets); an array shorter than its key's cells is
/// padded with empty texts, as is a table of an array lacking some keys. Numbers come back as their characters in the
/// source, strings unescaped. Throws DocumentError naming `displayPath` for
/// bytes that are not UTF-8, a syntax error, a missing or other `program`, a
/// `format` other than 1 to LatestFormat, an unknown key, a value of the wrong
/// type, an array longer than its cells, more tables than an array's
/// maxTables, a key its tables replace beside them or a text longer than
/// kMaxFieldText. A boolean
/// key takes only true or false, and only a boolean key takes them. Of several
/// faults the one earliest in the source is named, after `program` and
/// `format`. Columns are counted as toml++ counts them: in characters, from 1.
Texts Parse(const Schema& schema, std::string_view source, const std::string& displayPath);

/// The document's source text: a heading comment, `program` and `format`
/// (the newest format among the keys and tables written, 1 without them),
/// then one key a line with its unit as a comment. A text toml++ would read
/// back as that very number is written bare, any other text as a string.
/// Only the schema's keys that `texts` holds are written, in schema order; an
/// array is written with the cells `texts` gives.
std::string Emit(const Schema& schema, const Texts& texts);

/// Reads the file at `path` (at most kMaxFileBytes, UTF-8) and parses it.
/// A path that cannot be read (missing, a folder, not a regular file) or a
/// larger file throws DocumentError "<path>: <what>".
Texts Load(const Schema& schema, const std::string& path);

/// The source Save writes: `texts` emitted and checked to read back (arrays
/// padded to their cells). Throws suite::CalcError (InputOutput) naming
/// `path` when a text would not read back (too long, not UTF-8, a key not in
/// the schema).
std::string SourceToSave(const Schema& schema, const Texts& texts, const std::string& path);

/// The error of a document that cannot be created at `path`, and of one whose
/// write failed there with `errorNumber` (an earlier file then unchanged).
CalcError CannotSaveHere(const std::string& path, int errorNumber);
CalcError NotSaved(const std::string& path, int errorNumber);

/// Writes SourceToSave's source to `path`, whole or not at all, with LF line
/// ends. Throws suite::CalcError (InputOutput), with nothing written, when a
/// text would not read back or the file cannot be written; an earlier file
/// of that name is then unchanged.
void Save(const Schema& schema, const Texts& texts, const std::string& path);

}  // namespace suite::document

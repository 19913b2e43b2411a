#pragma once

#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace suite::document {

/// One key of a program's document. `path` is the key as a user writes it
/// with its table: "phi1", "set1.dconst". A key with `cells` > 0 holds an
/// array of that many field texts ("omega", 40 cells); otherwise one text.
struct KeySpec {
    std::string_view path;
    int cells;              ///< 0 for one text, else the array's length
    std::string_view unit;  ///< written as the key's comment: "[g/cm3]", "[-]"
    bool fixed;             ///< a field the window locks until unlocked
};

/// What a program's documents hold: its name (the `program` key, also the
/// file extension), the line that heads every file it writes, and its keys
/// in the order they are written.
struct Schema {
    std::string_view program;
    std::string_view heading;
    std::span<const KeySpec> keys;
};

/// Every field text of a document by key path; an array key has one text a
/// cell, a plain key exactly one.
using Texts = std::map<std::string, std::vector<std::string>, std::less<>>;

/// A document that cannot be read. `message` is the whole line the user
/// sees: "<path>:<line>:<column>: <what>", or "<path>: <what>".
class DocumentError : public std::runtime_error {
public:
    explicit DocumentError(const std::string& message) : std::runtime_error(message) {}
};

/// The longest field text and the largest file a document may have.
constexpr std::size_t kMaxFieldText = 32767;
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

/// Parses a document's source. Keys it lacks are absent from the result (the
/// caller keeps their presets); an array shorter than its key's cells is
/// padded with empty texts. Numbers come back as their characters in the
/// source. Throws DocumentError naming `displayPath`.
Texts Parse(const Schema& schema, std::string_view source, const std::string& displayPath);

/// The document's source text: a heading comment, `program` and `format`,
/// then one key a line with its unit as a comment. A text toml++ would read
/// back as that very number is written bare, any other text as a string.
std::string Emit(const Schema& schema, const Texts& texts);

/// Reads the file at `path` (at most kMaxFileBytes, UTF-8) and parses it.
Texts Load(const Schema& schema, const std::string& path);

/// Emits `texts`, checks that Parse gives every text back, and writes the
/// file whole or not at all with LF line ends. Throws suite::CalcError
/// (InputOutput) when the file cannot be written.
void Save(const Schema& schema, const Texts& texts, const std::string& path);

}  // namespace suite::document

/*
 * Turns document source into texts, checked against a schema. Parse tests the bytes for UTF-8,
 * lets toml++ parse them, checks program and format, and then walks the tables with a Reader. The
 * steps before the walk throw at once, while the Reader keeps only its earliest fault, which Parse
 * throws after the walk. Numbers are kept as spelled in the source, so the SourceLines must be
 * built from the same source that was parsed. WritesBare applies the same spelling rule to tell
 * whether a text can stand without quotes.
 */
#include <algorithm>
#include <optional>
#include <toml++/toml.h>

#include "document.h"
#include "source_text.h"

namespace suite::document {

namespace {

SourcePlace PlaceOf(const toml::source_position& position) { return {position.line, position.column}; }

std::string Located(const std::string& path, SourcePlace place, std::string_view what)
{
    if (place.line == 0) return path + ": " + std::string(what);
    return path + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": " + std::string(what);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Changes only ASCII a to z, so "cell 2 of ..." gains its capital and a subject that starts with a
// quote stays as it is.
std::string Capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

const char* TypeName(const toml::node& node)
{
    switch (node.type()) {
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "an array";
    case toml::node_type::string: return "a text";
    case toml::node_type::integer:
    case toml::node_type::floating_point: return "a number";
    case toml::node_type::boolean: return "true or false";
    case toml::node_type::date: return "a date";
    case toml::node_type::time: return "a time";
    case toml::node_type::date_time: return "a date and time";
    case toml::node_type::none: break;
    }
    return "nothing";
}

/// The characters of a number as they stand in the source.
std::string_view NumberText(const SourceLines& lines, const toml::node& node)
{
    // Taking the spelling and not the value keeps 1.50 from turning into 1.5, and 1e3 into 1000.
    return lines.Between(PlaceOf(node.source().begin), PlaceOf(node.source().end));
}

/// Walks a parsed document against its schema. Faults are gathered, and the
/// one earliest in the source is the one reported, whatever order toml++
/// keeps its keys in.
class Reader {
public:
    // Both arguments are kept by reference and must outlive the Reader.
    Reader(const Schema& schema, const SourceLines& lines) : schema_(schema), lines_(lines) {}

    void ReadTable(const toml::table& table, const std::string& prefix);
    /// Refuses the root keys that a table array present in `root` replaces.
    void CheckReplaced(const toml::table& root);
    const Texts& texts() const { return texts_; }
    const std::optional<std::pair<SourcePlace, std::string>>& fault() const { return fault_; }

private:
    void ReadKey(const KeySpec& key, const std::string& path, const toml::node& node);
    void ReadTableArray(const TableArraySpec& array, const toml::node& node);
    const TableArraySpec* FindTableArray(std::string_view name) const;
    std::optional<std::string> TextOf(const toml::node& node, const std::string& subject);
    bool IsTable(std::string_view path) const;
    void Report(const toml::source_region& where, std::string what);

    const Schema& schema_;
    const SourceLines& lines_;
    // May be partly filled when there is a fault; Parse hands it out only when there is none.
    Texts texts_;
    std::optional<std::pair<SourcePlace, std::string>> fault_;
};

// `prefix` is empty for the root and ends in a dot below it, so key "b" in table "a" has the path
// "a.b". A path is tried as a key, then as a table array, then as a table that holds keys; what
// fits none of these is reported at the key, not at its value.
void Reader::ReadTable(const toml::table& table, const std::string& prefix)
{
    for (const auto& [key, node] : table) {
        const std::string path = prefix + std::string(key.str());
        // The whole path is compared, so only the root's two keys are skipped; a "program" inside
        // a table is judged like other keys.
        if (path == "program" || path == "format") continue;  // checked before
        // A quoted key with a dot is one key of that name, not a key in a table.
        const bool dotted = key.str().find('.') != std::string_view::npos;
        if (const KeySpec* spec = FindKey(schema_, path); spec != nullptr && !dotted) {
            ReadKey(*spec, path, node);
        } else if (const TableArraySpec* array = FindTableArray(path); array != nullptr && !dotted) {
            ReadTableArray(*array, node);
        } else if (IsTable(path) && !dotted) {
            if (const toml::table* inner = node.as_table()) {
                // The recursion is bounded by the schema, since IsTable accepts only paths that a
                // longer key continues.
                ReadTable(*inner, path + ".");
            } else {
                Report(node.source(), Quoted(path) + " must be a table of keys, not " + TypeName(node) + ".");
            }
        } else {
            Report(key.source(), Quoted(path) + " is not a key of a " + std::string(schema_.program) + " document.");
        }
    }
}

// A refused value leaves no text under `path`, with one exception: a refused cell of an array is
// entered as empty.
void Reader::ReadKey(const KeySpec& key, const std::string& path, const toml::node& node)
{
    const std::string name = Quoted(path);
    if (key.boolean) {
        if (const auto* value = node.as_boolean()) {
            texts_[path] = {value->get() ? "true" : "false"};
        } else {
            Report(node.source(), name + " must be true or false, not " + TypeName(node) + ".");
        }
        return;
    }
    if (key.cells == 0) {
        auto text = TextOf(node, name);
        // A later format's key left empty is one not given, as its absence is.
        if (text && !(text->empty() && key.format > 1)) texts_[path] = {std::move(*text)};
        return;
    }
    const toml::array* array = node.as_array();
    const std::string cells = std::to_string(key.cells);
    if (array == nullptr) {
        Report(node.source(), name + " must be an array of at most " + cells + " texts or numbers, not " +
                                  TypeName(node) + ".");
        return;
    }
    std::vector<std::string> texts;
    for (const toml::node& cell : *array) {
        const std::string number = std::to_string(texts.size() + 1);
        // Tested before the cell is added: with 3 cells allowed, the fourth element is reported as
        // cell 4 and the array is dropped.
        if (texts.size() == static_cast<std::size_t>(key.cells)) {
            Report(cell.source(), name + " holds at most " + cells + " cells; this is cell " + number + ".");
            return;
        }
        texts.push_back(TextOf(cell, "cell " + number + " of " + name).value_or(""));
    }
    // Fills a short array with empty texts, so a stored array has exactly `key.cells` entries.
    texts.resize(static_cast<std::size_t>(key.cells));
    texts_[path] = std::move(texts);
}

// Enters each table's texts under TablePath with the table's number, counted from 1. Elements that
// are not tables are reported but still counted, so the later ones keep their position in the
// array.
void Reader::ReadTableArray(const TableArraySpec& array, const toml::node& node)
{
    const std::string name = Quoted(array.name);
    const std::string header = "[[" + std::string(array.name) + "]]";
    const toml::array* tables = node.as_array();
    if (tables == nullptr) {
        Report(node.source(), name + " must be tables under " + header + ", not " + TypeName(node) + ".");
        return;
    }
    std::size_t index = 0;
    for (const toml::node& element : *tables) {
        ++index;
        // With a limit of 4, table 5 is reported and the walk of this array ends; the elements
        // after it stand later in the source and could not give an earlier fault.
        if (index > array.maxTables) {
            Report(element.source(), name + " holds at most " + std::to_string(array.maxTables) +
                                         " tables; this is table " + std::to_string(index) + ".");
            return;
        }
        const toml::table* table = element.as_table();
        if (table == nullptr) {
            Report(element.source(), "Each of " + name + " must be a table under " + header + ", not " +
                                         TypeName(element) + ".");
            continue;
        }
        // Each key starts as an empty text, so even a table that gives no keys leaves its entries
        // in the texts. The loop below overwrites those that are given.
        for (const KeySpec& key : array.keys) texts_[TablePath(array.name, index, key.path)] = {""};
        for (const auto& [key, value] : *table) {
            // A name of its own: clang 14 captures no structured binding.
            const std::string_view keyName = key.str();
            const std::string path = TablePath(array.name, index, keyName);
            const auto found = std::find_if(array.keys.begin(), array.keys.end(),
                                            [&](const KeySpec& spec) { return spec.path == keyName; });
            // Only plain keys can stand in such a table; a key with cells is reported as unknown.
            if (found != array.keys.end() && found->cells == 0) {
                ReadKey(*found, path, value);
            } else {
                Report(key.source(), Quoted(path) + " is not a key of a " + std::string(schema_.program) + " document.");
            }
        }
    }
}

const TableArraySpec* Reader::FindTableArray(std::string_view name) const
{
    for (const TableArraySpec& array : schema_.tableArrays)
        if (array.name == name) return &array;
    return nullptr;
}

// An empty array replaces nothing, so the older keys may stand beside it. Only keys directly in
// the root are compared, not dotted paths.
void Reader::CheckReplaced(const toml::table& root)
{
    for (const TableArraySpec& array : schema_.tableArrays) {
        const toml::node* tables = root.get(array.name);
        if (tables == nullptr || !tables->is_array() || tables->as_array()->empty()) continue;
        for (const std::string_view replaced : array.replaces) {
            // Looping over the root, where a lookup would give only the value, yields the key
            // itself, whose place the fault needs.
            for (const auto& [key, node] : root) {
                if (key.str() != replaced) continue;
                Report(key.source(), Quoted(replaced) + " has no place beside the [[" + std::string(array.name) +
                                         "]] tables, which replace it.");
            }
        }
    }
}

// Gives a string's content or a number's spelling. An empty optional means that the fault is
// already reported, so callers need not report it again. `subject` names the value in the
// messages.
std::optional<std::string> Reader::TextOf(const toml::node& node, const std::string& subject)
{
    std::string text;
    if (const auto* string = node.as_string()) {
        text = string->get();
    } else if (node.is_integer() || node.is_floating_point()) {
        text = NumberText(lines_, node);
    } else {
        Report(node.source(), Capitalised(subject) + " must be a text or a number, not " + TypeName(node) + ".");
        return std::nullopt;
    }
    // CheckReadsBack measures texts by the same limit before a save, so a text that passed there
    // is not refused here for its length.
    if (FieldTextLength(text) > kMaxFieldText) {
        Report(node.source(), "The text of " + subject + " is longer than the 32,767 characters a field can hold.");
        return std::nullopt;
    }
    return text;
}

// True if some key continues `path` with a dot. With the key "ab.c", "ab" is a table, but "a" is
// not, as "b" follows it, and neither is "ab.c" itself. The size test comes first because it keeps
// the index within the key.
bool Reader::IsTable(std::string_view path) const
{
    for (const KeySpec& key : schema_.keys) {
        if (key.path.size() > path.size() && key.path.starts_with(path) && key.path[path.size()] == '.') return true;
    }
    return false;
}

void Reader::Report(const toml::source_region& where, std::string what)
{
    const SourcePlace place = PlaceOf(where.begin);
    const auto before = [](SourcePlace a, SourcePlace b) {
        return a.line < b.line || (a.line == b.line && a.column < b.column);
    };
    // Only a strictly earlier place replaces the fault: after one at 7:1, one at 3:9 takes over
    // and one at 3:12 is ignored. Of two at the same place the first stays.
    if (!fault_ || before(place, fault_->first)) fault_.emplace(place, std::move(what));
}

/// "format 1 only", "formats 1 and 2 only": the formats a program reads.
std::string FormatsRead(int latest)
{
    if (latest == 1) return "format 1 only";
    if (latest == 2) return "formats 1 and 2 only";
    return "formats 1 to " + std::to_string(latest) + " only";
}

/// Refuses a document for another program, or of another format.
void CheckProgramAndFormat(const Schema& schema, const toml::table& root, const SourceLines& lines,
                           const std::string& path)
{
    // Throws directly, not through Report, so a document of another program is refused for that
    // reason before its keys are judged.
    const std::string program(schema.program);
    const toml::node* name = root.get("program");
    if (name == nullptr) {
        // A missing line has no place in the source, hence {0, 0}.
        throw DocumentError(
            Located(path, {0, 0}, "This is not a " + program + " document: it has no line program = \"" + program + "\"."));
    }
    const SourcePlace namePlace = PlaceOf(name->source().begin);
    if (!name->is_string()) {
        throw DocumentError(Located(path, namePlace,
                                    "\"program\" must be the text \"" + program + "\", not " + TypeName(*name) + "."));
    }
    if (name->as_string()->get() != program) {
        throw DocumentError(
            Located(path, namePlace, "This document is for " + Quoted(name->as_string()->get()) + ", not for " + program + "."));
    }
    const toml::node* format = root.get("format");
    // A document without a format is accepted.
    if (format == nullptr) return;
    const SourcePlace formatPlace = PlaceOf(format->source().begin);
    const int latest = LatestFormat(schema);
    if (!format->is_integer()) {
        const std::string expected = latest == 1 ? "the number 1" : "a number from 1 to " + std::to_string(latest);
        throw DocumentError(Located(path, formatPlace, "\"format\" must be " + expected + ", not " + std::string(TypeName(*format)) + "."));
    }
    const std::int64_t number = format->as_integer()->get();
    if (number < 1 || number > latest) {
        // The number is quoted as spelled: a refused 0x10 is shown as 0x10, not as 16.
        throw DocumentError(Located(path, formatPlace,
                                    "This document has format " + std::string(NumberText(lines, *format)) + ", but " +
                                        program + " reads " + FormatsRead(latest) + "."));
    }
}

}  // namespace

// The result points into the schema's keys and is null for an unknown path. Keys of table arrays
// are not searched.
const KeySpec* FindKey(const Schema& schema, std::string_view path)
{
    for (const KeySpec& key : schema.keys) {
        if (key.path == path) return &key;
    }
    return nullptr;
}

// Tries the text as the value of a one-line document. "1.50" may stand bare; "abc" does not parse,
// and "true" parses but is no number, so both need quotes.
bool WritesBare(std::string_view text)
{
    const std::string source = "k = " + std::string(text);
    toml::table root;
    try {
        root = toml::parse(source);
    } catch (const toml::parse_error&) {
        return false;
    }
    const toml::node* value = root.get("k");
    // More than one key means that the text held a line break and a further key, as in "1", a new
    // line and "b = 2".
    if (root.size() != 1 || value == nullptr || !(value->is_integer() || value->is_floating_point())) return false;
    // The number must be the whole text: "1 # x" parses as well, but the number's own source is
    // only "1", so it is not written bare.
    return NumberText(SourceLines(source), *value) == text;
}

// `displayPath` only heads the messages; no file is opened here.
Texts Parse(const Schema& schema, std::string_view source, const std::string& displayPath)
{
    const SourceLines lines(source);
    // Comes before toml::parse, which would otherwise report such bytes in its own words.
    if (const auto bad = FirstNonUtf8Byte(source)) {
        throw DocumentError(Located(displayPath, lines.PlaceOf(*bad),
                                    "The file is not UTF-8 text: the bytes here do not form a character."));
    }
    toml::table root;
    try {
        root = toml::parse(source);
    } catch (const toml::parse_error& error) {
        throw DocumentError(Located(displayPath, PlaceOf(error.source().begin), OneLine(error.description())));
    }
    CheckProgramAndFormat(schema, root, lines, displayPath);
    Reader reader(schema, lines);
    reader.ReadTable(root, "");
    // Runs after the walk but can still supply the reported fault, since Report compares places
    // and not the order of calls.
    reader.CheckReplaced(root);
    if (const auto& fault = reader.fault()) throw DocumentError(Located(displayPath, fault->first, fault->second));
    return reader.texts();
}

}  // namespace suite::document

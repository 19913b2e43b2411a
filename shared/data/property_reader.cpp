// Parse: one property file into rows, each checked on its own against the
// schema. What spans rows (sources, names, pairs) is checked by Combine.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <toml++/toml.h>

#include "calc_error.h"
#include "number_text.h"
#include "property_data.h"
#include "property_schema.h"
#include "source_text.h"

namespace suite::data {

namespace {

using document::SourceLines;
using document::SourcePlace;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Shortest(double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

/// The faults of one file; the one earliest in the source is reported,
/// whatever order toml++ keeps keys in.
class Faults {
public:
    // One object serves the whole file: Parse and each RowReader report into it, so a fault in one
    // table does not stop the others from being read, and the choice of which to show is made only
    // once everything has been seen.
    explicit Faults(const std::string& path) : path_(path) {}

    // Gives "path:line:column". RowReader also stores this text in a row's places, so a later
    // message about the row or one of its keys can point at the source in the same form.
    std::string Place(const toml::source_region& where) const
    {
        return path_ + ":" + std::to_string(where.begin.line) + ":" + std::to_string(where.begin.column);
    }

    void Report(const toml::source_region& where, std::string what)
    {
        const SourcePlace place{where.begin.line, where.begin.column};
        const auto before = [](SourcePlace a, SourcePlace b) {
            return a.line < b.line || (a.line == b.line && a.column < b.column);
        };
        // The comparison is strict, so of two faults at one place the first reported stays. With
        // faults at 12:5, 7:1 and 7:1 again, the second is kept. CheckGroups reports most of its
        // faults at the row's own place, so there the order of its checks decides which message
        // the user sees.
        if (!first_ || before(place, first_->first)) first_.emplace(place, Place(where) + ": " + std::move(what));
        ++count_;
    }

    // Counts every report, not just the one kept. RowReader::Read compares the count before and
    // after a row's keys to learn whether that row had a fault.
    std::size_t Count() const { return count_; }

    void ThrowIfAny() const
    {
        if (first_) throw DataError(first_->second);
    }

private:
    std::string path_;
    std::optional<std::pair<SourcePlace, std::string>> first_;
    std::size_t count_ = 0;
};

/// Whether `cas` is a CAS registry number with the right check digit: the
/// last digit is the sum of the other digits, each times its place counted
/// from the right, modulo 10 (108-88-3: 8·1 + 8·2 + 8·3 + 0·4 + 1·5 = 53).
bool IsCasNumber(std::string_view cas)
{
    const std::size_t first = cas.find('-');
    const std::size_t second = cas.rfind('-');
    // The form is two to seven digits, a dash, two digits, a dash and one digit. The last dash
    // must be next to last and the dashes three apart, so a text with a single dash fails, since
    // both searches then find the same place.
    if (first == std::string_view::npos || second != cas.size() - 2 || second - first != 3 || first < 2 || first > 7)
        return false;
    int sum = 0;
    int weight = 1;
    // Runs leftwards from the digit before the second dash. The first dash is skipped without
    // raising the weight, so the places count digits only.
    for (std::size_t i = second; i-- > 0;) {
        if (i == first) continue;
        if (cas[i] < '0' || cas[i] > '9') return false;
        sum += (cas[i] - '0') * weight++;
    }
    return cas.back() >= '0' && cas.back() <= '9' && sum % 10 == cas.back() - '0';
}

/// A number's text as written, when our number text reads it back as the
/// same value ("1_000" does not); else its shortest text.
std::string NumberText(const SourceLines& lines, const toml::node& node, double value)
{
    const std::string written(lines.Between({node.source().begin.line, node.source().begin.column},
                                            {node.source().end.line, node.source().end.column}));
    // The reading back decides: a text that TextToFloat refuses with a CalcError, or reads as
    // another value, falls through to the shortest form. So 1_000 is kept as "1000", while a
    // number such as 0.8670 keeps its written zeros.
    try {
        if (TextToFloat(written) == value) return written;
    } catch (const CalcError&) {
    }
    return Shortest(value);
}

// Reads the rows of one table against its spec, one Read call a row. Read sorts each key to
// ReadText, ReadNumber or the row's sources, and only when all keys were good does CheckGroups
// look at how they fit together. It keeps references to the spec, lines and faults, which must
// outlive it.
class RowReader {
public:
    RowReader(const TableSpec& spec, const SourceLines& lines, Faults& faults)
        : spec_(spec), lines_(lines), faults_(faults)
    {
    }

    std::optional<Row> Read(const toml::node& node);

private:
    void ReadText(const TextSpec& spec, const toml::node& node, Row& row);
    void ReadNumber(const QuantitySpec& spec, const toml::node& node, Row& row);
    void CheckGroups(const toml::table& table, Row& row);
    void CheckChiRange(const toml::table& table, const Row& row);
    bool IsGroup(std::string_view group) const;

    const TableSpec& spec_;
    const SourceLines& lines_;
    Faults& faults_;
    // Holds the source keys of the row being read, and only that row. The node pointers lead into
    // the parsed document, so they are good only while that lives; they let CheckGroups report a
    // fault at the source's own place.
    std::map<std::string, std::pair<std::string, const toml::node*>, std::less<>> sources_;  // group -> key, node
};

std::optional<Row> RowReader::Read(const toml::node& node)
{
    const toml::table* table = node.as_table();
    if (table == nullptr) {
        // An array may hold something other than tables, as in solvents = [1, 2]. Such an item
        // gives a fault and no row.
        faults_.Report(node.source(), "Each of [[" + std::string(spec_.name) + "]] must be a table of keys.");
        return std::nullopt;
    }
    Row row;
    // The empty key stands for the row as a whole; the other entries are the places of its keys.
    row.places[""] = faults_.Place(table->source());
    // The reader is used for all rows of a table, so without this a source given in one row would
    // also count for the next.
    sources_.clear();
    const std::size_t faultsBefore = faults_.Count();
    for (const auto& [key, value] : *table) {
        const std::string_view name = key.str();
        row.places[std::string(name)] = faults_.Place(key.source());
        const TextSpec* text = nullptr;
        for (const TextSpec& candidate : spec_.texts)
            if (candidate.key == name) text = &candidate;
        if (text != nullptr) {
            ReadText(*text, value, row);
        } else if (const QuantitySpec* quantity = FindQuantity(spec_, name)) {
            // A key is tried as a text first, then as a quantity, and last as a source:
            // density_source loses its suffix and is accepted because the spec has quantities in
            // the group density.
            ReadNumber(*quantity, value, row);
        } else if (name.ends_with(kSourceSuffix) && IsGroup(name.substr(0, name.size() - kSourceSuffix.size()))) {
            if (const auto* source = value.as_string(); source && !source->get().empty()) {
                sources_[std::string(name.substr(0, name.size() - kSourceSuffix.size()))] = {source->get(), &value};
            } else {
                faults_.Report(value.source(), Quoted(name) + " must be the key of a source in [sources].");
            }
        } else {
            faults_.Report(key.source(), Quoted(name) + " is not a key of a " + std::string(spec_.singular) + ".");
        }
    }
    // A misspelt key is the fault to name, not the key it leaves missing.
    if (faults_.Count() > faultsBefore) return row;
    // Presence is asked of the TOML table rather than of the row, since a name is stored in
    // row.name and not among the row's texts.
    for (const TextSpec& text : spec_.texts) {
        if (text.required && !table->contains(text.key))
            faults_.Report(table->source(), "This " + std::string(spec_.singular) + " has no " + Quoted(text.key) + ".");
    }
    CheckGroups(*table, row);
    if (spec_.kind == TableKind::Pairs) {
        const std::string* solvent = row.Text("solvent");
        const std::string* polymer = row.Text("polymer");
        // A pair has no name key, so its name is put together from its two parts as
        // "solvent/polymer". ReadText refuses a slash in either part, which keeps the joined name
        // unambiguous.
        if (solvent && polymer) row.name = *solvent + "/" + *polymer;
    }
    return row;
}

void RowReader::ReadText(const TextSpec& spec, const toml::node& node, Row& row)
{
    const std::string key(spec.key);
    // Gives the end of a message, or nothing for a good name; the callers put the subject in
    // front. It serves names, other names and both parts of a pair, so all of them keep to the
    // same rules.
    const auto nameFault = [](std::string_view text) -> std::optional<std::string> {
        if (text.empty() || text.front() == ' ' || text.back() == ' ') return "must not be empty nor begin or end with a blank";
        if (text.find('/') != std::string_view::npos) return "must not hold \"/\", which parts a pair's solvent and polymer";
        return std::nullopt;
    };
    if (spec.list) {
        const toml::array* array = node.as_array();
        if (array == nullptr) {
            faults_.Report(node.source(), Quoted(key) + " must be an array of texts.");
            return;
        }
        // A bad item does not end the loop: each one is reported, and the good ones are still
        // added in the order of the array.
        for (const toml::node& item : *array) {
            const auto* text = item.as_string();
            if (text == nullptr) {
                faults_.Report(item.source(), "Each of " + Quoted(key) + " must be a text.");
            } else if (const auto fault = nameFault(text->get())) {
                faults_.Report(item.source(), "A name " + *fault + ".");
            } else {
                row.otherNames.push_back(text->get());
            }
        }
        return;
    }
    const auto* text = node.as_string();
    if (text == nullptr) {
        faults_.Report(node.source(), Quoted(key) + " must be a text.");
        return;
    }
    const std::string& value = text->get();
    // Only keys that name a substance are held to the naming rules; a formula is stored as it is
    // written.
    if (key == "name" || key == "solvent" || key == "polymer") {
        if (const auto fault = nameFault(value)) {
            faults_.Report(node.source(), Quoted(key) + " " + *fault + ".");
            return;
        }
    }
    if (key == "name") {
        row.name = value;
        return;
    }
    if (key == "cas" && !IsCasNumber(value)) {
        faults_.Report(node.source(), Quoted(value) + " is not a CAS number: its check digit or its form is wrong.");
        return;
    }
    row.texts[key] = value;
}

void RowReader::ReadNumber(const QuantitySpec& spec, const toml::node& node, Row& row)
{
    const std::string key(spec.key);
    std::optional<double> value;
    // TOML keeps integers and floats apart, so both 1 and 1.0 must be taken here. Anything else
    // leaves the value unset.
    if (const auto* integer = node.as_integer()) value = static_cast<double>(integer->get());
    if (const auto* floating = node.as_floating_point()) value = floating->get();
    // TOML allows inf and nan as floats; they are refused here, so the range check and the later
    // comparisons see finite values only.
    if (!value || !std::isfinite(*value)) {
        faults_.Report(node.source(), Quoted(key) + " must be a number.");
        return;
    }
    const std::string text = NumberText(lines_, node, *value);
    // Both ends of the range are allowed. A density_g_cm3 of 867, meant in kg/m3, lies above 3.0
    // and is refused with a message that gives the range as 0.5 to 3 g/cm3.
    if (*value < spec.min || *value > spec.max) {
        faults_.Report(node.source(), Quoted(key) + " = " + text + " is outside " + Shortest(spec.min) + " to " +
                                          Shortest(spec.max) + " " + std::string(spec.unit) +
                                          ": check its unit.");
        return;
    }
    // The source is still unknown, because the source key may come later in the row. CheckGroups
    // fills it in when all keys have been read.
    row.values[key] = Value{*value, text, "", ""};
}

// Checks what one row's keys mean to each other. It relies on Read calling it only when no key of
// the row was at fault, so that each quantity in the table is also in row.values.
void RowReader::CheckGroups(const toml::table& table, Row& row)
{
    const std::string singular(spec_.singular);
    // A group is present as soon as one of its keys is given, even an optional one: a pair with
    // only chi_tmin_c has the group chi and is then told that chi itself is missing.
    std::set<std::string_view> present;
    for (const QuantitySpec& quantity : spec_.quantities)
        if (table.contains(quantity.key)) present.insert(quantity.group);
    for (const std::string_view group : present) {
        for (const QuantitySpec& quantity : spec_.quantities) {
            // For a polymer density_t_c is optional, so density_g_cm3 may stand alone; for a
            // solvent the same row is a fault.
            if (quantity.group == group && !quantity.optional && !table.contains(quantity.key))
                faults_.Report(table.source(), "This " + singular + " has " + std::string(group) +
                                                   " values but no " + Quoted(quantity.key) + ".");
        }
        const auto source = sources_.find(group);
        if (source == sources_.end()) {
            faults_.Report(table.source(), "This " + singular + " has " + std::string(group) + " values but no " +
                                               Quoted(std::string(group) + std::string(kSourceSuffix)) + ".");
            continue;
        }
        // Copies the group's source to each of its values. The lookup cannot give nullptr here,
        // since ReadNumber stores values only under keys of this spec.
        for (auto& [key, value] : row.values)
            if (FindQuantity(spec_, key)->group == group) value.source = source->second.first;
    }
    // The opposite case: a source whose group has no value in the row. It is reported at the
    // source's own place, not at the row's.
    for (const auto& [group, source] : sources_) {
        if (!present.contains(group))
            faults_.Report(source.second->source(),
                           Quoted(group + std::string(kSourceSuffix)) + " names the source of no value.");
    }
    for (const std::string_view group : spec_.requiredGroups) {
        if (!present.contains(group))
            faults_.Report(table.source(), "This " + singular + " has no " + std::string(group) + " values.");
    }
    // Needs go one way only. A solvent with antoine values must also have antoine_range and tb,
    // but one with tb alone is accepted; antoine_range asks for antoine through an entry of its
    // own.
    for (const GroupNeed& need : spec_.needs) {
        if (present.contains(need.group) && !present.contains(need.needs))
            faults_.Report(table.source(), "This " + singular + " has " + std::string(need.group) + " values but no " +
                                               std::string(need.needs) + " values.");
    }
    // The two are equal when both keys are given or neither is, so this one comparison refuses
    // both cases. The schema marks each key as optional, hence the loop above lets them pass.
    if (spec_.kind == TableKind::Pairs && present.contains("free_volume") &&
        table.contains("m2j_g_mol") == table.contains("xi"))
        faults_.Report(table.source(), "This pair's free-volume set needs either \"m2j_g_mol\" or \"xi\", not both.");
    // Only solvents have these keys; in other tables both lookups find nothing and the check is
    // passed over. Unlike a chi range, this one must have a width: equal ends are refused.
    const Value* tmin = row.Find("antoine_tmin_c");
    const Value* tmax = row.Find("antoine_tmax_c");
    if (tmin && tmax && !(tmin->value < tmax->value))
        faults_.Report(table.source(), "This solvent's Antoine range ends before it begins.");
    if (spec_.kind == TableKind::Pairs) CheckChiRange(table, row);
}

void RowReader::CheckChiRange(const toml::table& table, const Row& row)
{
    constexpr std::string_view kRangeKeys[] = {"chi_tmin_c", "chi_tmax_c", "chi_phi2_min", "chi_phi2_max"};
    const auto given = std::count_if(std::begin(kRangeKeys), std::end(kRangeKeys),
                                     [&table](std::string_view key) { return table.contains(key); });
    // All four or none: with three keys given the count is 3 and the row is refused. With none,
    // the lookups below find nothing and no comparison is made.
    if (given != 0 && given != std::ssize(kRangeKeys)) {
        faults_.Report(table.source(), "This pair's chi range needs \"chi_tmin_c\", \"chi_tmax_c\", "
                                       "\"chi_phi2_min\" and \"chi_phi2_max\", or none of them.");
        return;
    }
    // One temperature or one fraction is a range too: its ends are equal.
    const Value* tmin = row.Find("chi_tmin_c");
    // So chi_tmin_c and chi_tmax_c may both be 25, for a chi measured at a single temperature.
    const Value* tmax = row.Find("chi_tmax_c");
    if (tmin && tmax && !(tmin->value <= tmax->value))
        faults_.Report(table.source(), "This pair's chi range of temperatures ends before it begins.");
    const Value* phi2min = row.Find("chi_phi2_min");
    const Value* phi2max = row.Find("chi_phi2_max");
    if (phi2min && phi2max && !(phi2min->value <= phi2max->value))
        faults_.Report(table.source(), "This pair's chi range of phi2 ends before it begins.");
}

// Keeps a misspelt source key from passing: a key that ends in _source but names no group of this
// table is reported as unknown.
bool RowReader::IsGroup(std::string_view group) const
{
    for (const QuantitySpec& quantity : spec_.quantities)
        if (quantity.group == group) return true;
    return false;
}

// Names a node's type with its article, to end a message. Booleans, dates and times all come out
// as "a value".
const char* TypeName(const toml::node& node)
{
    if (node.is_table()) return "a table";
    if (node.is_array()) return "an array";
    if (node.is_string()) return "a text";
    if (node.is_number()) return "a number";
    return "a value";
}

}  // namespace

PropertyData Parse(std::string_view source, const std::string& displayPath)
{
    const SourceLines lines(source);
    // Comes before toml::parse so that bad bytes get this message with their own place, not a
    // syntax error from the parser.
    if (const auto bad = document::FirstNonUtf8Byte(source)) {
        const SourcePlace place = lines.PlaceOf(*bad);
        throw DataError(displayPath + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) +
                        ": The file is not UTF-8 text: the bytes here do not form a character.");
    }
    toml::table root;
    try {
        root = toml::parse(source);
    } catch (const toml::parse_error& error) {
        // A syntax error is thrown at once, since it leaves no tree to look for further faults in.
        // The parser's description is put on one line to fit the form of the other messages.
        throw DataError(displayPath + ":" + std::to_string(error.source().begin.line) + ":" +
                        std::to_string(error.source().begin.column) + ": " + document::OneLine(error.description()));
    }
    Faults faults(displayPath);
    PropertyData data;
    for (const auto& [key, node] : root) {
        const std::string_view name = key.str();
        if (name == "format") {
            // A file without the key is accepted. When given it must be the integer 1; the float
            // 1.0 is refused.
            if (!node.is_integer() || node.as_integer()->get() != 1)
                faults.Report(node.source(), "\"format\" must be 1, the only format of property files.");
        } else if (name == "sources") {
            const toml::table* sources = node.as_table();
            if (sources == nullptr) {
                faults.Report(node.source(), "\"sources\" must be a table of citations, not " + std::string(TypeName(node)) + ".");
                continue;
            }
            for (const auto& [sourceKey, citation] : *sources) {
                const auto* text = citation.as_string();
                if (text == nullptr || text->get().empty()) {
                    faults.Report(citation.source(), "The source " + Quoted(sourceKey.str()) + " must be a citation text.");
                } else {
                    data.sources[std::string(sourceKey.str())] = text->get();
                }
            }
        } else if (const TableSpec* spec = FindTable(name)) {
            // A table headed [solvents] with single brackets is not an array and is reported here.
            const toml::array* rows = node.as_array();
            if (rows == nullptr) {
                faults.Report(node.source(), Quoted(name) + " must be rows, each headed [[" + std::string(name) + "]].");
                continue;
            }
            // Picks the list by the spec's kind, so a new kind of table needs a case here, or its
            // rows would land among the pairs.
            std::vector<Row>& target = spec->kind == TableKind::Solvents  ? data.solvents
                                       : spec->kind == TableKind::Polymers ? data.polymers
                                                                           : data.pairs;
            RowReader reader(*spec, lines, faults);
            for (const toml::node& row : *rows)
                if (auto read = reader.Read(row)) target.push_back(std::move(*read));
        } else {
            faults.Report(key.source(), Quoted(name) + " is not a key of a property file; its tables are [sources], "
                                                       "[[solvents]], [[polymers]] and [[pairs]].");
        }
    }
    // Read also returns rows that had faults, and they are in data by now. This throw keeps them
    // from the caller, so it must come before the return.
    faults.ThrowIfAny();
    return data;
}

}  // namespace suite::data

#include "parameters.h"

#include <algorithm>
#include <stdexcept>

#include "calc_error.h"
#include "run_errors.h"
#include "number_text.h"

namespace application {

namespace {

const std::string kNoText;

std::string KeyName(std::string_view key, int cell, bool array)
{
    return array ? std::string(key) + "[" + std::to_string(cell + 1) + "]" : std::string(key);
}

bool IsArray(const suite::document::Schema& schema, std::string_view key)
{
    const suite::document::KeySpec* spec = suite::document::FindKey(schema, key);
    return spec && spec->cells > 0;
}

}  // namespace

Parameters::Parameters(const ProgramDocument& document) : schema_(document.schema), texts_(document.presets) {}

void Parameters::LoadDocument(const std::string& path)
{
    suite::document::Texts loaded;
    try {
        loaded = suite::document::Load(schema_, path);
    } catch (const suite::document::DocumentError& e) {
        throw InputError(e.what());
    }
    for (auto& [key, cells] : loaded) {
        given_.insert(key);
        texts_[key] = std::move(cells);
    }
    documentPath_ = path;
}

void Parameters::Apply(const Setting& setting, const std::string& origin, const std::string& row)
{
    ApplySetting(schema_, setting, texts_);
    const bool array = setting.cell.has_value();
    origins_[KeyName(setting.path, setting.cell.value_or(0), array)] = origin;
    if (row.empty())
        rows_.erase(setting.path);
    else
        rows_[setting.path] = row;
    given_.insert(setting.path);
}

void Parameters::ApplyNamed(const Setting& setting, const std::string& origin, const std::string& row)
{
    Apply(setting, origin, row);
    given_.erase(setting.path);
}

void Parameters::ResetTables(std::string_view array, std::size_t tables)
{
    const auto spec = std::find_if(schema_.tableArrays.begin(), schema_.tableArrays.end(),
                                   [&](const suite::document::TableArraySpec& a) { return a.name == array; });
    if (spec == schema_.tableArrays.end()) throw std::logic_error("no array of tables " + std::string(array));
    const std::string start = std::string(array) + "[";
    for (auto it = texts_.lower_bound(start); it != texts_.end() && it->first.starts_with(start);) {
        given_.erase(it->first);
        origins_.erase(it->first);
        it = texts_.erase(it);
    }
    for (std::size_t index = 1; index <= tables; ++index)
        for (const suite::document::KeySpec& key : spec->keys)
            texts_[suite::document::TablePath(array, index, key.path)] = {""};
}

void Parameters::SettleTables(const std::vector<std::string>& swept)
{
    for (const suite::document::TableArraySpec& array : schema_.tableArrays) {
        if (suite::document::TableCount(array, texts_) == 0) continue;
        // "zones", as the tables are called in words.
        const std::string what = "has no place beside " + std::string(array.name) + "s, which replace it";
        for (const std::string_view key : array.replaces) {
            if (std::find(swept.begin(), swept.end(), key) != swept.end())
                throw InputError(std::string(key) + " " + what + " (given by --sweep)");
            if (IsGiven(key)) Refuse(key, what);
            if (const auto found = texts_.find(key); found != texts_.end()) texts_.erase(found);
        }
    }
}

void Parameters::Refuse(std::string_view key, const std::string& what) const
{
    const std::string name(key);
    const auto origin = origins_.find(name);
    if (origin != origins_.end()) throw InputError(name + " " + what + " (given by " + origin->second + ")");
    throw InputError(name + " " + what + " (given by " + Source() + ")");
}

void Parameters::Check(const std::function<void()>& check) const
{
    try {
        check();
    } catch (const suite::CalcError& e) {
        std::string message = suite::EnglishMessage(e);
        for (const auto& [key, row] : rows_) {
            if (message.starts_with(key + " ")) {
                message += " (" + key + " from " + row + ")";
                break;
            }
        }
        throw InputError(message);
    }
}

const std::string& Parameters::Text(std::string_view key, int cell) const
{
    const auto found = texts_.find(key);
    if (found == texts_.end() || cell < 0 || static_cast<std::size_t>(cell) >= found->second.size()) return kNoText;
    return found->second[static_cast<std::size_t>(cell)];
}

std::string Parameters::Place(std::string_view key, int cell, const std::string& what) const
{
    const std::string name = KeyName(key, cell, IsArray(schema_, key));
    const auto origin = origins_.find(name);
    if (origin != origins_.end())
        return origin->second == "--set" ? "--set " + name + ": " + what : origin->second + ": " + what;
    return Source() + ": " + name + ": " + what;
}

double Parameters::Number(std::string_view key, int cell) const
{
    try {
        return suite::TextToFloat(Text(key, cell));
    } catch (const suite::CalcError& e) {
        throw InputError(Place(key, cell, suite::EnglishMessage(e)));
    }
}

}  // namespace application

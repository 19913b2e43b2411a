#include "setting.h"

#include <charconv>

#include "run_errors.h"
#include "near_names.h"

namespace application {

namespace {

/// A key of a table of an array, "zone[2].t_air", with its table's number
/// as the documents write it (no leading zeros). Throws UsageError for
/// another form.
std::string TableKeyPath(std::string_view key)
{
    const auto refuse = [&] {
        return UsageError("--set: '" + std::string(key) + "' is not KEY, KEY[N] or TABLE[N].KEY");
    };
    const std::size_t open = key.find('[');
    const std::size_t close = key.find(']');
    if (open == 0 || close == std::string_view::npos || close < open || key.substr(close + 1, 1) != ".") throw refuse();
    const std::string_view number = key.substr(open + 1, close - open - 1);
    const std::string_view rest = key.substr(close + 2);
    int n = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || n < 1 || rest.empty() ||
        rest.find_first_of("[]") != std::string_view::npos || key.substr(0, open).find(']') != std::string_view::npos)
        throw refuse();
    return std::string(key.substr(0, open)) + "[" + std::to_string(n) + "]." + std::string(rest);
}

/// Puts the text of a table's key into `texts`: the table must be there.
void ApplyTableSetting(const suite::document::TableKey& key, const Setting& setting, suite::document::Texts& texts)
{
    const std::string name(key.array->name);
    if (setting.cell) throw UsageError("'" + setting.path + "' holds one value, not cells");
    const std::size_t tables = suite::document::TableCount(*key.array, texts);
    if (key.index > tables) {
        const std::string there = tables == 1 ? "is 1 " + name : "are " + std::to_string(tables) + " " + name + "s";
        throw UsageError("'" + setting.path + "': there " + there + ", so no " + name + "[" +
                         std::to_string(key.index) + "]");
    }
    texts[setting.path].assign(1, setting.value);
}

}  // namespace

Setting ParseSetting(std::string_view text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) throw UsageError("--set: '" + std::string(text) + "' is not KEY=VALUE");
    std::string_view key = text.substr(0, equals);
    Setting setting;
    setting.value = std::string(text.substr(equals + 1));
    if (!key.empty() && key.back() == ']') {
        const std::size_t open = key.find('[');
        if (open == std::string_view::npos)
            throw UsageError("--set: '" + std::string(key) + "' is not KEY or KEY[N]");
        const std::string_view number = key.substr(open + 1, key.size() - open - 2);
        int n = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
        if (number.empty() || error != std::errc() || end != number.data() + number.size() || n < 1)
            throw UsageError("--set: the cell number in '" + std::string(key) + "' is not 1 or more");
        setting.cell = n - 1;
        key = key.substr(0, open);
    }
    if (key.empty()) throw UsageError("--set: '" + std::string(text) + "' has no key");
    if (key.find_first_of("[]") != std::string_view::npos) {
        setting.path = TableKeyPath(key);
        return setting;
    }
    setting.path = std::string(key);
    return setting;
}

void ApplySetting(const suite::document::Schema& schema, const Setting& setting, suite::document::Texts& texts)
{
    const suite::document::KeySpec* key = suite::document::FindKey(schema, setting.path);
    if (!key) {
        if (const auto tableKey = suite::document::FindTableKey(schema, setting.path)) {
            ApplyTableSetting(*tableKey, setting, texts);
            return;
        }
        std::vector<suite::NameChoice> keys;
        for (const suite::document::KeySpec& spec : schema.keys) keys.push_back({spec.path, {spec.path}});
        throw UsageError("unknown key '" + setting.path + "' for " + std::string(schema.program) +
                         suite::DidYouMean(suite::NearestNames(keys, setting.path), '\''));
    }
    // Checked before the key's cells are made: a refused setting leaves no
    // trace, not even for a key that has no preset (the names).
    if (key->cells == 0) {
        if (setting.cell) throw UsageError("'" + setting.path + "' holds one value, not cells");
        texts[setting.path].assign(1, setting.value);
        return;
    }
    if (!setting.cell)
        throw UsageError("'" + setting.path + "' holds " + std::to_string(key->cells) + " cells: write " +
                         setting.path + "[N]=VALUE");
    if (*setting.cell >= key->cells)
        throw UsageError("'" + setting.path + "' has cells 1 to " + std::to_string(key->cells));
    std::vector<std::string>& cells = texts[setting.path];
    cells.resize(static_cast<std::size_t>(key->cells));
    cells[static_cast<std::size_t>(*setting.cell)] = setting.value;
}

}  // namespace application

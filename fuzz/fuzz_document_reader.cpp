// Fuzzes the document reader of each program with any source text, as it is
// and behind that program's `program` line:
//  - a refused document gives one message, "<path>: <what>" or
//    "<path>:<line>:<column>: <what>", its line and column from 1 and its
//    line within the source;
//  - an accepted one gives texts for the schema's keys only, an array's
//    padded to its cells, each text UTF-8 and at most 32,767 UTF-16 units;
//  - a number keeps its characters from the source: toml++ reads that text
//    back as the same number, so the emitter writes it bare; a boolean
//    (filmdry's isothermal) is the text "true" or "false"; a later format's
//    key left empty is absent; a table of an array ([[zone]]) has its texts
//    under "zone[N].<key>";
//  - what was read is emitted and read back to the same texts.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <toml++/toml.h>

#include "boilmix_document.h"
#include "document.h"
#include "filmdry_document.h"
#include "freevol_document.h"
#include "phimix_document.h"
#include "transfit_document.h"

namespace {

namespace document = suite::document;

const std::string kPath = "fuzz.doc";

void Require(bool condition)
{
    if (!condition) std::abort();
}

/// Reads digits at `at` of `text` as a number from 1, moving past them.
std::size_t PlaceNumber(const std::string& text, std::size_t& at)
{
    std::size_t value = 0, digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 10) {
        value = value * 10 + static_cast<std::size_t>(text[at++] - '0');
        ++digits;
    }
    Require(digits > 0 && value > 0);
    return value;
}

void CheckRefusal(const std::string& message, const std::string& source)
{
    Require(message.starts_with(kPath + ":"));
    std::size_t at = kPath.size() + 1;
    if (message.compare(at, 1, " ") != 0) {
        const std::size_t line = PlaceNumber(message, at);
        Require(message.compare(at, 1, ":") == 0);
        ++at;
        PlaceNumber(message, at);
        Require(line <= static_cast<std::size_t>(std::count(source.begin(), source.end(), '\n')) + 1);
        Require(message.compare(at, 1, ":") == 0);
        ++at;
    }
    Require(message.compare(at, 1, " ") == 0 && message.size() > at + 1);
}

void CheckCell(const toml::node& node, const std::string& text)
{
    if (const auto* string = node.as_string()) {
        Require(string->get() == text);
        return;
    }
    if (const auto* boolean = node.as_boolean()) {
        Require(text == (boolean->get() ? "true" : "false"));
        return;
    }
    Require(document::WritesBare(text));
    const toml::table again = toml::parse("k = " + text);
    const toml::node* number = again.get("k");
    if (const auto* integer = node.as_integer()) {
        Require(number->is_integer() && number->as_integer()->get() == integer->get());
    } else {
        const double value = node.as_floating_point()->get();
        Require(number->is_floating_point() &&
                std::bit_cast<std::uint64_t>(number->as_floating_point()->get()) == std::bit_cast<std::uint64_t>(value));
    }
}

/// Holds every text read against the value toml++ found in the source.
void CheckTexts(const document::Schema& schema, const toml::table& table, const std::string& prefix,
                const document::Texts& texts)
{
    for (const auto& [key, node] : table) {
        const std::string path = prefix + std::string(key.str());
        if (path == "program" || path == "format") continue;
        if (const toml::table* inner = node.as_table()) {
            CheckTexts(schema, *inner, path + ".", texts);
            continue;
        }
        const bool tables = std::any_of(schema.tableArrays.begin(), schema.tableArrays.end(),
                                        [&](const document::TableArraySpec& array) { return array.name == path; });
        if (tables) {
            const toml::array& array = *node.as_array();
            for (std::size_t i = 0; i < array.size(); ++i)
                CheckTexts(schema, *array.get(i)->as_table(), path + "[" + std::to_string(i + 1) + "].", texts);
            continue;
        }
        const document::KeySpec* spec = document::FindKey(schema, path);
        if (spec != nullptr && spec->format > 1 && node.is_string() && node.as_string()->get().empty()) {
            Require(!texts.contains(path));
            continue;
        }
        const auto found = texts.find(path);
        Require(found != texts.end());
        if (const toml::array* array = node.as_array()) {
            for (std::size_t i = 0; i < array->size(); ++i) CheckCell(*array->get(i), found->second.at(i));
        } else {
            CheckCell(node, found->second.at(0));
        }
    }
}

void CheckAccepted(const document::Schema& schema, const std::string& source, const document::Texts& texts)
{
    for (const auto& [path, cells] : texts) {
        const document::KeySpec* key = document::FindKey(schema, path);
        if (key == nullptr) {
            const auto tableKey = document::FindTableKey(schema, path);
            Require(tableKey && tableKey->index <= tableKey->array->maxTables);
            key = tableKey->key;
        }
        Require(cells.size() == static_cast<std::size_t>(key->cells > 0 ? key->cells : 1));
        for (const std::string& text : cells) Require(document::FieldTextLength(text) <= document::kMaxFieldText);
    }
    CheckTexts(schema, toml::parse(source), "", texts);
    Require(document::Parse(schema, document::Emit(schema, texts), kPath) == texts);
}

void Read(const document::Schema& schema, const std::string& source)
{
    document::Texts texts;
    try {
        texts = document::Parse(schema, source, kPath);
    } catch (const document::DocumentError& error) {
        CheckRefusal(error.what(), source);
        return;
    }
    CheckAccepted(schema, source, texts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string source(reinterpret_cast<const char*>(data), size);
    for (const document::Schema* schema : {&transfit::DocumentSchema(), &boilmix::DocumentSchema(),
                                           &freevol::DocumentSchema(), &phimix::DocumentSchema(),
                                           &filmdry::DocumentSchema()}) {
        Read(*schema, source);
        Read(*schema, "program = \"" + std::string(schema->program) + "\"\n" + source);
    }
    return 0;
}

/*
 * Turns the names given to a program's options into the texts that fill its parameters. NamedTexts
 * looks up each name the program knows and adds one fill per row found, plus a joint one when
 * filmdry has both a solvent and a polymer. A name that was not given adds nothing. Lookup faults
 * get the keyword in front, so the message shows which name it concerns.
 */
#include "named_texts.h"

#include "boilmix/model/named_solvents.h"
#include "filmdry/model/named_materials.h"
#include "freevol/model/named_pair.h"

namespace cli {

namespace {

using suite::data::FieldOrigins;
using suite::data::PropertyData;
using suite::data::Row;

/// `fill()` for `keyword`; its DataError then begins with the keyword.
template <class Fill>
auto ForKeyword(const std::string& keyword, const Fill& fill)
{
    try {
        return fill();
    } catch (const suite::data::DataError& e) {
        throw suite::data::DataError(keyword + ": " + e.what());
    }
}

/// The row named for `keyword` in `names`, nullptr when none is.
const Row* NamedRow(const PropertyData& data, const std::map<std::string, std::string>& names,
                    const std::string& keyword, const Row& (*find)(const PropertyData&, std::string_view))
{
    const auto name = names.find(keyword);
    if (name == names.end()) return nullptr;
    // The lambda returns an address because ForKeyword's plain auto return type would copy a Row
    // handed back by reference.
    return ForKeyword(keyword, [&] { return &find(data, name->second); });
}

}  // namespace

const std::vector<std::string>& NameKeywords(std::string_view program)
{
    static const std::map<std::string_view, std::vector<std::string>> keywords = {
        {"boilmix", {"solvent1", "solvent2"}}, {"freevol", {"pair"}}, {"filmdry", {"solvent", "polymer"}}};
    // Gives an unknown program something static to refer to, so the returned reference is valid in
    // that case too.
    static const std::vector<std::string> none;
    const auto found = keywords.find(program);
    return found == keywords.end() ? none : found->second;
}

std::vector<NamedFill> NamedTexts(const PropertyData& data, std::string_view program,
                                  const std::map<std::string, std::string>& names)
{
    std::vector<NamedFill> filled;
    // Each fill's texts, with the row each came from.
    const auto fill = [&filled](std::vector<std::string> keywords, const auto& texts) {
        // The element is added first so that its origins can be written in place. `added` refers
        // into `filled`, so `texts` must not add a fill itself, which could move the elements.
        NamedFill& added = filled.emplace_back(NamedFill{std::move(keywords), {}, {}});
        added.texts = texts(&added.origins);
    };
    if (program == "boilmix") {
        // Solvent 1 is handled before solvent 2 whatever the order of the names. With only
        // "solvent2" given, the first pass finds no row and the second still passes number 2 to
        // SolventTexts.
        for (int number = 1; number <= 2; ++number) {
            const std::string keyword = "solvent" + std::to_string(number);
            if (const Row* solvent = NamedRow(data, names, keyword, suite::data::FindSolvent))
                fill({keyword}, [&](FieldOrigins* origins) {
                    return ForKeyword(keyword, [&] { return boilmix::SolventTexts(*solvent, number, origins); });
                });
        }
    } else if (program == "freevol") {
        if (const Row* pair = NamedRow(data, names, "pair", suite::data::FindPair))
            fill({"pair"}, [&](FieldOrigins* origins) {
                return ForKeyword("pair", [&] { return freevol::PairTexts(data, *pair, origins); });
            });
    } else if (program == "filmdry") {
        // Both rows are looked up before any fill is made, so an unknown polymer is refused before
        // the solvent's texts are built.
        const Row* solvent = NamedRow(data, names, "solvent", suite::data::FindSolvent);
        const Row* polymer = NamedRow(data, names, "polymer", suite::data::FindPolymer);
        if (solvent) fill({"solvent"}, [&](FieldOrigins* origins) { return filmdry::SolventTexts(*solvent, origins); });
        if (polymer) fill({"polymer"}, [&](FieldOrigins* origins) { return filmdry::PolymerTexts(*polymer, origins); });
        // What depends on both materials becomes a third fill under both keywords, after the two
        // single ones.
        if (solvent && polymer)
            fill({"solvent", "polymer"},
                 [&](FieldOrigins* origins) { return filmdry::PairTexts(data, *solvent, *polymer, origins); });
    }
    return filled;
}

}  // namespace cli

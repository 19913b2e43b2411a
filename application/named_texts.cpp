#include "named_texts.h"

#include <algorithm>

#include "boilmix/model/named_solvents.h"
#include "filmdry/model/named_materials.h"
#include "freevol/model/named_pair.h"

namespace application {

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
    return ForKeyword(keyword, [&] { return &find(data, name->second); });
}

/// A fill for `keywords` of the keys `keys`, with the texts `texts` gives
/// (and their rows in the origins it is handed).
template <class Texts>
NamedFill MakeFill(std::vector<std::string> keywords, std::vector<std::string> keys, const Texts& texts)
{
    NamedFill fill{std::move(keywords), {}, {}, std::move(keys)};
    fill.texts = texts(&fill.origins);
    return fill;
}

/// Records in `fill` the name of `row`, chosen for `keyword`, under the
/// document key "<keyword>_name".
void AddName(NamedFill& fill, const std::string& keyword, const Row& row)
{
    const std::string key = keyword + "_name";
    fill.texts[key] = {row.name};
    fill.origins[key] = suite::data::RowOrigin(row);
}

/// "a, b and c"; "a" alone.
std::string Joined(const std::vector<std::string>& words, std::string_view last)
{
    std::string joined;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) joined += i + 1 == words.size() ? last : ", ";
        joined += words[i];
    }
    return joined;
}

}  // namespace

const std::vector<std::string>& NameKeywords(std::string_view program)
{
    static const std::map<std::string_view, std::vector<std::string>> keywords = {
        {"boilmix", {"solvent1", "solvent2"}}, {"freevol", {"pair"}}, {"filmdry", {"solvent", "polymer", "solvent2"}}};
    static const std::vector<std::string> none;
    const auto found = keywords.find(program);
    return found == keywords.end() ? none : found->second;
}

NamedSystem NamedTexts(const PropertyData& data, std::string_view program,
                       const std::map<std::string, std::string>& names)
{
    NamedSystem system;
    if (program == "boilmix") {
        std::vector<std::string> solvents;
        for (int number = 1; number <= 2; ++number) {
            const std::string keyword = "solvent" + std::to_string(number);
            const Row* solvent = NamedRow(data, names, keyword, suite::data::FindSolvent);
            if (!solvent) continue;
            const auto texts = [&](FieldOrigins* origins) {
                return ForKeyword(keyword, [&] { return boilmix::SolventTexts(*solvent, number, origins); });
            };
            AddName(system.fills.emplace_back(MakeFill({keyword}, boilmix::SolventKeys(number), texts)), keyword,
                    *solvent);
            solvents.push_back(solvent->name);
        }
        system.name = Joined(solvents, " and ");
    } else if (program == "freevol") {
        if (const Row* pair = NamedRow(data, names, "pair", suite::data::FindPair)) {
            const auto texts = [&](FieldOrigins* origins) {
                return ForKeyword("pair", [&] { return freevol::PairTexts(data, *pair, origins); });
            };
            AddName(system.fills.emplace_back(MakeFill({"pair"}, freevol::PairKeys(), texts)), "pair", *pair);
            system.name = pair->name;
        }
    } else if (program == "filmdry") {
        const Row* solvent = NamedRow(data, names, "solvent", suite::data::FindSolvent);
        const Row* polymer = NamedRow(data, names, "polymer", suite::data::FindPolymer);
        std::vector<std::string> chosen, chosenNames;
        if (solvent) {
            const auto texts = [&](FieldOrigins* origins) { return filmdry::SolventTexts(*solvent, origins); };
            AddName(system.fills.emplace_back(MakeFill({"solvent"}, filmdry::SolventKeys(), texts)), "solvent",
                    *solvent);
            chosen.push_back("solvent");
            chosenNames.push_back(solvent->name);
        }
        if (polymer) {
            const auto texts = [&](FieldOrigins* origins) { return filmdry::PolymerTexts(*polymer, origins); };
            AddName(system.fills.emplace_back(MakeFill({"polymer"}, filmdry::PolymerKeys(), texts)), "polymer",
                    *polymer);
            chosen.push_back("polymer");
            chosenNames.push_back(polymer->name);
        }
        // One name alone stands for the pair's keys too, which it cannot fill.
        if (!chosen.empty()) {
            const auto texts = [&](FieldOrigins* origins) {
                return solvent && polymer ? filmdry::PairTexts(data, *solvent, *polymer, origins)
                                          : suite::document::Texts{};
            };
            system.fills.push_back(MakeFill(chosen, filmdry::PairKeys(), texts));
        }
        system.name = Joined(chosenNames, " in ");
        if (const Row* solvent2 = NamedRow(data, names, "solvent2", suite::data::FindSolvent)) {
            const auto texts = [&](FieldOrigins* origins) { return filmdry::Solvent2Texts(*solvent2, origins); };
            AddName(system.fills.emplace_back(MakeFill({"solvent2"}, filmdry::Solvent2Keys(), texts)), "solvent2",
                    *solvent2);
            const auto pairTexts = [&](FieldOrigins* origins) {
                return polymer ? filmdry::Solvent2PairTexts(data, *solvent2, *polymer, origins)
                               : suite::document::Texts{};
            };
            system.fills.push_back(MakeFill({"solvent2"}, filmdry::Solvent2PairKeys(), pairTexts));
            // "toluene and acetone in polystyrene"; alone, "acetone as solvent 2".
            system.name = solvent ? solvent->name + " and " + solvent2->name : solvent2->name + " as solvent 2";
            if (polymer) system.name += " in " + polymer->name;
        }
    }
    return system;
}

std::vector<std::string> UnfilledKeys(const NamedSystem& system, const std::function<bool(std::string_view key)>& given)
{
    std::vector<std::string> unfilled;
    for (const NamedFill& fill : system.fills) {
        for (const std::string& key : fill.keys) {
            if (fill.texts.contains(key) || (given && given(key))) continue;
            if (std::find(unfilled.begin(), unfilled.end(), key) == unfilled.end()) unfilled.push_back(key);
        }
    }
    return unfilled;
}

std::string UnfilledRefusal(const NamedSystem& system, const std::function<bool(std::string_view key)>& given,
                            const GivingKeys& giving)
{
    const std::vector<std::string> unfilled = UnfilledKeys(system, given);
    if (unfilled.empty()) return {};
    return "the property data have no value of " + Joined(unfilled, " and ") + " for " + system.name +
           ", and the worked example's would be used: give " + (unfilled.size() == 1 ? "it " : "each ") +
           std::string(giving.how) + " (" + std::string(giving.prefix) + unfilled.front() + "=…)";
}

}  // namespace application

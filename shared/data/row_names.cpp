/*
 * Matches rows by name or other name. IsNamed compares whole names without regard to ASCII case;
 * NearNames gives each row's spellings to the shared search, as one choice under the row's main
 * name.
 */
#include <string>
#include <vector>

#include "near_names.h"
#include "property_data.h"

namespace suite::data {

bool IsNamed(const Row& row, std::string_view name)
{
    const std::string wanted = LowerAscii(name);
    if (LowerAscii(row.name) == wanted) return true;
    for (const std::string& other : row.otherNames)
        if (LowerAscii(other) == wanted) return true;
    return false;
}

std::vector<std::string> NearNames(const std::vector<Row>& rows, std::string_view name)
{
    std::vector<NameChoice> choices;
    for (const Row& row : rows) {
        NameChoice choice{row.name, {row.name}};
        choice.spellings.insert(choice.spellings.end(), row.otherNames.begin(), row.otherNames.end());
        choices.push_back(std::move(choice));
    }
    // The qualifier selects the function of the outer namespace, not this one.
    return suite::NearNames(choices, name);
}

}  // namespace suite::data

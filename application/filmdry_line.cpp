#include "filmdry_line.h"

#include <algorithm>

#include "calc_error.h"
#include "filmdry/model/filmdry_document.h"
#include "run_errors.h"

namespace application {

void SettleZones(Parameters& p, const std::vector<std::string>& swept)
{
    if (filmdry::ZoneCount(p.Texts()) == 0) return;
    for (const std::string_view key : filmdry::ZoneReplacedKeys()) {
        const std::string what = "has no place beside zones, which replace it";
        if (std::find(swept.begin(), swept.end(), key) != swept.end())
            throw InputError(std::string(key) + " " + what + " (given by --sweep)");
        if (p.IsGiven(key)) p.Refuse(key, what);
        p.Erase(key);
    }
}

filmdry::DryingParams ReadDryingParams(const Parameters& p)
{
    const auto number = [&p](std::string_view key) { return p.Number(key); };
    const auto text = [&p](std::string_view key) { return p.Text(key); };
    const std::size_t zones = filmdry::ZoneCount(p.Texts());
    try {
        filmdry::DryingParams params = filmdry::ReadParams(number, text, zones);
        filmdry::ReadLine(params, number, text, zones);
        return params;
    } catch (const suite::CalcError& e) {
        throw InputError(suite::EnglishMessage(e));  // names its key
    }
}

}  // namespace application

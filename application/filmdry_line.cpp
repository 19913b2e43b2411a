#include "filmdry_line.h"

#include "calc_error.h"
#include "filmdry/model/filmdry_document.h"
#include "run_errors.h"

namespace application {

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

#include "program_parameters.h"

#include "boilmix/model/bubble_row.h"
#include "freevol/model/evaluation.h"

namespace application {

boilmix::BubbleState BoilmixParameters(const Parameters& p)
{
    boilmix::BubbleState s;
    boilmix::ConvertKeys(boilmix::kParameterKeys, s, [&](std::string_view key) { return p.Number(key); });
    return s;
}

freevol::FreeVolumeParams FreevolParameters(const Parameters& p)
{
    return freevol::ConvertParameters([&](std::string_view key) { return key == "t" ? 0.0 : p.Number(key); });
}

phimix::Densities PhimixParameters(const Parameters& p)
{
    return phimix::ConvertDensities([&](std::string_view key) { return p.Number(key); });
}

}  // namespace application

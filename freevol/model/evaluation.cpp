#include "evaluation.h"

#include "number_text.h"

namespace freevol {

FreeVolumeParams ReadParameters(const ParameterTexts& texts)
{
    using suite::TextToFloat;
    FreeVolumeParams p;
    p.M1 = TextToFloat(texts.M1);
    p.V1Star = TextToFloat(texts.V1Star);
    p.K11Gamma = TextToFloat(texts.K11Gamma);
    p.K21MinusTg1 = TextToFloat(texts.K21MinusTg1);
    p.D0 = TextToFloat(texts.D0);
    p.M2j = TextToFloat(texts.M2j);
    p.V2Star = TextToFloat(texts.V2Star);
    p.K12Gamma = TextToFloat(texts.K12Gamma);
    p.K22MinusTg2 = TextToFloat(texts.K22MinusTg2);
    p.chi = TextToFloat(texts.chi);
    p.rhoS = TextToFloat(texts.rhoS);
    p.rhoP = TextToFloat(texts.rhoP);
    p.T = TextToFloat(texts.T);
    p.E = TextToFloat(texts.E);
    DeriveXi(p);
    return p;
}

std::optional<Diffusion> RowDiffusion(const FreeVolumeParams& params, double omega1)
{
    if (omega1 <= 0.0) return std::nullopt;
    return MutualAndSelfDiffusion(params, omega1);
}

double RowResult(const FreeVolumeParams& params, std::string_view omega1Text)
{
    if (omega1Text.empty()) return 0.0;
    const std::optional<Diffusion> row = RowDiffusion(params, suite::TextToFloat(omega1Text));
    return row ? row->D : 0.0;
}

std::string RowOutsideDomain(const FreeVolumeParams& params, double omega1)
{
    if (!(params.T > -kZeroCelsius)) return "T is at or below -273 C: there is no absolute temperature";
    if (!(omega1 > 0.0)) return "omega1 is 0 or below: there is no solvent";
    if (omega1 > 1.0) return "omega1 is above 1";
    if (!(AvailableFreeVolume(params, omega1) > 0.0)) return "there is no free volume at this T and omega1";
    return {};
}

std::string ResultText(double D)
{
    if (D > 0.0) return suite::FormatExponent(D, 4, 2);
    return {};
}

}  // namespace freevol

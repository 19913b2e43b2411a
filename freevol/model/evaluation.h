#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "document.h"
#include "free_volume.h"

// One evaluation of the window's texts: the parameter set read once, then one
// result per weight-fraction row.

namespace freevol {

/// Converts each parameter with `number(key)`, `key` its document key, in
/// the order M1, V1*, K11/γ, K21−Tg1, D0, M2j, V2*, K12/γ, K22−Tg2, χ, ρs, ρp,
/// T, E, so the first text that is not a number is the one reported. ξ is
/// left to DeriveXi. Throws what `number` throws.
FreeVolumeParams ConvertParameters(const std::function<double(std::string_view key)>& number);

/// The member of the parameter set that the document key `key` holds
/// (every parameter but ξ); nullptr for a key that is not a parameter.
double FreeVolumeParams::*ParameterOfKey(std::string_view key);

/// ConvertParameters, then DeriveXi. Throws what `number` throws, or
/// suite::CalcError.
FreeVolumeParams ReadParameters(const std::function<double(std::string_view key)>& number);

/// ReadParameters of the texts by key (a plain key's one text), converted as
/// the window converts a field's text. Throws suite::CalcError.
FreeVolumeParams ReadParameters(const suite::document::Texts& texts);

/// The result of one row from its weight-fraction text, as the window shows
/// it: 0 for an empty text or a fraction of 0 or less, else EvaluateRow's
/// mutual diffusion coefficient at the set's T, inside the model's domain or
/// not. Throws suite::CalcError for a text that is not a number (blanks
/// alone included) or a fault.
double RowResult(const FreeVolumeParams& params, std::string_view omega1Text);

/// The solvent's volume fraction φ1 at omega1, with additive volumes of ρs
/// and ρp, as the model takes it for χ.
double SolventVolumeFraction(const FreeVolumeParams& params, double omega1);

/// What a row's output shows: a positive D in exponent text with four
/// significant digits ("2.540E-09", "7.854E+109"), else nothing.
std::string ResultText(double D);

}  // namespace freevol

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document.h"
#include "drying_params.h"

// What a filmdry document holds: every input under its key, and the names
// of the solvent and the polymer when they were chosen from the property
// data (no preset: a document without them names none). The 13 free-volume
// keys have freevol's names, so they carry over from a freevol document.
// Format 2 adds a coating line: its keys (line_speed, the specifications)
// and the oven's zones as [[zone]] tables, whose texts are under
// "zone[N].<key>" (N from 1); a document with zones holds none of the
// top-level keys they replace.

namespace filmdry {

/// The keys of a .filmdry document, with their units and which are fixed.
const suite::document::Schema& DocumentSchema();

/// Every key's text in the worked example (toluene in polystyrene), but the
/// names and the coating line's keys, which it leaves out: not given.
const suite::document::Texts& PresetTexts();

/// How many [[zone]] tables `texts` holds.
std::size_t ZoneCount(const suite::document::Texts& texts);

/// The path of a zone's key: ZonePath(2, "t_air") is "zone[2].t_air".
std::string ZonePath(std::size_t zone, std::string_view key);

/// The parameters from the keys' texts: `number` converts a numeric key's
/// text (and names the key in its error), `text` gives a key's text; an
/// optional key's empty text (χ's range) is NaN, no value. With `zones` > 0
/// the keys the zones replace are not read: t_air, p1_air, h_top, h_bottom,
/// k_gas and t_end, which the zones' lengths at the line speed give (the
/// schema's [[zone]] array names them).
/// Throws what `number` throws, or suite::CalcError (OutOfDomain) naming
/// isothermal or d_model.
DryingParams ReadParams(const std::function<double(std::string_view key)>& number,
                        const std::function<std::string(std::string_view key)>& text, std::size_t zones = 0);

/// Adds the coating line's keys and `zones` zones ("zone[N].length", …) to
/// `params`, read as ReadParams reads. An empty line key is not given (NaN;
/// p_ambient 760), an empty p1_air 0, an empty exhaust_m3_h NaN. Throws
/// suite::CalcError (OutOfDomain) for an empty key that every zone needs:
/// "zone[2].h_top must be given".
void ReadLine(DryingParams& params, const std::function<double(std::string_view key)>& number,
              const std::function<std::string(std::string_view key)>& text, std::size_t zones);

/// A numeric key as a sweep sets it: a top-level key, a line key
/// ("line_speed") or a zone's ("zone[2].t_air").
struct NumberSetter {
    double DryingParams::*member = nullptr;  ///< a top-level or line key's
    std::size_t zone = 0;                    ///< a zone's key: its zone, from 1
    double Zone::*zoneMember = nullptr;

    /// Sets the key's value. Throws suite::CalcError (OutOfDomain) for a
    /// zone the parameters do not have.
    void operator()(DryingParams& params, double value) const;
};

/// The setter of a numeric key, or none for a key that is not one.
std::optional<NumberSetter> FindNumberSetter(std::string_view key);

/// The numeric keys a sweep may set, for the near names of a mistyped one;
/// a zone's stand as "zone[1].length" and so on.
std::vector<std::string> NumberSetterKeys();

}  // namespace filmdry

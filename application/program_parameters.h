#pragma once

#include "boilmix/model/bubble_temperature.h"
#include "freevol/model/free_volume.h"
#include "phimix/model/phimix_row.h"
#include "parameters.h"

// Each program's parameters as its model takes them, converted from the texts
// in the order its window's OK reads them, so that of several texts that are
// not numbers the first is the one reported. The tool and the Python module
// both read them here.

namespace application {

/// boilmix's χ, Antoine constants, molecular weights and densities; the
/// fractions are set per row.
boilmix::BubbleState BoilmixParameters(const Parameters& p);

/// freevol's parameter set without T, which is given per row (checked in its
/// place) and without ξ, which the caller derives.
freevol::FreeVolumeParams FreevolParameters(const Parameters& p);

/// phimix's three densities [g/cm³].
phimix::Densities PhimixParameters(const Parameters& p);

}  // namespace application

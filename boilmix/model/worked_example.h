#pragma once

#include "bubble_temperature.h"

namespace boilmix {

/// The program's worked example, the window's presets as numbers: toluene
/// (1) and THF (2) in a polymer, phi3 following phi1 and phi2.
BubbleState WorkedExample();

}  // namespace boilmix

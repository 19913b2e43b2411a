/*
 * Builds the example from the preset texts through the key tables a row uses, then forms φ3 once
 * both fractions are read.
 */
#include "worked_example.h"

#include "boilmix_document.h"
#include "bubble_row.h"
#include "number_text.h"

namespace boilmix {

BubbleState WorkedExample()
{
    BubbleState s;
    const auto preset = [](std::string_view key) { return suite::TextToFloat(PresetTexts().find(key)->second.front()); };
    ConvertKeys(kFractionKeys, s, preset);
    ConvertKeys(kParameterKeys, s, preset);
    s.phi3 = PolymerFraction(s.phi1, s.phi2);
    return s;
}

}  // namespace boilmix

/*
 * Builds a solved-for-nothing-yet state from the document's preset texts, so the example and the
 * window start from the same numbers. The table pairs keys with members, and one loop converts
 * them.
 */
#include "worked_example.h"

#include <string_view>
#include <utility>

#include "boilmix_document.h"
#include "number_text.h"

namespace boilmix {

namespace {

// Each document key and the member of the state it gives.
const std::pair<std::string_view, double BubbleState::*> kKeyMembers[] = {
    {"phi1", &BubbleState::phi1},       {"phi2", &BubbleState::phi2},       {"chi13", &BubbleState::chi13},
    {"chi23", &BubbleState::chi23},     {"chi12", &BubbleState::chi12},     {"antoine_a1", &BubbleState::A1},
    {"antoine_b1", &BubbleState::B1},   {"antoine_c1", &BubbleState::C1},   {"antoine_a2", &BubbleState::A2},
    {"antoine_b2", &BubbleState::B2},   {"antoine_c2", &BubbleState::C2},   {"m1", &BubbleState::M1},
    {"m2", &BubbleState::M2},           {"rho1", &BubbleState::rho1},       {"rho2", &BubbleState::rho2},
};

}  // namespace

BubbleState WorkedExample()
{
    BubbleState s;
    // Every key in the table has to exist in PresetTexts(), as the lookup is dereferenced
    // directly.
    for (const auto& [key, member] : kKeyMembers) s.*member = suite::TextToFloat(PresetTexts().find(key)->second.front());
    // Comes after the loop because it needs both fractions.
    s.phi3 = PolymerFraction(s.phi1, s.phi2);
    return s;
}

}  // namespace boilmix

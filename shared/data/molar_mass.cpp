/*
 * Adds up a molar mass by reading a formula from left to right, one symbol and its count at a
 * time. Anything that does not fit the form throws a DataError quoting the formula. For CHCl3 the
 * sum is 12.011 + 1.008 + 3·35.45 = 119.369 g/mol.
 */
#include "molar_mass.h"

#include <string>

#include "property_data.h"

namespace suite::data {

const char* const kAtomicWeightsCitation =
    "IUPAC Commission on Isotopic Abundances and Atomic Weights: T. Prohaska et al., Standard atomic weights of "
    "the elements 2021, Pure Appl. Chem. 94 (2022) 573–600; the conventional values of the elements given as "
    "intervals";

namespace {

struct AtomicWeight {
    std::string_view symbol;
    double weight;  ///< [g/mol]
};

// The elements of solvents and polymers; H, C, N, O, Si, S, Cl and Br at
// their conventional values, the others at their standard atomic weights.
constexpr AtomicWeight kAtomicWeights[] = {
    {"H", 1.008},        {"C", 12.011},         {"N", 14.007},  {"O", 15.999},       {"F", 18.998403162},
    {"Si", 28.085},      {"P", 30.973761998},   {"S", 32.06},   {"Cl", 35.45},       {"Br", 79.904},
    {"I", 126.90447},
};

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double MolarMass(std::string_view formula)
{
    const auto refuse = [&](const std::string& what) {
        return DataError("The formula \"" + std::string(formula) + "\" " + what);
    };
    if (formula.empty()) throw refuse("is empty.");
    double mass = 0.0;
    std::size_t i = 0;
    while (i < formula.size()) {
        if (!IsUpper(formula[i])) throw refuse("is not element symbols with their counts, as C7H8 or CHCl3.");
        std::size_t end = i + 1;
        // A lower-case letter always belongs to the symbol before it, so "CO" is carbon and
        // oxygen, while "Co" is one symbol, which the table lacks and which is refused.
        if (end < formula.size() && IsLower(formula[end])) ++end;
        const std::string_view symbol = formula.substr(i, end - i);
        const AtomicWeight* element = nullptr;
        for (const AtomicWeight& candidate : kAtomicWeights)
            if (candidate.symbol == symbol) element = &candidate;
        if (element == nullptr) throw refuse("has \"" + std::string(symbol) + "\", an element without an atomic weight here.");
        long count = 0;
        for (i = end; i < formula.size() && IsDigit(formula[i]); ++i) {
            count = count * 10 + (formula[i] - '0');
            // Tested after every digit, so a long run of digits is refused long before `count`
            // could overflow.
            if (count > 100000) throw refuse("counts more atoms than a molecule has.");
        }
        // No digit was read, which means one atom. A written 0 does move `i` and is refused below.
        if (i == end) count = 1;
        if (count == 0) throw refuse("counts 0 atoms of \"" + std::string(symbol) + "\".");
        mass += static_cast<double>(count) * element->weight;
    }
    return mass;
}

}  // namespace suite::data

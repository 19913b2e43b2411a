#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A range option's values: START:STOP:STEP, a list V1,V2,... or one value.

namespace cli {

/// A range text that is not valid; the message says why.
class RangeError : public std::invalid_argument {
public:
    explicit RangeError(const std::string& message) : std::invalid_argument(message) {}
};

/// The most values one range may give.
constexpr std::uint64_t kMaxRangeValues = 10'000'000;

/// START:STOP:STEP gives the values START + k·STEP for k = 0 ...
/// ⌊(STOP − START)/STEP⌋, computed exactly in decimal from the three texts as
/// typed: "0:1:0.4" ends at 0.8, "0:1:0.1" has 11 values and ends at 1. Each
/// value is the double nearest to its decimal, which has the most decimals
/// written in the three texts. "30,50,70" gives those values in that order,
/// "50" the one value.
class NumberRange {
public:
    /// Parses "START:STOP:STEP", "V1,V2,..." or "V"; each part a number by
    /// the windows' rules. Throws RangeError for another form (both ':' and
    /// ',', an empty part), a step of 0 or of the wrong sign, more than
    /// kMaxRangeValues values, or parts too far apart in scale to line up in
    /// 2000 digits.
    explicit NumberRange(std::string_view text);

    std::uint64_t Count() const { return count_; }

    /// The k-th value, 0 <= k < Count().
    double Value(std::uint64_t k) const;

    /// The k-th value written with the range's decimals ("0.15"), or a
    /// list's value as typed.
    std::string Text(std::uint64_t k) const;

private:
    void ParseList(std::string_view text);

    // A list's values and their texts; empty for START:STOP:STEP.
    std::vector<double> listValues_;
    std::vector<std::string> listTexts_;
    std::uint64_t count_ = 0;
    int decimals_ = 0;
    // START and STEP as whole numbers of 10^-decimals, in decimal digits.
    std::string start_;
    std::string step_;
    // The same in machine integers, when every value fits a double exactly.
    bool small_ = false;
    std::int64_t smallStart_ = 0;
    std::int64_t smallStep_ = 0;
    double scale_ = 1;
};

}  // namespace cli

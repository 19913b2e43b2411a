#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A range option's values, START:STOP:STEP.

namespace cli {

/// A range text that is not valid; the message says why.
class RangeError : public std::invalid_argument {
public:
    explicit RangeError(const std::string& message) : std::invalid_argument(message) {}
};

/// The most values one range may give.
constexpr std::uint64_t kMaxRangeValues = 10'000'000;

/// The values start + k·step for k = 0 ... round((stop - start)/step), each
/// rounded to the most decimals written in the three texts, so
/// "0.1:0.5:0.05" gives exactly the doubles of 0.1, 0.15, ..., 0.5.
class NumberRange {
public:
    /// Parses "START:STOP:STEP"; each part a number by the windows' rules.
    /// Throws RangeError for another form, a step of 0 or of the wrong sign,
    /// or more than kMaxRangeValues values.
    explicit NumberRange(std::string_view text);

    std::uint64_t Count() const { return count_; }

    /// The k-th value, 0 <= k < Count().
    double Value(std::uint64_t k) const;

    /// The k-th value written with the range's decimals ("0.15").
    std::string Text(std::uint64_t k) const;

private:
    double start_ = 0;
    double step_ = 0;
    std::uint64_t count_ = 0;
    int decimals_ = 0;
    // start and step as whole numbers of 10^-decimals, when both fit exactly.
    bool scaled_ = false;
    std::int64_t scaledStart_ = 0;
    std::int64_t scaledStep_ = 0;
    double scale_ = 1;
};

}  // namespace cli

#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a user may have meant by a name that names nothing: the property
// data's rows, a program's document keys.

namespace suite {

/// One thing that can be named: the name a suggestion lists, and every
/// text that names it (the name among them).
struct NameChoice {
    std::string_view listed;
    std::vector<std::string_view> spellings;
};

/// `text` with A-Z as a-z.
std::string LowerAscii(std::string_view text);

/// The listed names of `choices` near `name`, case ignored: the same but for
/// a few letters (two, or a quarter of the name), or containing it (three
/// letters or more); nearest first, at most five.
std::vector<std::string> NearNames(const std::vector<NameChoice>& choices, std::string_view name);

/// Of those, only the ones nearest of all: for a program's keys, where a
/// long list of near keys hides the one meant.
std::vector<std::string> NearestNames(const std::vector<NameChoice>& choices, std::string_view name);

/// "; did you mean 'a', 'b' or 'c'?" with `quote` around each name, or ""
/// for none.
std::string DidYouMean(const std::vector<std::string>& names, char quote);

}  // namespace suite

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Places in a document's source, counted the way toml++ counts them: lines
// from 1 at each LF, columns from 1 in characters (a tab is one), a
// byte-order mark at the very start not counted.

namespace suite::document {

struct SourcePlace {
    std::size_t line;
    std::size_t column;
};

/// The offset of the first byte of `text` that is not part of well-formed
/// UTF-8 (overlong forms, surrogates and values beyond U+10FFFF included),
/// or nothing when all of it is UTF-8.
std::optional<std::size_t> FirstNonUtf8Byte(std::string_view text);

/// `text` on one line: each control character (C1's included) and each byte
/// that is no UTF-8 written as \n, \r, \t or \xHH, so that a parser's quote
/// of the source, or a user's text, can stand in a message box or on a
/// terminal.
std::string OneLine(std::string_view text);

/// Turns places in a UTF-8 source into byte offsets and back.
class SourceLines {
public:
    explicit SourceLines(std::string_view source);

    /// The place of the byte at `offset`.
    SourcePlace PlaceOf(std::size_t offset) const;

    /// The offset of the character at `place`; the source's size when the
    /// place lies beyond its end.
    std::size_t OffsetOf(SourcePlace place) const;

    /// The characters from `begin` up to, not including, `end`.
    std::string_view Between(SourcePlace begin, SourcePlace end) const;

private:
    std::string_view source_;
    std::vector<std::size_t> lineStarts_;  ///< offset of each line's first column
};

}  // namespace suite::document

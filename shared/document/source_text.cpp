/*
 * Checks UTF-8, makes text printable on one line, and maps byte offsets in a source to lines and
 * columns and back. CharacterLength decides what is well formed for both the check and the
 * escaping; the counting code goes by lead bytes alone and so expects valid UTF-8. SourceLines
 * finds the line starts once, and its lookups rest on that ascending list.
 */
#include "source_text.h"

#include <algorithm>

#include "document.h"

namespace suite::document {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// The length of the well-formed character at the start of `text`, or 0.
std::size_t CharacterLength(std::string_view text)
{
    // Reads the first byte unconditionally, so `text` must not be empty.
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    // The size is tested first, so a character cut off at the end gives 0 and is not read past. E2
    // 82 AC gives 3, E2 82 alone gives 0.
    if (text.size() < length || at(1) < low || at(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(at(i))) return 0;
    }
    return length;
}

}  // namespace

std::optional<std::size_t> FirstNonUtf8Byte(std::string_view text)
{
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t length = CharacterLength(text.substr(offset));
        // The offset is that of the broken character's lead byte: for 'a', C3, '(' it is 1, though
        // '(' is what breaks it.
        if (length == 0) return offset;
        offset += length;
    }
    return std::nullopt;
}

std::string OneLine(std::string_view text)
{
    std::string line;
    // A backslash in the text itself is not escaped, so the result is for showing, not for reading
    // back.
    const auto escape = [&line](unsigned char byte) {
        constexpr char kHex[] = "0123456789ABCDEF";
        line += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    };
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        const std::size_t length = CharacterLength(text.substr(at));
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else if (length == 0 || byte < 0x20 || byte == 0x7F) {
            escape(byte);  // a C0 control, DEL, or a byte that is no UTF-8
        } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            escape(byte);  // a C1 control, U+0080 to U+009F: CSI is U+009B
            escape(static_cast<unsigned char>(text[at + 1]));
        } else {
            line += text.substr(at, length);
        }
        // A malformed byte has length 0 but must still be stepped over, or the loop would not end;
        // the byte after it is judged afresh.
        at += std::max<std::size_t>(length, 1);
    }
    return line;
}

std::size_t FieldTextLength(std::string_view text)
{
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Counts UTF-16 units by lead byte: 'a', U+20AC and U+1F600 make 1 + 1 + 2 = 4.
        if (!IsContinuation(byte)) units += byte >= 0xF0 ? 2 : 1;  // beyond the BMP: a surrogate pair
    }
    return units;
}

// Keeps a view, so the source's bytes must outlive this object. "a\nb\n" gives the starts 0, 2 and
// 4: a final LF opens an empty last line.
SourceLines::SourceLines(std::string_view source) : source_(source)
{
    lineStarts_.push_back(source.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '\n') lineStarts_.push_back(i + 1);
    }
}

SourcePlace SourceLines::PlaceOf(std::size_t offset) const
{
    const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const std::size_t line = static_cast<std::size_t>(next - lineStarts_.begin());
    const std::size_t start = std::min(lineStarts_[line == 0 ? 0 : line - 1], offset);
    std::size_t column = 1;
    for (std::size_t i = start; i < offset; ++i) column += !IsContinuation(static_cast<unsigned char>(source_[i]));
    return {std::max<std::size_t>(line, 1), column};
}

std::size_t SourceLines::OffsetOf(SourcePlace place) const
{
    if (place.line == 0 || place.line > lineStarts_.size()) return source_.size();
    std::size_t offset = lineStarts_[place.line - 1];
    for (std::size_t column = 1; column < place.column && offset < source_.size(); ++column) {
        ++offset;
        while (offset < source_.size() && IsContinuation(static_cast<unsigned char>(source_[offset]))) ++offset;
    }
    return offset;
}

std::string_view SourceLines::Between(SourcePlace begin, SourcePlace end) const
{
    const std::size_t from = OffsetOf(begin);
    // An `end` before `begin` gives an empty view instead of a length that wraps around.
    return source_.substr(from, std::max(OffsetOf(end), from) - from);
}

}  // namespace suite::document

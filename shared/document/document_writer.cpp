#include <algorithm>
#include <cstdio>

#include "document.h"

namespace suite::document {

namespace {

/// A value and its unit line up in one column up to this width of
/// "key = value"; a longer line keeps two spaces before its comment.
constexpr std::size_t kCommentColumn = 28;
constexpr std::size_t kArrayLineWidth = 80;

/// `text` as a TOML basic string: quotes, backslashes and control
/// characters escaped, everything else (tabs aside) as it is.
void AppendString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void AppendValue(std::string& out, std::string_view text)
{
    if (WritesBare(text)) {
        out += text;
    } else {
        AppendString(out, text);
    }
}

void AppendComment(std::string& out, std::size_t lineStart, std::string_view unit)
{
    const std::size_t width = out.size() - lineStart;
    out.append(width < kCommentColumn ? kCommentColumn - width : 2, ' ');
    out += "# ";
    out += unit;
}

/// Ends a group of lines with one blank line.
void AppendBlankLine(std::string& out)
{
    if (!out.ends_with("\n\n")) out += '\n';
}

/// An array with the unit after its bracket, then its cells in lines of at
/// most 80 columns where they fit.
void AppendArray(std::string& out, std::string_view name, const KeySpec& key, const std::vector<std::string>& cells)
{
    std::size_t lineStart = out.size();
    out += name;
    out += " = [";
    AppendComment(out, lineStart, key.unit);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::string cell;
        AppendValue(cell, cells[i]);
        cell += ',';
        if (i == 0 || out.size() - lineStart + 1 + cell.size() > kArrayLineWidth) {
            out += "\n   ";
            lineStart = out.size() - 4;
        }
        out += ' ';
        out += cell;
    }
    out += "\n]\n";
}

/// A plain key's line, "name = value", its unit lined up after it.
void AppendKey(std::string& out, std::string_view name, const KeySpec& key, const std::vector<std::string>& cells)
{
    const std::size_t lineStart = out.size();
    out += name;
    out += " = ";
    const std::string_view text = cells.empty() ? std::string_view() : std::string_view(cells.front());
    if (key.boolean && (text == "true" || text == "false")) {
        out += text;
    } else {
        AppendValue(out, text);
    }
    AppendComment(out, lineStart, key.unit);
    out += '\n';
}

/// Whether the key's texts are written: a later format's plain key only
/// when its text is not empty.
bool Written(const KeySpec& key, const std::vector<std::string>& cells)
{
    return key.format == 1 || key.cells > 0 || (!cells.empty() && !cells.front().empty());
}

/// The format a document of `texts` needs: the newest of its keys and tables.
int FormatOf(const Schema& schema, const Texts& texts)
{
    int format = 1;
    for (const KeySpec& key : schema.keys) {
        const auto found = texts.find(key.path);
        if (found != texts.end() && Written(key, found->second)) format = std::max(format, key.format);
    }
    for (const TableArraySpec& array : schema.tableArrays)
        if (TableCount(array, texts) > 0) format = std::max(format, array.format);
    return format;
}

/// Each table of `array`, in order, under its header, with its texts that are not empty.
void AppendTableArray(std::string& out, const TableArraySpec& array, const Texts& texts)
{
    const std::size_t count = TableCount(array, texts);
    for (std::size_t index = 1; index <= count; ++index) {
        AppendBlankLine(out);
        out += "[[";
        out += array.name;
        out += "]]\n";
        for (const KeySpec& key : array.keys) {
            const auto found = texts.find(TablePath(array.name, index, key.path));
            if (found == texts.end() || found->second.empty() || found->second.front().empty()) continue;
            AppendKey(out, key.path, key, found->second);
        }
    }
}

}  // namespace

std::string Emit(const Schema& schema, const Texts& texts)
{
    std::string out = "# " + std::string(schema.heading) + "\nprogram = ";
    AppendString(out, schema.program);
    out += "\nformat = " + std::to_string(FormatOf(schema, texts)) + "\n\n";
    std::string_view table;
    for (const KeySpec& key : schema.keys) {
        const auto found = texts.find(key.path);
        if (found == texts.end() || !Written(key, found->second)) continue;
        const std::size_t dot = key.path.rfind('.');
        const bool inTable = dot != std::string_view::npos;
        const std::string_view keyTable = inTable ? key.path.substr(0, dot) : std::string_view();
        const std::string_view name = inTable ? key.path.substr(dot + 1) : key.path;
        bool afterHeader = false;
        if (keyTable != table) {
            table = keyTable;
            AppendBlankLine(out);
            out += "[";
            out += table;
            out += "]\n";
            afterHeader = true;
        }
        if (key.cells > 0) {
            if (!afterHeader) AppendBlankLine(out);
            AppendArray(out, name, key, found->second);
            out += '\n';
        } else {
            AppendKey(out, name, key, found->second);
        }
    }
    for (const TableArraySpec& array : schema.tableArrays) AppendTableArray(out, array, texts);
    while (out.ends_with("\n\n")) out.pop_back();
    return out;
}

}  // namespace suite::document

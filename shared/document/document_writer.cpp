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

}  // namespace

std::string Emit(const Schema& schema, const Texts& texts)
{
    std::string out = "# " + std::string(schema.heading) + "\nprogram = ";
    AppendString(out, schema.program);
    out += "\nformat = 1\n\n";
    std::string_view table;
    for (const KeySpec& key : schema.keys) {
        const auto found = texts.find(key.path);
        if (found == texts.end()) continue;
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
            const std::size_t lineStart = out.size();
            out += name;
            out += " = ";
            const std::string_view text =
                found->second.empty() ? std::string_view() : std::string_view(found->second.front());
            if (key.boolean && (text == "true" || text == "false")) {
                out += text;
            } else {
                AppendValue(out, text);
            }
            AppendComment(out, lineStart, key.unit);
            out += '\n';
        }
    }
    while (out.ends_with("\n\n")) out.pop_back();
    return out;
}

}  // namespace suite::document

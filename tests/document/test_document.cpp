/*
 * Checks how a schema-driven TOML document is read, written, loaded and saved. A schema lists the
 * keys, and Texts maps each dotted key path to its cells as strings. Parse turns source into Texts
 * or throws a DocumentError with a place, Emit does the reverse, and Load and Save do the same
 * with files. Most tests take rows from a _data slot and compare whole maps, messages or file
 * bytes, so wording, columns and spacing count as part of the format. Two constant schemas are
 * shared by the tests, and tests that touch files each work in their own temporary folder.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "calc_error.h"
#include "document.h"
#include "source_text.h"
#include "file_bytes.h"
#include "file_size_limit.h"

using suite::document::KeySpec;
using suite::document::Schema;
using suite::document::Texts;
using suite::testing::FileSizeLimit;
using suite::testing::ReadAll;
using suite::testing::WriteRaw;

// Lets Texts be the type of a test-data column, for addColumn and QFETCH. It has to stand at
// global scope, before the first use of the type.
Q_DECLARE_METATYPE(suite::document::Texts)

namespace {

// A small program of our own: plain keys, an array, and a table with both.
constexpr KeySpec kKeys[] = {
    {"alpha", 0, "[-]", false},
    {"beta", 0, "[g/cm3]", true},
    {"flag", 0, "[true or false]", false, true},
    {"cells", 3, "[K]", false},
    {"set1.gamma", 0, "[cm2/s]", true},
    {"set1.row", 2, "[-]", false},
};
// No key here belongs to a later format, so a document under this schema may name format 1 only;
// the refusal of format 0x2 below relies on that.
constexpr Schema kSchema{"sample", "Sample document: a test of the document format", kKeys};

const QByteArray kProgram = "program = \"sample\"\n";

// The sample in a second format: a key and an array of at most 3 [[stage]]
// tables that replace alpha.
constexpr KeySpec kLaterKeys[] = {
    {"alpha", 0, "[-]", false},
    {"speed", 0, "[m/min]", false, false, 2},
};
// These paths are relative to their table. In Texts they appear with the array name and a number
// counted from 1, as in stage[1].length.
constexpr KeySpec kStageKeys[] = {
    {"length", 0, "[m]", false},
    {"air", 0, "[°C]", false},
};
// A key listed here may stand in a document only while it has no [[stage]] table; an empty stage
// array does not count as one.
constexpr std::string_view kStageReplaces[] = {"alpha"};
constexpr suite::document::TableArraySpec kStages[] = {{"stage", 3, kStageKeys, kStageReplaces, 2}};
// The closing 2 in the entry of speed is the format that key needs. Through it this schema reads
// formats 1 and 2, and Emit writes format 2 once speed has a text that is not empty.
constexpr Schema kLaterSchema{"sample", "Sample document: a test of the document format", kLaterKeys, kStages};

// Does for kLaterSchema what Refusal does for kSchema. Only a DocumentError becomes a string; an
// exception of another type escapes and fails the run.
QString LaterRefusal(const std::string& source)
{
    try {
        suite::document::Parse(kLaterSchema, source, "doc.sample");
        return "<accepted>";
    } catch (const suite::document::DocumentError& error) {
        return QString::fromStdString(error.what());
    }
}

/// What Parse makes of `source`: its texts, or the message it refuses it with.
QString Refusal(const std::string& source)
{
    try {
        suite::document::Parse(kSchema, source, "doc.sample");
        // A marker that equals no expected message, so a document accepted by mistake shows up as
        // a plain mismatch in the comparison.
        return "<accepted>";
    } catch (const suite::document::DocumentError& error) {
        return QString::fromStdString(error.what());
    }
}

// Counts pieces, not bytes: the two-byte é repeated 32,767 times gives 65,534 bytes but 32,767
// UTF-16 units.
std::string Repeated(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// The arrays are filled to the size their keys declare, 3 and 2 cells. A shorter one would come
// back padded with empty texts and would not equal this map after a save and a load. The key flag
// is missing on purpose of showing nothing: a key without texts is simply not written.
const Texts kSampleTexts{
    {"alpha", {"0.5"}}, {"beta", {"abc"}}, {"cells", {"1", "", "x"}}, {"set1.gamma", {"2"}}, {"set1.row", {"a", "b"}},
};

}  // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// Both must be declared as private slots to be found.
class TestDocument : public QObject {
    Q_OBJECT

private slots:
    void readsTexts_data();
    void readsTexts();
    void refusesDocuments_data();
    void refusesDocuments();
    void bareOrString_data();
    void bareOrString();
    void writesKeysInOrderWithUnits();
    void writesBooleansBare();
    void escapesStrings();
    void oddTextsComeBack_data();
    void oddTextsComeBack();
    void loadsAFileOfAtMostOneMebibyte();
    void refusesPaths_data();
    void refusesPaths();
    void savesWholeWithLfLineEnds();
    void failedSaveKeepsEarlierDocument_data();
    void failedSaveKeepsEarlierDocument();
    void refusesTextsThatWouldNotReadBack_data();
    void refusesTextsThatWouldNotReadBack();
    void oneLine_data();
    void oneLine();
    void readsTableArrays_data();
    void readsTableArrays();
    void refusesTableArrays_data();
    void refusesTableArrays();
    void writesTheFormatItsKeysNeed();
    void namesTheKeysOfTables_data();
    void namesTheKeysOfTables();
};

void TestDocument::readsTexts_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<Texts>("texts");
    // Numbers keep the spelling of the source and are not converted: +1_000 stays as it is rather
    // than becoming 1000, and 0x1F stays hexadecimal.
    QTest::newRow("numbers as written") << (kProgram + "alpha = +1_000\nbeta = 7.99E-7\ncells = [0x1F, -0.0, inf]\n")
                                        << Texts{{"alpha", {"+1_000"}}, {"beta", {"7.99E-7"}}, {"cells", {"0x1F", "-0.0", "inf"}}};
    QTest::newRow("strings unescaped")
        << (kProgram + R"(alpha = "a\"b\\c\td\u00e9")" + "\nbeta = 'C:\\x'\ncells = [\"\"\"\nx\ny\"\"\"]\n")
        << Texts{{"alpha", {"a\"b\\c\td\xC3\xA9"}}, {"beta", {"C:\\x"}}, {"cells", {"x\ny", "", ""}}};
    // A key that is absent from the source is absent from the map, but an array that is present is
    // filled up with empty texts to its declared size, so one cell becomes three.
    QTest::newRow("missing keys absent, a short array padded") << (kProgram + "cells = [1]\n")
                                                               << Texts{{"cells", {"1", "", ""}}};
    QTest::newRow("an empty array") << (kProgram + "cells = []\n") << Texts{{"cells", {"", "", ""}}};
    // This row and the next two write the same table as a header, as dotted keys and inline. All
    // of them must lead to the same dotted paths.
    QTest::newRow("a table under its header") << (kProgram + "[set1]\ngamma = 2\nrow = [\"a\"]\n")
                                              << Texts{{"set1.gamma", {"2"}}, {"set1.row", {"a", ""}}};
    QTest::newRow("a table by dotted keys") << (kProgram + "set1.gamma = 3\n") << Texts{{"set1.gamma", {"3"}}};
    QTest::newRow("a table inline") << (kProgram + "set1 = { row = [1, 2] }\n")
                                    << Texts{{"set1.row", {"1", "2"}}};
    // Does not start from kProgram because the byte-order mark has to be the first bytes and the
    // line ends differ. Leaving out the format line is allowed.
    QTest::newRow("CR LF, byte-order mark, comments, no format")
        << QByteArray("\xEF\xBB\xBFprogram = \"sample\"\r\n# a comment\r\nalpha = 12 # twelve\r\n")
        << Texts{{"alpha", {"12"}}};
    // The two characters before the number take six bytes. A column counted in characters is
    // therefore not a byte offset into the line, and the number must still come back exactly as
    // spelled.
    QTest::newRow("a number after wide characters") << (kProgram + "cells = [\"\xC3\xA9\xF0\x9F\x98\x80\", 1.5e3]\n")
                                                    << Texts{{"cells", {"\xC3\xA9\xF0\x9F\x98\x80", "1.5e3", ""}}};
    // toml++ 3.3 asks whether such characters are spaces by a switch whose
    // default is marked unreachable; our compilers make that "no".
    QTest::newRow("wide characters after a line-ending backslash")
        << (kProgram + "alpha = \"\"\"\\\n  \xE3\x81\x82\xC3\xA9\"\"\"\n") << Texts{{"alpha", {"\xE3\x81\x82\xC3\xA9"}}};
    QTest::newRow("a number after tabs") << (kProgram + "alpha\t=\t-2\n") << Texts{{"alpha", {"-2"}}};
    QTest::newRow("a boolean") << (kProgram + "flag = false\n") << Texts{{"flag", {"false"}}};
    // A field holds 32,767 UTF-16 units: that many two-byte characters, or
    // pairs beyond the BMP and one more.
    const std::string wide = Repeated("\xC3\xA9", 32767);
    // 16,383 characters of two UTF-16 units each make 32,766, and the x brings the text to the
    // limit of 32,767. One more pair instead of the x would pass it.
    const std::string pairs = Repeated("\xF0\x9F\x98\x80", 16383) + "x";
    QTest::newRow("the longest texts") << kProgram + "alpha = \"" + QByteArray::fromStdString(wide) + "\"\nbeta = \"" +
                                              QByteArray::fromStdString(pairs) + "\"\n"
                                       << Texts{{"alpha", {wide}}, {"beta", {pairs}}};
}

// Compares the whole map, so a key too many fails a row just as a wrong text does.
void TestDocument::readsTexts()
{
    QFETCH(QByteArray, source);
    QFETCH(Texts, texts);
    QCOMPARE(suite::document::Parse(kSchema, source.toStdString(), "doc.sample"), texts);
}

// Messages have the form name:line:column: text, with both numbers counted from 1. A fault in a
// key is placed at the key and a fault in a value at the value: in "beta = true" the value starts
// in column 8.
void TestDocument::refusesDocuments_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("message");
    const QByteArray& p = kProgram;
    // toml++'s own words and place.
    QTest::newRow("a syntax error") << p + "alpha = \n"
                                    << "doc.sample:2:9: Error while parsing key-value pair: expected value, saw '\\n'";
    // The control character taken from the source is shown as \x1B, so the message stays on one
    // line and sends no raw escape to a terminal.
    QTest::newRow("a quote of the source on one line")
        << p + "flag = t\x1B\n" << "doc.sample:2:9: Error while parsing boolean: expected 'true', saw 't\\x1B'";
    QTest::newRow("a string left open") << p + "alpha = \"abc\n"
                                        << "doc.sample:2:13: Error while parsing string: unescaped control characters "
                                           "other than TAB (U+0009) are explicitly prohibited";
    QTest::newRow("a key twice")
        << p + "alpha = 1\nalpha = 2\n"
        << "doc.sample:3:9: Error while parsing key-value pair: cannot redefine existing integer 'alpha'";
    QTest::newRow("a wide character for a key")
        << p + "\xE3\x81\x82 = 1\n"
        << "doc.sample:2:1: Error while parsing root table: expected keys, tables, whitespace or comments, saw '\xE3\x81\x82'";
    QTest::newRow("a wide character after a value")
        << p + "alpha = 1 \xC3\xA9\n"
        << "doc.sample:2:11: Error while parsing key-value pair: expected a comment or whitespace, saw '\xC3\xA9'";
    QTest::newRow("an unknown key") << p + "alpha = 1\nomega = 2\n"
                                    << "doc.sample:3:1: \"omega\" is not a key of a sample document.";
    QTest::newRow("an unknown key in a table") << p + "[set1]\ndelta = 1\n"
                                               << "doc.sample:3:1: \"set1.delta\" is not a key of a sample document.";
    // An unknown table is placed at its name, column 2 inside the bracket, while a known key
    // wrongly used as a table, as in [alpha] below, is placed at the bracket itself in column 1.
    QTest::newRow("an unknown table") << p + "[set2]\ngamma = 1\n"
                                      << "doc.sample:2:2: \"set2\" is not a key of a sample document.";
    // In quotes this is one key that contains a dot, not gamma inside set1. It must be refused
    // even though the message shows the same characters as a valid path.
    QTest::newRow("a quoted key with a dot") << p + "\"set1.gamma\" = 1\n"
                                             << "doc.sample:2:1: \"set1.gamma\" is not a key of a sample document.";
    QTest::newRow("a table for a text") << p + "[alpha]\n"
                                        << "doc.sample:2:1: \"alpha\" must be a text or a number, not a table.";
    QTest::newRow("true for a text") << p + "beta = true\n"
                                     << "doc.sample:2:8: \"beta\" must be a text or a number, not true or false.";
    QTest::newRow("a text for a boolean") << p + "flag = \"true\"\n"
                                          << "doc.sample:2:8: \"flag\" must be true or false, not a text.";
    QTest::newRow("a number for a boolean") << p + "flag = 1\n"
                                            << "doc.sample:2:8: \"flag\" must be true or false, not a number.";
    QTest::newRow("a date for a text") << p + "beta = 1979-05-27\n"
                                       << "doc.sample:2:8: \"beta\" must be a text or a number, not a date.";
    QTest::newRow("an array for a text") << p + "alpha = [1]\n"
                                         << "doc.sample:2:9: \"alpha\" must be a text or a number, not an array.";
    QTest::newRow("a text for an array")
        << p + "cells = \"1\"\n" << "doc.sample:2:9: \"cells\" must be an array of at most 3 texts or numbers, not a text.";
    // Cells are counted from 1 in messages. The opening bracket is in column 9 and the first cell
    // in 10, which puts the empty table in column 13.
    QTest::newRow("a table in a cell") << p + "cells = [1, {}]\n"
                                       << "doc.sample:2:13: Cell 2 of \"cells\" must be a text or a number, not a table.";
    QTest::newRow("a number for a table") << p + "set1 = 5\n"
                                          << "doc.sample:2:8: \"set1\" must be a table of keys, not a number.";
    // The place is that of the first cell beyond the limit: the cells stand in columns 10, 13, 16
    // and 19, and the fourth is refused.
    QTest::newRow("an array too long") << p + "cells = [1, 2, 3, 4]\n"
                                       << "doc.sample:2:19: \"cells\" holds at most 3 cells; this is cell 4.";
    // There is nothing in the source to point at, so the message carries no line or column.
    QTest::newRow("no program") << QByteArray("alpha = 1\n")
                                << "doc.sample: This is not a sample document: it has no line program = \"sample\".";
    QTest::newRow("an empty file") << QByteArray()
                                   << "doc.sample: This is not a sample document: it has no line program = \"sample\".";
    QTest::newRow("another program") << QByteArray("program = \"boilmix\"\n")
                                     << "doc.sample:1:11: This document is for \"boilmix\", not for sample.";
    QTest::newRow("a program that is no text") << QByteArray("program = 1\n")
                                               << "doc.sample:1:11: \"program\" must be the text \"sample\", not a number.";
    QTest::newRow("the program before other faults") << QByteArray("alpha = true\nprogram = \"x\"\n")
                                                     << "doc.sample:2:11: This document is for \"x\", not for sample.";
    // The message repeats the number as the source spells it, 0x2, not as 2.
    QTest::newRow("another format") << p + "format = 0x2\n"
                                    << "doc.sample:2:10: This document has format 0x2, but sample reads format 1 only.";
    QTest::newRow("a format that is no number") << p + "format = \"1\"\n"
                                                << "doc.sample:2:10: \"format\" must be the number 1, not a text.";
    const QString tooLong = "The text of \"alpha\" is longer than the 32,767 characters a field can hold.";
    QTest::newRow("a text too long") << p + "alpha = \"" + QByteArray(32768, 'x') + "\"\n" << "doc.sample:2:9: " + tooLong;
    // 16,384 characters are far below the limit, but each takes two UTF-16 units, and the
    // resulting 32,768 is one too many.
    QTest::newRow("a text too long in UTF-16 units")
        << p + "alpha = \"" + QByteArray::fromStdString(Repeated("\xF0\x9F\x98\x80", 16384)) + "\"\n"
        << "doc.sample:2:9: " + tooLong;
    // The quote that opens the second cell is in column 14, after the bracket in 9, the empty
    // string in 10 and 11, the comma and a space.
    QTest::newRow("a cell too long")
        << p + "cells = [\"\", \"" + QByteArray(32768, 'x') + "\"]\n"
        << "doc.sample:2:14: The text of cell 2 of \"cells\" is longer than the 32,767 characters a field can hold.";
    const QString notUtf8 = "The file is not UTF-8 text: the bytes here do not form a character.";
    // The place is the first bad byte, in characters: the opening quote is column 9, the valid é
    // column 10, the byte FF column 11.
    QTest::newRow("a byte that is not UTF-8") << p + "alpha = \"\xC3\xA9\xFF\"\n" << "doc.sample:2:11: " + notUtf8;
    // C0 80 is a two-byte spelling of NUL, which UTF-8 forbids. It stands in a comment, as do the
    // next two rows, because the encoding is checked over the whole file and not just in texts.
    QTest::newRow("an overlong form") << p + "# \xC0\x80\n" << "doc.sample:2:3: " + notUtf8;
    QTest::newRow("a surrogate") << p + "# \xED\xA0\x80\n" << "doc.sample:2:3: " + notUtf8;
    // The source ends inside a three-byte character and has no line end. The place is where that
    // character begins.
    QTest::newRow("a character cut off at the end") << p + "# \xE2\x82" << "doc.sample:2:3: " + notUtf8;
    // toml++ keeps the keys of a table sorted, so alpha would be met before zeta. The fault
    // reported must be the first in the source instead.
    QTest::newRow("the earliest of two faults") << p + "zeta = 1\nalpha = true\n"
                                                << "doc.sample:2:1: \"zeta\" is not a key of a sample document.";
    // The value is the 16th character of its line but starts at the 20th byte, since é and the
    // emoji take six bytes for two characters.
    QTest::newRow("columns in characters")
        << p + "cells = [\"\xC3\xA9\xF0\x9F\x98\x80\", true]\n"
        << "doc.sample:2:16: Cell 2 of \"cells\" must be a text or a number, not true or false.";
    QTest::newRow("a tab as one column") << p + "\tomega = 1\n"
                                         << "doc.sample:2:2: \"omega\" is not a key of a sample document.";
}

void TestDocument::refusesDocuments()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, message);
    QCOMPARE(Refusal(source.toStdString()), message);
}

// Bare rows are numbers in TOML's own spelling, including infinities and nan. The others are
// malformed, out of range like 1e400, padded with spaces, or valid TOML of another type like true
// and the date. The row with a second line matters most: written bare, it would add a key of its
// own to the document.
void TestDocument::bareOrString_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("bare");
    for (const char* number : {"0.05", "-86.32", "7.99E-7", "1.0", "+1", "-0", "1_000", "0x1F", "0o17", "0b101", "inf",
                               "-nan", "1e+05"}) {
        QTest::newRow(number) << QByteArray(number) << true;
    }
    for (const char* text : {"", "abc", "7,99", ".5", "5.", "1e400", "99999999999999999999", " 1", "1 ", "1\n", "1 # c",
                             "1\nk = 2", "01", "1__0", "true", "1979-05-27", "\"1\"", "0x", "1e"}) {
        // Percent encoding keeps a line end or other special character out of the row's name,
        // while spaces are left as they are. The prefix gives the empty text a readable name too.
        QTest::newRow(QByteArray("string: " + QByteArray(text).toPercentEncoding(" ")).constData()) << QByteArray(text) << false;
    }
}

// Ties three things together: the answer of WritesBare, what Emit really writes, and that Parse
// returns the same text whichever way it was written.
void TestDocument::bareOrString()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, bare);
    QCOMPARE(suite::document::WritesBare(text.toStdString()), bare);
    const std::string source = suite::document::Emit(kSchema, {{"alpha", {text.toStdString()}}});
    // The searched piece has 9 characters with its leading line end, so this is the index of the
    // first character of the value.
    const std::size_t line = source.find("\nalpha = ") + 9;
    QCOMPARE(source[line] == '"', !bare);
    QCOMPARE(suite::document::Parse(kSchema, source, "doc.sample").at("alpha"), std::vector{text.toStdString()});
}

// Pins the layout: heading, program, format, then the keys in schema order with the units lined
// up. Keys of the root come before [set1], because in TOML a key after a header belongs to that
// table, and under the header the names lose their set1 prefix.
void TestDocument::writesKeysInOrderWithUnits()
{
    const std::string expected = "# Sample document: a test of the document format\n"
                                 "program = \"sample\"\n"
                                 "format = 1\n"
                                 "\n"
                                 "alpha = 0.5                 # [-]\n"
                                 "beta = \"abc\"                # [g/cm3]\n"
                                 "\n"
                                 "cells = [                   # [K]\n"
                                 "    1, \"\", \"x\",\n"
                                 "]\n"
                                 "\n"
                                 "[set1]\n"
                                 "gamma = 2                   # [cm2/s]\n"
                                 "\n"
                                 "row = [                     # [-]\n"
                                 "    \"a\", \"b\",\n"
                                 "]\n";
    QCOMPARE(suite::document::Emit(kSchema, kSampleTexts), expected);
    // Keys the texts lack are left out; a long line keeps two spaces before its unit.
    const std::string alphaOnly = suite::document::Emit(kSchema, {{"alpha", {"a long text that passes the units"}}});
    // Takes everything from the key to the end of the document, so this also proves that nothing
    // is written after it.
    QCOMPARE(alphaOnly.substr(alphaOnly.find("alpha")), "alpha = \"a long text that passes the units\"  # [-]\n");
}

// Whether true is written bare depends on the key, not on the text: for alpha the same word is put
// in quotes, as the rows of bareOrString show, but flag is declared a boolean.
void TestDocument::writesBooleansBare()
{
    for (const std::string text : {"true", "false"}) {
        const std::string source = suite::document::Emit(kSchema, {{"flag", {text}}});
        // The space after the word is part of the check; with it, the value has to end there,
        // before the unit comment.
        QVERIFY(source.find("\nflag = " + text + " ") != std::string::npos);
        QCOMPARE(suite::document::Parse(kSchema, source, "doc.sample").at("flag"), std::vector{text});
    }
}

void TestDocument::escapesStrings()
{
    // The literal is split after \x01 because d is a hexadecimal digit and would otherwise be read
    // as part of the escape. The last three bytes are U+2028, a line separator.
    const std::string text = "q\"b\\t\tn\nr\rc\x01" "d\x7F\xC3\xA9\xE2\x80\xA8";
    const std::string source = suite::document::Emit(kSchema, {{"alpha", {text}}});
    QVERIFY(source.find(R"(alpha = "q\"b\\t\tn\nr\rc\u0001d\u007F)" "\xC3\xA9\xE2\x80\xA8\"") != std::string::npos);
}

// Texts that could be taken for syntax when written back: quotes, a comment sign, a table header,
// line ends and control characters.
void TestDocument::oddTextsComeBack_data()
{
    QTest::addColumn<QByteArray>("text");
    for (const char* text : {"", "abc", "1e400", "\"quoted\"", "back\\slash", "tab\there", "new\nline", "\r\n", "'",
                             "\"\"\"", "# not a comment", "[set1]", "\xE3\x81\x82\xF0\x9F\x98\x80", "NUL\x01\x1F\x7F"}) {
        QTest::newRow(QByteArray(text).toPercentEncoding(" ").constData()) << QByteArray(text);
    }
    // The length is given because a text built from a plain pointer would end at the NUL and lose
    // the b.
    QTest::newRow("a NUL") << QByteArray("a\0b", 3);
    // All digits, yet too large for any TOML number, so it has to go out as a string of exactly
    // the greatest length.
    QTest::newRow("32,767 characters") << QByteArray(32767, '7');
}

void TestDocument::oddTextsComeBack()
{
    QFETCH(QByteArray, text);
    const std::string odd = text.toStdString();
    // Puts the text in the three places that are written differently: a single value, the cells of
    // an array and an array inside a table. Both arrays are full, so padding cannot hide or cause
    // a difference. With the empty text, alpha must come back as present and empty.
    const Texts texts{{"alpha", {odd}}, {"cells", {odd, odd, odd}}, {"set1.row", {"x", odd}}};
    QCOMPARE(suite::document::Parse(kSchema, suite::document::Emit(kSchema, texts), "doc.sample"), texts);
}

void TestDocument::loadsAFileOfAtMostOneMebibyte()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("full.sample");
    QByteArray source = kProgram + "alpha = 1\n#";
    // The filler continues the comment opened by #, so the file reaches the limit to the byte and
    // still holds only alpha. The row "a file over 1 MiB" below tries one byte more.
    source += QByteArray(static_cast<qsizetype>(suite::document::kMaxFileBytes) - source.size(), 'x');
    WriteRaw(path, source);
    QCOMPARE(suite::document::Load(kSchema, path.toStdString()), (Texts{{"alpha", {"1"}}}));
}

// The column make says what to create at the path before loading; empty means nothing is there.
// The column what is the message after the path, with a line and column in front where the fault
// lies inside the file.
void TestDocument::refusesPaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("what");
    QTest::newRow("a missing file") << "missing.sample" << "" << "The file does not exist.";
    QTest::newRow("a missing folder") << "gone/doc.sample" << "" << "The file does not exist.";
    QTest::newRow("a folder") << "folder.sample" << "folder" << "This is a folder, not a document.";
    QTest::newRow("a pipe") << "pipe.sample" << "pipe" << "This is not a regular file.";
    QTest::newRow("a file over 1 MiB") << "large.sample" << "large"
                                       << "The file is larger than 1 MiB, too large for a document.";
    QTest::newRow("bytes that are not UTF-8") << "latin1.sample" << "latin1"
                                              << "2:10: The file is not UTF-8 text: the bytes here do not form a character.";
}

void TestDocument::refusesPaths()
{
    QFETCH(QString, name);
    QFETCH(QString, make);
    QFETCH(QString, what);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (make == "folder") QVERIFY(QDir(dir.path()).mkdir(name));
    // Opening a pipe for reading normally waits until something opens it for writing, which never
    // happens here. The refusal has to come without such an open, or the test would hang.
    if (make == "pipe") QCOMPARE(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    // Pads the program line with spaces to one byte above the limit, which is the smallest file
    // that must be refused.
    if (make == "large") WriteRaw(path, kProgram.leftJustified(suite::document::kMaxFileBytes + 1, ' '));
    if (make == "latin1") WriteRaw(path, kProgram + "alpha = \"\xE9t\xE9\"\n");
    try {
        suite::document::Load(kSchema, path.toStdString());
        QFAIL("the path was read");
    } catch (const suite::document::DocumentError& error) {
        // A place follows the path directly, as in path:2:10: text, while a message about the
        // whole file is set off by a colon and a space.
        const QString separator = what.front().isDigit() ? ":" : ": ";
        QCOMPARE(QString::fromStdString(error.what()), path + separator + what);
    }
}

void TestDocument::savesWholeWithLfLineEnds()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.sample");
    // The earlier file is much longer than the new document, so any of its bytes left after the
    // save would show in the comparison.
    WriteRaw(path, QByteArray(100000, 'e'));
    suite::document::Save(kSchema, kSampleTexts, path.toStdString());
    QCOMPARE(ReadAll(path), QByteArray::fromStdString(suite::document::Emit(kSchema, kSampleTexts)));
    QCOMPARE(suite::document::Load(kSchema, path.toStdString()), kSampleTexts);
    // Hidden files are listed as well, so a temporary file left behind by the save would be
    // noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.sample"});
}

// The column sizeLimit is passed to FileSizeLimit, and 0 means no limit. The limit plays the part
// of a full disk by making the write itself fail, with error 27, EFBIG on Linux.
void TestDocument::failedSaveKeepsEarlierDocument_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("sizeLimit");
    QTest::addColumn<QString>("what");
    const QString cannotCreate = "The document cannot be saved here: check that the folder exists, that no folder has "
                                 "this name and that you may write there.";
    QTest::newRow("a full disk") << "doc.sample" << 64
                                 << "The document was not saved, and an earlier file of this name is unchanged: "
                                    "I/O エラー 27 (File too large)";
    QTest::newRow("a folder that is gone") << "gone/doc.sample" << 0 << cannotCreate;
    QTest::newRow("a folder of that name") << "folder" << 0 << cannotCreate;
}

void TestDocument::failedSaveKeepsEarlierDocument()
{
    QFETCH(QString, name);
    QFETCH(int, sizeLimit);
    QFETCH(QString, what);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    const QString earlierPath = dir.filePath("doc.sample");
    const QByteArray earlier = kProgram + "alpha = 1\n";
    WriteRaw(earlierPath, earlier);
    const QString path = dir.filePath(name);
    try {
        // Built only for the row that needs it and scoped to the try block, so it is destroyed
        // before the handler and the checks after it run.
        std::optional<FileSizeLimit> limit;
        if (sizeLimit > 0) limit.emplace(sizeLimit);
        suite::document::Save(kSchema, kSampleTexts, path.toStdString());
        QFAIL("the document was saved");
    } catch (const suite::CalcError& error) {
        QCOMPARE(error.kind(), suite::ErrorKind::InputOutput);
        QCOMPARE(QString::fromStdString(error.message()), path + ": " + what);
    }
    QCOMPARE(ReadAll(earlierPath), earlier);
    // Only the two entries set up above may remain. A failed save must leave neither a partial
    // document nor a temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"doc.sample", "folder"}));
}

// Each row is a map that Emit could not turn into a document giving the same map again. Save has
// to notice this itself and refuse.
void TestDocument::refusesTextsThatWouldNotReadBack_data()
{
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QString>("what");
    QTest::newRow("a text too long") << Texts{{"beta", {std::string(32768, 'x')}}}
                                     << "the text of \"beta\" is longer than the 32,767 characters a field can hold.";
    QTest::newRow("a key not in the schema") << Texts{{"omega", {"1"}}} << "\"omega\" is not a key of a sample document.";
    QTest::newRow("two texts for one key") << Texts{{"alpha", {"1", "2"}}}
                                           << "the text of \"alpha\" would not read back as written.";
    QTest::newRow("another text for a boolean")
        << Texts{{"flag", {"yes"}}}
        << "it would not read back (<path>:5:8: \"flag\" must be true or false, not a text.).";
    QTest::newRow("bytes that are not UTF-8")
        << Texts{{"alpha", {"\xE9"}}}
        << "it would not read back (<path>:5:10: The file is not UTF-8 text: the bytes here do not form a character.).";
}

void TestDocument::refusesTextsThatWouldNotReadBack()
{
    QFETCH(Texts, texts);
    QFETCH(QString, what);
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.sample");
    try {
        suite::document::Save(kSchema, texts, path.toStdString());
        QFAIL("the document was saved");
    } catch (const suite::CalcError& error) {
        QCOMPARE(error.kind(), suite::ErrorKind::InputOutput);
        QCOMPARE(QString::fromStdString(error.message()), path + ": The document was not saved: " + what.replace("<path>", path));
    }
    // Nothing existed before the save, so an empty folder shows that the refusal left no file of
    // any kind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// OneLine makes a text fit for one line of output. Line ends and tabs get their short escapes,
// other control characters and broken UTF-8 are shown byte by byte as \x and two digits, and valid
// characters pass unchanged.
void TestDocument::oneLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("line");
    // The literals are split before C because it is a hexadecimal digit and would be drawn into
    // the escape for the byte B0.
    QTest::newRow("plain and UTF-8") << QByteArray("25 \xC2\xB0" "C, \xCE\xBC") << QByteArray("25 \xC2\xB0" "C, \xCE\xBC");
    QTest::newRow("line ends and tabs") << QByteArray("a\nb\r\tc") << QByteArray("a\\nb\\r\\tc");
    QTest::newRow("escape and DEL") << QByteArray("\x1B]0;x\x07\x7F") << QByteArray("\\x1B]0;x\\x07\\x7F");
    // U+009B is valid UTF-8 but a control character that terminals may obey like ESC [, so both of
    // its bytes are escaped. The next row has the same code as a single byte, which is not UTF-8
    // at all.
    QTest::newRow("C1 CSI as UTF-8") << QByteArray("\xC2\x9B" "2J") << QByteArray("\\xC2\\x9B" "2J");
    QTest::newRow("a lone 8-bit CSI") << QByteArray("\x9B" "2J") << QByteArray("\\x9B" "2J");
    QTest::newRow("a cut character") << QByteArray("\xCE") << QByteArray("\\xCE");
}

void TestDocument::oneLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, line);
    QCOMPARE(QByteArray::fromStdString(suite::document::OneLine(text.toStdString())), line);
}

// Every table that is present yields all its keys, with an empty text for one it lacks, whereas a
// root key that is missing stays out of the map. In the first row the second table has no length,
// so stage[2].length is empty.
void TestDocument::readsTableArrays_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<Texts>("texts");
    QTest::newRow("tables in order, each padded")
        << (kProgram + "format = 2\nspeed = 3\n[[stage]]\nlength = 1\nair = 60\n[[stage]]\nair = \"x\"\n")
        << Texts{{"speed", {"3"}}, {"stage[1].length", {"1"}}, {"stage[1].air", {"60"}},
                 {"stage[2].length", {""}}, {"stage[2].air", {"x"}}};
    QTest::newRow("an empty table") << (kProgram + "[[stage]]\n")
                                    << Texts{{"stage[1].length", {""}}, {"stage[1].air", {""}}};
    QTest::newRow("tables inline") << (kProgram + "stage = [{ length = 2 }]\n")
                                   << Texts{{"stage[1].length", {"2"}}, {"stage[1].air", {""}}};
    QTest::newRow("no tables: the key they replace stands") << (kProgram + "alpha = 1\nstage = []\n")
                                                            << Texts{{"alpha", {"1"}}};
    // For a key of a later format, empty means the same as absent. An empty alpha, which belongs
    // to format 1, would be kept.
    QTest::newRow("a later key left empty is not given") << (kProgram + "speed = \"\"\n") << Texts{};
    QTest::newRow("the most tables") << (kProgram + "[[stage]]\n[[stage]]\n[[stage]]\nair = 1\n")
                                     << Texts{{"stage[1].length", {""}}, {"stage[1].air", {""}},
                                              {"stage[2].length", {""}}, {"stage[2].air", {""}},
                                              {"stage[3].length", {""}}, {"stage[3].air", {"1"}}};
}

void TestDocument::readsTableArrays()
{
    QFETCH(QByteArray, source);
    QFETCH(Texts, texts);
    const Texts read = suite::document::Parse(kLaterSchema, source.toStdString(), "doc.sample");
    QCOMPARE(read, texts);
    // Writing what was read and reading it again must change nothing. For the row with the most
    // tables this means that Emit also writes the headers of the two empty ones, or the third
    // would come back as the first.
    QCOMPARE(suite::document::Parse(kLaterSchema, suite::document::Emit(kLaterSchema, read), "doc.sample"), read);
}

// Messages name a table by its number, counted from 1, so a reader can tell which of several
// [[stage]] headers is meant.
void TestDocument::refusesTableArrays_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("message");
    const QByteArray& p = kProgram;
    QTest::newRow("one table too many") << (p + "[[stage]]\n[[stage]]\n[[stage]]\n[[stage]]\nair = 1\n")
                                        << "doc.sample:5:1: \"stage\" holds at most 3 tables; this is table 4.";
    QTest::newRow("an unknown key in a table") << (p + "[[stage]]\n[[stage]]\nwidth = 2\n")
                                               << "doc.sample:4:1: \"stage[2].width\" is not a key of a sample document.";
    // In TOML this header opens a table inside the latest [[stage]], hence stage[1].inner. The
    // place is the last part of the name, in column 8.
    QTest::newRow("a table in a table") << (p + "[[stage]]\n[stage.inner]\nair = 2\n")
                                        << "doc.sample:3:8: \"stage[1].inner\" is not a key of a sample document.";
    QTest::newRow("not tables") << (p + "stage = 5\n")
                                << "doc.sample:2:9: \"stage\" must be tables under [[stage]], not a number.";
    QTest::newRow("a number among the tables") << (p + "stage = [{ air = 1 }, 5]\n")
                                               << "doc.sample:2:23: Each of \"stage\" must be a table under "
                                                  "[[stage]], not a number.";
    QTest::newRow("a table's value of the wrong type") << (p + "[[stage]]\nair = [1]\n")
                                                       << "doc.sample:3:7: \"stage[1].air\" must be a text or a "
                                                          "number, not an array.";
    // The place is the replaced key and not the tables, even though the key comes first in the
    // source and is valid until the tables appear.
    QTest::newRow("the key the tables replace") << (p + "alpha = 2\n[[stage]]\nair = 1\n")
                                                << "doc.sample:2:1: \"alpha\" has no place beside the [[stage]] "
                                                   "tables, which replace it.";
    QTest::newRow("a format past the latest") << (p + "format = 3\n")
                                              << "doc.sample:2:10: This document has format 3, but sample reads "
                                                 "formats 1 and 2 only.";
    QTest::newRow("format 0") << (p + "format = 0\n")
                              << "doc.sample:2:10: This document has format 0, but sample reads formats 1 and 2 only.";
    QTest::newRow("a format as text") << (p + "format = \"2\"\n")
                                      << "doc.sample:2:10: \"format\" must be a number from 1 to 2, not a text.";
}

void TestDocument::refusesTableArrays()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, message);
    QCOMPARE(LaterRefusal(source.toStdString()), message);
}

void TestDocument::writesTheFormatItsKeysNeed()
{
    // Without the later keys' texts (an empty one is not given) the file is
    // format 1, as an older program reads it.
    const std::string older = suite::document::Emit(kLaterSchema, {{"alpha", {"1"}}, {"speed", {""}}});
    QCOMPARE(older, "# Sample document: a test of the document format\nprogram = \"sample\"\nformat = 1\n\n"
                    "alpha = 1                   # [-]\n");
    // A single text for speed is enough to raise the format, without any table.
    QCOMPARE(suite::document::Emit(kLaterSchema, {{"speed", {"2"}}}).find("format = 2\n") != std::string::npos, true);
    // Tables after every key; an empty text in a table is not written.
    const std::string tables = suite::document::Emit(
        kLaterSchema, {{"speed", {"2"}}, {"stage[1].length", {"1.5"}}, {"stage[1].air", {"60"}},
                       {"stage[2].length", {"3"}}, {"stage[2].air", {""}}});
    QCOMPARE(tables, "# Sample document: a test of the document format\nprogram = \"sample\"\nformat = 2\n\n"
                     "speed = 2                   # [m/min]\n"
                     "\n"
                     "[[stage]]\n"
                     "length = 1.5                # [m]\n"
                     "air = 60                    # [°C]\n"
                     "\n"
                     "[[stage]]\n"
                     "length = 3                  # [m]\n");
    // Saved and loaded: the empty texts come back, as the padding of a table
    // or as a later key's absence.
    QTemporaryDir dir;
    const std::string path = dir.filePath("line.sample").toStdString();
    // The map holds one empty text of each kind: speed, a later root key, and air inside a table.
    const Texts texts{{"alpha", {"1"}}, {"speed", {""}}, {"stage[1].length", {"1"}}, {"stage[1].air", {""}}};
    QVERIFY_THROWS_EXCEPTION(suite::CalcError, suite::document::Save(kLaterSchema, texts, path));  // alpha beside stages
    Texts line = texts;
    line.erase("alpha");
    // Save otherwise refuses texts that would not read back, but it must accept the empty speed
    // although the file will not mention it.
    suite::document::Save(kLaterSchema, line, path);
    // Load gives no entry for the unwritten speed, so it is taken out of the expected map. The
    // empty stage[1].air stays, since reading a table fills it in.
    line.erase("speed");
    QCOMPARE(suite::document::Load(kLaterSchema, path), line);
}

void TestDocument::namesTheKeysOfTables_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("index");  // 0: not a table's key
    QTest::addColumn<QString>("key");
    QTest::newRow("first table") << "stage[1].length" << 1 << "length";
    // Table 12 is far past the 3 the schema allows, but finding the key checks only the form of
    // the path; the limit is enforced when a document is read.
    QTest::newRow("past the most") << "stage[12].air" << 12 << "air";
    // Refusing the leading zero leaves each table key a single spelling, so paths can be compared
    // as plain strings and TablePath gives back the same one.
    QTest::newRow("a leading zero") << "stage[02].air" << 0 << "";
    QTest::newRow("table 0") << "stage[0].air" << 0 << "";
    QTest::newRow("no number") << "stage[].air" << 0 << "";
    QTest::newRow("a key no table has") << "stage[1].width" << 0 << "";
    QTest::newRow("no key") << "stage[1]" << 0 << "";
    QTest::newRow("another array") << "stages[1].air" << 0 << "";
    QTest::newRow("a root key") << "speed" << 0 << "";
}

void TestDocument::namesTheKeysOfTables()
{
    QFETCH(QString, path);
    QFETCH(int, index);
    QFETCH(QString, key);
    const auto found = suite::document::FindTableKey(kLaterSchema, path.toStdString());
    QCOMPARE(found.has_value(), index > 0);
    // For a path that is no table key the test ends here; the comparison above has already
    // confirmed that none was expected.
    if (!found) return;
    QCOMPARE(int(found->index), index);
    // The length is passed along, so the conversion does not depend on a NUL after the name.
    QCOMPARE(QString::fromUtf8(found->key->path.data(), qsizetype(found->key->path.size())), key);
    QCOMPARE(suite::document::TablePath("stage", found->index, found->key->path), path.toStdString());
    // The count is the highest table number found, not the number of tables mentioned:
    // stage[12].air alone gives 12. An empty text counts too, and the root key speed does not.
    QCOMPARE(suite::document::TableCount(kStages[0], {{"speed", {"1"}}, {path.toStdString(), {""}}}), found->index);
}

// The tests need no application object, only files and strings. The moc output is included after
// this because the class is defined in a source file and its generated code needs the full
// definition.
QTEST_APPLESS_MAIN(TestDocument)
#include "test_document.moc"

// The tool's parsers on their own: ranges, --set texts and the CSV reader's
// records over block boundaries; the parameters' refusals that name a data row.
#include <QtTest>

#include "calc_error.h"
#include "csv_reader.h"
#include "exit_codes.h"
#include "number_range.h"
#include "number_text.h"
#include "output.h"
#include "parameters.h"
#include "program_document.h"
#include "setting.h"

// Calls the parsers directly, without starting the tool, and compares values and whole messages,
// so a changed wording fails here too. The tests share no state; each slot builds its own objects.
class TestCliParts : public QObject {
    Q_OBJECT

private slots:
    void rangeValues_data();
    void rangeValues();
    void refusedRanges_data();
    void refusedRanges();
    void notFiniteNumbers_data();
    void notFiniteNumbers();
    void settings_data();
    void settings();
    void recordsAcrossBlocks();
    void refusalsNameTheDataRow_data();
    void refusalsNameTheDataRow();
};

void TestCliParts::rangeValues_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<QStringList>("texts");  // every value, as the decimal it must equal
    // The texts fix the written form as well: the start 0.1 takes on the two decimals of the step
    // 0.05 and is written 0.10.
    QTest::newRow("0.1:0.5:0.05") << "0.1:0.5:0.05"
                                  << QStringList{"0.10", "0.15", "0.20", "0.25", "0.30", "0.35", "0.40", "0.45", "0.50"};
    // The sign of the step gives the direction, and the stop is included when a step lands on it.
    QTest::newRow("downwards") << "1:0:-0.25" << QStringList{"1.00", "0.75", "0.50", "0.25", "0.00"};
    QTest::newRow("one value") << "0.3:0.3:1" << QStringList{"0.3"};
    QTest::newRow("stop between steps") << "0:1:0.3" << QStringList{"0.0", "0.3", "0.6", "0.9"};
    // (1 - 0)/0.4 is 2.5 steps. Rounding to the nearest count could give 3 and the value 1.2,
    // beyond the stop; rounding down gives 2 steps and so three values.
    QTest::newRow("stop past half a step: never passed") << "0:1:0.4" << QStringList{"0.0", "0.4", "0.8"};
    QTest::newRow("whole numbers") << "20:25:2" << QStringList{"20", "22", "24"};
    QTest::newRow("0:1:0.1 ends at 1")
        << "0:1:0.1" << QStringList{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"};
    // In doubles (0.3 - 0.1)/0.1 is 1.9999999999999998: only exact decimals reach 0.3.
    QTest::newRow("stop exact only in decimal") << "0.1:0.3:0.1" << QStringList{"0.1", "0.2", "0.3"};
    // In a range, exponents are written out as plain decimals; a single value such as 5e1 below
    // keeps its typed form.
    QTest::newRow("exponent texts") << "1e-3:3e-3:1e-3" << QStringList{"0.001", "0.002", "0.003"};
    QTest::newRow("negative start") << "-0.2:0.2:0.1" << QStringList{"-0.2", "-0.1", "0.0", "0.1", "0.2"};
    QTest::newRow("more decimals than exact scaling")
        << "0:2e-30:1e-30" << QStringList{"0.000000000000000000000000000000", "0.000000000000000000000000000001",
                                          "0.000000000000000000000000000002"};
    // One value and lists: each value as typed, in the order typed.
    QTest::newRow("a single value") << "50" << QStringList{"50"};
    QTest::newRow("a single value with an exponent") << "5e1" << QStringList{"5e1"};
    QTest::newRow("a list") << "30,50,70" << QStringList{"30", "50", "70"};
    QTest::newRow("a list out of order, repeated") << "0.2,0.10,0.2" << QStringList{"0.2", "0.10", "0.2"};
    // The blank stays in the text, yet " 50" must still be read as a number.
    QTest::newRow("a list with blanks around a value") << "30, 50" << QStringList{"30", " 50"};
}

void TestCliParts::rangeValues()
{
    QFETCH(QString, range);
    QFETCH(QStringList, texts);
    const cli::NumberRange values(range.toStdString());
    // Comes before the loop, so a wrong count ends the test before an index past the last value is
    // asked for.
    QCOMPARE(values.Count(), static_cast<std::uint64_t>(texts.size()));
    for (qsizetype k = 0; k < texts.size(); ++k) {
        // The expected number is parsed from the expected text, so the table needs only one text
        // for each value.
        QCOMPARE(values.Value(k), suite::TextToFloat(texts[k].toStdString()));
        QCOMPARE(QString::fromStdString(values.Text(k)), texts[k]);
    }
}

void TestCliParts::refusedRanges_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("message");
    // The step is judged by its value: 0e5 is zero although it is not written as a plain 0.
    QTest::newRow("step 0 written with an exponent") << "0:1:0e5" << "the step is 0";
    // 1/1e-7 is 10^7 steps, and with both ends counted that makes 10^7 + 1 values, one over the
    // limit.
    QTest::newRow("10^7 steps and one") << "0:1:1e-7" << "more than 10^7 values";
    // 1e-400 is smaller than the smallest double and would turn into 0 there. The message must
    // speak of too many values, not of a zero step.
    QTest::newRow("far below the doubles, too many") << "0:1:1e-400" << "more than 10^7 values";
    QTest::newRow("decimals beyond 2000") << "1e-2100:1:1" << "the three numbers are too far apart in scale to step exactly";
    QTest::newRow("not a number, in English") << "0:x:1" << "STOP: 'x' is not a number";
    QTest::newRow("empty") << "" << "'' is not a number";
    QTest::newRow("one value, not a number") << "fifty" << "'fifty' is not a number";
    // Values in a list are counted from 1 in the message. The text nan is refused, although common
    // number parsers accept it.
    QTest::newRow("a list value, not a number") << "30,nan" << "value 2: 'nan' is not a number";
    QTest::newRow("an empty list value") << "30,,70" << "value 2: '' is not a number";
    QTest::newRow("a leading comma") << ",30" << "value 1: '' is not a number";
    // The comma makes this a list and the colons make it a range; the mixture is refused as a
    // whole, not value by value.
    QTest::newRow("a list and a range") << "30,0:1:1" << "a range is START:STOP:STEP, a list V1,V2,... or one value";
    QTest::newRow("two parts") << "0:1" << "a range is START:STOP:STEP, a list V1,V2,... or one value";
}

// The constructor itself must refuse, before a value is asked for. Only RangeError is caught, so
// another exception type fails the test too.
void TestCliParts::refusedRanges()
{
    QFETCH(QString, range);
    QFETCH(QString, message);
    try {
        cli::NumberRange refused(range.toStdString());
        QFAIL("accepted");
    } catch (const cli::RangeError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
}

void TestCliParts::notFiniteNumbers_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("row");
    // JSON has no number for infinity, so the cell becomes null and the status names the column at
    // fault.
    QTest::newRow("JSON: null, not inf") << int(cli::TableFormat::Json) << R"({"T_C":null,"status":"T_C is not finite"})";
    QTest::newRow("CSV: an empty cell") << int(cli::TableFormat::Csv) << "T_C is not finite\n";
}

void TestCliParts::notFiniteNumbers()
{
    QFETCH(int, format);
    QFETCH(QString, row);
    const cli::Table table(static_cast<cli::TableFormat>(format), {"T_C", "status"});
    const cli::NumberStyle style;
    std::string text;
    cli::RowWriter writer(table, style, text, 0);
    writer.Number(std::numeric_limits<double>::infinity(), {cli::WindowText::Kind::Fixed, 6, 2});
    // No message is passed in, so the "T_C is not finite" in the finished row comes from the
    // writer, which remembers the earlier Number() call.
    writer.Status("");
    // In CSV the empty first cell leaves just its separator, so the whole row is ",T_C is not
    // finite" and a line end. The table holds the part after the comma.
    QCOMPARE(QString::fromStdString(text), (format == int(cli::TableFormat::Csv) ? "," : "") + row);
    QVERIFY(!writer.Computed());
}

void TestCliParts::settings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("cell");  // -1 for none
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "antoine_a1=8.08097" << "antoine_a1" << -1 << "8.08097";
    QTest::newRow("table key") << "set1.dconst=7.99E-7" << "set1.dconst" << -1 << "7.99E-7";
    // Cells are typed from 1 and stored from 0, so d[3] gives 2.
    QTest::newRow("cell") << "set2.d[3]=2.54E-9" << "set2.d" << 2 << "2.54E-9";
    QTest::newRow("empty value") << "omega[40]=" << "omega" << 39 << "";
    // Only the first equals sign separates path and value; later ones belong to the value.
    QTest::newRow("value with =") << "save_file_name=a=b.txt" << "save_file_name" << -1 << "a=b.txt";
    // An index before the dot chooses a zone and stays in the path; only an index at the end of
    // the path becomes a cell.
    QTest::newRow("a zone's key") << "zone[2].t_air=90" << "zone[2].t_air" << -1 << "90";
    // The leading zero is dropped and the number read as decimal: 012 is zone 12, not octal 10.
    QTest::newRow("a zone's number as documents write it") << "zone[012].k_gas=1" << "zone[12].k_gas" << -1 << "1";
}

void TestCliParts::settings()
{
    QFETCH(QString, text);
    QFETCH(QString, path);
    QFETCH(int, cell);
    QFETCH(QString, value);
    const application::Setting setting = application::ParseSetting(text.toStdString());
    QCOMPARE(QString::fromStdString(setting.path), path);
    // -1 can stand for "none" because stored cells start at 0.
    QCOMPARE(setting.cell.value_or(-1), cell);
    QCOMPARE(QString::fromStdString(setting.value), value);
    // Tried again for each row, independent of its data. The texts cover an index of 0, an empty
    // or non-numeric index, a missing name or equals sign, unbalanced brackets, a missing dot
    // after a zone and a second zone index.
    for (const char* bad : {"x[0]=1", "x[]=1", "x[a]=1", "=1", "x", "x[1=1", "zone[0].t_air=1", "zone[1].=1",
                            "zone[1]t_air=1", "[1].t_air=1", "zone[1].a[2].b=1", "zone[1].t]=1"}) {
        bool refused = false;
        try {
            application::ParseSetting(bad);
        } catch (const application::UsageError&) {
            refused = true;
        }
        QVERIFY2(refused, bad);
    }
}

void TestCliParts::recordsAcrossBlocks()
{
    // Records of every length around the reader's block size come out whole,
    // a quoted line end inside a cell included.
    std::string input;
    const int rows = 40000;
    // Record 18, for example, is 18,"x followed by a line end, the closing quote and CR LF. The
    // changing lengths move the block boundaries to different places within the records.
    for (int r = 0; r < rows; ++r) input += std::to_string(r) + ",\"" + std::string(r % 17, 'x') + "\n\"\r\n";
    std::size_t offset = 0;
    cli::CsvReader reader(
        [&](char* buffer, std::size_t size) {
            // Hands over at most 4093 bytes however many are asked for, so the reader must not
            // take a short block for the end. At the end of the input the difference is 0, and so
            // is the returned count.
            const std::size_t n = std::min<std::size_t>(size, std::min<std::size_t>(input.size() - offset, 4093));
            std::memcpy(buffer, input.data() + offset, n);
            offset += n;
            return n;
        },
        "memory");
    cli::CsvRecord record;
    int seen = 0;
    while (reader.Next(record)) {
        QCOMPARE(record.size, std::size_t(2));
        QCOMPARE(record.cells[0], std::to_string(seen));
        QCOMPARE(record.cells[1], std::string(seen % 17, 'x') + "\n");
        QCOMPARE(record.line, std::uint64_t(2 * seen + 1));
        ++seen;
    }
    // The loop alone would also pass if the reader stopped early; this proves that all rows came
    // out.
    QCOMPARE(seen, rows);
}

// filmdry's ρs filled from a row, then perhaps a --set; a check's refusal
// names the row only for the key it refuses, and only while the row's text
// stands.
void TestCliParts::refusalsNameTheDataRow_data()
{
    QTest::addColumn<QString>("set");  // a --set after the row's text, or none
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("message");
    const QString row = " (rho_s from row 'mine' of /data/my file.toml, line 12)";
    QTest::newRow("the row's key") << "" << "rho_s must be greater than 0 (it is 0)"
                                   << "rho_s must be greater than 0 (it is 0)" + row;
    // The refusal is the same as above, but the text now comes from --set, so the row must no
    // longer be named.
    QTest::newRow("replaced by --set") << "rho_s=0" << "rho_s must be greater than 0 (it is 0)"
                                       << "rho_s must be greater than 0 (it is 0)";
    QTest::newRow("another key set") << "rho_p=0" << "rho_s must be greater than 0 (it is 0)"
                                     << "rho_s must be greater than 0 (it is 0)" + row;
    // rho_substrate begins with the letters rho_s, so the key has to be matched as a whole name
    // and not as a prefix.
    QTest::newRow("another key refused") << "" << "rho_substrate must be greater than 0 (it is 0)"
                                         << "rho_substrate must be greater than 0 (it is 0)";
}

void TestCliParts::refusalsNameTheDataRow()
{
    QFETCH(QString, set);
    QFETCH(QString, refusal);
    QFETCH(QString, message);
    application::Parameters parameters(application::FilmdryDocument());
    // The value 0.9478 is never judged here: the refusal comes from the lambda below, so its "it
    // is 0" need not agree with it. The last argument is the origin that the message must repeat.
    parameters.ApplyNamed({"rho_s", std::nullopt, "0.9478"}, "--solvent", "row 'mine' of /data/my file.toml, line 12");
    if (!set.isEmpty()) parameters.Apply(application::ParseSetting(set.toStdString()), "--set");
    QString thrown;
    try {
        // Check() runs the callable and passes its CalcError on as an InputError, with the origin
        // added where it applies. If nothing were thrown, the text would stay empty and the
        // comparison fail.
        parameters.Check([&] { throw suite::CalcError(suite::ErrorKind::OutOfDomain, refusal.toStdString()); });
    } catch (const application::InputError& e) {
        thrown = QString::fromStdString(e.what());
    }
    QCOMPARE(thrown, message);
}

// Creates only a QCoreApplication, so the tests run without a display and must not build widgets.
QTEST_GUILESS_MAIN(TestCliParts)
#include "test_cli_parts.moc"

// solventsuite's --plot and transfit's --stats, run as a user runs them.

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "free_volume.h"
#include "freevol_document.h"
#include "tool_run.h"
#include "transfit/model/worked_example.h"

namespace {

/// The preset data set 1 of transfit as CSV, with a header row.
QByteArray PresetRows()
{
    // The rows go over as the texts the example holds, so no number is reformatted before the tool
    // parses it. The header line makes the table 30 lines long.
    const transfit::EvaluationTexts texts = transfit::WorkedExample();
    QByteArray csv = "omega,D\n";
    for (int r = 0; r < 29; ++r) csv += QByteArray::fromStdString(texts.omega[r] + "," + texts.dValue[r] + "\n");
    return csv;
}

/// Rows ω = first + step·k with D from the free-volume model at 50 °C.
QByteArray FreeVolumeRows(double first, double step, int count)
{
    // Unlike PresetRows, this table has no header row, so the tool is fed both forms of input.
    freevol::FreeVolumeParams p = freevol::WorkedExample();
    QByteArray csv;
    for (int k = 0; k < count; ++k) {
        const double omega = first + step * k;
        // 17 significant digits bring a double back exactly when it is parsed, so the text adds no
        // rounding of its own to the D values.
        csv += QByteArray::number(omega, 'g', 17) + "," + QByteArray::number(freevol::MutualDiffusion(p, omega), 'g', 17) + "\n";
    }
    return csv;
}

// A file that can't be opened gives empty bytes. A plot that was not written thus fails the
// callers' checks of its content, with no check of its own.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each test starts the tool as a process of its own and judges it by exit code, standard output,
// standard error and the file it leaves. The _data slots supply the rows that the slot of the same
// name fetches by column name.
class TestSolventsuitePlot : public QObject {
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void refusedPlots_data();
    void refusedPlots();
    void manyRows();
    void stats_data();
    void stats();

private:
    // One folder serves the whole class and is not emptied between rows; it is removed when the
    // object is destroyed.
    QTemporaryDir dir_;
};

void TestSolventsuitePlot::pictures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    // Checked for a .png only; the SVG rows leave it unset.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("texts");  // in the SVG
    // Compared with the whole of standard error, so an unexpected warning fails a row.
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("transfit SVG of its DATA") << QStringList{"transfit", "-", "--dconst", "7.99E-7", "--omega-g", "0.415"}
                                              << "fit.svg" << QSize() << QStringList{"fitted D", "measured D", "D [cm²/s]", "R² of ln D: 0.998146"} << QByteArray();
    QTest::newRow("transfit PNG, default size") << QStringList{"transfit", "-", "--dconst", "7.99E-7", "--omega-g", "0.415"}
                                                << "fit.png" << QSize(1200, 800) << QStringList{} << QByteArray();
    QTest::newRow("transfit PNG, its size")
        << QStringList{"transfit", "-", "--dconst", "7.99E-7", "--omega-g", "0.415", "--plot-size", "640x480"}
        << "fit.png" << QSize(640, 480) << QStringList{} << QByteArray();
    QTest::newRow("boilmix, the presets' case") << QStringList{"boilmix"} << "bubble.svg" << QSize()
                                                << QStringList{"this solution", "T [°C]", "φ3 [-]", "T = 72.68 °C"} << QByteArray();
    QTest::newRow("freevol, the presets' case") << QStringList{"freevol"} << "diffusion.svg" << QSize()
                                                << QStringList{"D1 (solvent self-diffusion)", "ω1 [-]", "1.064E-19"} << QByteArray();
    // The film is dry at 344.2 s, well before the 600 s that the picture names. The dry time is a
    // note on standard error and leaves the exit code at 0.
    QTest::newRow("filmdry, the presets' run") << QStringList{"filmdry", "--times", "0:600:600"} << "drying.svg"
                                               << QSize() << QStringList{"ω1 [-]", "thickness", "t = 600 s"}
                                               << QByteArray("dry time: 344.2 s\n");
}

void TestSolventsuitePlot::pictures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, err);

    const QString path = dir_.filePath(file);
    // Two rows write fit.png. Without the removal, the 1200x800 picture of the first could stand
    // in for one that the 640x480 run failed to write.
    QFile::remove(path);
    const ToolRun run = RunTool(arguments + QStringList{"--plot", path}, arguments[0] == "transfit" ? PresetRows() : QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, err);
    QVERIFY(!run.out.isEmpty());  // the table as without --plot
    const QByteArray bytes = Bytes(path);
    if (file.endsWith(".png")) {
        // Bytes that are no PNG decode to a null image of size 0x0, so this also catches a missing
        // or broken file.
        QCOMPARE(QImage::fromData(bytes, "PNG").size(), size);
    } else {
        QVERIFY(bytes.startsWith("<?xml") && bytes.contains("</svg>"));
        // Escaped as XML text needs it, so a label with &, < or > would be found in the form it
        // has in the file.
        for (const QString& text : texts) QVERIFY2(QString::fromUtf8(bytes).contains(text.toHtmlEscaped()), qPrintable(text));
    }
}

// A malformed --plot-size exits with 1, a path that can't take a picture with 2.
void TestSolventsuitePlot::refusedPlots_data()
{
    QTest::addColumn<QStringList>("plot");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("size without a height") << QStringList{"--plot", "p.png", "--plot-size", "1200x"} << 1
                                           << "solventsuite: --plot-size: '1200x' is not WIDTHxHEIGHT";
    QTest::newRow("size of 0") << QStringList{"--plot", "p.png", "--plot-size", "0x800"} << 1 << "--plot-size";
    QTest::newRow("folder that is gone") << QStringList{"--plot", "gone/p.png"} << 2
                                         << "solventsuite: --plot: Can not write the plot to";
    QTest::newRow("no picture's suffix") << QStringList{"--plot", "p.txt"} << 2 << "is saved as .png or .svg";
}

void TestSolventsuitePlot::refusedPlots()
{
    QFETCH(QStringList, plot);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    // The path has to stay second in each row's list, as it is moved into the test's folder here.
    // "gone/p.png" then names a subfolder that nobody creates.
    plot[1] = dir_.filePath(plot[1]);
    const ToolRun run = RunTool(QStringList{"boilmix"} + plot);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    // The refusal is a single line, with no usage text or second message after it.
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(!QFile::exists(plot[1]));
}

// 50,000 rows: the markers are thinned to 2,000, the curve keeps its points.
void TestSolventsuitePlot::manyRows()
{
    const QString path = dir_.filePath("many.svg");
    // The step is 0.35 / 50000 = 7E-6, so ω runs from 0.05 to 0.399993 and stays below the 0.415
    // given as --omega-g.
    const ToolRun run = RunTool({"transfit", "-", "--dconst", "7.99E-7", "--omega-g", "0.415", "--plot", path},
                                FreeVolumeRows(0.05, 0.35 / 50000, 50000));
    QCOMPARE(run.exitCode, 0);
    const QByteArray bytes = Bytes(path);
    QVERIFY(bytes.contains("</svg>"));
    // 8 MiB over 50,000 rows leaves about 168 bytes a row for the curve, the markers and the rest.
    QVERIFY2(bytes.size() < 8 * 1024 * 1024, qPrintable(QString::number(bytes.size())));
}

void TestSolventsuitePlot::stats_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("rSquared");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("warned");

    QTest::newRow("preset data set 1") << PresetRows() << "0.99814" << "25325" << false;
    // Eleven rows from ω = 0.395 to 0.44 span only 0.045, too little to part the coefficients
    // well.
    QTest::newRow("ω 0.395 + 0.0045k: ill-conditioned") << FreeVolumeRows(0.395, 0.0045, 11) << "" << "34568" << true;
}

void TestSolventsuitePlot::stats()
{
    QFETCH(QByteArray, rows);
    QFETCH(QString, rSquared);
    QFETCH(QString, condition);
    QFETCH(bool, warned);

    const ToolRun run = RunTool({"transfit", "-", "--dconst", "7.99E-7", "--omega-g", "0.415", "--stats"}, rows);
    QCOMPARE(run.exitCode, 0);
    // The indexes below count from 0 and skip blank lines, as CsvLines drops them. A figure added
    // to the table moves the ones after it. value() gives an empty cell for a line that is not
    // there, so short output fails a comparison instead of ending the test program.
    const QList<QStringList> lines = CsvLines(run.out);
    QCOMPARE(lines.value(8), (QStringList{"figure", "value", "status"}));
    QCOMPARE(lines.value(9).value(0), "r_squared_ln_d");
    QVERIFY(lines.value(9).value(1).startsWith(rSquared));
    QCOMPARE(lines.value(21).value(0), "condition_number");
    QVERIFY2(lines.value(21).value(1).startsWith(condition), qPrintable(lines.value(21).join(",")));
    QCOMPARE(lines.value(22).value(0), "normal_equations_vs_qr");
    QCOMPARE(lines.value(22).value(2), QString());  // every figure finite
    // Checked both ways: the preset data must not bring the warning, the narrow data must.
    QCOMPARE(run.err.startsWith("solventsuite: These coefficients are not reliable: "), warned);
}

QTEST_GUILESS_MAIN(TestSolventsuitePlot)
#include "test_solventsuite_plot.moc"

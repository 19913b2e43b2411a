// scripts/run.sh starts every program the suite builds, and the guide's
// table of programs lists each one once, linking to a heading of the guide;
// every link of the guide and of docs/ reaches its file and heading.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList kPrograms = {"transfit", "boilmix", "freevol", "phimix", "filmdry"};

QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

bool WriteScript(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text);
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

/// A heading's anchor as the guide's links write it: lower case, spaces as
/// hyphens, punctuation left out.
QString Anchor(const QString& heading)
{
    QString anchor;
    for (const QChar c : heading.toLower()) {
        if (c.isLetterOrNumber() || c == '-' || c == '_') anchor += c;
        else if (c == ' ') anchor += '-';
    }
    return anchor;
}

/// The anchors of the headings of a Markdown text, its code blocks left out.
QStringList HeadingAnchors(const QString& text)
{
    QStringList anchors;
    bool code = false;
    for (const QString& line : text.split('\n')) {
        if (line.startsWith("```")) code = !code;
        else if (!code && QRegularExpression("^#{1,6} ").match(line).hasMatch()) anchors << Anchor(line.section(' ', 1));
    }
    return anchors;
}

}  // namespace

class TestRunScript : public QObject {
    Q_OBJECT

private slots:
    void startsEachProgram_data();
    void startsEachProgram();
    void refusesAnotherName();
    void guideListsEachProgramOnce();
    void linksResolve_data();
    void linksResolve();
};

void TestRunScript::startsEachProgram_data()
{
    QTest::addColumn<QString>("program");
    for (const QString& program : kPrograms) QTest::newRow(qPrintable(program)) << program;
}

// In a copy of the tree whose set-up and build do nothing and whose
// programs say their names, run.sh PROGRAM starts build/PROGRAM/PROGRAM.
void TestRunScript::startsEachProgram()
{
    QFETCH(QString, program);
    QTemporaryDir tree;
    QVERIFY(QDir(tree.path()).mkpath("scripts"));
    QVERIFY(QFile::copy(SUITE_SOURCE_DIR "/scripts/run.sh", tree.filePath("scripts/run.sh")));
    QVERIFY(WriteScript(tree.filePath("scripts/setup.sh"), "#!/bin/sh\n"));
    QVERIFY(WriteScript(tree.filePath("scripts/build.sh"), "#!/bin/sh\n"));
    for (const QString& name : kPrograms) {
        QVERIFY(QDir(tree.path()).mkpath("build/" + name));
        QVERIFY(WriteScript(tree.filePath("build/" + name + "/" + name), "#!/bin/sh\necho " + name.toUtf8() + "\n"));
    }
    QProcess run;
    run.start("bash", {tree.filePath("scripts/run.sh"), program});
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 0);
    // Without a display a line before says it starts offscreen.
    const QList<QByteArray> lines = run.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(QString::fromUtf8(lines.back()), program);
}

void TestRunScript::refusesAnotherName()
{
    QProcess run;
    run.start("bash", {SUITE_SOURCE_DIR "/scripts/run.sh", "nope"});
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 2);
    const QString usage = QString::fromUtf8(run.readAllStandardError());
    for (const QString& program : kPrograms) QVERIFY2(usage.contains(program), qPrintable(usage));
}

void TestRunScript::guideListsEachProgramOnce()
{
    const QString guide = ReadText(SUITE_SOURCE_DIR "/README.md");
    QStringList anchors;
    for (const QString& line : guide.split('\n'))
        if (line.startsWith("#")) anchors << Anchor(line.section(' ', 1));
    const int start = guide.indexOf("| Program | What it computes |");
    QVERIFY(start >= 0);
    const QString table = guide.mid(start, guide.indexOf("\n\n", start) - start);
    const QRegularExpression row(R"(^\| \[`(\w+)`\]\(#([^)]+)\) \|)", QRegularExpression::MultilineOption);
    QStringList listed;
    for (auto match = row.globalMatch(table); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        listed << m.captured(1);
        QVERIFY2(anchors.contains(m.captured(2)), qPrintable("no heading for #" + m.captured(2)));
    }
    QCOMPARE(listed, kPrograms);
}

void TestRunScript::linksResolve_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("the guide") << "README.md";
    QTest::newRow("the developers' guide") << "docs/architecture.md";
    QTest::newRow("the benchmarks") << "docs/benchmarks.md";
}

// A link is [text](target), with target a file relative to the page, a
// #heading, or both; web addresses and text in code are not looked at.
void TestRunScript::linksResolve()
{
    QFETCH(QString, file);
    const QString page = SUITE_SOURCE_DIR "/" + file;
    const QRegularExpression link(R"(\]\(([^)\s]+)\))");
    const QRegularExpression inlineCode("`[^`]*`");
    bool code = false;
    for (const QString& line : ReadText(page).split('\n')) {
        if (line.startsWith("```")) code = !code;
        if (code || line.startsWith("```")) continue;
        for (auto match = link.globalMatch(QString(line).remove(inlineCode)); match.hasNext();) {
            const QString target = match.next().captured(1);
            if (QRegularExpression("^[a-z]+:").match(target).hasMatch()) continue;
            const QString path = target.section('#', 0, 0), heading = target.section('#', 1);
            const QString reached = path.isEmpty() ? page : QFileInfo(page).dir().filePath(path);
            QVERIFY2(QFileInfo::exists(reached), qPrintable(file + ": " + target + ": no such file"));
            if (!heading.isEmpty())
                QVERIFY2(HeadingAnchors(ReadText(reached)).contains(heading),
                         qPrintable(file + ": " + target + ": no such heading"));
        }
    }
}

QTEST_GUILESS_MAIN(TestRunScript)
#include "test_run_script.moc"

#include "tool_run.h"

#include <QProcess>

ToolRun RunTool(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(SOLVENTSUITE_PATH, arguments);
    if (!process.waitForStarted()) return {};
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    ToolRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QList<QStringList> CsvLines(const QByteArray& text)
{
    QList<QStringList> lines;
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty()) lines.append(QString::fromUtf8(line).split(','));
    return lines;
}

QStringList CsvColumn(const QByteArray& text, int column)
{
    QStringList cells;
    const QList<QStringList> lines = CsvLines(text);
    for (qsizetype i = 1; i < lines.size(); ++i) cells.append(lines[i].value(column));
    return cells;
}

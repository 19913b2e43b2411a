/*
 * Starts solventsuite as a child process, feeds its standard input, waits for it and gathers exit
 * code and output, which the CSV helpers cut into cells. The short RunTool hands an empty
 * ToolStart to the long one. Redirection and limits must be set before the process starts.
 */
#include "tool_run.h"

#include <QProcess>

#include <csignal>

ToolRun RunTool(const QStringList& arguments, const QByteArray& input) { return RunTool(arguments, input, {}); }

ToolRun RunTool(const QStringList& arguments, const QByteArray& input, const ToolStart& start)
{
    QProcess process;
    if (!start.appendOutputTo.isEmpty()) process.setStandardOutputFile(start.appendOutputTo, QIODevice::Append);
    if (start.fileSizeLimit > 0) {
        // In the child only: the tool itself must turn SIGXFSZ into EFBIG.
        const rlim_t bytes = start.fileSizeLimit;
        // Reading the limits first keeps the hard limit as it was; just the soft one changes.
        process.setChildProcessModifier([bytes] {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = bytes;
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(SOLVENTSUITE_PATH, arguments);
    // A tool that can't be started gives the default ToolRun, with exit code -1 as after a crash.
    if (!process.waitForStarted()) return {};
    process.write(input);
    // Tells the tool its input has ended; one that reads to the end would otherwise wait on.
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
    // A row too short for the column adds an empty cell, so cells stay in step with rows.
    for (qsizetype i = 1; i < lines.size(); ++i) cells.append(lines[i].value(column));
    return cells;
}

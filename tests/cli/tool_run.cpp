/*
 * Runs the solventsuite program as a child process, feeds it standard input, waits for it to end
 * and returns its exit code with what it wrote to both streams. Redirection, environment and
 * resource limits are set before the start, since they shape the child as it is created; a signal
 * is sent afterwards, once the child is seen to handle it. Two helpers then split the CSV output
 * into lines and cells.
 */
#include "tool_run.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/types.h>

ToolRun RunTool(const QStringList& arguments, const QByteArray& input) { return RunTool(arguments, input, {}); }

ToolRun RunTool(const QStringList& arguments, const QByteArray& input, const ToolStart& start)
{
    QProcess process;
    // The output then goes to the file, and the returned `out` stays empty.
    if (!start.appendOutputTo.isEmpty()) process.setStandardOutputFile(start.appendOutputTo, QIODevice::Append);
    if (!start.dataHome.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", start.dataHome);
        process.setProcessEnvironment(environment);
    }
    if (start.fileSizeLimit > 0 || start.addressSpaceLimit > 0 || start.stackLimit > 0) {
        // In the child only, between fork and exec: the tool itself must
        // turn SIGXFSZ into EFBIG, and meet the limits as its user would.
        process.setChildProcessModifier([start] {
            // Lowers the soft limit, and the hard one only where it is below the wanted value: a
            // soft limit may not exceed the hard one, and raising that takes privileges.
            const auto lower = [](int resource, rlim_t value) {
                rlimit limit{};
                getrlimit(resource, &limit);
                limit.rlim_cur = value;
                if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < value) limit.rlim_max = value;  // as root
                setrlimit(resource, &limit);
            };
            if (start.fileSizeLimit > 0) {
                // An ignored signal stays ignored across exec, so the default action is set here
                // whatever the parent had.
                std::signal(SIGXFSZ, SIG_DFL);
                lower(RLIMIT_FSIZE, start.fileSizeLimit);
            }
            if (start.stackLimit > 0) lower(RLIMIT_STACK, start.stackLimit);
            if (start.addressSpaceLimit > 0) lower(RLIMIT_AS, start.addressSpaceLimit);
        });
    }
    process.start(SOLVENTSUITE_PATH, arguments);
    // The default ToolRun has exit code -1.
    if (!process.waitForStarted()) return {};
    process.write(input);
    // Ends the child's input; a tool reading "-" would otherwise wait for more.
    process.closeWriteChannel();
    if (start.signal != 0) {
        // The signal goes once the tool's handlers are in place, as its
        // status in /proc shows them: before, it would end the tool at once.
        const QString status = QString("/proc/%1/status").arg(process.processId());
        // Signal n is bit n - 1 of the mask: SIGINT (2) gives 0x2 and SIGTERM (15) 0x4000,
        // together 0x4002.
        const quint64 wanted = (quint64{1} << (SIGINT - 1)) | (quint64{1} << (SIGTERM - 1));
        QElapsedTimer waited;
        waited.start();
        while (process.state() == QProcess::Running && waited.elapsed() < 60000) {
            QFile file(status);
            quint64 caught = 0;
            if (file.open(QIODevice::ReadOnly)) {
                for (const QByteArray& line : file.readAll().split('\n'))
                    if (line.startsWith("SigCgt:")) caught = line.mid(7).trimmed().toULongLong(nullptr, 16);
            }
            if ((caught & wanted) == wanted) {
                if (start.signalDelay > 0) process.waitForFinished(start.signalDelay);
                ::kill(static_cast<pid_t>(process.processId()), start.signal);
                break;
            }
            // Pauses 5 ms between looks and lets QProcess notice an exit, as no event loop runs
            // here.
            process.waitForFinished(5);
        }
    }
    process.waitForFinished(120000);
    ToolRun run;
    // A tool killed by a signal gives -1, as one that never started does.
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
    // A row too short for the column adds an empty cell, so the cells stay in step with the rows.
    for (qsizetype i = 1; i < lines.size(); ++i) cells.append(lines[i].value(column));
    return cells;
}

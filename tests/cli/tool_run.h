#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <sys/resource.h>

// Runs the built solventsuite as a user would, and takes its output apart.

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/// Runs the tool with `arguments`, `input` on its standard input.
ToolRun RunTool(const QStringList& arguments, const QByteArray& input = {});

/// How a run's process starts, beyond its arguments.
struct ToolStart {
    QString appendOutputTo;  ///< standard output appended to this file, as `>>` does
    rlim_t fileSizeLimit = 0;  ///< RLIMIT_FSIZE in bytes, with SIGXFSZ's default action (0: none)
    rlim_t addressSpaceLimit = 0;  ///< RLIMIT_AS in bytes, as `ulimit -v` sets it (0: none)
    rlim_t stackLimit = 0;  ///< RLIMIT_STACK in bytes, which is also each new thread's stack (0: as it is)
    QString dataHome;  ///< XDG_DATA_HOME, the folder of the user's property file (empty: as it is)
    int signal = 0;  ///< sent once the tool has taken SIGINT and SIGTERM for its own (0: none)
    int signalDelay = 0;  ///< [ms] then waited before the signal goes
};

ToolRun RunTool(const QStringList& arguments, const QByteArray& input, const ToolStart& start);

/// The lines of a CSV text (no quoted line ends), each split at commas.
QList<QStringList> CsvLines(const QByteArray& text);

/// One column (0-based) of a CSV text's data rows, header skipped.
QStringList CsvColumn(const QByteArray& text, int column);

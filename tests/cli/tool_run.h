#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// Runs the built solventsuite as a user would, and takes its output apart.

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/// Runs the tool with `arguments`, `input` on its standard input.
ToolRun RunTool(const QStringList& arguments, const QByteArray& input = {});

/// The lines of a CSV text (no quoted line ends), each split at commas.
QList<QStringList> CsvLines(const QByteArray& text);

/// One column (0-based) of a CSV text's data rows, header skipped.
QStringList CsvColumn(const QByteArray& text, int column);

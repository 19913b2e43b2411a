// Prints the MIME type the desktop's shared MIME database gives each file
// name, one a line: mime_type_of <name>...
// The package check runs it on the staged database (XDG_DATA_DIRS).
#include <QCoreApplication>
#include <QMimeDatabase>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QMimeDatabase database;
    for (const QString& name : app.arguments().mid(1)) {
        std::printf("%s\n", qPrintable(database.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name()));
    }
    return 0;
}

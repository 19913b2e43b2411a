#include "plot_file.h"

#include <QApplication>
#include <QFile>
#include <memory>

#include "plot_window.h"
#include "suite_application.h"

namespace suite {

namespace {

/// Qt's warnings (a missing runtime folder, say) are no output of the tool;
/// a fatal message still ends the process after this.
void QuietMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

std::string RenderPlotFile(const QString& caption, const std::function<void(PlotWindow&)>& fill, int width,
                           int height, const std::string& path)
{
    std::unique_ptr<QApplication> app;
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(QuietMessages);
        static int argc = 1;
        static char name[] = "solventsuite";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        SetUpSuiteApplication(*app, "solventsuite");
    }
    PlotWindow window(nullptr, caption);
    fill(window);
    window.SetPlotSize(QSize(width, height));
    return window.Export(QFile::decodeName(QByteArray::fromStdString(path))).toStdString();
}

}  // namespace suite

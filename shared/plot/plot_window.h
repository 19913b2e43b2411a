#pragma once

#include <QWidget>
#include <vector>

class QChart;
class QChartView;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace suite {

/// The window a program shows its plot in: a heading that names what is
/// shown, the charts one above the other, figures as selectable text beside
/// them, and buttons to export the plot as PNG or SVG and to copy it. Before
/// the first result it says that there is none yet.
class PlotWindow : public QWidget {
    Q_OBJECT

public:
    /// A window of its own (never activated by being shown), titled
    /// "<caption> — Plot".
    PlotWindow(QWidget* parent, const QString& caption);

    /// "No result yet": the charts and figures go away.
    void ShowNoResult();
    /// `text` in place of a result: the charts and figures go away.
    void ShowMessage(const QString& text);

    /// Shows `charts` (the window takes them) under `heading`, with
    /// `figures` beside them; empty figures hide their panel.
    void ShowCharts(const QString& heading, const std::vector<QChart*>& charts, const QString& figures);

    /// The charts now shown, top first.
    std::vector<QChart*> Charts() const;
    bool HasResult() const;
    /// What the plot shows, or that there is no result yet.
    QString Heading() const;
    QString Figures() const;

    /// The plot (charts and figures) as the bytes of a PNG or an SVG file.
    QByteArray PngBytes() const;
    QByteArray SvgBytes() const;

    /// Lays the plot out at `size` (the charts and figures together), for a
    /// picture made without a screen.
    void SetPlotSize(const QSize& size);

    /// Writes the plot to `path`, PNG or SVG by its suffix, whole or not at
    /// all. Returns the error's text, empty on success.
    QString Export(const QString& path) const;

    /// Puts the plot on the clipboard, as an image and as SVG.
    void CopyToClipboard() const;

private:
    void ChooseExportFile();
    void ClearCharts();

    QLabel* heading_;
    QStackedWidget* pages_;
    QLabel* noResult_;
    QWidget* plotArea_;
    QVBoxLayout* chartColumn_;
    QLabel* figures_;
    std::vector<QChartView*> views_;
};

}  // namespace suite

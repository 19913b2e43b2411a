/*
 * Shows either a message page or a page of charts, and turns the chart page into PNG or SVG bytes
 * for a file or the clipboard. ShowCharts wraps each chart it is given in a view kept in views_,
 * and both page switches delete the earlier views first. Export and copy render the same plotArea_
 * widget, so heading, charts and figures go out together while the buttons stay out. A file is
 * written through TextFile, whose failures come back from Export as a text for the caller to show.
 */
#include "plot_window.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include "calc_error.h"
#include "message_boxes.h"
#include "text_file.h"

namespace suite {

namespace {

const char* const kNoResult = "No result yet: press OK in the main window to see its plot here.";
// Both filters are also compared with the dialog's selected filter, so they serve as keys as well
// as labels.
const char* const kPngFilter = "PNG image (*.png)";
const char* const kSvgFilter = "SVG drawing (*.svg)";

/// Makes the save dialog's filter follow the suffix typed into its name:
/// "plot.svg" shows the SVG filter, as the file will be SVG.
void FollowTypedSuffix(QFileDialog& dialog)
{
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (!name) return;
    // textEdited fires for typing only, not for setText, so a name the dialog fills in itself
    // leaves the filter alone.
    QObject::connect(name, &QLineEdit::textEdited, &dialog, [&dialog](const QString& text) {
        const QString suffix = QFileInfo(text).suffix().toLower();
        // "plot.SVG" is lowered to "svg" and picks the SVG filter; "plot.jpg" or a name without a
        // suffix gives an empty string and changes nothing.
        const QString filter = suffix == "png" ? kPngFilter : suffix == "svg" ? kSvgFilter : QString();
        if (!filter.isEmpty() && filter != dialog.selectedNameFilter()) dialog.selectNameFilter(filter);
    });
}

/// Text a reader may select with the mouse or the keyboard and copy.
QLabel* SelectableText(QWidget* parent, const QString& accessibleName)
{
    auto* label = new QLabel(parent);
    // Plain text keeps a "<" in a heading or figure from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setAccessibleName(accessibleName);
    label->setWordWrap(true);
    return label;
}

void SetAccessibleText(QLabel* label, const QString& text)
{
    // An unchanged text returns here, so a screen reader is not told the same thing twice.
    if (label->accessibleDescription() == text) return;
    label->setAccessibleDescription(text);
    QAccessibleEvent changed(label, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

}  // namespace

PlotWindow::PlotWindow(QWidget* parent, const QString& caption) : QWidget(parent, Qt::Window)
{
    setWindowTitle(caption + " — Plot");
    // The window may appear while the user works in the main window, and must not take the
    // keyboard focus from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAccessibleName(windowTitle());
    resize(900, 640);

    pages_ = new QStackedWidget(this);
    noResult_ = SelectableText(pages_, "No result yet");
    noResult_->setAlignment(Qt::AlignCenter);
    pages_->addWidget(noResult_);

    // The heading, the charts and the figures together are what an export
    // or a copy holds.
    plotArea_ = new QWidget(pages_);
    plotArea_->setAutoFillBackground(true);
    auto* areaColumn = new QVBoxLayout(plotArea_);
    heading_ = SelectableText(plotArea_, "What the plot shows");
    QFont headingFont = heading_->font();
    headingFont.setBold(true);
    heading_->setFont(headingFont);
    areaColumn->addWidget(heading_);
    auto* areaLayout = new QHBoxLayout;
    areaColumn->addLayout(areaLayout, 1);
    chartColumn_ = new QVBoxLayout;
    areaLayout->addLayout(chartColumn_, 1);
    figures_ = SelectableText(plotArea_, "Figures");
    figures_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    figures_->setMinimumWidth(260);
    figures_->setMaximumWidth(340);
    areaLayout->addWidget(figures_);
    pages_->addWidget(plotArea_);

    auto* exportButton = new QPushButton("Export…", this);
    exportButton->setAccessibleName("Export the plot as PNG or SVG");
    auto* copyButton = new QPushButton("Copy", this);
    copyButton->setAccessibleName("Copy the plot to the clipboard");
    connect(exportButton, &QPushButton::clicked, this, &PlotWindow::ChooseExportFile);
    connect(copyButton, &QPushButton::clicked, this, &PlotWindow::CopyToClipboard);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportButton);
    buttons->addWidget(copyButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    ShowNoResult();
}

void PlotWindow::ClearCharts()
{
    // Deleting a view also takes it out of chartColumn_, so the next charts do not share the
    // column with empty places.
    for (QChartView* view : views_) delete view;  // each view owns its chart
    views_.clear();
}

void PlotWindow::ShowNoResult() { ShowMessage(kNoResult); }

// Drops the charts as well as switching the page, so Charts() and Figures() come back empty and
// Heading() returns this message.
void PlotWindow::ShowMessage(const QString& text)
{
    noResult_->setText(text);
    SetAccessibleText(noResult_, text);
    ClearCharts();
    heading_->clear();
    figures_->clear();
    SetAccessibleText(heading_, {});
    SetAccessibleText(figures_, {});
    pages_->setCurrentWidget(noResult_);
}

// Takes over the charts, as each view owns its own. The old ones are deleted before the new are
// wrapped, so a chart from an earlier call must not be passed again.
void PlotWindow::ShowCharts(const QString& heading, const std::vector<QChart*>& charts, const QString& figures)
{
    ClearCharts();
    for (QChart* chart : charts) {
        chart->setAnimationOptions(QChart::NoAnimation);
        auto* view = new QChartView(chart, plotArea_);
        view->setRenderHint(QPainter::Antialiasing);
        view->setFocusPolicy(Qt::ClickFocus);
        view->setAccessibleName(chart->title().isEmpty() ? QString("Chart") : chart->title());
        chartColumn_->addWidget(view, 1);
        views_.push_back(view);
    }
    heading_->setText(heading);
    figures_->setText(figures);
    // Hidden, the label gives its width of at least 260 pixels to the charts.
    figures_->setVisible(!figures.isEmpty());
    // A screen reader reads a label by its name alone: the texts go into the
    // descriptions, announced as they change.
    SetAccessibleText(heading_, heading);
    SetAccessibleText(figures_, figures);
    pages_->setCurrentWidget(plotArea_);
}

std::vector<QChart*> PlotWindow::Charts() const
{
    std::vector<QChart*> charts;
    for (QChartView* view : views_) charts.push_back(view->chart());
    return charts;
}

// The page on show is the only record of whether there is a result; no separate flag has to be
// kept in step.
bool PlotWindow::HasResult() const { return pages_->currentWidget() == plotArea_; }
QString PlotWindow::Heading() const { return HasResult() ? heading_->text() : noResult_->text(); }
QString PlotWindow::Figures() const { return figures_->text(); }

void PlotWindow::SetPlotSize(const QSize& size)
{
    plotArea_->setFixedSize(size);
    // Lays the children out now instead of at a later event: RenderPlotFile exports straight after
    // this call, with no event loop running in between.
    plotArea_->layout()->activate();
    pages_->setFixedSize(size);
    adjustSize();
}

QByteArray PlotWindow::PngBytes() const
{
    QImage image(plotArea_->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is filled before anything is drawn on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    plotArea_->render(&painter);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray PlotWindow::SvgBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(plotArea_->size());
    // With the view box equal to the size, one SVG unit is one widget pixel.
    svg.setViewBox(QRect(QPoint(0, 0), plotArea_->size()));
    svg.setTitle(heading_->text());
    QPainter painter(&svg);
    plotArea_->render(&painter);
    // The generator writes the document into the buffer when the painter ends; before that, bytes
    // is not complete.
    painter.end();
    return bytes;
}

QString PlotWindow::Export(const QString& path) const
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Checked before anything is rendered or created, so a refused suffix leaves the disk
    // untouched.
    if (suffix != "png" && suffix != "svg") return "The plot is saved as .png or .svg, not as “" + path + "”.";
    const QByteArray bytes = suffix == "png" ? PngBytes() : SvgBytes();
    TextFile file;
    // Create reports failure by its return value, Write and Close by throwing, hence the two ways
    // to an error text.
    if (!file.Create(QFile::encodeName(path).toStdString())) return "Can not write the plot to “" + path + "”.";
    try {
        file.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        file.Close();
    } catch (const CalcError& error) {
        return "Can not write the plot to “" + path + "”: " + QString::fromStdString(EnglishMessage(error));
    }
    return {};
}

void PlotWindow::CopyToClipboard() const
{
    auto* data = new QMimeData;
    data->setImageData(QImage::fromData(PngBytes(), "PNG"));
    data->setData("image/svg+xml", SvgBytes());
    // The clipboard takes ownership of data, which offers both forms so that the receiving program
    // can choose pixels or drawing.
    QApplication::clipboard()->setMimeData(data);
}

void PlotWindow::ChooseExportFile()
{
    QFileDialog dialog(this, "Export Plot");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({kPngFilter, kSvgFilter});
    // Qt's own dialog, whose typed name the filter can follow.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    FollowTypedSuffix(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString path = dialog.selectedFiles().first();
    // "plot" under the SVG filter becomes "plot.svg"; "plot.jpg" keeps its suffix and is turned
    // down by Export.
    if (QFileInfo(path).suffix().isEmpty()) path += dialog.selectedNameFilter() == kSvgFilter ? ".svg" : ".png";
    const QString error = Export(path);
    if (!error.isEmpty()) ShowErrorBox(this, error);
}

}  // namespace suite

#include "transfit_form_controls.h"

#include <QHash>
#include <QLabel>
#include <array>
#include <utility>

#include "evaluation.h"
#include "transfit_document.h"
#include "window_builder.h"

namespace transfit::controls {

namespace {

using suite::ControlKind;
using suite::ControlSpec;
namespace colour = suite::colour;

constexpr int kFieldFont = 12;
constexpr int kCaptionFont = 15;

// Dconst, ωg and the count of rows are fixed for the whole run: their fields
// are disabled, but the evaluation reads them like any other. The input
// fields' texts are their presets, from the field table.
const ControlSpec kFixedControls[] = {
    {"Panel1", ControlKind::Panel, nullptr, 30, 2, 583, 27, nullptr, 0},
    {"Label48", ControlKind::Label, "Panel1", 9, 6, 0, 0, "Regression Function : ", 16, colour::kMaroon},
    {"Image1", ControlKind::Label, "Panel1", 172, 3, 408, 21, nullptr, 0},
    {"Label5", ControlKind::Label, nullptr, 8, 41, 0, 0, "Number of Data Set:", kCaptionFont, colour::kBlue},
    {"Edit121", ControlKind::Edit, nullptr, 143, 39, 48, 20, nullptr, kFieldFont, colour::kBlack, false, false},
    {"BitBtn1", ControlKind::OkButton, nullptr, 208, 35, 86, 26, "OK 1", kFieldFont},
    {"BitBtn4", ControlKind::OkButton, nullptr, 357, 36, 86, 26, "OK 2", kFieldFont},
    {"Label43", ControlKind::Label, nullptr, 120, 68, 0, 0, "Dconst =", kCaptionFont, colour::kBlue},
    // ω, g, a space, a full-width space (U+3000) and "=".
    {"Label49", ControlKind::Label, nullptr, 134, 86, 0, 0, "ωg \u3000=", kCaptionFont, colour::kBlue},
    {"Edit123", ControlKind::Edit, nullptr, 216, 64, 70, 20, nullptr, kFieldFont, colour::kBlack, false, false},
    {"Edit124", ControlKind::Edit, nullptr, 216, 83, 70, 20, nullptr, kFieldFont, colour::kBlack, false, false},
    {"Edit125", ControlKind::Edit, nullptr, 364, 66, 70, 20, "", kFieldFont, colour::kBlack, false, false},
    {"Edit126", ControlKind::Edit, nullptr, 365, 86, 70, 20, "", kFieldFont, colour::kBlack, false, false},
    {"Label45", ControlKind::Label, nullptr, 33, 108, 0, 0, kGridHeadings[0], kFieldFont, colour::kBlack, true},
    {"Label46", ControlKind::Label, nullptr, 195, 108, 0, 0, kGridHeadings[1], kFieldFont, colour::kBlack, true},
    {"Label47", ControlKind::Label, nullptr, 343, 107, 0, 0, kGridHeadings[2], kFieldFont, colour::kBlack, true},
    {"Label44", ControlKind::Label, nullptr, 486, 65, 0, 0, "Folder for Saving", kCaptionFont, colour::kBlue},
    {"GroupBox1", ControlKind::GroupBox, nullptr, 471, 364, 154, 49, "Save File Name", kFieldFont, colour::kBlue},
    {"Edit122", ControlKind::Edit, "GroupBox1", 12, 17, 120, 20, nullptr, kFieldFont},
    {"BitBtn3", ControlKind::RetryButton, nullptr, 492, 425, 110, 25, "Clear Data(&R)", kFieldFont},
    {"BitBtn2", ControlKind::CloseButton, nullptr, 493, 467, 110, 39, "Close(&C)", kFieldFont},
};

// What a screen reader calls the picture, the lists and the buttons: the
// labels a sighted user reads beside them. The fields are named in the
// field table.
const std::pair<const char*, const char*> kAccessibleNames[] = {
    {"Image1", "Regression Function: D = exp{ ln(Dconst) + Σ Fi (ω − ωg)^(i − 3) } [ i = 5 - 11 ]"},
    {"BitBtn1", "OK 1"},
    {"BitBtn4", "OK 2"},
    {"DirectoryListBox1", "Folder for Saving"},
    {"FileListBox1", "Files, Folder for Saving"},
    {"BitBtn3", "Clear Data"},
    {"BitBtn2", "Close"},
};

// The grid: 80 × 20 cells every 16 pixels, so neighbouring rows overlap by 4.
constexpr std::array<int, kGridColumns> kColumnLeft = {57, 209, 361};
constexpr int kGridTop = 124, kRowPitch = 16, kCellWidth = 80, kCellHeight = 20;
constexpr int kRowLabelFont = 13;

int RowTop(int row) { return kGridTop + kRowPitch * (row - 1); }

void AddGrid(suite::WindowBuilder& builder)
{
    for (int column = 1; column <= kGridColumns; ++column) {
        for (int row = 1; row <= kGridRows; ++row) {
            const QByteArray name = GridCellName(row, column).toUtf8();
            builder.Add({name.constData(), ControlKind::Edit, nullptr, kColumnLeft[column - 1], RowTop(row),
                         kCellWidth, kCellHeight, "", kFieldFont});
        }
    }
}

// Rows 1-4 are labelled by Label1-Label4 and rows 5-40 by Label6-Label41
// (Label5 names the count). Captions are the row number right-aligned in
// three characters, "  1" ... " 39", and "40", which sits 4 pixels further
// right.
void AddRowLabels(suite::WindowBuilder& builder)
{
    for (int row = 1; row <= kGridRows; ++row) {
        const int number = row < 5 ? row : row + 1;
        const QByteArray name = "Label" + QByteArray::number(number);
        const bool last = row == kGridRows;
        const QByteArray caption = last ? QByteArray("40") : QString("%1").arg(row, 3).toUtf8();
        builder.Add({name.constData(), ControlKind::Label, nullptr, last ? 24 : 20, RowTop(row) + 2, 0, 0,
                     caption.constData(), kRowLabelFont, colour::kBlack, true});
    }
}

}  // namespace

int ContentHeight() { return RowTop(kGridRows) + kCellHeight + 4; }

int ContentWidth() { return kFileListPlace.right() + 8; }

QString GridCellName(int row, int column) { return QString::fromStdString(transfit::GridCellName(row, column)); }

void AddControls(suite::WindowBuilder& builder)
{
    builder.AddAll(kFixedControls);
    AddGrid(builder);
    AddRowLabels(builder);
}

void NameForScreenReaders(QWidget* content)
{
    QHash<QString, QString> names;
    for (const auto& [control, name] : kAccessibleNames) names.insert(control, QString::fromUtf8(name));
    for (QWidget* control : content->findChildren<QWidget*>()) {
        if (const auto name = names.constFind(control->objectName()); name != names.cend()) {
            control->setAccessibleName(*name);
        }
    }
    // A drop-down list's accessible name is its current entry; the heading of
    // the folder chain labels the drive box instead.
    content->findChild<QLabel*>("Label44")->setBuddy(content->findChild<QWidget*>("DriveComboBox1"));
}

QStringList TabOrder()
{
    QStringList order;
    for (int column = 1; column <= kGridColumns; ++column) {
        for (int row = 1; row <= kGridRows; ++row) order << GridCellName(row, column);
    }
    order << "Edit121" << "BitBtn2" << "BitBtn1" << "BitBtn3" << "DriveComboBox1" << "DirectoryListBox1"
          << "FileListBox1" << "Edit122" << "BitBtn4" << "Edit123" << "Edit124" << "Edit125" << "Edit126";
    return order;
}

}  // namespace transfit::controls

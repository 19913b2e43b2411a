#include "transfit_document.h"

#include <array>
#include <vector>

#include "evaluation.h"
#include "worked_example.h"

namespace transfit {

namespace {

using suite::document::FieldSpec;
using suite::document::FieldTable;
using suite::document::InputCell;
using suite::document::InputField;

constexpr bool kFixed = true;
constexpr int kColumns = 3;  ///< ω, D of set 1, D of set 2

/// One grid cell's object name and what a screen reader calls it.
struct CellTexts {
    std::string name;   ///< "Edit41"
    std::string label;  ///< "Row 1, Diffusion Coeff (1)"
};

/// The rows of the field table and the texts they point into: the grid's
/// cells by their rule, the presets from the worked example (data set 1; set
/// 2 starts empty), the labels a sighted user reads beside each field. Dconst
/// and ωg of set 1 stand under "OK 1", those of set 2 under "OK 2".
struct TableRows {
    EvaluationTexts example = WorkedExample();
    std::array<std::array<CellTexts, kGridRows>, kColumns> cells;
    std::vector<FieldSpec> fields;

    TableRows()
    {
        for (int column = 1; column <= kColumns; ++column) {
            for (int row = 1; row <= kGridRows; ++row) {
                cells[column - 1][row - 1] = {GridCellName(row, column),
                                              "Row " + std::to_string(row) + ", " + kGridHeadings[column - 1]};
            }
        }
        fields.push_back(InputField("count", "[rows]", kFixed, "Edit121", example.count, "Number of Data Set"));
        fields.push_back(InputField("save_file_name", "[file name]", false, "Edit122", example.fileName, "Save File Name"));
        AddColumn("omega", "[-]", 1, example.omega.data());
        fields.push_back(InputField("set1.dconst", "[cm2/s]", kFixed, "Edit123", example.dConst, "Dconst (1)"));
        fields.push_back(InputField("set1.omega_g", "[-]", kFixed, "Edit124", example.omegaG, "ωg (1)"));
        AddColumn("set1.d", "[cm2/s]", 2, example.dValue.data());
        fields.push_back(InputField("set2.dconst", "[cm2/s]", kFixed, "Edit125", "", "Dconst (2)"));
        fields.push_back(InputField("set2.omega_g", "[-]", kFixed, "Edit126", "", "ωg (2)"));
        AddColumn("set2.d", "[cm2/s]", 3, nullptr);
    }

    /// The cells of grid column `column`, preset with `presets` (empty when null).
    void AddColumn(std::string_view key, std::string_view unit, int column, const std::string* presets)
    {
        for (int row = 0; row < kGridRows; ++row) {
            const std::string_view preset = presets ? std::string_view(presets[row]) : std::string_view();
            const CellTexts& cell = cells[column - 1][row];
            fields.push_back(InputCell(key, unit, false, cell.name, preset, cell.label));
        }
    }
};

}  // namespace

const char* const kGridHeadings[3] = {"Weight Frac (shifted)", "Diffusion Coeff (1)", "Diffusion Coeff (2)"};

std::string GridCellName(int row, int column) { return "Edit" + std::to_string(kGridRows * (column - 1) + row); }

const FieldTable& Fields()
{
    static const TableRows rows;
    static const FieldTable table(
        "transfit", "Transfit document: diffusion coefficients D against the solvent weight fraction omega", rows.fields);
    return table;
}

const suite::document::Schema& DocumentSchema() { return Fields().DocumentSchema(); }

const suite::document::Texts& PresetTexts() { return Fields().Presets(); }

}  // namespace transfit

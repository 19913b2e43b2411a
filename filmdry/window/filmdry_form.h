#pragma once

#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include <optional>
#include <span>

#include "drying_run.h"
#include "form_layout.h"
#include "form_document.h"
#include "line_speed_search.h"
#include "property_data.h"
#include "window_builder.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTimer;

namespace filmdry {

class ChoiceField;
class DryingRunner;
class FieldMarks;
class LineSpeedRunner;
class ZoneFields;
class ZoneTable;
class MaterialBox;
struct FieldRow;

/// The drying window: the document's keys in seven groups, each field with its
/// unit, the oven's zones and the coating line's fields, and a second solvent
/// that a check box switches on, in a tab of its own; Compute (Enter) runs
/// the drying off the window's thread with a progress bar and Cancel
/// (Escape); the dry time, the film at t_end, blisters and the
/// specifications met. Fastest line speed searches off the window's thread
/// too. Every field is named after its document key.
class FilmdryForm : public QWidget {
    Q_OBJECT

public:
    explicit FilmdryForm(QWidget* parent = nullptr);
    ~FilmdryForm() override;

    /// The line edit of that name: a document key's field (the check box's
    /// and the combo box's hidden text fields included) or a result.
    QLineEdit* Field(const char* name) const;

    /// Shows the check box and the combo box from their keys' texts, empties
    /// the results and abandons a run still going: the document changed.
    void Restart();

    /// Stops a run still going at its next step, and nothing of it shows.
    void AbandonRun();

    bool IsRunning() const;

    /// Lists the solvents and the polymers of `data` in the Solvent and
    /// Polymer boxes, or says in them why there are none (`error`).
    void ShowMaterials(const suite::data::PropertyData* data, const QString& error);

    /// Compute: reads every key, checks the parameters and starts the run.
    void OnCompute();
    /// Cancel: stops the run at its next step, or the search after its
    /// runs going; the results shown stay.
    void OnCancel();
    /// Fastest line speed: asks for the range, checks the parameters and
    /// starts the search.
    void OnFastestLineSpeed();

    ZoneTable& Zones() const { return *zones_; }
    /// The hidden fields of the zones' keys ("zone[2].t_air"), for the documents.
    std::vector<suite::KeyFields> ZoneKeys() const;
    std::vector<std::string> ZonePaths() const;

    /// Adds `sentence` to the run's status.
    void AddToStatus(const QString& sentence);

    /// Whether the second solvent is switched on.
    bool SecondSolventOn() const;
    /// Switches the second solvent on or off, as its check box does: off,
    /// its texts (its zones' columns included) are kept aside and its fields
    /// empty, so that the run and the document are one solvent's; on, they
    /// come back.
    void SetSecondSolvent(bool on);

signals:
    /// A run reached t_end and its results are shown.
    void Computed(const filmdry::DryingParams& params, const filmdry::DryingResult& result);
    /// A run stopped before t_end (`message` says where and why); no results are shown.
    void Failed(const QString& message);
    /// New or Open emptied the results: no run stands behind a plot now.
    void Cleared();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildFields();
    /// A row of a group: its label and its field, check box or combo box.
    void AddNumberRow(const char* group, const FieldRow& row, int top, const QString& preset);
    QWidget* AddCheckRow(QWidget* box, const FieldRow& row, int top, QLineEdit* text);
    QWidget* AddChoiceRow(const char* group, const FieldRow& row, int top, QLineEdit* text);
    /// The box of `name` in row `row` of `group`, with the hidden field of its
    /// name's key; `plural` names what it lists ("solvents"), `own` is its
    /// first item's text for the user's constants.
    MaterialBox* AddMaterialBox(const char* group, const char* name, int row, const FieldRow& nameRow,
                                const QString& plural, const QString& own, const char* workedExample);
    /// A solvent or polymer chosen: fills its group, and the pair's values
    /// when the other box names one the data pair it with; marks the keys of
    /// those groups that the data left unfilled.
    void OnMaterialChosen();
    /// Whose value the field of `key` holds, as the marks word it.
    QString OwnerOf(const std::string& key) const;
    /// Shows each box's name and its first item's text.
    void ShowMaterialNames();
    /// Asks before computing while marked fields hold another system's values; true to go on.
    bool MayComputeWithMarks();
    void BuildResults();
    /// The first column's tabs, and the Solvent 2 group with its figures under it.
    void BuildSolvent2Tab();
    /// The results group `name` of `rows` at `top` of `left`.
    void BuildResultGroup(const char* name, const char* title, std::span<const form_layout::ResultRow> rows, int left,
                          int top);
    /// A document shown: solvent 2 on when it holds any of solvent 2's keys.
    void ShowSolvent2OfDocument();
    /// Enables solvent 2's fields while it is on (its air as the Oven's, without zones).
    void ShowSolvent2Enabled();
    /// Solvent 2's figures of a blend's run; empty for one solvent.
    void ShowSolvent2Results(const DryingParams& params, const DryingResult& result);
    /// The Zones group at `top` of the middle column, under the Oven group.
    void BuildZones(int top);
    /// The Coating line group: its fields and the search's button.
    void BuildLineGroup();
    /// Every field and the zones read into the parameters, unchecked.
    DryingParams ReadFields() const;
    /// The Oven's fields as a zone's texts, the length empty.
    QStringList OvenRow() const;
    /// With no line speed the one zone shown follows the Oven's fields.
    void FollowOven(const char* key);
    /// Connects each of the Oven's fields (solvent 2's air too) to FollowOven.
    void FollowOvenInZones();
    /// Whether a line speed is given: the zones are the oven.
    bool Zoned() const;
    /// A line speed typed or taken away: the Oven's air and t_end give way
    /// to the zones, or come back from the first.
    void OnLineSpeedChanged();
    /// A document shown: its zones in the table, or the Oven's air as the one zone.
    void ShowZonesOfDocument();
    /// Enables the Oven's air fields and t_end when no line speed is given.
    void ShowWhatIsRead();
    void ShowSearchProgress();
    void OnSearchFinished(const DryingParams& params, const std::optional<LineSpeedSearch>& found,
                          const QString& error);
    /// Blisters and each specification, in words, beside the results.
    void ShowChecks(const DryingParams& params, const DryingResult& result);
    void ShowProgress();
    void OnFinished(const DryingParams& params, const DryingResult& result);
    void SetRunning(bool running);
    void ShowResults(const DryingResult& result);
    /// Empties the figures and the warnings beside them.
    void ClearResults();
    void ShowWarnings(const DryingResult& result);

    suite::WindowBuilder builder_;
    std::vector<ChoiceField*> choices_;
    QComboBox* solventBox_ = nullptr;
    QComboBox* polymerBox_ = nullptr;
    QComboBox* solvent2Box_ = nullptr;
    MaterialBox* solvent_ = nullptr;
    MaterialBox* polymer_ = nullptr;
    MaterialBox* solvent2_ = nullptr;
    QTabBar* columnTabs_ = nullptr;
    QCheckBox* secondSolvent_ = nullptr;
    bool solvent2On_ = false;  ///< what the fields hold: solvent 2's texts, or none of them
    /// While solvent 2 is off: its keys' texts and marks, and its zones' cells by row.
    std::map<std::string, QString> solvent2Kept_;
    std::map<std::string, QString> solvent2MarksKept_;
    std::vector<QStringList> solvent2ZonesKept_;
    FieldMarks* marks_;
    std::map<std::string, QString> filledBy_;  ///< by key, the name whose row last filled it
    QLabel* marksNote_ = nullptr;
    const suite::data::PropertyData* materials_ = nullptr;  ///< the main window's, as long as it
    DryingRunner* runner_;
    QTimer* progressTimer_;
    QPushButton* compute_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* warnings_ = nullptr;
    QLabel* checks_ = nullptr;
    ZoneTable* zones_ = nullptr;
    ZoneFields* zoneFields_ = nullptr;
    bool wasZoned_ = false;  ///< whether the zones were the oven when the line speed last changed
    QStringList ovenTexts_;  ///< the Oven's keys the zones replace, as they were before

    QPushButton* fastest_ = nullptr;
    LineSpeedRunner* search_;
    QString searchRange_;       ///< the last range asked for, "MIN:MAX"
    double tEnd_ = 0;           ///< of the run going [s]
};

}  // namespace filmdry

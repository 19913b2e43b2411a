#include "filmdry_form.h"

#include <QComboBox>
#include <QLineEdit>

#include "field_marks.h"
#include "filmdry_document.h"
#include "handler_guard.h"
#include "material_box.h"
#include "named_materials.h"

// The Solvent, Polymer and Solvent 2 boxes: the fields a name fills from the
// property data, and the marks on those it leaves another system's.

namespace filmdry {

void FilmdryForm::ShowMaterials(const suite::data::PropertyData* data, const QString& error)
{
    materials_ = data;
    if (data == nullptr) {
        for (QComboBox* box : {solventBox_, polymerBox_, solvent2Box_}) {
            box->clear();
            box->addItem(error);
        }
        return;
    }
    solvent_->SetRows(data->solvents);
    polymer_->SetRows(data->polymers);
    solvent2_->SetRows(data->solvents);
    ShowSolvent2Enabled();
    ShowMaterialNames();
}

void FilmdryForm::ShowMaterialNames()
{
    const auto holdsPresets = [this](const std::vector<std::vector<std::string>>& groups) {
        for (const std::vector<std::string>& keys : groups)
            for (const std::string& key : keys)
                if (Field(key.c_str())->text().toStdString() != PresetTexts().at(key).front()) return false;
        return true;
    };
    solvent_->ShowName(holdsPresets({SolventKeys()}));
    polymer_->ShowName(holdsPresets({PolymerKeys(), PairKeys()}));
    solvent2_->ShowName(false);  // the worked example has one solvent
}

QString FilmdryForm::OwnerOf(const std::string& key) const
{
    const auto filled = filledBy_.find(key);
    if (filled != filledBy_.end()) return filled->second + "'s";
    const QString text = Field(key.c_str())->text();
    const auto preset = PresetTexts().find(key);
    // Solvent 2's keys have no preset: the worked example has one solvent.
    if (preset == PresetTexts().end()) return text.isEmpty() ? "empty" : "as before";
    if (text.toStdString() == preset->second.front()) return "the worked example's";
    return "as before";
}

void FilmdryForm::OnMaterialChosen()
{
    suite::RunGuarded(this, [this] {
        if (materials_ == nullptr) return;
        const suite::data::Row* solvent = solvent_->Chosen();
        const suite::data::Row* polymer = polymer_->Chosen();
        const suite::data::Row* solvent2 = solvent2_->Chosen();
        const QObject* box = sender();
        const suite::data::Row* chosen = box == solventBox_ ? solvent : box == polymerBox_ ? polymer : solvent2;
        if (chosen == nullptr) {  // own constants: the fields and their marks stay
            ShowMaterialNames();
            return;
        }
        std::vector<std::string> keys;
        suite::document::Texts texts;
        std::map<std::string, QString> filler;
        const auto fill = [&](const std::vector<std::string>& groupKeys, const suite::document::Texts& found,
                              const std::string& name) {
            keys.insert(keys.end(), groupKeys.begin(), groupKeys.end());
            for (const auto& [key, values] : found) filler[key] = QString::fromStdString(name);
            texts.insert(found.begin(), found.end());
        };
        if (box == solventBox_) fill(SolventKeys(), SolventTexts(*solvent), solvent->name);
        if (box == polymerBox_) fill(PolymerKeys(), PolymerTexts(*polymer), polymer->name);
        if (box == solvent2Box_) fill(Solvent2Keys(), Solvent2Texts(*solvent2), solvent2->name);
        // A pair's values belong to both names: either choice leaves them
        // another system's unless the data fill them. Solvent 2's pair is
        // left alone while it is off.
        if (box != solvent2Box_)
            fill(PairKeys(), solvent && polymer ? PairTexts(*materials_, *solvent, *polymer) : suite::document::Texts{},
                 solvent && polymer ? solvent->name + "/" + polymer->name : std::string());
        if (box != solventBox_ && SecondSolventOn())
            fill(Solvent2PairKeys(),
                 solvent2 && polymer ? Solvent2PairTexts(*materials_, *solvent2, *polymer) : suite::document::Texts{},
                 solvent2 && polymer ? solvent2->name + "/" + polymer->name : std::string());
        for (const auto& [key, values] : texts) {
            Field(key.c_str())->setText(QString::fromStdString(values.front()));
            filledBy_[key] = filler.at(key);
            marks_->Unmark(key);
        }
        for (const std::string& key : keys)
            if (!texts.contains(key)) marks_->Mark(key, OwnerOf(key));
    });
}

}  // namespace filmdry

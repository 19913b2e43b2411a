#include "filmdry_form.h"

#include <QComboBox>
#include <QLineEdit>

#include "field_marks.h"
#include "filmdry_document.h"
#include "handler_guard.h"
#include "material_box.h"
#include "named_materials.h"

// The Solvent and Polymer boxes: the fields a name fills from the property
// data, and the marks on those it leaves another system's.

namespace filmdry {

void FilmdryForm::ShowMaterials(const suite::data::PropertyData* data, const QString& error)
{
    materials_ = data;
    if (data == nullptr) {
        for (QComboBox* box : {solventBox_, polymerBox_}) {
            box->clear();
            box->addItem(error);
        }
        return;
    }
    solvent_->SetRows(data->solvents);
    polymer_->SetRows(data->polymers);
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
}

QString FilmdryForm::OwnerOf(const std::string& key) const
{
    const auto filled = filledBy_.find(key);
    if (filled != filledBy_.end()) return filled->second + "'s";
    if (Field(key.c_str())->text().toStdString() == PresetTexts().at(key).front()) return "the worked example's";
    return "as before";
}

void FilmdryForm::OnMaterialChosen()
{
    suite::RunGuarded(this, [this] {
        if (materials_ == nullptr) return;
        const suite::data::Row* solvent = solvent_->Chosen();
        const suite::data::Row* polymer = polymer_->Chosen();
        const bool solventChosen = sender() == solventBox_;
        const suite::data::Row* chosen = solventChosen ? solvent : polymer;
        if (chosen == nullptr) {  // own constants: the fields and their marks stay
            ShowMaterialNames();
            return;
        }
        std::vector<std::string> keys = solventChosen ? SolventKeys() : PolymerKeys();
        suite::document::Texts texts = solventChosen ? SolventTexts(*solvent) : PolymerTexts(*polymer);
        std::map<std::string, QString> filler;
        for (const auto& [key, values] : texts) filler[key] = QString::fromStdString(chosen->name);
        // The pair's values belong to both names: either choice leaves them another system's unless the data fill them.
        for (const std::string& key : PairKeys()) keys.push_back(key);
        if (solvent && polymer) {
            const suite::document::Texts pair = PairTexts(*materials_, *solvent, *polymer);
            for (const auto& [key, values] : pair)
                filler[key] = QString::fromStdString(solvent->name + "/" + polymer->name);
            texts.insert(pair.begin(), pair.end());
        }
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

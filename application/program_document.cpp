#include "program_document.h"

#include "boilmix/model/boilmix_document.h"
#include "filmdry/model/filmdry_document.h"
#include "freevol/model/freevol_document.h"
#include "phimix/model/phimix_document.h"
#include "transfit/model/transfit_document.h"

namespace application {

ProgramDocument TransfitDocument() { return {transfit::DocumentSchema(), transfit::PresetTexts()}; }
ProgramDocument BoilmixDocument() { return {boilmix::DocumentSchema(), boilmix::PresetTexts()}; }
ProgramDocument FreevolDocument() { return {freevol::DocumentSchema(), freevol::PresetTexts()}; }
ProgramDocument PhimixDocument() { return {phimix::DocumentSchema(), phimix::PresetTexts()}; }
ProgramDocument FilmdryDocument() { return {filmdry::DocumentSchema(), filmdry::PresetTexts()}; }

}  // namespace application

// Fuzzes the --set parser against every program's keys: any text is a
// setting or a UsageError; a setting that applies puts its value exactly in
// its key's cell and changes no other key (filmdry's with two zones, whose
// keys are TABLE[N].KEY).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "boilmix_document.h"
#include "filmdry_document.h"
#include "run_errors.h"
#include "freevol_document.h"
#include "phimix_document.h"
#include "setting.h"
#include "transfit_document.h"

namespace {

void Apply(const suite::document::Schema& schema, const suite::document::Texts& presets, const application::Setting& setting)
{
    suite::document::Texts texts = presets;
    try {
        application::ApplySetting(schema, setting, texts);
    } catch (const application::UsageError&) {
        if (texts != presets) std::abort();
        return;
    }
    const std::vector<std::string>& cells = texts.at(setting.path);
    if (cells.at(static_cast<std::size_t>(setting.cell.value_or(0))) != setting.value) std::abort();
    for (const auto& [key, value] : presets)
        if (key != setting.path && texts.at(key) != value) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    application::Setting setting;
    try {
        setting = application::ParseSetting(text);
    } catch (const application::UsageError&) {
        return 0;
    }
    if (setting.path.empty() || (setting.cell && *setting.cell < 0)) std::abort();
    Apply(transfit::DocumentSchema(), transfit::PresetTexts(), setting);
    Apply(boilmix::DocumentSchema(), boilmix::PresetTexts(), setting);
    Apply(freevol::DocumentSchema(), freevol::PresetTexts(), setting);
    Apply(phimix::DocumentSchema(), phimix::PresetTexts(), setting);
    static const suite::document::Texts zones = [] {
        suite::document::Texts texts = filmdry::PresetTexts();
        for (std::size_t zone = 1; zone <= 2; ++zone) texts[filmdry::ZonePath(zone, "length")] = {"1"};
        return texts;
    }();
    Apply(filmdry::DocumentSchema(), zones, setting);
    return 0;
}

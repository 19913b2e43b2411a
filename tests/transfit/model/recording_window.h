#pragma once

#include <QStringList>
#include <string>

#include "evaluation.h"

namespace transfit::testing {

/// Window services that record what the evaluation asked of them.
struct RecordingWindow : transfit::WindowServices {
    QStringList messages;
    int finishDialogs = 0;
    int refreshes = 0;
    void ShowMessage(const std::string& text) override { messages << QString::fromStdString(text); }
    void ShowFinishDialog() override { ++finishDialogs; }
    void RefreshFileList() override { ++refreshes; }
};

}  // namespace transfit::testing

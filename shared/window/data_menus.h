#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "document.h"
#include "property_data.h"

class QMenu;

namespace suite {

class ProgramWindow;
class PropertyDataLoader;

/// A submenu of Edit titled `title` that lists the rows `rows` gives once
/// the data are ready (those `usable` accepts), by name; choosing one calls
/// `choose` with it, inside the handler guard. Until then it holds one
/// disabled item that says the data are being read (or why they cannot be).
QMenu* AddDataMenu(ProgramWindow& window, PropertyDataLoader& loader, const QString& title,
                   std::function<const std::vector<data::Row>&(const data::PropertyData&)> rows,
                   std::function<bool(const data::Row&)> usable, std::function<void(const data::Row&)> choose);

/// Puts `texts` into the fields of their keys as typing would, so that the
/// form's handlers run and the document shows the change, with the fixed
/// fields unlocked first.
void FillFields(ProgramWindow& window, const document::Texts& texts);

}  // namespace suite

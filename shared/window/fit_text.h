#pragma once

class QLabel;

namespace suite {

/// Narrows a label's text just enough that it fits in `width` pixels
/// and sizes the label to it. The Gothic face standing in for the windows'
/// own runs wider in Latin text, which would otherwise be cut by the next
/// control or by its panel.
void FitLabelWidth(QLabel* label, int width);

}  // namespace suite

#pragma once

#include <QString>

// The texts of the error boxes every window shows for a failed calculation.

namespace suite::testing {

/// A division by zero.
inline const QString kDivide = "0 による浮動小数点数除算.";
/// A result beyond the double range.
inline const QString kOverflow = "浮動小数点数のオーバーフロー.";
/// An invalid operation such as 0/0.
inline const QString kInvalid = "不正な浮動小数点数演算命令.";

/// A field's `text` that is no number.
inline QString NotANumber(const QString& text) { return "'" + text + "' は浮動小数点数ではありません."; }

}  // namespace suite::testing

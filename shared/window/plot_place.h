#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <optional>

// Where a plot window goes beside its main window. Places are frames, in
// screen coordinates; screens are their available areas.

namespace suite {

/// The plot's frame of size `plot` beside the main window's frame `main` on
/// `screen`: to the right where it fits, else to the left, else below, level
/// with the main window and kept on the screen; never over it. Where no side
/// holds it whole, it is shrunk into the side with the most room for it, but
/// not below `minimum`; where no side holds even that, it is kept on the
/// screen to the right.
QRect PlaceBeside(const QRect& main, const QSize& plot, const QSize& minimum, const QRect& screen);

/// Whether a side of `main` that PlaceBeside uses holds `size` on `screen`.
bool HasRoomBeside(const QRect& main, const QSize& size, const QRect& screen);

/// Where the main window's frame `main` moves so that a plot of `minimum`
/// or more fits beside it on `screen`, when no side has that room where it
/// is: against the screen's left, right or top edge, whichever leaves the
/// plot (of size `plot`) the most room, the first of equals. nullopt where
/// it has the room already, or where the screen holds both only overlapping.
std::optional<QRect> MakeRoomBeside(const QRect& main, const QSize& plot, const QSize& minimum, const QRect& screen);

/// Whether a remembered frame `place` may be used again: whole on one of
/// `screens` and clear of the main window's frame `main`.
bool IsClearPlace(const QRect& place, const QRect& main, const QList<QRect>& screens);

}  // namespace suite

#include "plot_place.h"

#include <algorithm>
#include <optional>

namespace suite {

namespace {

constexpr int kGap = 8;  ///< between the main window and the plot [px]

enum class Side { Right, Left, Below };

/// The room on `side` of `main` within `screen`; empty where there is none.
QRect Room(Side side, const QRect& main, const QRect& screen)
{
    switch (side) {
    case Side::Right:
        return QRect(QPoint(main.right() + 1 + kGap, screen.top()), screen.bottomRight());
    case Side::Left:
        return QRect(screen.topLeft(), QPoint(main.left() - 1 - kGap, screen.bottom()));
    case Side::Below:
        return QRect(QPoint(screen.left(), main.bottom() + 1 + kGap), screen.bottomRight());
    }
    return {};
}

/// `size` in `room` on `side` of `main`: against the main window, level
/// with it as far as the room allows.
QRect PlaceIn(Side side, const QRect& room, const QSize& size, const QRect& main)
{
    const auto along = [](int wanted, int low, int high, int extent) {
        return std::clamp(wanted, low, std::max(low, high + 1 - extent));
    };
    switch (side) {
    case Side::Right:
        return QRect(QPoint(room.left(), along(main.top(), room.top(), room.bottom(), size.height())), size);
    case Side::Left:
        return QRect(QPoint(room.right() + 1 - size.width(), along(main.top(), room.top(), room.bottom(), size.height())),
                     size);
    case Side::Below:
        return QRect(QPoint(along(main.left(), room.left(), room.right(), size.width()), room.top()), size);
    }
    return {};
}

constexpr Side kOrder[] = {Side::Right, Side::Left, Side::Below};

bool Holds(const QRect& room, const QSize& size) { return room.width() >= size.width() && room.height() >= size.height(); }

/// The most room a plot of `plot`, no smaller than `minimum`, has on a side of `main` [px²]; 0 for none.
qint64 MostRoom(const QRect& main, const QSize& plot, const QSize& minimum, const QRect& screen)
{
    qint64 most = 0;
    for (Side side : kOrder) {
        const QRect room = Room(side, main, screen);
        if (!Holds(room, minimum)) continue;
        const QSize fitted = plot.boundedTo(room.size());
        most = std::max(most, qint64(fitted.width()) * fitted.height());
    }
    return most;
}

}  // namespace

bool HasRoomBeside(const QRect& main, const QSize& size, const QRect& screen)
{
    return std::any_of(std::begin(kOrder), std::end(kOrder),
                       [&](Side side) { return Holds(Room(side, main, screen), size); });
}

std::optional<QRect> MakeRoomBeside(const QRect& main, const QSize& plot, const QSize& minimum, const QRect& screen)
{
    if (HasRoomBeside(main, minimum, screen)) return std::nullopt;
    const auto clamped = [](int wanted, int low, int high, int extent) {
        return std::clamp(wanted, low, std::max(low, high + 1 - extent));
    };
    const int y = clamped(main.top(), screen.top(), screen.bottom(), main.height());
    const int x = clamped(main.left(), screen.left(), screen.right(), main.width());
    // Against the left edge the plot goes right of it, against the right edge left, against the top below.
    const QRect edges[] = {QRect(QPoint(screen.left(), y), main.size()),
                           QRect(QPoint(screen.right() + 1 - main.width(), y), main.size()),
                           QRect(QPoint(x, screen.top()), main.size())};
    std::optional<QRect> best;
    qint64 bestRoom = 0;
    for (const QRect& moved : edges) {
        const qint64 room = MostRoom(moved, plot, minimum, screen);
        if (room > bestRoom) {
            best = moved;
            bestRoom = room;
        }
    }
    return best;
}

QRect PlaceBeside(const QRect& main, const QSize& plot, const QSize& minimum, const QRect& screen)
{
    for (Side side : kOrder) {
        const QRect room = Room(side, main, screen);
        if (Holds(room, plot)) return PlaceIn(side, room, plot, main);
    }
    // No side holds it whole: shrunk into the side where it stays largest.
    std::optional<Side> best;
    qint64 bestArea = 0;
    for (Side side : kOrder) {
        const QRect room = Room(side, main, screen);
        if (!Holds(room, minimum)) continue;
        const QSize fitted = plot.boundedTo(room.size());
        const qint64 area = qint64(fitted.width()) * fitted.height();
        if (area > bestArea) {
            best = side;
            bestArea = area;
        }
    }
    if (!best) return PlaceIn(Side::Right, screen, plot.boundedTo(screen.size()), main);
    const QRect room = Room(*best, main, screen);
    return PlaceIn(*best, room, plot.boundedTo(room.size()), main);
}

bool IsClearPlace(const QRect& place, const QRect& main, const QList<QRect>& screens)
{
    const bool onScreen = std::any_of(screens.begin(), screens.end(), [&](const QRect& s) { return s.contains(place); });
    return onScreen && !place.intersects(main);
}

}  // namespace suite

/*
 * Finds a place for a panel by trying moves on a grid over the window and keeping the shortest one
 * whose box passes a test against the kept boxes. Both public functions go through `standWhere`
 * and differ only in the test they hand it. Boxes and moves are in world points until the chosen
 * move is divided back into the parent's units.
 */
#include "ui/stand_clear.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/director.h"

namespace {

bool coversNone(const Rect& box, const std::vector<Rect>& kept, double room) {
    const Rect grown = box.inset(-room);
    return std::ranges::none_of(kept, [&grown](const Rect& each) { return grown.intersects(each); });
}

// Whether `box` covers each of `kept` whole, `room` within its edges, or stands `room` clear of it.
bool cutsNone(const Rect& box, const std::vector<Rect>& kept, double room) {
    // A kept box fails when it touches the grown box without lying inside the shrunk one. With
    // room 6 and a box from 0 to 100, one from 10 to 90 passes as covered, while one from 2 to 50
    // fails.
    const Rect grown = box.inset(-room), within = box.inset(room);
    return std::ranges::none_of(kept,
                                [&](const Rect& each) { return grown.intersects(each) && !within.contains(each); });
}

using Fits = bool (*)(const Rect&, const std::vector<Rect>&, double);

// The shortest move, in world points, that takes `box` inside `window` to a place that `fits` with `kept`; none where
// no place is.
std::optional<Vec2> moveClear(const Rect& box, const Rect& window, const std::vector<Rect>& kept, double points,
                              Fits fits) {
    const double step = standClearStep * points, room = standClearRoom * points;
    std::optional<Vec2> best;
    // The first move puts the box in the window's corner. A box larger than the window gets no
    // turn of the loop, so the answer is none.
    for (double y = window.y - box.y; y + box.top() <= window.top(); y += step) {
        for (double x = window.x - box.x; x + box.right() <= window.right(); x += step) {
            // Comparing lengths first spares the test for moves that cannot win; of equal moves
            // the first found stays.
            if (best && std::hypot(x, y) >= std::hypot(best->x, best->y)) continue;
            if (fits(Rect{box.x + x, box.y + y, box.width, box.height}, kept, room)) best = Vec2{x, y};
        }
    }
    return best;
}

}  // namespace

Rect boxAtScale(const Node& panel, double scale) {
    // At scale 2, a panel 100 wide, anchored at 0.5 and placed at 300, starts at 200 in its
    // parent.
    const Size size = panel.getContentSize() * scale;
    const Vec2 anchor = panel.getAnchorPoint();
    const Vec2 at = panel.getPosition();
    return panel.getParent()->toWorld().apply(
        Rect{at.x - anchor.x * size.width, at.y - anchor.y * size.height, size.width, size.height});
}

namespace {

bool standWhere(Node& panel, const std::vector<Rect>& kept, double scale, Fits fits) {
    // World points per unit of the parent, used for both axes, so the parent must be scaled evenly
    // and not turned.
    const double points = std::abs(panel.getParent()->toWorld().a);
    const Rect box = boxAtScale(panel, scale);
    // A panel that already fits keeps its exact position instead of moving onto the grid.
    if (fits(box, kept, standClearRoom * points)) return true;
    const Rect window = director::visibleRect().inset(standClearRoom * points);
    const std::optional<Vec2> move = moveClear(box, window, kept, points, fits);
    if (move) panel.setPosition(panel.getPosition() + Vec2{move->x / points, move->y / points});
    return move.has_value();
}

}  // namespace

bool standClearOf(Node& panel, const std::vector<Rect>& kept, double scale) {
    return standWhere(panel, kept, scale, coversNone);
}

bool standCuttingNone(Node& panel, const std::vector<Rect>& kept, double scale) {
    return standWhere(panel, kept, scale, cutsNone);
}

#include "desktop/battle/battle_formation.h"

#include <algorithm>
#include <iterator>
#include <ranges>

#include "base/number.h"
#include "engine/figure.h"
#include "engine/readable.h"
#include "ui/scenery.h"

namespace {

constexpr double DESIGN_WIDTH = 960;           // of the field that the places below are given in
constexpr double COLUMNS[] = {400, 270, 140};  // of the own side, the front first
// The top row stands low enough under the heading that a striker's plate passes over the plate beside him, the rows
// far enough apart that a second column's fighter between two of them stands clear of both.
constexpr double TOP_ROW = 410, ROW_GAP = 180;
constexpr double HERO_SCALE = 0.4, BOSS_SCALE = 0.72;
constexpr double BOSS_FEET = 170, BOSS_ROOM = 120;  // the room takes the back column
constexpr double STANDARD_X = 56;                   // where a side's standard stands, at its edge of the field
// In the field's points: the columns stand far enough apart that a plate clears the figures of the columns beside
// it, the weapon that a fighter holds out before him included.
constexpr double WEAPON_REACH = 55, LANE_GAP = 2;

struct Cell {
    int column = 0;
    double row = 0;  // from the top; a half lies between two rows
};

// The team's five: three in front, two between them behind; the helpers' three at the back. The two between stand a
// little nearer the row over them, so that their faces stand over the plates of the row under them: a striker of theirs
// who strikes there passes over those plates, rather than under them.
constexpr Cell CELLS[TEAM_SLOTS + HELPER_SLOTS] = {{0, 1},    {0, 0}, {0, 2}, {1, 0.45},
                                                   {1, 1.45}, {2, 1}, {2, 0}, {2, 2}};

// A place of the own side on the design's field, on the given side of a field that wide.
Vec2 onSide(BattleSide side, Vec2 ownPlace, double fieldWidth) {
    const double x = ownPlace.x * fieldWidth / DESIGN_WIDTH;
    return {side == OWN_SIDE ? x : fieldWidth - x, ownPlace.y};
}

constexpr double PLATE_CLEARANCE = 2, RISE_STEP = 2, REACH_STEP = 4;
constexpr double ALONG_A_ROW = 0.05;       // the steepest way, up or down over along, that keeps to a row
constexpr double PLATE_MOST_RISE = 1.5;    // of its height: a step over the plate of one he strikes
constexpr double LEAST_NUMBER_RISE = 0.5;  // of its rise, that a damage number rises at the least to keep off a face

Rect moved(const Rect& box, Vec2 by) { return {box.origin() + by, box.size()}; }

// Whether a box that moves straight by `by` meets `other` on its way.
bool meetsOnTheWay(const Rect& box, Vec2 by, const Rect& other) { return overlapOnTheWay(box, by, other).has_value(); }

// Whether a plate that moves straight by `by` comes nearer any of the plates than `keptClearOf` allows.
bool meetsAny(const Rect& plate, Vec2 by, std::span<const Rect> plates) {
    return std::ranges::any_of(plates, [&](const Rect& other) { return meetsOnTheWay(plate, by, keptClearOf(other)); });
}

constexpr double SLIVER = 4;  // points, across and along, of one box over another that a player does not see as over it

// Whether a plate that moves straight by `by` comes over any of the heads by more than a sliver.
bool overAHead(const Rect& plate, Vec2 by, std::span<const Rect> heads) {
    return std::ranges::any_of(heads, [&](const Rect& head) { return meetsOnTheWay(plate, by, head.inset(SLIVER)); });
}

Cell cellOf(const Fighter& fighter) { return CELLS[std::clamp<int>(fighter.slot, 0, std::size(CELLS) - 1)]; }

// The backmost column that the side fills; a boss's room is where the back column stands.
int backmostColumn(const std::vector<Fighter>& itsSide) {
    int backmost = 0;
    for (const Fighter& fighter : itsSide) {
        const bool boss = fighter.role == FighterRole::Boss;
        backmost = std::max(backmost, boss ? static_cast<int>(std::size(COLUMNS)) - 1 : cellOf(fighter).column);
    }
    return backmost;
}

// Where a column stands, on the design's field: a wider field lets the columns that a side fills take the room of
// those it leaves empty behind them, up to half the extra width, so that a small team stands over its half of the
// field as a full one does. A lone column stands in the middle of a room twice as deep, which reaches back at most to
// the side's standard, rather than bunched with the other side's in the field's middle; facing another lone column,
// it stands two thirds of the way back to that room's back, so that the two spread over a wide field as larger sides
// do.
// Wide plates move the back column out as far as the deepest column's place, the war god's lane moves it in, and the
// front comes nearer the middle where the columns would still stand too close, up to the other side's front plates.
double columnPlace(int column, int backmost, double fieldWidth, const SideRoom& room) {
    const double toDesign = DESIGN_WIDTH / fieldWidth;
    const double extra = (fieldWidth - DESIGN_WIDTH) / 2 * toDesign;
    const auto backWith = [](double deepest) { return std::max(COLUMNS[std::size(COLUMNS) - 1], deepest); };
    if (backmost == 0) {
        const double roomsBack = std::clamp(COLUMNS[0] - 2 * extra, STANDARD_X, COLUMNS[0]);
        return room.facingALoneColumn ? (COLUMNS[0] + 2 * roomsBack) / 3 : (COLUMNS[0] + roomsBack) / 2;
    }
    const double halfPlate = room.widestPlate / 2, pitch = (halfPlate + WEAPON_REACH + LANE_GAP) * toDesign;
    const double otherFront = DESIGN_WIDTH - COLUMNS[0];
    const double farthest = std::max(COLUMNS[0], otherFront - (halfPlate + LANE_GAP + room.facingPlate / 2) * toDesign);
    double back = backWith(std::min(COLUMNS[backmost] - extra, COLUMNS[0] - backmost * pitch));
    if (room.warGodLane > 0) {
        const double beyondTheLane = (room.warGodLane + LANE_GAP + halfPlate) * toDesign;
        back = std::max(back, std::min(beyondTheLane, farthest - backmost * pitch));
    }
    const double front = std::min(std::max(COLUMNS[0], back + backmost * pitch), farthest);
    return front + (back - front) * column / backmost;
}

}  // namespace

bool standsInOneColumn(const std::vector<Fighter>& itsSide) { return backmostColumn(itsSide) == 0; }

FormationPlace formationPlace(BattleSide side, const Fighter& fighter, const std::vector<Fighter>& itsSide,
                              double fieldWidth, const SideRoom& room) {
    if (fighter.role == FighterRole::Boss) {
        const bool alone =
            std::ranges::all_of(itsSide, [](const Fighter& other) { return other.role == FighterRole::Boss; });
        return {onSide(side, {alone ? COLUMNS[1] : BOSS_ROOM, BOSS_FEET}, fieldWidth), BOSS_SCALE};
    }
    const Cell cell = cellOf(fighter);
    const double x = columnPlace(cell.column, backmostColumn(itsSide), fieldWidth, room);
    return {onSide(side, {x, TOP_ROW - ROW_GAP * cell.row}, fieldWidth), HERO_SCALE};
}

Vec2 companionPlace(BattleSide side, bool warGod, double fieldWidth) {
    return onSide(side, {42, warGod ? 250 : 20}, fieldWidth);
}

StandardPlace standardPlace(BattleSide side, double fieldWidth) {
    const Vec2 foot = onSide(side, {STANDARD_X, 400}, fieldWidth);
    return {foot, propBox(STANDARD_DRAWN, foot, STANDARD_SCALE, side == OWN_SIDE)};
}

std::optional<double> plateStop(const PlateTrip& trip, const PlateObstacles& obstacles, const Rect& room,
                                const Rect& art) {
    const double way = trip.out.length();
    double reach = 0;
    for (double along = RISE_STEP; along <= way; along += RISE_STEP) {
        const Rect from = moved(trip.atHome, trip.out * reach);
        const Vec2 on = trip.out * (along / way - reach);
        if (!room.contains(moved(from, on)) || meetsAny(from, on, obstacles.plates) ||
            overAHead(from, on, obstacles.struckHeads) || overAHead(from, on, obstacles.standingHeads))
            break;
        reach = along / way;
    }
    const bool alongHisRow = std::abs(trip.out.y) <= std::abs(trip.out.x) * ALONG_A_ROW;
    if ((!alongHisRow && (1 - reach) * way > trip.atHome.width) ||
        meetsOnTheWay(art, trip.out * (1 - reach), trip.atHome.inset(-PLATE_CLEARANCE)))
        return std::nullopt;
    return reach;
}

std::optional<double> plateOverAHeadFrom(const PlateTrip& trip, double rise, std::span<const Rect> heads) {
    const double way = trip.out.length();
    const auto overAt = [&](double along) {
        const Rect plate = moved(trip.atHome, trip.out * safeDivide(along, way) + Vec2{0, riseAt(rise, along)});
        return std::ranges::any_of(heads, [&](const Rect& head) { return liesOver(plate, head); });
    };
    if (!overAt(way)) return std::nullopt;
    double from = way;
    while (from > 0 && overAt(std::max(0.0, from - RISE_STEP))) from = std::max(0.0, from - RISE_STEP);
    return safeDivide(from, way);
}

std::optional<WayShares> overlapOnTheWay(const Rect& box, Vec2 by, const Rect& other) {
    double from = 0, to = 1;  // the share of the way over which the two overlap
    const auto overlapWhile = [&](double start, double end, double speed, double otherStart, double otherEnd) {
        if (speed == 0) {
            if (start >= otherEnd || end <= otherStart) to = -1;
            return;
        }
        const double entering = (otherStart - end) / speed, leaving = (otherEnd - start) / speed;
        from = std::max(from, std::min(entering, leaving));
        to = std::min(to, std::max(entering, leaving));
    };
    overlapWhile(box.x, box.right(), by.x, other.x, other.right());
    overlapWhile(box.y, box.top(), by.y, other.y, other.top());
    if (from >= to) return std::nullopt;
    return WayShares{from, to};
}

std::optional<WayShares> underOnTheWay(const Rect& plate, const Rect& face, Vec2 way) {
    return overlapOnTheWay(face.inset(SLIVER), way, plate);
}

std::optional<double> plateOverAHeadOnTheWay(const PlateTrip& trip, double rise, std::span<const Rect> heads) {
    const double way = trip.out.length();
    for (double along = 0; along < way; along += RISE_STEP) {
        const Rect plate = moved(trip.atHome, trip.out * safeDivide(along, way) + Vec2{0, riseAt(rise, along)});
        if (std::ranges::any_of(heads, [&](const Rect& head) { return liesOver(plate, head); }))
            return safeDivide(along, way);
    }
    return std::nullopt;
}

std::optional<double> plateLeavesTheHeads(const PlateTrip& trip, double rise, std::span<const Rect> heads,
                                          double from) {
    const double way = trip.out.length();
    for (double along = from * way; along < way; along += RISE_STEP) {
        const Rect plate = moved(trip.atHome, trip.out * safeDivide(along, way) + Vec2{0, riseAt(rise, along)});
        if (std::ranges::none_of(heads, [&](const Rect& head) { return liesOver(plate, head); }))
            return safeDivide(along, way);
    }
    return std::nullopt;
}

bool laneAcrossABody(const PlateTrip& trip, double rise, const PlateObstacles& obstacles) {
    std::vector<Rect> underTheHeads;
    const std::size_t standing = std::min(obstacles.standingHeads.size(), obstacles.standingBodies.size());
    for (std::size_t each = 0; each < standing; ++each) {
        const Rect trunk = trunkOf(obstacles.standingBodies[each]);
        const double headsFoot = obstacles.standingHeads[each].y;
        if (headsFoot > trunk.y) underTheHeads.push_back({trunk.x, trunk.y, trunk.width, headsFoot - trunk.y});
    }
    return plateOverAHeadOnTheWay(trip, rise, underTheHeads).has_value();
}

Rect headOf(const Figure& figure) { return figure.toParent().apply(figure.headBox()); }

Rect trunkOf(const Rect& drawn) { return {drawn.x + drawn.width / 4, drawn.y, drawn.width / 2, drawn.height}; }

bool liesOver(const Rect& plate, const Rect& head) { return plate.intersects(head.inset(SLIVER)); }

Rect keptClearOf(const Rect& plate) {
    return {plate.x - PLATES_APART, plate.y - PLATE_CLEARANCE, plate.width + 2 * PLATES_APART,
            plate.height + 2 * PLATE_CLEARANCE};
}

double riseAt(double rise, double way) { return rise * std::min(1.0, way / PLATE_RISE_WAY); }

std::optional<double> plateRise(const PlateTrip& trip, const PlateObstacles& obstacles, const Rect& room) {
    const double way = trip.out.length();
    const Vec2 rising = way <= PLATE_RISE_WAY ? trip.out : trip.out * (PLATE_RISE_WAY / way);
    const Vec2 beyond = trip.out - rising;
    // Whether the plate keeps clear at that rise; none once it leaves the room.
    const auto clearAt = [&](double rise) -> std::optional<bool> {
        const Vec2 up{0, riseAt(rise, rising.length())};
        const Rect risen = moved(trip.atHome, rising + up), far = moved(risen, beyond);
        if (!room.contains(risen) || !room.contains(far)) return std::nullopt;
        return !meetsAny(trip.atHome, rising + up, obstacles.plates) && !meetsAny(risen, beyond, obstacles.plates) &&
               !overAHead(far, {}, obstacles.struckHeads);
    };
    const double highest = trip.atHome.height * PLATE_MOST_RISE;
    for (double rise = 0; rise <= highest; rise += RISE_STEP) {
        const std::optional<bool> clear = clearAt(rise);
        if (!clear) return std::nullopt;
        if (*clear) return rise;
    }
    return std::nullopt;
}

std::optional<ReachingStrike> reachingStrike(const PlateTrip& trip, double deepest, const PlateObstacles& obstacles,
                                             const Rect& room, const Rect& art) {
    const double back = trip.out.x < 0 ? 1 : -1;  // farther out from his target, towards his own place
    for (double farther = 0; farther <= art.width / 2; farther += REACH_STEP) {
        for (double drop = 0; drop <= deepest; drop += RISE_STEP) {
            const Vec2 shift{back * farther, -drop}, out = trip.out + shift;
            if (shift == Vec2{} || !room.contains(moved(art, out))) continue;
            if (const auto rise = plateRise({trip.atHome, out}, obstacles, room)) return ReachingStrike{shift, *rise};
        }
    }
    return std::nullopt;
}

namespace {

// What of a box lies over another, where it does by more than a sliver; none else.
double areaOver(const Rect& box, const Rect& other) {
    const Rect common = box.intersection(other);
    return common.width > SLIVER && common.height > SLIVER ? common.width * common.height : 0;
}

// The shifts of a striker's way, farther out from his target by steps as far as `farthest`, from `deepest` lower to
// `highest` higher, that keep what he draws within the room, the nearest first, after none at all.
std::vector<Vec2> strikeShifts(const PlateTrip& trip, const Rect& art, const Rect& room, double farthest,
                               double deepest, double highest) {
    const double back = trip.out.x < 0 ? 1 : -1;  // farther out from his target, towards his own place
    std::vector<Vec2> shifts{{}};
    for (double farther = 0; farther <= farthest; farther += REACH_STEP) {
        for (double up = -deepest; up <= highest; up += RISE_STEP) {
            if (const Vec2 shift{back * farther, up}; room.contains(moved(art, trip.out + shift)))
                shifts.push_back(shift);
        }
    }
    return shifts;
}

}  // namespace

Vec2 strikeClearOfPlates(const PlateTrip& trip, double deepest, const Rect& targetsPlate,
                         const PlateObstacles& obstacles, const Rect& room, const Rect& art, const Rect& face) {
    const bool taller = deepest > 0;
    // What of him lies under his target's plate; then, of a taller one, what of his body and face lies over the heads
    // of those who stand.
    const auto hiding = [&](Vec2 shift) {
        const Vec2 out = trip.out + shift;
        const Rect there = moved(art, out), his = trunkOf(there).united(moved(face, out));
        double hides = 0;
        for (const Rect& head : obstacles.standingHeads) hides += taller ? areaOver(his, head) : 0;
        return std::pair{areaOver(there, targetsPlate), hides};
    };
    // Then, of a taller one, whether his plate finds no lane there; of his plate, as it stands over his head, over the
    // heads of those who stand, and, unless he is taller, of his face under their plates and of his body over their
    // heads; then what of him lies under all plates.
    const auto reading = [&](Vec2 shift) {
        const Vec2 out = trip.out + shift;
        const Rect there = moved(art, out), plate = moved(trip.atHome, out), his = moved(face, out);
        double others = 0, all = 0;
        for (const Rect& head : obstacles.standingHeads)
            others += areaOver(plate, head) + (taller ? 0 : areaOver(trunkOf(there), head));
        for (const Rect& other : obstacles.plates) {
            others += taller ? 0 : areaOver(his, other);
            all += areaOver(there, other);
        }
        return std::tuple{taller && !plateRise({trip.atHome, out}, obstacles, room), others, all};
    };
    const double within = art.width / 2;
    const std::vector<Vec2> shifts = strikeShifts(trip, art, room, taller ? STRIKE_FARTHEST * art.width : within,
                                                  std::max(deepest, 0.0), taller ? 0 : STRIKE_HIGHER);
    // The least that he hides, from the nearest place that hides no more to as far again as half his width.
    const auto least = std::ranges::min(shifts | std::views::transform(hiding));
    const auto hidesLeast = [&](Vec2 shift) { return hiding(shift) == least; };
    const double nearest = std::abs(std::ranges::find_if(shifts, hidesLeast)->x);
    Vec2 best;
    std::optional<decltype(reading(best))> fewest;
    for (const Vec2 shift : shifts) {
        if (std::abs(shift.x) > nearest + within || !hidesLeast(shift)) continue;
        const auto each = reading(shift);
        if (!fewest || each < *fewest || (each == *fewest && shift.length() < best.length())) {
            best = shift;
            fewest = each;
        }
    }
    return best;
}

std::optional<double> strikeOverThePlates(const PlateTrip& trip, std::span<const Rect> plates, const Rect& room,
                                          const Rect& art, const Rect& face) {
    const auto passesUnder = [&](Vec2 out) {
        return std::ranges::any_of(plates,
                                   [&](const Rect& plate) { return underOnTheWay(plate, face, out).has_value(); });
    };
    if (trip.out.y >= 0 || !passesUnder(trip.out)) return std::nullopt;
    const double highest = std::min(STRIKE_OVER_THE_PLATE, -trip.out.y);
    for (double rise = RISE_STEP; rise <= highest; rise += RISE_STEP) {
        const Vec2 out = trip.out + Vec2{0, rise};
        if (room.contains(moved(art, out)) && !passesUnder(out)) return rise;
    }
    return std::nullopt;
}

bool readsAsHis(const Rect& bar, const Rect& head, std::span<const Rect> others) {
    const double own = gapBetween(bar, head);
    const auto underOrOver = [&](const Rect& other) {
        const double shared = std::min(bar.right(), other.right()) - std::max(bar.x, other.x);
        return shared > bar.width / 4 && gapBetween(bar, other) < own;
    };
    return bar.center().x >= head.x && bar.center().x <= head.right() && std::ranges::none_of(others, underOrOver);
}

std::optional<Rect> keptBarPlace(const Rect& plate, const Rect& bar, const Rect& head, const Rect& face,
                                 const PlateObstacles& about, const Rect& room) {
    const Rect top = moved(bar, {0, plate.top() - bar.top() - (bar.y - plate.y)});
    const auto offTheBodies = [&](const Rect& box) {
        return std::ranges::none_of(about.standingBodies,
                                    [&](const Rect& body) { return liesOver(box, trunkOf(body)); });
    };
    for (const Rect& each : {bar, top}) {
        if (!liesOver(each, face) && offTheBodies(each)) return each;
    }
    std::vector<Rect> others = about.plates;  // whose heads and plates a bar beside would be read under
    std::ranges::copy(about.standingHeads, std::back_inserter(others));
    others.push_back(face);
    const auto clear = [&](const Rect& box) {
        return room.contains(box) && !box.intersects(face) && !overAHead(box, {}, about.standingHeads) &&
               offTheBodies(box) && !meetsAny(box, {}, about.plates) && readsAsHis(box, head, others);
    };
    for (double by = RISE_STEP; by <= bar.width; by += RISE_STEP) {
        for (const Rect& each : {bar, top}) {
            for (const double side : {-by, by}) {
                if (const Rect beside = moved(each, {side, 0}); clear(beside)) return beside;
            }
        }
    }
    for (double up = RISE_STEP; up <= plate.height; up += RISE_STEP) {
        for (double by = 0; by <= bar.width; by += RISE_STEP) {
            for (const double side : {-by, by}) {
                if (const Rect over = moved(top, {side, up}); clear(over)) return over;
            }
        }
    }
    for (const Rect& each : {bar, top}) {
        if (!liesOver(each, face)) return each;
    }
    // Lower, over his head, aside by no more than a quarter of its width where that keeps it off the bodies about, as
    // off the boots of a striker who stands over him; else at the first height off the face.
    const auto overHisHead = [&](const Rect& box) {
        return room.contains(box) && !box.intersects(face) && offTheBodies(box) && box.center().x >= head.x &&
               box.center().x <= head.right();
    };
    std::optional<Rect> first;
    const double lowest = head.top() - head.height * BAR_OVER_THE_HEAD;
    for (double down = RISE_STEP; bar.top() - down >= lowest; down += RISE_STEP) {
        const Rect lower = moved(bar, {0, -down});
        if (lower.intersects(face)) continue;
        for (double by = 0; by <= bar.width / 4; by += RISE_STEP) {
            for (const double side : {-by, by}) {
                if (const Rect aside = moved(lower, {side, 0}); overHisHead(aside)) return aside;
            }
        }
        if (!first) first = lower;
    }
    return first;
}

std::optional<Rect> barOverHisHead(const Rect& bar, std::span<const Rect> keptOff, const Rect& room, double down,
                                   const std::function<bool(const Rect&)>& readsAsHis, double deeper) {
    std::vector<double> heights;  // from where his plate's would stand, down to his head, then up, then over his head
    for (double drop = 0; drop <= down; drop += RISE_STEP) heights.push_back(-drop);
    for (double up = RISE_STEP; up <= BAR_MOST_LIFT; up += RISE_STEP) heights.push_back(up);
    for (double drop = down + RISE_STEP; drop <= down + deeper; drop += RISE_STEP) heights.push_back(-drop);
    for (const double share : NARROWER_BARS) {
        const Rect narrowed{bar.center().x - bar.width * share / 2, bar.y, bar.width * share, bar.height};
        std::optional<Rect> first;  // of the places that keep off what it keeps off
        for (const double height : heights) {
            for (double by = 0; by <= bar.width / 4; by += RISE_STEP) {
                for (const double side : {-by, by}) {
                    const Rect there = moved(narrowed, {side, height});
                    if (!room.contains(there) ||
                        std::ranges::any_of(keptOff, [&](const Rect& kept) { return kept.intersects(there); }))
                        continue;
                    if (!readsAsHis || readsAsHis(there)) return there;
                    if (!first) first = there;
                }
            }
        }
        if (first && share == 1) return first;  // narrower only where it reads as his
    }
    return std::nullopt;
}

std::optional<Rect> barAtHisHead(const Rect& bar, BarKeepsOff keepsOff, const Rect& room, double down,
                                 const std::function<bool(const Rect&)>& readsAsHis, double deeper) {
    const std::optional<Rect> offTheBodies = barOverHisHead(bar, keepsOff.bodies, room, down, readsAsHis, deeper);
    if (offTheBodies && readsAsHis(*offTheBodies)) return offTheBodies;
    const std::optional<Rect> offTheFaces = barOverHisHead(bar, keepsOff.faces, room, down, readsAsHis, deeper);
    return offTheFaces && (!offTheBodies || readsAsHis(*offTheFaces)) ? offTheFaces : offTheBodies;
}

namespace {

// The steps from where a number was to rise towards each of those, by a point more each time, no farther than that.
std::vector<Vec2> stepsAlong(std::span<const Vec2> towards, double farthest) {
    std::vector<Vec2> steps;
    for (double by = 0; by <= farthest; by += RISE_STEP) {
        for (const Vec2 toward : towards) steps.push_back(toward * by);
    }
    return steps;
}

// The steps aside and up, or down by no more than `down`, at once, no farther than that either way, the nearest first.
std::vector<Vec2> slantingSteps(double farthest, double down) {
    std::vector<Vec2> steps;
    for (double x = -farthest; x <= farthest; x += RISE_STEP) {
        for (double y = -down; y <= farthest; y += RISE_STEP) steps.push_back({x, y});
    }
    std::ranges::stable_sort(steps, {}, [](Vec2 step) { return step.length(); });
    return steps;
}

// What a damage number keeps clear of as it rises: the numbers still showing, the plates and the faces, within the
// room.
struct NumberRoom {
    std::span<const Rect> numbers, plates, faces;
    Rect room;
    double rise;

    static bool clearOf(std::span<const Rect> others, const Rect& box) {
        return std::ranges::none_of(others, [&](const Rect& other) { return keptClearOf(other).intersects(box); });
    }
    bool offTheFaces(const Rect& box) const {
        return std::ranges::none_of(faces, [&](const Rect& face) { return liesOver(box, face); });
    }
    // How far a number that starts there steps: a short number beside a long one may go round it, and any round a
    // face above or below it, which need not stand over the middle of the one it strikes.
    double reachOf(const Rect& from) const {
        double reach = from.width;
        for (const Rect& number : numbers) reach = std::max(reach, number.width);
        for (const Rect& face : faces) {
            const bool across = face.right() > from.x && face.x < from.right();
            const double off = across ? std::abs(face.center().x - from.center().x) : 0;
            reach = std::max(reach, off + (face.width + from.width) / 2);
        }
        return reach;
    }
    // How far a number that starts there steps down: by its rise, or under a face that it starts over, far enough to
    // rise its least there and stay under it, on the chest of the one it strikes.
    double depthOf(const Rect& from) const {
        double depth = rise;
        for (const Rect& face : faces) {
            if (liesOver(from, face)) depth = std::max(depth, from.top() - face.y - SLIVER + rise * LEAST_NUMBER_RISE);
        }
        return depth;
    }
    // The first of the steps, in their order, that keeps its way clear as it rises that far.
    std::optional<NumberWay> firstClear(const Rect& from, double risen, std::span<const Vec2> steps, bool ofPlates,
                                        bool ofFaces) const {
        const Rect way = from.united(moved(from, {0, risen}));
        for (const Vec2 step : steps) {
            const Rect box = moved(way, step);
            if (room.contains(box) && clearOf(numbers, box) && (!ofPlates || clearOf(plates, box)) &&
                (!ofFaces || offTheFaces(box)))
                return NumberWay{step, risen};
        }
        return std::nullopt;
    }
    // The first of the steps of each list in turn that keeps it clear of all, the plates too unless told not to, at
    // its whole rise, then less, down to half.
    std::optional<NumberWay> offTheFacesBy(const Rect& from, std::span<const std::vector<Vec2>> inTurn,
                                           bool ofPlates = true) const {
        for (const std::vector<Vec2>& steps : inTurn) {
            for (double risen = rise; risen >= rise * LEAST_NUMBER_RISE; risen -= RISE_STEP) {
                if (const auto way = firstClear(from, risen, steps, ofPlates, true)) return way;
            }
        }
        return std::nullopt;
    }
};

}  // namespace

NumberWay numberWay(const Rect& start, double rise, std::span<const Rect> numbers, std::span<const Rect> plates,
                    std::span<const Rect> faces, const Rect& room) {
    const NumberRoom about{numbers, plates, faces, room, rise};
    const Vec2 asideOrUp[] = {{-1, 0}, {1, 0}, {0, 1}}, down[] = {{0, -1}};
    const std::vector<Vec2> beside = stepsAlong(asideOrUp, about.reachOf(start)),
                            under = stepsAlong(down, about.depthOf(start));
    if (const auto way = about.offTheFacesBy(start, std::array{beside, under})) return *way;
    const NumberWay anyhow =
        about.firstClear(start, rise, beside, true, false)
            .value_or(about.firstClear(start, rise, beside, false, false).value_or(NumberWay{{}, rise}));
    if (about.offTheFaces(moved(start.united(moved(start, {0, rise})), anyhow.step))) return anyhow;
    const Rect smaller{start.x + start.width * (1 - SMALL_NUMBER) / 2, start.y, start.width * SMALL_NUMBER,
                       start.height * SMALL_NUMBER};
    const auto small = [](const NumberWay& way) { return NumberWay{way.step, way.rise, SMALL_NUMBER}; };
    const double smallReach = about.reachOf(smaller);
    if (const auto way = about.offTheFacesBy(smaller, std::array{stepsAlong(asideOrUp, smallReach), under}))
        return small(*way);
    if (const auto way = about.offTheFacesBy(start, std::array{slantingSteps(about.reachOf(start), rise)})) return *way;
    if (const auto way = about.offTheFacesBy(smaller, std::array{slantingSteps(smallReach, rise)})) return small(*way);
    // Hemmed in by plates all round: across a name for a moment rather than over a face.
    if (const auto way = about.offTheFacesBy(start, std::array{beside, under}, false)) return *way;
    return anyhow;
}

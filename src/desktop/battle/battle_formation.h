#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "desktop/battle/battle_plan.h"
#include "engine/geometry.h"

class Figure;

// Where a fighter stands: its feet in the field's points, and its figure's scale. The field is 640 points high and
// as wide as the window: a wide one spreads the columns apart, each side keeping its slots.
struct FormationPlace {
    Vec2 feet;
    double scale = 1;
};

// What a side keeps room for, in the field's points: a lane at the field's edge where its war god fights, beyond
// which its back column stands with its plates, and its widest name plate, which the columns beside it clear.
struct SideRoom {
    double warGodLane = 0;
    double widestPlate = 128, facingPlate = 128;  // the other side's widest
    bool facingALoneColumn = false;               // the other side fills its front column alone
};
// Whether the side fills its front column alone; a boss's side never does.
bool standsInOneColumn(const std::vector<Fighter>& itsSide);

// The two sides face each other across the middle, each in three columns of up to three rows: the team's slots
// in the two front columns, the helpers' at the back. A boss has a room of its own where the back column stands.
// Where the side's room leaves its columns too close, the back column stands nearer the edge, and then the front
// nearer the middle, as far as leaves its plates clear of those of the other side's front; the war god's lane gives
// way first.
FormationPlace formationPlace(BattleSide side, const Fighter& fighter, const std::vector<Fighter>& itsSide,
                              double fieldWidth, const SideRoom& room = {});

// The war god's and the pets' places, behind their side's back column.
Vec2 companionPlace(BattleSide side, bool warGod, double fieldWidth);
// The scale each is drawn at where its room allows: a pet stands at over half a fighter's height, short of the war
// god's.
constexpr double WAR_GOD_SCALE = 0.3, PET_SCALE = 0.45;

// Each side's war standard stands at the field's edge behind its back column, its banner flying outwards (the own
// side's mirrored), where no fighter's figure or plate reaches: the foot of its pole, and the box that it draws, in
// the field's points.
struct StandardPlace {
    Vec2 foot;
    Rect drawn;
};
StandardPlace standardPlace(BattleSide side, double fieldWidth);
constexpr double STANDARD_SCALE = 0.5;

// A striker's plate goes with him as he lunges, at his head: over the first `PLATE_RISE_WAY` points of his way out
// it steps up, by no more than half again its height, to a lane where it meets no other plate, and it comes down
// there again on his way back.
struct PlateTrip {
    Rect atHome;  // the plate over his place
    Vec2 out;     // his way, from his place to where he strikes
};
inline constexpr double PLATE_RISE_WAY = 24;
// What a striker's plate keeps clear of: the plates and the controls shown, by `keptClearOf`; the heads of those he
// strikes, which it keeps off where he strikes and on its way, waiting short of them if it must; and, as far as where
// he strikes allows, the heads of all who stand in their places; and what those draw, which his bar of hit points keeps
// off where it stays in view as his plate goes, so that it never reads as theirs.
struct PlateObstacles {
    std::vector<Rect> plates, struckHeads, standingHeads, standingBodies;
};
// The stretch of a way, from and to those shares of it.
struct WayShares {
    double from, to;
};
// The stretch of its way over which a box that moves straight by `by` overlaps `other`; none where it never does.
std::optional<WayShares> overlapOnTheWay(const Rect& box, Vec2 by, const Rect& other);
// The stretch of his way over which a face that moves straight by `way` comes under a plate by more than a sliver;
// none where it never does.
std::optional<WayShares> underOnTheWay(const Rect& plate, const Rect& face, Vec2 way);
// Whether his plate, riding at his head in a lane that rises that much, comes on his way out over what one who stands
// draws under his head, his weapon's reach left out, as the lead's plate stepping up across the boots of the hero who
// stands over him. The bodies stand in the order of their heads.
bool laneAcrossABody(const PlateTrip& trip, double rise, const PlateObstacles& obstacles);
// His head as his figure draws it through its current movement, in its parent's points: a plate over it hides his face.
Rect headOf(const Figure& figure);
// What a fighter draws, his weapon's reach to either side left out.
Rect trunkOf(const Rect& drawn);
// Whether a plate lies over a head by more than a sliver, which a player does not see as over it.
bool liesOver(const Rect& plate, const Rect& head);
// The least rise that keeps the plate within the room and clear of the obstacles, by a small gap, all the way out;
// none where that step does not clear them, or the room ends first.
std::optional<double> plateRise(const PlateTrip& trip, const PlateObstacles& obstacles, const Rect& room);
// Where no lane is found, the plate goes with him at his head as far as it keeps clear of the obstacles, the heads of
// all who stand among them, within the room, and waits there while he goes on, if what he draws standing keeps clear of
// it the rest of the way out (the plate lies over a weapon raised to strike), and, unless he strikes along his row,
// within its own width of where he strikes, so that it never waits among the plates of a column that he crosses: the
// share of his way out where it waits, none where it cannot; it is then put away until he stands there again.
std::optional<double> plateStop(const PlateTrip& trip, const PlateObstacles& obstacles, const Rect& room,
                                const Rect& art);
// Where his plate, riding at his head in a lane that rises that much, would lie over one of the heads where he
// strikes, as a boss's over the face of one who stands beside the one he strikes: the share of his way out from which
// it lies over them all the way there; none where it keeps clear of them there.
std::optional<double> plateOverAHeadFrom(const PlateTrip& trip, double rise, std::span<const Rect> heads);
// Where his plate, riding at his head in a lane that rises that much, would come over one of the heads on his way out,
// as a boss's over the face of one he passes: the share of his way out where it first does; none where it keeps clear
// of them all the way.
std::optional<double> plateOverAHeadOnTheWay(const PlateTrip& trip, double rise, std::span<const Rect> heads);
// The share of his way out, from `from` on, where that plate first lies over none of the heads again; none where it
// lies over one of them to the end.
std::optional<double> plateLeavesTheHeads(const PlateTrip& trip, double rise, std::span<const Rect> heads, double from);
// A striker taller than the one he strikes, whose plate finds no lane at his target's side, as a boss's beside the
// top row's plates under the heading, strikes from lower down and farther out, as a giant reaches: by the least shift
// that opens a lane, no lower than brings his plate down to his target's level and no farther out than half what he
// draws is wide, while what he draws stays within the room. The shift of his way and the plate's rise there; none
// where no shift opens one.
struct ReachingStrike {
    Vec2 shift;
    double rise;
};
std::optional<ReachingStrike> reachingStrike(const PlateTrip& trip, double deepest, const PlateObstacles& obstacles,
                                             const Rect& room, const Rect& art);
// A striker whose art, where he strikes beside the one he strikes, would stand under the plates there, as a boss's head
// under the plate of the hero beside him, whose plate would lie over the heads there, as a hero's over a boss's face,
// or, no taller than the one he strikes, whose face would lie under the plate of one who stands there or whose body
// over his head, as a hero's who strikes the top row's neighbour of one below, strikes from farther out, lower down or,
// no taller, a little higher, as a giant reaches: by the shift, no lower than `deepest`, no higher than
// `STRIKE_HIGHER` and no farther out than half what he draws is wide, while what he draws stays within the room, that
// leaves the least of him under his target's plate; then of his plate, as it stands over his head, over the heads of
// those who stand, and, no taller, of his `face` under their plates and of his body, his weapon's reach left out, over
// their heads; then of him under all the plates, the shortest of those. A taller one, as a boss who strikes past a
// column that has no room for him, as the spearman before his target, first hides the least of the heads of those who
// stand under his body and face, going as far out as `STRIKE_FARTHEST` times his width for it, and of the places that
// hide no more, from the nearest to half his width beyond it, takes one where his plate finds a lane before the rest.
// Only what lies under a plate, or over a head, by more than a sliver counts. The shift of his way; none where nothing
// counts.
inline constexpr double STRIKE_HIGHER = 48, STRIKE_FARTHEST = 2;
Vec2 strikeClearOfPlates(const PlateTrip& trip, double deepest, const Rect& targetsPlate,
                         const PlateObstacles& obstacles, const Rect& room, const Rect& art, const Rect& face);
// A striker who comes down from a higher row, whose face would pass under the plate of one who stands in the row below
// on his way, as a soldier's who strikes past the archer under him, strikes from higher up, over that plate: by the
// least rise, no more than `STRIKE_OVER_THE_PLATE` and never above where he set out, that keeps his face, as he goes
// straight there, off every plate all the way, while what he draws there stays within the room. The rise of the end of
// his way; none where his face passes under no plate, his way does not come down, or no such rise keeps it off.
inline constexpr double STRIKE_OVER_THE_PLATE = 128;
std::optional<double> strikeOverThePlates(const PlateTrip& trip, std::span<const Rect> plates, const Rect& room,
                                          const Rect& art, const Rect& face);
// What another plate keeps clear of about a plate, or a control: a small gap over and under it, and on its line a
// gap as wide as a word's space and more, so that two names side by side never read as one.
inline constexpr double PLATES_APART = 12;
Rect keptClearOf(const Rect& plate);
// How high over its place the plate stands once he is that many points out.
double riseAt(double rise, double way);

// Whether a player reads a bar as that of the one with that head: its middle stands over his head's width, and it
// shares more than a quarter of its width with none of the `others`, heads or plates, that stands nearer it than his
// head.
bool readsAsHis(const Rect& bar, const Rect& head, std::span<const Rect> others);

// While a plate gives way to a striker, its bar of hit points stays in view: where the plate's bar stands, else at the
// top of the plate's place, where it keeps off the striker's `face` there, or his body as he passes, and off the bodies
// about, their weapons left out, the striker's where he strikes among them; else beside either, by the least shift
// that keeps it wholly off that face, off the heads and those bodies, where it would read as another's, and as far
// from the plates about as `keptClearOf` keeps, within the room, while it reads as the bar of the one with that
// `head`; else as little higher over the top, by no more than the plate's height, and as little aside, as keeps all
// that; else where the plate's bar stands or at its top, off the face alone; else as little lower, over his `head`, as
// keeps it wholly off the face, as low as over the top `BAR_OVER_THE_HEAD` of his head, his helmet's crest, as where
// the striker's face comes down to the top of his head, and aside by no more than a quarter of its width where that
// keeps it off the bodies about, with its middle over his head, as off the striker's boots. Where it stands, none where
// no such place is near.
inline constexpr double BAR_OVER_THE_HEAD = 0.25;  // of his head's height
std::optional<Rect> keptBarPlace(const Rect& plate, const Rect& bar, const Rect& head, const Rect& face,
                                 const PlateObstacles& about, const Rect& room);

// While a striker's plate goes, his bar of hit points stands over his head: where `bar` stands, or beside it by the
// least shift within a quarter of its width that keeps it off what it keeps off, within the room; else as little lower
// as does so, by no more than `down`, as far as the top of his head; else as little higher, by no more than
// `BAR_MOST_LIFT`, as high as his plate would reach; else lower again, by no more than `deeper`, over the top of his
// head. Of those places, the first where a player `readsAsHis` it, where one does, as nearer his head than the plate of
// another just over it. Where none keeps off at its width, the same narrower, by the shares of `NARROWER_BARS` about
// the same middle, where a place reads as his, as between two who stand side by side under their plates as he strikes
// one of them, or over his helmet's crest where those plates leave no room over it, as a striker's lunging along the
// top row between the one he strikes and the one beside him; none where none does.
inline constexpr double BAR_MOST_LIFT = 32;
inline constexpr double NARROWER_BARS[] = {1, 0.75, 0.6};  // of its width
std::optional<Rect> barOverHisHead(const Rect& bar, std::span<const Rect> keptOff, const Rect& room, double down,
                                   const std::function<bool(const Rect&)>& readsAsHis = {}, double deeper = 0);

// What a striker's bar keeps off while his plate goes: the bodies of those who stand, where it can, else only their
// faces; both with the plates and bars shown.
struct BarKeepsOff {
    std::span<const Rect> bodies, faces;
};
// While a striker's plate goes, his bar of hit points stands where `barOverHisHead` places it off the bodies, where
// that reads as his; where it finds none there, or none that reads as his, as where he passes just in front of one who
// stands, their heads overlapping, under that one's plate, it stands off the faces and plates alone where a place there
// reads as his, or where none off the bodies is; else off the bodies.
std::optional<Rect> barAtHisHead(const Rect& bar, BarKeepsOff keepsOff, const Rect& room, double down,
                                 const std::function<bool(const Rect&)>& readsAsHis, double deeper = 0);

// A damage number rises over the one it strikes, from `start` by `rise`. Where its way comes nearer a number still
// showing than `keptClearOf` allows, or over a face, as the struck one's or his striker's, it steps aside or up, by the
// least that keeps it clear of them and of the plates and within the room; where its whole rise cannot, it rises less,
// down to half the way, as beside a face with its plate just over it; where none of those can, it steps down, by no
// more than its rise, to rise over the body under the face. Else it rises its whole way clear of the numbers and the
// plates, or of the numbers alone, unless that lies over a face, as where a striker stands beside the one he strikes
// with plates above and below: then it rises smaller, from the same foot, in the same ways, or else aside and up or
// down at once, the nearest first, at its size and then smaller. A step aside or up goes no farther than its own width,
// the widest of theirs, or half a face's and its own; where none does, it rises where it was to. The step, from where
// it was to rise, how far it rises, and its scale.
struct NumberWay {
    Vec2 step;
    double rise;
    double scale = 1;  // of the number, drawn smaller where only that keeps it off the faces
};
inline constexpr double SMALL_NUMBER = 0.7;
NumberWay numberWay(const Rect& start, double rise, std::span<const Rect> numbers, std::span<const Rect> plates,
                    std::span<const Rect> faces, const Rect& room);

#include "ui/common_tip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <ranges>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "base/state.h"
#include "engine/audit.h"
#include "engine/notice_place.h"
#include "engine/readable.h"
#include "engine/sprite.h"
#include "ui/anchoring.h"
#include "ui/color_text.h"
#include "ui/layers.h"
#include "ui/small_effects.h"

namespace helper::CommonTip {
namespace {

constexpr double FONT_SIZE = 23;
constexpr double POP_SCALE = 1.2;  // of a tip's size, in its first moments, where the room round it allows
constexpr double HOLD_SECONDS = 0.8, FADE_SECONDS = 0.5;
constexpr double READ_SECONDS = 0.5;         // after which a tip may give way to a newer one
constexpr double MOST_UNSEEN_SECONDS = 0.4;  // that a new tip waits at most for a figure to step out from under it
constexpr int HOLD_TAG = 0x7c51;             // a tip's showing, until it fades and ends
constexpr double RISE = FONT_SIZE + 5, RISE_SECONDS = 0.1;
constexpr std::size_t MOST_SHOWN = 11, MOST_WAITING = 22;
constexpr Vec2 START{480, 388};
constexpr double SHIFT_STEP = 2, FINE_STEP = 1, CLEARANCE = 4;  // design points
// Design points by which a folded tip's margin may reach a row's edge and keep off it: it was placed that margin clear
// of the edge, and its place is rounded.
constexpr double TOUCH = 0.5;
// A column moved sideways no farther than this still stands where the tips rise: tried first.
constexpr double NEAR_ENOUGH = 120;  // design points
// A column moved sideways farther than this, towards the window's edge, stands beside the screen rather than over it.
constexpr double FAR_ASIDE = 300;      // design points
constexpr std::size_t MOST_ASIDE = 3;  // tips that stand as a column so far aside

constexpr double GROUND_SCALE = 0.88, WIDEST_TEXT = 940;
const std::vector<Rect> NOTHING;

// How wide a tip's words are drawn, on one line or folded onto two.
double wordsWidth(const Node& tip) { return static_cast<const ColorText*>(tip.children().back())->getSize().width; }

// The ground is as wide as the words and a fading end on either side, so that a short tip darkens little, and no
// wider than the widest words; as tall as one line of them, or as their lines where they fold, with shorter ends then,
// as it folds to stand in a narrow place.
void fitGround(const Node& tip, double groundHeight, double foldedHeight = 0) {
    constexpr double groundPerTextWidth = 1.3, foldedGroundPerTextWidth = 1.15;
    const double perTextWidth = foldedHeight > 0 ? foldedGroundPerTextWidth : groundPerTextWidth;
    Node* ground = tip.children().front();
    const double width = std::min(wordsWidth(tip) * perTextWidth + FONT_SIZE, WIDEST_TEXT);
    ground->setContentSize(width / GROUND_SCALE, groundHeight + foldedHeight / GROUND_SCALE);
}

Node* makeTip(std::string_view markup, Color baseColor) {
    auto* tip = make<Node>();
    tip->setFadesAsOne(true);  // its words keep to its ground as it fades
    auto* ground = tip->add<Sprite>("ui_main/common_15.png");
    ground->setName(std::string(noticeGroundName));
    ground->setScale(GROUND_SCALE);
    auto* text = tip->add<ColorText>();
    text->setBaseColor(baseColor);
    text->setFontSize(FONT_SIZE);
    text->setBold(true);
    text->setBackdrop(Backdrop::Art);
    text->setMaxWidth(WIDEST_TEXT);
    text->setString(markup);
    fitGround(*tip, ground->getContentSize().height);
    return tip;
}

// Folds a tip's words onto two lines at their size, as narrow as leaves the first no shorter than the last, so that
// the last holds its share of the words and not one alone, with its ground as tall as the lines; false, with the tip as
// it was, where its words are one word.
bool fold(Node* tip) {
    auto* words = static_cast<ColorText*>(tip->children().back());
    const Size line = words->getSize();
    const double groundHeight = tip->children().front()->getContentSize().height;
    words->setTextHorizontalAlignment(TextAlign::Center);
    for (double width = std::ceil(line.width / 2); width < line.width; width += 1) {
        words->setTextAreaSize({width, 0});
        const std::vector<double> lines = words->caption().lineWidths();
        if (lines.size() == 2 && lines.front() >= lines.back()) {
            fitGround(*tip, groundHeight, words->getSize().height - line.height);
            return true;
        }
    }
    words->setTextHorizontalAlignment(TextAlign::Left);
    words->setTextAreaSize({});
    return false;
}

void unfold(Node* tip, double groundHeight) {
    auto* words = static_cast<ColorText*>(tip->children().back());
    words->setTextHorizontalAlignment(TextAlign::Left);
    words->setTextAreaSize({});
    fitGround(*tip, groundHeight);
}

class TipLayer : public Node {
public:
    TipLayer() {
        setName(std::string(noticeLayerName));
        setStacked(true);
        addChild(area_, 0, "node");
        setFramesEnabled(true);
        // The tips take their places once the frame's screens have changed, so that they are drawn where they stand
        // from their first frame on, over a screen that opened in the same frame.
        director::onFrameEnd(this, [this] {
            if (shown_.empty() || !isRunning()) return;
            keepClear();
            noticesPlaced();  // what fades under the tips is gone from under them before they are drawn there
            waitForFacesToClear();
        });
    }

    void addTip(Node* tip) {
        tip->setPosition(START);
        tip->setVisible(false);
        const Action pop = tip->runAction(commonBang(POP_SCALE, 1));
        area_->addChild(tip);
        if (shown_.size() < MOST_SHOWN) {
            pops_.insert_or_assign(tip, Pop{POP_SCALE, pop});
            auditAsPoppingIn(*tip, POP_SCALE);
            return reveal(tip);
        }
        if (waiting_.size() == MOST_WAITING) takeOldest(waiting_)->removeFromParent();
        waiting_.push_back(tip);
    }

    void endAll() {
        for (Node* tip : std::vector(shown_.begin(), shown_.end())) drop(tip);
        for (Node* tip : waiting_) tip->removeFromParent();
        waiting_.clear();
    }

private:
    void onFrame(double seconds) override { clock_ += seconds; }

    // The tips rise from their usual place, unless words, controls or icons of the screen lie there, those that a
    // dialog's cover dims, as the title of the screen under it, a hero's card under a lesson's clear frame, a quick
    // notice, or, where there is room, a figure that stands on the screen or the heads of those who walk about it: then
    // the whole column moves to the nearest place where it covers none of them, as it pops in, with the faint ends of
    // its grounds, where there is room for that. Over a figure that they may rise over, as the hero whose growth they
    // tell of, they keep off his face where there is room beside it, where he stands or where he steps aside to. Tips
    // stand one to a row, since two on one row read as one line of two: where the column fits nowhere whole, the oldest
    // tip gives way if it has been read, and otherwise the newest waits again until an older one has gone, so that
    // every tip is seen and those shown keep together; where not even the oldest fits alone, it covers as little as it
    // can. Over a dialog that a cover sets before the player, they move only within its frames, inside their carved
    // borders, where he reads, and never out over what the cover dims; a lone tip lies across a border only where the
    // inside has no room for it, and one that waits there comes as soon as the room for it grows, as the dialog pops
    // in.
    void keepClear() {
        const Scene* scene = director::runningScene();
        if (!scene) return;
        const ReadableBoxes seen = seenOverLessons(*scene);
        giveWayToANewCover(seen.cover, !seen.noticeRoomBorders.empty());
        if (shown_.empty()) return;
        const double scale = area_->toWorld().apply(Rect{0, 0, 1, 1}).height;
        const KeptOff kept = keptOff(seen, *scene, {});
        const Ways ways = waysAround(kept, seen, scale);
        overDialog_ = !seen.noticeRoomBorders.empty();
        PlacedFor inputs = placedFor(ways.clearOfRows.withMargin);
        if (inputs == placedFor_) return;  // the same tips in the same room stand where they would be placed
        placedFor_ = std::move(inputs);
        noteANewWindowSize();
        restoreGrounds();
        bool heldBack = false;
        while (!placeSomewhere(ways)) {
            if (shown_.size() == 1) return placeLeastCovered(ways.placing.withMargin);
            if (hasBeenRead(shown_.front())) {
                drop(shown_.front());
            } else {
                holdBack(shown_.back());
                heldBack = true;
            }
        }
        keepOffFaces(seen, *scene, scale);
        popWithinPlaces();
        if (!trimmed_.empty()) placedFor_ = placedFor(ways.clearOfRows.withMargin);  // as they now stand
        // Over a dialog that pops in, the room grows: a tip that waits for it comes as soon as it is there.
        if (heldBack || seen.noticeRoomBorders.empty() || !revealWhereRoom(ways)) return;
        placedFor_ = {};
        keepClear();
    }

    // The tips rise above a lesson's frame, as above every screen: under the cover with which the frame dims the
    // screens, they keep off what those screens show as they would without it, and off what the frame shows over its
    // cover, its card, the copy of the control that it points at and its finger. So its cover neither sends them away
    // nor holds them back, and each shows for its whole time. A banner of the lesson's that dims the screens with a
    // cover of its own is a dialog, which they rise over as over any other.
    static ReadableBoxes seenOverLessons(const Scene& scene) {
        ReadableBoxes seen = readableBoxes(scene);
        const Node* lesson = scene.getChildByTag(PLAYER_GUIDE_LAY_TAG);
        if (!seen.cover || !lesson || seen.cover->getParent() != lesson) return seen;
        ReadableBoxes under = readableBoxesWithout(scene, *lesson);
        under.shown.insert(under.shown.end(), seen.shown.begin(), seen.shown.end());
        return under;
    }

    // The tips already drawn are placed again once the window has taken a new size.
    void noteANewWindowSize() {
        const Size size = director::windowPixels();
        if (std::exchange(placedAtSize_, size) == size) return;
        for (Node* tip : shown_) {
            if (!undrawn_.contains(tip) && !unseen_.contains(tip)) placedAgainAt_.insert_or_assign(tip, clock_);
        }
    }

    // A dialog that opens over tips that have been read, with no frame for them to rise over, as a lesson's banner,
    // takes the player's eyes from them: they go, rather than move aside over the screen that its cover dims. Those not
    // yet read move as over any change, as they do into the frames of a dialog that has them, and a dialog that closes
    // leaves its tips where they stand.
    void giveWayToANewCover(const Widget* cover, bool framesHoldTips) {
        for (Node* tip : std::vector(shown_.begin(), shown_.end())) {
            const auto [at, first] = shownUnder_.try_emplace(tip, ShownUnder{cover != nullptr, cover});
            ShownUnder& under = at->second;
            if (first || !cover || under.cover == cover) continue;
            const bool opensOver = !under.covered || (under.cover && under.cover.get()->isShown());
            if (opensOver && !framesHoldTips && hasBeenRead(tip)) {
                drop(tip);
            } else {
                under = {true, cover};
            }
        }
    }

    static std::vector<Rect> joined(const std::vector<Rect>& boxes, const std::vector<Rect>& more) {
        std::vector<Rect> all = boxes;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }

    struct Placing {
        const std::vector<Rect>& content;
        Rect window;
        double scale;      // world points to a design point
        double clearance;  // design points kept free round the tips
        double step;       // design points between the places tried

        Placing within(const Rect& band) const { return {content, window.intersection(band), scale, clearance, step}; }
    };

    // How much of a tip keeps clear: with `whole`, the faint ends of its ground too, and all that it covers as it pops
    // in, in its first moments, up to `pop` times its size.
    struct Room {
        bool whole;
        double pop;
    };
    // The most first, then less, where that leaves no room: a tip that pops in where only less is clear pops in no
    // larger than that room, so that it keeps within its place from its first frame on.
    static constexpr double HALF_POP = (1 + POP_SCALE) / 2;
    static constexpr std::array ROOMS{Room{true, POP_SCALE}, Room{false, POP_SCALE}, Room{true, HALF_POP},
                                      Room{false, HALF_POP}, Room{true, 1},          Room{false, 1}};

    // Clear of some boxes, with a margin, or, for a lone tip, with none, as between a full panel's words and its frame;
    // within the carved borders of the dialog they rise over, or, for a lone tip, across them.
    struct Placings {
        Placing withMargin, tight;
        Placing acrossBorders, tightAcrossBorders;
    };

    // Clear of the figures, then as they may; and where that leaves them on or against the edge of a row of words, as
    // of the daily tasks' rows, clear of the rows' edges too, where they have room for that near where they rise, so
    // that they stand within a row or between rows; a lone tip with no such room clear of the figures may stand over
    // one that its screen lets notices rise over (`ownFigures`), as a hero's gain over the ground he stands on at the
    // foot of his scene, but never over those who walk about a screen, as the city's heroes.
    struct Ways {
        Placings clearOfRows, overOwnFigureClearOfRows, clearOfFigures, clearOfFiguresAboveLegs, placing;
        const std::vector<Rect>& rowEdges;
        const std::vector<Rect>& ownFigures;
    };

    // What the tips keep off in each way of placing them (`Ways`), `faces` among what they read.
    struct KeptOff {
        std::vector<Rect> onBorders, content, withFigures, withFiguresAboveLegs, onBordersWithFigures,
            onBordersWithFiguresAboveLegs, withRows, onBordersWithRows, overOwnFigureWithRows,
            onBordersOverOwnFigureWithRows;
    };

    KeptOff keptOff(const ReadableBoxes& seen, const Scene& scene, const std::vector<Rect>& faces) const {
        KeptOff kept;
        kept.onBorders = joined(seen.shown, faces);
        kept.onBorders.insert(kept.onBorders.end(), seen.dimmed.begin(), seen.dimmed.end());
        kept.onBorders.insert(kept.onBorders.end(), seen.undimmedReadable.begin(), seen.undimmedReadable.end());
        std::ranges::copy(otherNotices(scene, *this), std::back_inserter(kept.onBorders));
        std::ranges::copy(keptRooms(), std::back_inserter(kept.onBorders));
        kept.content = joined(joined(kept.onBorders, seen.noticeRoomBorders), seen.windowBorders);
        kept.onBordersWithFigures = joined(kept.onBorders, seen.figuresOffNotices);
        kept.withFigures = joined(kept.content, seen.figuresOffNotices);
        kept.withFiguresAboveLegs = joined(kept.content, seen.figuresOffNoticesAboveLegs);
        kept.onBordersWithFiguresAboveLegs = joined(kept.onBorders, seen.figuresOffNoticesAboveLegs);
        kept.withRows = joined(kept.withFigures, seen.rowEdges);
        kept.onBordersWithRows = joined(kept.onBordersWithFigures, seen.rowEdges);
        kept.overOwnFigureWithRows = joined(joined(kept.content, seen.figuresNotLetOver), seen.rowEdges);
        kept.onBordersOverOwnFigureWithRows = joined(joined(kept.onBorders, seen.figuresNotLetOver), seen.rowEdges);
        return kept;
    }

    static Ways waysAround(const KeptOff& kept, const ReadableBoxes& seen, double scale) {
        const Rect room = seen.noticeRoom;
        const auto placings = [&](const std::vector<Rect>& within, const std::vector<Rect>& across) {
            // A gap that leaves no margin round a lone tip, as between a full panel's words and its frame, still
            // holds it; and one that the inside of a dialog's carved border has no room for may lie on the carving.
            return Placings{{within, room, scale, CLEARANCE, SHIFT_STEP},
                            {within, room, scale, 0, FINE_STEP},
                            {across, room, scale, CLEARANCE, SHIFT_STEP},
                            {across, room, scale, 0, FINE_STEP}};
        };
        return {placings(kept.withRows, kept.onBordersWithRows),
                placings(kept.overOwnFigureWithRows, kept.onBordersOverOwnFigureWithRows),
                placings(kept.withFigures, kept.onBordersWithFigures),
                placings(kept.withFiguresAboveLegs, kept.onBordersWithFiguresAboveLegs),
                placings(kept.content, kept.onBorders),
                seen.rowEdges,
                seen.figuresLetOver};
    }

    // The most of each tip kept clear first, as it pops in with its faint ends, then less; clear of the figures first,
    // then, for a lone tip, over the legs of those who walk about the screen, then over them; with a margin wherever
    // there is room for it, within the borders where there is, and a lone tip with no margin only where neither leaves
    // room for one. A column of several never stands over a figure, from his head to his chest: fewer tips take turns
    // clear of him instead. A column left on a row's edge moves off it where a place near where it rises has room for
    // it whole; where none has, a lone tip stands over the screen's own figure, and several take turns where one alone
    // would stand off the edges, as between two tier rows that have room for one line each.
    bool placeSomewhere(const Ways& ways) {
        const bool lone = shown_.size() == 1;
        const bool placed =
            placeWithMargin(ways.clearOfFigures) ||
            (lone && (placeWithMargin(ways.clearOfFiguresAboveLegs) || placeWithMargin(ways.placing))) ||
            placeTight(ways.clearOfFigures) || placeTight(ways.clearOfFiguresAboveLegs) || placeTight(ways.placing);
        if (!placed || !onRowEdge(ways.rowEdges, ways.clearOfRows.withMargin) ||
            placeWhole(nearWhereTheyStand(ways.clearOfRows.withMargin)))
            return placed;
        if (lone && !placeOverOwnFigure(ways)) placeWithShorterEnds(ways);
        if (lone) return true;
        return !aloneStandsOffRows(ways);
    }

    // A column across the face of a figure that the tips may rise over, as the hero whose gains they tell of, moves
    // within the ground that he stands on to where it leaves his face clear, where he stands or where he steps aside
    // to, in the ways that he gives way to them, the first that has room; where none has, it stays across it.
    void keepOffFaces(const ReadableBoxes& seen, const Scene& scene, double scale) {
        Rect column, popping;
        for (const Node* tip : shown_) {
            const Rect box = standingBox(tip, scale);
            column = column.isEmpty() ? box : column.united(box);
            const Rect popped = roomOf(tip, box, scale, {false, POP_SCALE});
            popping = popping.isEmpty() ? popped : popping.united(popped);
        }
        const Rect over = column.inset(1);
        Rect ground;
        for (const auto& [face, under] : seen.faces) {
            if (face.intersects(over)) ground = ground.isEmpty() ? under : ground.united(under);
        }
        if (ground.isEmpty()) return keepOffStandingFigures(seen, scene, scale, popping.inset(1));
        for (const std::vector<Rect>& faces : seen.faceWays) {
            if (placeWithinClearOf(seen, scene, scale, ground, faces)) return;
        }
    }

    // A column that lies across the face of a figure that steps aside from under it, as the hero whose gains it tells
    // of caught in the middle of his walk, would lie there until he is out from under it: its new tips wait unseen
    // where they stand until he is, a moment at most, and then pop in, so that they never lie across his face.
    void waitForFacesToClear() {
        const std::unordered_set<const Node*> fresh = std::exchange(undrawn_, {});
        std::vector<Node*> waiting;
        std::ranges::copy_if(shown_, std::back_inserter(waiting),
                             [&](const Node* tip) { return fresh.contains(tip) || unseen_.contains(tip); });
        if (waiting.empty() && placedAgainAt_.empty()) return;
        const std::vector<Rect> faces = yieldingFacesNow();
        const double scale = area_->toWorld().apply(Rect{0, 0, 1, 1}).height;
        hidePlacedAgainAcross(faces, scale);
        const bool across = std::ranges::any_of(waiting, [&](const Node* tip) {
            return clock_ - shownAt_.at(tip) < MOST_UNSEEN_SECONDS && liesAcross(tip, faces, scale);
        });
        for (Node* tip : waiting) {
            if (across && unseen_.insert(tip).second) {
                tip->setOpacity(0);
                tip->setName(std::string(noticeWaitingName));
            } else if (!across && unseen_.erase(tip)) {
                showAtLast(tip);
            }
        }
    }

    // Whether a tip, as large as it pops in, lies across one of `faces`.
    bool liesAcross(const Node* tip, const std::vector<Rect>& faces, double scale) const {
        const Rect room = roomOf(tip, standingBox(tip, scale), scale, {false, POP_SCALE}).inset(1);
        return std::ranges::any_of(faces, [&room](const Rect& face) { return face.intersects(room); });
    }

    // Tips placed again at a new window size, where a figure has yet to step aside from under them, as the hero whom
    // they tell of, are hidden as one column until he is out from under them, a moment at most, and then seen again
    // as they were, their time running on meanwhile.
    void hidePlacedAgainAcross(const std::vector<Rect>& faces, double scale) {
        const bool across = std::ranges::any_of(placedAgainAt_, [&](const auto& placed) {
            return clock_ - placed.second < MOST_UNSEEN_SECONDS && liesAcross(placed.first, faces, scale);
        });
        for (Node* tip : placedAgainAt_ | std::views::keys) {
            tip->setVisible(!across);
            tip->setName(across ? std::string(noticeWaitingName) : "");
        }
        if (!across) placedAgainAt_.clear();
    }

    // A tip that waited unseen pops in now, and shows for as long as any tip shows from then on.
    void showAtLast(Node* tip) {
        tip->setOpacity(255);
        tip->setName("");
        shownAt_[tip] = clock_;
        showFor(tip);
        if (const auto pop = pops_.find(tip); pop != pops_.end()) {
            tip->stopAction(pop->second.action);
            pop->second.action = tip->runAction(commonBang(pop->second.scale, 1));
        }
    }

    void showFor(Node* tip) {
        tip->stopActionByTag(HOLD_TAG);
        tip->runAction(
            act::sequence({act::delay(HOLD_SECONDS), act::fadeOut(FADE_SECONDS), act::call([this, tip] { end(tip); })})
                .withTag(HOLD_TAG));
    }

    // Tries each way of the figures', where they stand first: a lone tip with no room on one line beside them there
    // folds onto two lines at its size, narrower, and stands beside them so, rather than have them step aside from
    // under it; it stays folded while it stands alone, rather than change its shape as they walk. Where it has no
    // room folded either, it stays one line and tries where they step aside to.
    bool placeInWays(std::size_t ways, const std::function<bool(std::size_t way)>& placeIn,
                     const std::vector<Rect>& rowEdges, double scale) {
        if (ways == 0) return false;
        if (placeIn(0) || placeFolded(placeIn, rowEdges, scale)) return true;
        for (std::size_t way = 1; way < ways; ++way) {
            if (placeIn(way)) return true;
        }
        return false;
    }

    // Folded, it keeps off the rows' edges, where one line would stand within a row or between rows.
    bool placeFolded(const std::function<bool(std::size_t way)>& placeIn, const std::vector<Rect>& rowEdges,
                     double scale) {
        if (shown_.size() != 1 || folded_.contains(shown_.front())) return false;
        Node* tip = shown_.front();
        const double groundHeight = tip->children().front()->getContentSize().height;
        trimmed_.erase(tip);  // its folded ground is whole
        if (!fold(tip)) return false;
        bool placed = false;
        if (const Trial trial(*this); placeIn(0))
            placed = !onRowEdge(rowEdges, {NOTHING, {}, scale, CLEARANCE - TOUCH, 0});
        if (placed) {
            placeIn(0);
            folded_.emplace(tip, groundHeight);
            trimmed_.erase(tip);  // it keeps the ends it has room for as long as it keeps its fold
            return true;
        }
        unfold(tip, groundHeight);
        return false;
    }

    // A column that leaves his face clear wherever he walks but lies over him where he stands, or reaches over him as
    // it pops in, as a lone gain of power over the foot of his scene across his legs, moves within his ground to beside
    // him, where it has room, on one line or folded onto two (`placeInWays`), so that he need not walk out from under
    // it; else to beside where he steps aside to, the end of his walk nearer him, then the other, so that he has less
    // of it to walk. Over a dialog they keep within its frames instead.
    void keepOffStandingFigures(const ReadableBoxes& seen, const Scene& scene, double scale, const Rect& over) {
        if (overDialog_ || seen.cover || seen.faceWays.empty()) return;
        std::vector<std::size_t> under;
        Rect ground;
        for (std::size_t i = 0; i < seen.faces.size() && i < seen.faceWays.front().size(); ++i) {
            if (!bodyOf(seen, 0, i).intersects(over)) continue;
            under.push_back(i);
            ground = ground.isEmpty() ? seen.faces[i].ground : ground.united(seen.faces[i].ground);
        }
        if (ground.isEmpty()) return bringOntoNearGround(seen, scene, scale, over);
        placeInWays(
            seen.faceWays.size(),
            [&](std::size_t way) {
                std::vector<Rect> bodies;
                for (const std::size_t i : under) bodies.push_back(bodyOf(seen, way, i));
                return placeWithinClearOf(seen, scene, scale, ground, bodies);
            },
            seen.rowEdges, scale);
    }

    // A column that the nearest clear place took just off the ground of the figures that it tells of, as a lone gain
    // of power beside the buttons under the hero's scene, where it reads as theirs, stands on that ground beside them
    // where it has room there off the edges of its rows, as of the band that names him.
    void bringOntoNearGround(const ReadableBoxes& seen, const Scene& scene, double scale, const Rect& over) {
        const auto onIt = [&over](const ReadableBoxes::FaceOnGround& face) { return face.ground.intersects(over); };
        if (std::ranges::any_of(seen.faces, onIt)) return;
        const Rect reach = over.inset(-NEAR_ENOUGH * scale);
        std::vector<Rect> bodies;
        Rect ground;
        for (std::size_t i = 0; i < seen.faces.size() && i < seen.faceWays.front().size(); ++i) {
            if (!seen.faces[i].ground.intersects(reach)) continue;
            bodies.push_back(bodyOf(seen, 0, i));
            ground = ground.isEmpty() ? seen.faces[i].ground : ground.united(seen.faces[i].ground);
        }
        if (ground.isEmpty()) return;
        bool fits = false;
        if (const Trial trial(*this); placeWithinClearOf(seen, scene, scale, ground, bodies))
            fits = !onRowEdge(seen.rowEdges, {NOTHING, {}, scale, CLEARANCE, 0});
        if (fits) placeWithinClearOf(seen, scene, scale, ground, bodies);
    }

    // A figure's face where the way puts him, down to the ground that he stands on.
    static Rect bodyOf(const ReadableBoxes& seen, std::size_t way, std::size_t figure) {
        const Rect& head = seen.faceWays[way][figure];
        const Rect& under = seen.faces[figure].ground;
        return {head.x, under.y, head.width, head.top() - under.y};
    }

    // Places the tips within `ground` where they keep off `figures` too, if they have room there; else leaves them.
    bool placeWithinClearOf(const ReadableBoxes& seen, const Scene& scene, double scale, const Rect& ground,
                            const std::vector<Rect>& figures) {
        const KeptOff kept = keptOff(seen, scene, figures);  // the ways read it
        const Ways ways = within(waysAround(kept, seen, scale), ground);
        if (const Trial trial(*this); !placeSomewhere(ways)) return false;
        placeSomewhere(ways);
        return true;
    }

    static Placings within(const Placings& ways, const Rect& band) {
        return {ways.withMargin.within(band), ways.tight.within(band), ways.acrossBorders.within(band),
                ways.tightAcrossBorders.within(band)};
    }

    static Ways within(const Ways& ways, const Rect& band) {
        return {within(ways.clearOfRows, band),
                within(ways.overOwnFigureClearOfRows, band),
                within(ways.clearOfFigures, band),
                within(ways.clearOfFiguresAboveLegs, band),
                within(ways.placing, band),
                ways.rowEdges,
                ways.ownFigures};
    }

    // With its middle over the first of the screen's own figures where it has room clear of the rows' edges.
    bool placeOverOwnFigure(const Ways& ways) {
        const Placing& placing = ways.overOwnFigureClearOfRows.withMargin;
        const Size column = homeColumn(placing.scale, {true, 1}).size();
        return std::ranges::any_of(ways.ownFigures, [&](const Rect& figure) {
            return placeWhole(placing.within(overFigure(figure, column)));
        });
    }

    // Of the faint ends of a lone tip's ground, past its words and the margin that every ground leaves round them, the
    // shares that it may draw, longest first.
    static constexpr std::array SHORTER_ENDS{0.8, 0.6, 0.4, 0.2, 0.0};

    // A lone tip with no room near where it rises but on a row's edge draws the faint ends of its ground shorter, down
    // to the margin round its words, where that leaves it whole within a row or between rows, as beside a tier row's
    // title in a narrow window; where none does, it keeps them whole.
    bool placeWithShorterEnds(const Ways& ways) {
        Node* tip = shown_.front();
        const Node* ground = tip->children().front();
        const Placing near = nearWhereTheyStand(ways.clearOfRows.withMargin);
        const double full = ground->getContentSize().width;
        const double least = (wordsWidth(*tip) + FONT_SIZE) / ground->getScaleX();
        if (least >= full) return false;
        trimmed_.try_emplace(tip, full);
        for (const double share : SHORTER_ENDS) {
            setGroundWidth(*tip, least + share * (full - least));
            if (placeWhole(near)) return true;
        }
        setGroundWidth(*tip, full);
        trimmed_.erase(tip);
        return false;
    }

    // Gives back their whole faint ends to the tips drawn with shorter ones, but for those that `kept` holds.
    void restoreGrounds(const std::unordered_map<const Node*, double>& kept = {}) {
        std::erase_if(trimmed_, [&](const auto& trimmed) {
            const auto& [tip, width] = trimmed;
            if (kept.contains(tip)) return false;
            setGroundWidth(*tip, width);
            return true;
        });
    }

    static void setGroundWidth(const Node& tip, double width) {
        Node* ground = tip.children().front();
        ground->setContentSize(width, ground->getContentSize().height);
    }

    // Whether a tip where it stands, its faint ends and a margin round it included, lies on one of the edges.
    bool onRowEdge(const std::vector<Rect>& edges, const Placing& placing) const {
        return std::ranges::any_of(shown_, [&](const Node* tip) {
            const Rect room = padded(roomOf(tip, standingBox(tip, placing.scale), placing.scale, {true, 1}), placing);
            return std::ranges::any_of(edges, [&](const Rect& edge) {  // a line, of no width or no height
                return edge.x <= room.right() && room.x <= edge.right() && edge.y <= room.top() && room.y <= edge.top();
            });
        });
    }

    // The placing kept near where the tips stand, within the reaches off rows (`nearRows`).
    Placing nearWhereTheyStand(const Placing& placing) const {
        Rect column;
        for (const Node* tip : shown_) {
            const Rect box = roomOf(tip, standingBox(tip, placing.scale), placing.scale, {true, 1});
            column = column.isEmpty() ? box : column.united(box);
        }
        return placing.within(nearRows(column, placing.scale));
    }

    // What a tip darkens once it has popped in, where it stands.
    Rect standingBox(const Node* tip, double scale) const {
        const Rect home = homeBox(tip, scale);
        const Vec2 moved = shiftOf(tip) * scale;
        return {home.x + moved.x, home.y + moved.y, home.width, home.height};
    }

    // With the whole of each tip clear, its faint ends too, at some size that it pops in at.
    bool placeWhole(const Placing& placing) {
        return std::ranges::any_of(ROOMS, [&](Room room) { return room.whole && placeAnywhere(placing, room); });
    }

    // Several tips stand near the middle where that leaves them as much room as anywhere. Over a dialog, as a reward's
    // popup, the player looks at its middle, where what it gives lies: several tips stand there or take turns there.
    bool placeWithMargin(const Placings& ways) {
        if (shown_.size() == 1) return anyRoom(ways.withMargin) || anyRoom(ways.acrossBorders);
        const Placing near = nearMiddle(ways.withMargin);
        return std::ranges::any_of(ROOMS, [&](Room room) {
            return placeAnywhere(near, room) || (!overDialog_ && placeAnywhere(ways.withMargin, room));
        });
    }

    bool placeTight(const Placings& ways) {
        return shown_.size() == 1 && (anyRoom(ways.tight) || anyRoom(ways.tightAcrossBorders));
    }

    bool anyRoom(const Placing& placing) {
        return std::ranges::any_of(ROOMS, [&](Room room) { return placeAnywhere(placing, room); });
    }

    // The next waiting tip, where the room for it is there, and not only when an older one ends.
    bool revealWhereRoom(const Ways& ways) {
        if (waiting_.empty() || shown_.size() >= MOST_SHOWN || !fitsBeside(waiting_.front(), ways)) return false;
        reveal(takeOldest(waiting_));
        return true;
    }

    // The shown tips and their places, put back as they were when it ends: for a placing that is only tried.
    class Trial {
    public:
        explicit Trial(TipLayer& layer)
            : layer_(layer),
              shown_(layer.shown_),
              shifts_(layer.shifts_),
              trimmed_(layer.trimmed_),
              placedPop_(layer.placedPop_) {
            for (const Node* tip : shown_) places_.push_back(tip->getPosition());
        }
        Trial(const Trial&) = delete;
        Trial& operator=(const Trial&) = delete;
        ~Trial() {
            layer_.shown_ = shown_;
            for (std::size_t i = 0; i < shown_.size(); ++i) shown_[i]->setPosition(places_[i]);
            layer_.shifts_ = shifts_;
            layer_.restoreGrounds(trimmed_);
            layer_.placedPop_ = placedPop_;
        }

    private:
        TipLayer& layer_;
        std::deque<Node*> shown_;
        std::vector<Vec2> places_;
        std::unordered_map<const Node*, Vec2> shifts_;
        std::unordered_map<const Node*, double> trimmed_;
        double placedPop_;
    };

    // Whether the tips shown, risen to make room for `tip`, and `tip` would stand where they cover nothing.
    bool fitsBeside(Node* tip, const Ways& ways) {
        const Trial trial(*this);
        for (Node* each : shown_) each->setPositionY(each->getPositionY() + RISE);
        shown_.push_back(tip);
        const bool fits = placeSomewhere(ways);
        tip->setPosition(START);
        return fits;
    }

    // Whether the oldest tip, shown alone, would stand off the rows' edges.
    bool aloneStandsOffRows(const Ways& ways) {
        const Trial trial(*this);
        shown_.resize(1);
        return placeSomewhere(ways) && !onRowEdge(ways.rowEdges, ways.clearOfRows.withMargin);
    }

    // A long column far off to one side, towards the window's edge, reads as a list of the screen's, not as what it
    // just gave: fewer tips, the newest waiting their turn, stand nearer the middle.
    bool placeAnywhere(const Placing& placing, Room room) {
        const std::optional<Vec2> column = columnMove(placing, room);
        if (!column) return false;
        const bool farAside = std::abs(column->x) > FAR_ASIDE * placing.scale;
        if (farAside && shown_.size() > MOST_ASIDE) return false;
        placeColumn(*column, placing.scale);
        placedPop_ = room.pop;
        return true;
    }

    // The same placing within reach of the middle where the tips rise, sideways, as under a victory's many rewards on
    // a wide window, where the whole column would stand beside the banner.
    Placing nearMiddle(const Placing& placing) const {
        const Rect column = homeColumn(placing.scale, {true, true});
        const double reach = NEAR_ENOUGH * placing.scale;
        return placing.within({column.x - reach, placing.window.y, column.width + 2 * reach, placing.window.height});
    }

    // All that the placing of the tips depends on.
    struct PlacedFor {
        struct Tip {
            const Node* tip;
            Rect home, ground;

            bool operator==(const Tip&) const = default;
        };
        std::vector<Rect> content;
        Rect window;
        double scale = 0;
        std::vector<Tip> tips;

        bool operator==(const PlacedFor&) const = default;
    };

    PlacedFor placedFor(const Placing& placing) const {
        PlacedFor inputs{placing.content, placing.window, placing.scale, {}};
        for (const Node* tip : shown_)
            inputs.tips.push_back({tip, homeBox(tip, placing.scale), tip->children().front()->worldBox()});
        return inputs;
    }

    // Moves are in design points, from where a tip stands in the plain column.
    std::optional<Vec2> columnMove(const Placing& placing, Room room) const {
        return clearMove(padded(homeColumn(placing.scale, room), placing), placing.content, placing.window,
                         step(placing));
    }

    Rect homeColumn(double scale, Room room) const {
        Rect column;
        for (const Node* tip : shown_) {
            const Rect ground = roomOf(tip, homeBox(tip, scale), scale, room);
            column = column.isEmpty() ? ground : column.united(ground);
        }
        return column;
    }

    void placeColumn(Vec2 move, double scale) {
        for (Node* tip : shown_) shift(tip, move / scale);
    }

    void placeLeastCovered(const Placing& placing) {
        Node* tip = shown_.back();
        const Rect home = padded(homeBox(tip, placing.scale), placing);
        const auto coveredArea = [&](double rise) {
            const Rect moved{home.x, home.y + rise * placing.scale, home.width, home.height};
            if (!placing.window.contains(moved)) return std::numeric_limits<double>::infinity();
            double covered = 0;
            for (const Rect& box : placing.content) {
                const Rect common = box.intersection(moved);
                if (!common.isEmpty()) covered += common.width * common.height;
            }
            return covered;
        };
        double best = 0, leastCovered = coveredArea(0);

        for (double distance = SHIFT_STEP; leastCovered > 0 && distance < director::designSize.height;
             distance += SHIFT_STEP) {
            for (const double rise : {-distance, distance}) {
                const double covered = coveredArea(rise);
                if (covered < leastCovered) std::tie(best, leastCovered) = std::pair(rise, covered);
            }
        }
        shift(tip, {0, best});
    }

    static Rect padded(const Rect& box, const Placing& placing) {
        return box.inset(-placing.clearance * placing.scale);
    }
    static double step(const Placing& placing) { return placing.step * placing.scale; }

    // Where the plain column would hold a tip, in world points.
    Vec2 homePlace(const Node* tip, double scale) const {
        return tip->getParent()->convertToWorldSpace(tip->getPosition()) - shiftOf(tip) * scale;
    }

    // What a tip darkens once it has popped in, where the plain column would hold it.
    Rect homeBox(const Node* tip, double scale) const {
        const Rect seen = noticeBox(*static_cast<const Widget*>(tip->children().back()));
        const Vec2 at = tip->getParent()->convertToWorldSpace(tip->getPosition());
        const Vec2 home = homePlace(tip, scale);
        const double now = tip->getScale();
        return {home.x + (seen.x - at.x) / now, home.y + (seen.y - at.y) / now, seen.width / now, seen.height / now};
    }

    // The room that a tip takes at `box`, one of its places at rest.
    Rect roomOf(const Node* tip, const Rect& box, double scale, Room room) const {
        const Rect rest = widened(box, room.whole ? faintEnd(tip, scale) : 0);
        const double pop = popOf(tip, room);
        if (pop <= 1) return rest;
        const Rect home = homeBox(tip, scale);
        const Vec2 about = homePlace(tip, scale) + (box.origin() - home.origin());  // the tip's place, moved with it
        return {about.x + (rest.x - about.x) * pop, about.y + (rest.y - about.y) * pop, rest.width * pop,
                rest.height * pop};
    }

    // How much larger a tip is seen as it pops in, no larger than `room` leaves it. A waiting tip pops in unseen.
    double popOf(const Node* tip, Room room) const {
        const auto found = pops_.find(tip);
        return found == pops_.end() ? 1 : std::min(room.pop, found->second.scale);
    }

    // The tips pop in no larger than the room that their places leave them: those that pop in at their first place
    // pop in smaller, and those moved on from it, where they have less room, are held to that room as they stand.
    void popWithinPlaces() {
        for (auto& [tip, pop] : pops_) {
            const bool first = !std::exchange(pop.placed, true);
            if (pop.scale <= placedPop_) continue;
            Node* node = const_cast<Node*>(tip);
            pop.scale = placedPop_;
            if (first) {
                node->stopAction(pop.action);
                node->setScale(std::min(node->getScale(), pop.scale));  // as it is drawn in this frame
                pop.action = node->runAction(commonBang(pop.scale, 1));
            }
            auditAsPoppingIn(*node, pop.scale);
        }
    }

    // How far the fading end of a tip's ground reaches past what it darkens, on either side: a player still sees it
    // over what lies there, though tips side by side may share their faint ends.
    double faintEnd(const Node* tip, double scale) const {
        const double whole = tip->children().front()->worldBox().width / tip->getScale();
        return std::max(0.0, (whole - homeBox(tip, scale).width) / 2);
    }

    static Rect widened(const Rect& box, double each) {
        return {box.x - each, box.y, box.width + 2 * each, box.height};
    }

    Vec2 shiftOf(const Node* tip) const {
        const auto found = shifts_.find(tip);
        return found == shifts_.end() ? Vec2{} : found->second;
    }

    // The rise of a tip adds to wherever it was moved, so a move is the change from the last one.
    void shift(Node* tip, Vec2 move) {
        tip->setPosition(tip->getPosition() + move - shiftOf(tip));
        shifts_[tip] = move;
    }

    static Node* takeOldest(std::deque<Node*>& tips) {
        Node* oldest = tips.front();
        tips.pop_front();
        return oldest;
    }

    // Every shown tip rises to make room for the new one; one shown earlier in this same frame rises at once, since its
    // own rise has not begun either: so tips shown together stand apart from their first frame on.
    void reveal(Node* tip) {
        unfoldAll();
        shown_.push_back(tip);
        shownAt_[tip] = clock_;
        tip->setVisible(true);
        undrawn_.insert(tip);
        showFor(tip);
        for (Node* each : shown_) {
            if (each != tip && shownAt_.at(each) == clock_) {
                each->setPositionY(each->getPositionY() + RISE);
            } else {
                each->runAction(act::moveBy(RISE_SECONDS, {0, RISE}));
            }
        }
    }

    // A tip folded to stand alone beside a figure goes back to one line as another joins it, as a column stands.
    void unfoldAll() {
        for (const auto& [folded, groundHeight] : folded_) unfold(folded, groundHeight);
        folded_.clear();
    }

    bool hasBeenRead(const Node* tip) const { return clock_ - shownAt_.at(tip) >= READ_SECONDS; }

    void forget(Node* tip) {
        std::erase(shown_, tip);
        shifts_.erase(tip);
        shownAt_.erase(tip);
        shownUnder_.erase(tip);
        pops_.erase(tip);
        folded_.erase(tip);
        undrawn_.erase(tip);
        if (unseen_.erase(tip) + placedAgainAt_.erase(tip) > 0) tip->setName("");
        if (const auto trimmed = trimmed_.find(tip); trimmed != trimmed_.end()) {
            setGroundWidth(*tip, trimmed->second);
            trimmed_.erase(trimmed);
        }
    }

    void drop(Node* tip) {
        forget(tip);
        tip->removeFromParent();
    }

    // It waits, first in the queue, for the room that the next tip to end leaves.
    void holdBack(Node* tip) {
        forget(tip);
        tip->stopAllActions();
        tip->setVisible(false);
        tip->setOpacity(255);
        tip->setScale(1);  // popped in, as the waiting tips have
        auditAsPoppingIn(*tip, 1);
        tip->setPosition(START);
        waiting_.push_front(tip);
    }

    // The next waiting tip comes only when a tip ends.
    void end(Node* tip) {
        drop(tip);
        if (!waiting_.empty()) reveal(takeOldest(waiting_));
    }

    Node* area_ = getCenterNode();
    std::deque<Node*> shown_, waiting_;                // oldest first
    std::unordered_map<const Node*, Vec2> shifts_;     // of the shown tips that stand off the plain column
    std::unordered_map<const Node*, double> trimmed_;  // the whole widths of the grounds drawn with shorter ends
    // Of the shown tips, those whose words stand on two lines, with the height of their ground on one.
    std::unordered_map<Node*, double> folded_;
    std::unordered_map<const Node*, double> shownAt_;
    struct Pop {
        double scale;
        Action action;
        bool placed = false;
    };
    std::unordered_map<const Node*, Pop> pops_;  // of the shown tips that popped in as they came
    double placedPop_ = POP_SCALE;
    bool overDialog_ = false;                          // the tips last placed rise over a dialog's frames
    std::unordered_set<const Node*> undrawn_;          // the tips shown since the last frame's end
    std::unordered_set<const Node*> unseen_;           // new tips that wait for a figure to step out from under them
    Size placedAtSize_;                                // of the window, in pixels, when the tips were last placed
    std::unordered_map<Node*, double> placedAgainAt_;  // the clock when tips drawn before were placed at a new size
    // The cover that each shown tip was first placed under: the topmost dialog's, or none.
    struct ShownUnder {
        bool covered = false;
        Weak<const Widget> cover;
    };
    std::unordered_map<const Node*, ShownUnder> shownUnder_;
    double clock_ = 0;     // seconds of frames
    PlacedFor placedFor_;  // what the tips were last placed in
};

}  // namespace

void show(std::string_view text, Color baseColor) {
    Scene* scene = director::runningScene();
    if (!scene) return;
    auto* layer = scene->getChildByTag<TipLayer>(COMMON_TIP_TAG);
    if (!layer) {
        layer = make<TipLayer>();
        scene->addChild(layer, AUTO_MISS_TIP_LAYER_ORDER, COMMON_TIP_TAG);
    }
    layer->addTip(makeTip(text, baseColor));
}

void show(std::string_view text, std::string_view baseColor) { show(text, Color::parse(baseColor)); }

void keepRoomFor(const Node& node, bool whileShown) { keepNoticesOff(node, whileShown); }

void endAll() {
    const Scene* scene = director::runningScene();
    if (auto* layer = scene ? scene->getChildByTag<TipLayer>(COMMON_TIP_TAG) : nullptr) layer->endAll();
}

}  // namespace helper::CommonTip

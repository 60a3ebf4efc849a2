#include "widgets/team_editor/team_row.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "base/number.h"
#include "engine/node_timers.h"
#include "player/base.h"

namespace {

constexpr double MOVE_SECONDS = 0.1;
constexpr double EDGE_BAND = 15;
constexpr double TAP_TRAVEL = 10;
constexpr int SLIDE_TAG = 1;
constexpr double NAME_GAP = 6;     // points between two names that share their room
constexpr double SPREAD_GAP = 10;  // points between two names at their full size

struct SlotName {
    Text* text;
    double x, width;  // its middle, and its width at full size
};

constexpr double NAME_Y = -19;     // the middle of a name on one line, under its icon
constexpr double NAME_STRAY = 24;  // points that a name may move aside from under its icon
constexpr double NAME_HOLD = 12;   // points by which a moved name still reaches past its icon's middle

// How far the name may reach towards its neighbour's middle, `apart` away.
double reachTowards(const SlotName* neighbour, double apart) {
    const double shared = (apart - NAME_GAP) / 2;
    if (!neighbour) return apart - NAME_GAP;
    return std::max(shared, apart - NAME_GAP - neighbour->width / 2);
}

// Shifts of the names, each in its bounds and none smaller than the one before, as close to what each wants as can
// be (the least sum of squares); false when the bounds leave no such shifts.
struct Shifts {
    std::vector<double> wanted, low, high, placed;

    // Pools the adjacent shifts that would cross into their mean, and holds them within [floor, ceiling]. A shift
    // still out of its own bounds is pinned to the nearer bound, and the names on each side are settled again.
    bool settle(std::size_t first, std::size_t last, double floor, double ceiling) {
        if (first >= last) return true;
        struct Run {
            double sum;
            int count;
            double mean() const { return sum / count; }
        };
        std::vector<Run> runs;
        for (std::size_t i = first; i < last; ++i) {
            runs.push_back({wanted[i], 1});
            while (runs.size() > 1 && runs[runs.size() - 2].mean() > runs.back().mean()) {
                const Run merged{runs[runs.size() - 2].sum + runs.back().sum,
                                 runs[runs.size() - 2].count + runs.back().count};
                runs.pop_back();
                runs.back() = merged;
            }
        }
        std::size_t at = first;
        for (const Run& run : runs) {
            for (int i = 0; i < run.count; ++i) placed[at++] = std::clamp(run.mean(), floor, ceiling);
        }
        std::size_t worst = last;
        double worstBy = 1e-9;
        for (std::size_t i = first; i < last; ++i) {
            const double by = std::max(low[i] - placed[i], placed[i] - high[i]);
            if (by > worstBy) worst = i, worstBy = by;
        }
        if (worst == last) return true;
        const double pin = std::clamp(placed[worst], low[worst], high[worst]);
        if (pin < floor || pin > ceiling) return false;
        placed[worst] = pin;
        return settle(first, worst, floor, pin) && settle(worst + 1, last, pin, ceiling);
    }
};

// The middles of the names at their full widths, each SPREAD_GAP from the next, moved as little as they can be;
// empty where that would move one further than NAME_STRAY, or so far that it no longer reaches NAME_HOLD past its
// icon's middle.
std::optional<std::vector<double>> spreadAtFullWidth(const std::vector<SlotName>& names) {
    if (names.empty()) return std::vector<double>();
    std::vector<double> offsets;
    Shifts shifts;
    for (std::size_t i = 0; i < names.size(); ++i) {
        offsets.push_back(i == 0 ? 0 : offsets.back() + (names[i - 1].width + names[i].width) / 2 + SPREAD_GAP);
        const double stray = std::max(0.0, std::min(NAME_STRAY, names[i].width / 2 - NAME_HOLD));
        shifts.wanted.push_back(names[i].x - offsets.back());
        shifts.low.push_back(shifts.wanted.back() - stray);
        shifts.high.push_back(shifts.wanted.back() + stray);
    }
    shifts.placed.resize(names.size());
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    if (!shifts.settle(0, names.size(), -unbounded, unbounded)) return std::nullopt;
    std::vector<double> middles;
    for (std::size_t i = 0; i < names.size(); ++i) middles.push_back(shifts.placed[i] + offsets[i]);
    return middles;
}

// Each name centred under its icon, in the room beside its neighbours' names: at its full size, on two lines where
// one is too narrow for it, its first line where a name on one line starts.
void shareTheRoom(const std::vector<SlotName>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        const SlotName* left = i > 0 ? &names[i - 1] : nullptr;
        const SlotName* right = i + 1 < names.size() ? &names[i + 1] : nullptr;
        const double pitch = TeamRow::GetFightHeroPos(2).x - TeamRow::GetFightHeroPos(1).x;
        const double toLeft = reachTowards(left, left ? names[i].x - left->x : pitch);
        const double toRight = reachTowards(right, right ? right->x - names[i].x : pitch);
        const double room = 2 * std::min(toLeft, toRight);
        Text& text = *names[i].text;
        if (names[i].width <= room) continue;
        const double oneLine = text.getContentSize().height;
        text.setTextAreaSize({room, 0});
        text.setPositionY(text.getPositionY() - (text.getContentSize().height - oneLine) / 2);
    }
}

void centreUnderIcon(Text& text, double aside) {
    text.setPositionX(text.getParent()->getContentSize().width / 2 + aside);
}

int firstDragSlot() {
    const int level = qxdata::Base().getLevel();
    return level < 15 ? 3 : level < 25 ? 2 : 1;
}

void slide(Node& icon, int slot) {
    icon.stopActionByTag(SLIDE_TAG);
    icon.runAction(act::moveTo(MOVE_SECONDS, TeamRow::GetFightHeroPos(slot)).withTag(SLIDE_TAG));
}

}  // namespace

Vec2 TeamRow::GetFightHeroPos(int slot) { return {(slot - 1) * 99 - 36, 79}; }

void TeamRow::init(Widget* node, const LineUp& workingTeam, HpKeeping hp, Listener listener) {
    node_ = node;
    hp_ = hp;
    listener_ = std::move(listener);
    panel_move = node->at("Panel_3");
    panel_move->setTouchListener([this](const Touch& touch) { return onTouch(touch); });
    for (int slot = 1; slot <= TEAM_SIZE; ++slot) {
        if (workingTeam[slot - 1] == 0) continue;
        place(workingTeam[slot - 1], slot);
        reveal(workingTeam[slot - 1]);
    }
}

int TeamRow::slotOf(int heroId) const {
    const auto found = std::ranges::find(team_, heroId);
    return found == team_.end() ? 0 : static_cast<int>(found - team_.begin()) + 1;
}

void TeamRow::place(int heroId, int slot) {
    Widget* icon = makeHeroSlotIcon(heroId, hp_);
    icon->setVisible(false);
    icon->setPosition(GetFightHeroPos(slot));
    node_->addChild(icon, 1);
    team_[slot - 1] = heroId;
    icons_[heroId] = icon;
    fitNames();
}

void TeamRow::fitNames() {
    std::vector<SlotName> names;
    const auto add = [&](Node* slot, double x) {
        if (!slot) return;
        Text* text = static_cast<Widget*>(slot)->textAt("nameText");
        text->setTextAreaSize({});
        text->setMaxWidth(0);
        text->setPositionY(NAME_Y);
        names.push_back({text, x, text->getTextSize().width});
    };
    add(node_->getChildByName("wushen"), GetFightWushenPos().x);
    for (int slot = 1; slot <= TEAM_SIZE; ++slot) {
        if (heroAt(slot) != 0) add(icons_.at(heroAt(slot)).get(), GetFightHeroPos(slot).x);
    }
    const std::optional<std::vector<double>> middles = spreadAtFullWidth(names);
    for (std::size_t i = 0; i < names.size(); ++i)
        centreUnderIcon(*names[i].text, middles ? (*middles)[i] - names[i].x : 0);
    if (!middles) shareTheRoom(names);
}

void TeamRow::reveal(int heroId) { icons_.at(heroId)->setVisible(true); }

void TeamRow::remove(int heroId) {
    team_[slotOf(heroId) - 1] = 0;
    icons_.extract(heroId).mapped()->removeFromParent();
    fitNames();
}

void TeamRow::exchange(int slot, int other) {
    std::swap(team_[slot - 1], team_[other - 1]);
    placeIcons();
}

void TeamRow::placeIcons() {
    for (const auto& [heroId, icon] : icons_) {
        if (heroId == heldHero_) continue;
        icon->stopActionByTag(SLIDE_TAG);
        icon->setPosition(GetFightHeroPos(slotOf(heroId)));
    }
    fitNames();
}

int TeamRow::columnAt(double x) const { return floorToInt(x / columnWidth()) + 1; }

bool TeamRow::onTouch(const Touch& touch) {
    const Vec2 point = panel_move->convertToNodeSpace(touch.location);
    if (touch.phase == TouchPhase::Began) return pickUp(point);
    if (touch.phase == TouchPhase::Moved) {
        dragTo(point);
    } else {
        drop(panel_move->convertToNodeSpace(touch.start), point);
    }
    return true;
}

bool TeamRow::pickUp(Vec2 point) {
    if (heroAt(columnAt(point.x)) == 0) return false;
    panel_move->stopAllActions();
    heldHero_ = heroAt(columnAt(point.x));
    const Action shake =
        act::repeatForever(act::sequence({act::rotateTo(MOVE_SECONDS, 2), act::rotateTo(MOVE_SECONDS, -2)}));
    placeIcons();
    for (const auto& [heroId, icon] : icons_) {
        icon->stopAllActions();
        icon->setLocalZOrder(heroId == heldHero_ ? 2 : 1);
        if (heroId != heldHero_) icon->runAction(shake);
    }
    return true;
}

void TeamRow::dragTo(Vec2 point) {
    const int held = slotOf(heldHero_), target = columnAt(point.x);
    const double nearestEdge = std::clamp(std::round(point.x / columnWidth()), 0.0, TEAM_SIZE - 1.0) * columnWidth();
    const bool crosses = target != held && std::abs(point.x - nearestEdge) < EDGE_BAND;
    if (crosses && target >= firstDragSlot() && target <= TEAM_SIZE) {
        if (heroAt(target) != 0) slide(*icons_.at(heroAt(target)), held);
        std::swap(team_[held - 1], team_[target - 1]);
        fitNames();
    }
    icons_.at(heldHero_)->setPosition(node_->convertToNodeSpace(panel_move->convertToWorldSpace(point)));
}

void TeamRow::drop(Vec2 start, Vec2 end) {
    const int heroId = std::exchange(heldHero_, 0);
    if ((end - start).length() <= TAP_TRAVEL && columnAt(start.x) == columnAt(end.x)) {
        listener_.onTapped(heroId);
        return _endTheMoveMode();
    }
    slide(*icons_.at(heroId), slotOf(heroId));
    excuteFunction(panel_move.get(), MOVE_SECONDS, [this] { _endTheMoveMode(); });
}

void TeamRow::_endTheMoveMode() {
    listener_.onDragEnded();
    for (const auto& [heroId, icon] : icons_) {
        icon->stopAllActions();
        icon->setRotation(0);
    }
    placeIcons();
}

#include "widgets/team_editor/team_row.h"

#include <cmath>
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

constexpr double NAME_STRAY = 24;  // points that a name may move aside from under its icon
constexpr double NAME_HOLD = 12;   // points by which a moved name still reaches past its icon's middle

// How far the name may reach towards its neighbour's middle, `apart` away.
double reachTowards(const SlotName* neighbour, double apart) {
    const double shared = (apart - NAME_GAP) / 2;
    if (!neighbour) return apart - NAME_GAP;
    return std::max(shared, apart - NAME_GAP - neighbour->width / 2);
}

// The middles of the names at their full widths, each SPREAD_GAP from the next, moved as little as they can be (the
// least sum of squared moves: the moves of a run that would cross are shared evenly); empty where one would move
// further than NAME_STRAY, or so far that it no longer reaches NAME_HOLD past its icon's middle.
std::optional<std::vector<double>> spreadAtFullWidth(const std::vector<SlotName>& names) {
    struct Run {
        double sum;
        int count;
        double middle() const { return sum / count; }
    };
    std::vector<double> offsets;
    std::vector<Run> runs;
    for (std::size_t i = 0; i < names.size(); ++i) {
        offsets.push_back(i == 0 ? 0 : offsets.back() + (names[i - 1].width + names[i].width) / 2 + SPREAD_GAP);
        runs.push_back({names[i].x - offsets.back(), 1});
        while (runs.size() > 1 && runs[runs.size() - 2].middle() > runs.back().middle()) {
            const Run last = runs.back();
            runs.pop_back();
            runs.back() = {runs.back().sum + last.sum, runs.back().count + last.count};
        }
    }
    std::vector<double> middles;
    for (const Run& run : runs) {
        for (int i = 0; i < run.count; ++i) {
            const std::size_t at = middles.size();
            middles.push_back(run.middle() + offsets[at]);
            const double stray = std::min(NAME_STRAY, names[at].width / 2 - NAME_HOLD);
            if (std::abs(middles.back() - names[at].x) > stray) return std::nullopt;
        }
    }
    return middles;
}

// Each name centred under its icon, as wide as the room beside its neighbours' names allows.
void shareTheRoom(const std::vector<SlotName>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        const SlotName* left = i > 0 ? &names[i - 1] : nullptr;
        const SlotName* right = i + 1 < names.size() ? &names[i + 1] : nullptr;
        const double pitch = TeamRow::GetFightHeroPos(2).x - TeamRow::GetFightHeroPos(1).x;
        const double toLeft = reachTowards(left, left ? names[i].x - left->x : pitch);
        const double toRight = reachTowards(right, right ? right->x - names[i].x : pitch);
        names[i].text->setMaxWidth(2 * std::min(toLeft, toRight));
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
        text->setMaxWidth(0);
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

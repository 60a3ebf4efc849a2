#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/lists.h"
#include "base/random.h"
#include "engine/action.h"
#include "engine/node_timers.h"
#include "engine/readable.h"
#include "engine/widgets/button.h"
#include "features/homestead/screens.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/heros.h"
#include "player/teams.h"
#include "protocol/teams.h"
#include "tables/homestead.h"
#include "tables/pets.h"
#include "ui/bubble_style.h"
#include "ui/bubble_words.h"
#include "ui/color_text.h"
#include "ui/game_effect.h"
#include "ui/giving_way.h"
#include "ui/ui_manager.h"
#include "widgets/hero_figure.h"

namespace {

constexpr double RIGHT_END = 690, LEFT_END = 230, LAP_SECONDS = 6;
constexpr Stretch WHOLE_LOOP{LEFT_END, RIGHT_END};
constexpr double BASE_SPEED = (RIGHT_END - LEFT_END) / LAP_SECONDS;
constexpr double BASE_Y = 160;
constexpr double SLOT_GAP = 90;
constexpr double FIGURE_SCALE = 0.5;
constexpr double STEP_SECONDS = 0.03;
constexpr double ARC = 8.5;
constexpr int Z_WALKING_RIGHT = 1002, Z_WALKING_LEFT = 999;
constexpr Size HINT_BOX{150, 65};  // the room of a hint's words in its bubble
constexpr int Z_BUBBLE = 1010;     // over the buildings and signs that the walkers pass behind
constexpr int PET_TAG = 100;
// Drawn clear in both its states: it only sizes the walker's touch area.
constexpr std::string_view TOUCH_PICTURE = "ui_main/main_c_01.png";
constexpr double VISIT_DRAG = 150;
constexpr double RETURN_SECONDS = 0.4;
constexpr int FIGURE_TAG = 1;
constexpr double BAR_ROOM = 6;  // between the figures of those who walk in front and the bar of buttons
constexpr double LIFT_STEP = 1, HIGHEST_LIFT = 80;  // units
constexpr double ARC_SAMPLE = 2;                    // units along the front arc between the places judged
constexpr std::array BAR_BUTTONS{"faq", "log", "backpack", "chat", "workshop", "visitbonus"};

constexpr double SETTLING_STEP = 3;  // units up or down a step for a walker whose stretch changed, on his way to it
constexpr double LOOP_LENGTH = 2 * (RIGHT_END - LEFT_END);  // along the front arc and back along the back arc
// Of the widest figure, how far ahead along the loop the walker before him keeps one: a little more than half a figure,
// which reads as two walking one behind the other rather than one tangle.
constexpr double APART_SHARE = 0.6;

// How far round the loop he has come from its left end: along the front arc walking right, then back along the back.
double alongLoop(double x, bool faceRight) { return faceRight ? x - LEFT_END : LOOP_LENGTH - (x - LEFT_END); }

// From x to the nearer end of `along`; none beyond its ends.
double toNearerEnd(double x, const Stretch& along = WHOLE_LOOP) {
    return std::max(0.0, std::min(along.to - x, x - along.from));
}

// The front arc's height at x, where the figures walk right.
double frontArc(double x) { return BASE_Y - ARC * std::sqrt(toNearerEnd(x)); }

// The back arc's, where they walk back.
double backArc(double x) { return BASE_Y + ARC * std::sqrt(toNearerEnd(x)); }

// The row of hints that the player's level reads.
const HomeBubble* hintRow() {
    const auto& rows = get_home_bubble().hero_tip;
    const int level = qxdata::Base().getLevel();
    const std::size_t row = level >= 1 && level <= 34    ? 0
                            : level >= 35 && level <= 39 ? 1
                            : level >= 40 && level <= 45 ? 2
                                                         : 3;
    return row < rows.size() ? &rows[row] : nullptr;
}

View* makeBubble(const std::string& hint) {
    auto* bubble = make<View>("ui_main/BubbleTip/TipHero");
    bubble->setStacked(true);
    Node* holder = bubble->at("root.node_text");
    holder->setVisible(false);
    auto* words = createColorText(hint, g_hero_bubble.font, HINT_BOX, Color::rgb(0x512f1e));
    words->setAnchorPoint(0.5, 0.5);
    words->setPosition(holder->getPosition());
    holder->getParent()->addChild(words);
    balanceBubbleWords(*words, HINT_BOX, words->getString() == hint);
    bubble->setPosition(g_hero_bubble.x, g_hero_bubble.y);
    bubble->setScale(0);
    bubble->setOpacity(0);
    bubble->runAction(act::sequence({
        act::spawn({act::scaleTo(g_hero_bubble.fadein, 1), act::fadeIn(g_hero_bubble.fadein)}),
        act::delay(g_hero_bubble.show),
        act::spawn({act::scaleTo(g_hero_bubble.fadeout, 0), act::fadeOut(g_hero_bubble.fadeout)}),
        act::removeSelf(),
    }));
    return bubble;
}

}  // namespace

// The walk keeps its shape, lifted as far as a window that brings the bar of buttons under its front arc needs, so that
// no walker passes behind them. The training ground's sign, which hangs inside the loop, rises with it.
void HomeMainLayer::fitWalk() {
    const Rect bar = barOfButtons();
    const double was = std::exchange(walkLift_, 0);
    if (const std::optional<Reach> reach = walkersReach(); reach && !bar.isEmpty()) {
        while (walkLift_ < HIGHEST_LIFT && frontArcMeets(bar.inset(-BAR_ROOM), *reach)) walkLift_ += LIFT_STEP;
    }
    Widget* sign = at("center.opne_0_1");
    if (!trainingSignY_) trainingSignY_ = sign->getPositionY();
    sign->setPositionY(*trainingSignY_ + walkLift_);
    // Each rises or comes down with the walk from wherever he stands.
    for (const Walker& walker : teamRoleList_) {
        if (!walker.actor) continue;
        walker.actor->setPositionY(walker.actor->getPositionY() + walkLift_ - was);
        walksAround(*walker.actor, loopGround(walker.stretch, walker.onBack));
    }
}

// The bar of buttons at the foot of the window, in the walk's units.
Rect HomeMainLayer::barOfButtons() const {
    const Transform toCentre = center_->toWorld().inverse();
    Rect bar;
    for (const char* name : BAR_BUTTONS) {
        const Widget* button = at(std::string("right_down.") + name);
        if (!button->isShown()) continue;
        const Rect inCentre = toCentre.apply(button->worldBox());
        bar = bar.isEmpty() ? inCentre : bar.united(inCentre);
    }
    return bar;
}

// Whether a figure that walks the front arc, as the walk is drawn now, reaches down into `bar` anywhere along it.
bool HomeMainLayer::frontArcMeets(const Rect& bar, const Reach& reach) const {
    for (double x = LEFT_END; x <= RIGHT_END; x += ARC_SAMPLE) {
        const Vec2 place = onScreen({x, frontArc(x)});
        if (place.x + reach.right > bar.x && place.x - reach.left < bar.right() && place.y + reach.below < bar.top())
            return true;
    }
    return false;
}

// How far the walkers' figures reach from their places on the path, the widest and lowest of them, in the walk's units.
std::optional<HomeMainLayer::Reach> HomeMainLayer::walkersReach() const {
    const Transform toCentre = center_->toWorld().inverse();
    std::optional<Reach> reach;
    for (const Walker& walker : teamRoleList_) {
        if (!walker.actor || !walker.figure) continue;
        const auto* figure = dynamic_cast<const Figure*>(walker.figure->getChildByName("arma"));
        if (!figure) continue;
        const Rect drawn = toCentre.apply(figure->toWorld().apply(figure->drawnBox()));
        const Vec2 place = walker.actor->getPosition();
        const Reach each{place.x - drawn.x, drawn.right() - place.x, drawn.y - place.y, drawn.top() - place.y};
        reach = reach ? Reach{std::max(reach->left, each.left), std::max(reach->right, each.right),
                              std::min(reach->below, each.below), std::max(reach->above, each.above)}
                      : each;
    }
    return reach;
}

// The loop, from the lowest of its arc, walking right, to the highest, walking back, as it is drawn: a tip keeps off
// all of it. Of a stretch beside a lesson card, the front arc along it, or the back arc.
Rect HomeMainLayer::loopGround(const Stretch& along, bool back) const {
    if (along == WHOLE_LOOP) {
        const double arc = ARC * std::sqrt((RIGHT_END - LEFT_END) / 2);
        return {LEFT_END, BASE_Y - arc + walkLift_, RIGHT_END - LEFT_END, 2 * arc};
    }
    const double middle = std::clamp((LEFT_END + RIGHT_END) / 2, along.from, along.to);
    const double lowest = back ? std::min(backArc(along.from), backArc(along.to)) : frontArc(middle);
    const double highest = back ? backArc(middle) : std::max(frontArc(along.from), frontArc(along.to));
    return {along.from, lowest + walkLift_, along.length(), highest - lowest};
}

Vec2 HomeMainLayer::onScreen(Vec2 onPath) const { return {onPath.x, onPath.y + walkLift_}; }

LineUp HomeMainLayer::setHomeTeam() const {
    const LineUp stored = qxdata::Teams().getHomeTeam();
    const std::string placement = deviceStore().getString(PLACEMENT_KEY, PLACEMENT_UNSET);
    if (placement != PLACEMENT_UNSET && placement != "1") return stored;
    if (qxdata::Heros().getAllRealHeroList().size() <= 1) return stored;
    return reverseArray(bestHomeTeam());
}

void HomeMainLayer::layerScenery() {
    at("center.training_panel")->setLocalZOrder(1000);
    at("center.opne_0_1")->setLocalZOrder(1001);
    at("center.bg_front")->setLocalZOrder(1003);
    at("center.pet_panel")->setLocalZOrder(1004);
    at("center.opne_0_0")->setLocalZOrder(1005);
    at("center.farm")->setLocalZOrder(1004);
}

void HomeMainLayer::showAnimation(int petId) {
    layerScenery();
    for (const Walker& walker : teamRoleList_) {
        if (walker.actor) walker.actor->removeFromParent();
    }
    teamRoleList_.clear();
    LineUp team{};
    if (curVisitTeamData_) {
        for (std::size_t i = 0; i < team.size() && i < curVisitTeamData_->m_vecHeros.size(); ++i)
            team[i] = curVisitTeamData_->m_vecHeros[i].cardId;
    } else {
        team = setHomeTeam();
        sendMessage(SetHomeTeamMember{team},
                    [](const auto&, const SetHomeTeamMember& sent) { qxdata::Teams().setHomeTeam(sent.team); });
    }
    curTeam_ = team;
    cunMoveHeroActor_.reset();
    walkersCard_.reset();
    LineUp order = team;
    std::ranges::sort(order, [](int a, int b) { return b == 0 ? a != 0 : a != 0 && a > b; });
    int heroes = 0;
    for (int slot = 1; const int cardId : order) {
        if (cardId == 0) break;
        const VisitHeroEntry* entry = nullptr;
        if (curVisitTeamData_) {
            entry = findFirst(curVisitTeamData_->m_vecHeros, [cardId](const VisitHeroEntry& hero) {
                        return hero.cardId == cardId;
                    }).orNull();
        }
        addHero(slot++, cardId, entry);
        ++heroes;
    }
    if (petId != 0) addPet(petId, heroes);
    spreadRound();
    fitWalk();
    safeTimer(at("center.bubble_panel"), g_hero_bubble.hide, [this] { _updateHeroBubbleTip(); });
    safeTimer(at("center.run_panel"), STEP_SECONDS, [this] { UpdateHeroPosition(); });
}

void HomeMainLayer::addWalker(Walker walker, Figure* figure, double figureScale) {
    auto* actor = center_->add<Button>("", "plain");
    actor->setImages(TOUCH_PICTURE, TOUCH_PICTURE);
    actor->setAnchorPoint(0.5, 0);
    actor->setPosition(onScreen(walker.at));
    actor->setLocalZOrder(Z_WALKING_RIGHT);
    actor->setStacked(true);
    auto* holder = actor->add<Node>();
    holder->setTag(FIGURE_TAG);
    holder->setPosition(actor->getContentSize().width / 2, actor->getContentSize().height / 4);
    figure->setName("arma");
    figure->setScale(figureScale);
    holder->addChild(figure);
    walker.stretch = WHOLE_LOOP;
    walksAround(*actor, loopGround(walker.stretch, walker.onBack));
    walker.actor = weak(actor);
    walker.figure = weak(holder);
    const std::size_t index = teamRoleList_.size();
    teamRoleList_.push_back(walker);
    actor->setTouchEnabled(!walker.boolPet);  // the pet is not picked up
    if (walker.boolPet) return;
    actor->setTag(walker.cardId);
    actor->setName("walker_" + std::to_string(walker.cardId));
    actor->setCallbackTotal([this, index] { _touchCallBack(index, 0); }, [this, index] { _touchCallBack(index, 1); },
                            [this, index] { _touchCallBack(index, 2); }, [this, index] { _touchCallBack(index, 2); });
}

void HomeMainLayer::addHero(int slot, int cardId, const VisitHeroEntry* visited) {
    Figure* figure = visited ? createHeroArmatureByInfo(cardId, visited->star, visited->fashionId)
                             : createHeroArmature(*qxdata::Heros().getHero(cardId));
    addWalker({.cardId = cardId, .at = {LEFT_END + (6 - slot) * SLOT_GAP, BASE_Y}}, figure, FIGURE_SCALE);
    if (curVisitTeamData_ && !getState({curVisitTeamData_->m_iVisitGroupID, curVisitTeamData_->m_iVisitUID}) &&
        todayVisitCount() < getVisitCount().visit_count) {
        GameEffect::SetEffect("effect_homebox", teamRoleList_.back().figure.get(), 1, Vec2{0, 130});
    }
}

void HomeMainLayer::addPet(int petId, int heroes) {
    const auto pet = getPetDataByID(petId);
    if (!pet) return;
    Figure* figure = createCustomArmature(pet->main.pet_res);
    figure->setPosition(0, pet->main.posy);
    addWalker({.cardId = PET_TAG, .boolPet = true, .at = {LEFT_END + (5 - heroes) * SLOT_GAP, BASE_Y}}, figure,
              pet->main.scale);
    teamRoleList_.back().actor->setTag(PET_TAG);
}

void HomeMainLayer::UpdateHeroPosition() {
    giveWayToCard();
    const std::optional<Reach> reach = walkersReach();
    const double apart = reach ? apartOnLoop(*reach) : 0;
    for (std::size_t i = 0; i < teamRoleList_.size(); ++i) {
        if ((cunMoveHeroActor_ && cunMoveHeroActor_->walker == i) || !teamRoleList_[i].actor) continue;
        if (!waitsBehind(i, apart)) stepAlong(teamRoleList_[i]);
    }
}

// How far apart along the loop the walkers keep: no more than its length shared out among them, so that one of them
// always walks.
double HomeMainLayer::apartOnLoop(const Reach& reach) const {
    return std::min(APART_SHARE * (reach.left + reach.right), LOOP_LENGTH / static_cast<double>(teamRoleList_.size()));
}

// Whether the walker who goes round the whole loop before him stands nearer ahead than `apart`: he waits until that
// one has walked on, so that each keeps his own share of the loop. Of two at one place, the one listed first goes on.
bool HomeMainLayer::waitsBehind(std::size_t index, double apart) const {
    const Walker& walker = teamRoleList_[index];
    if (walker.stretch != WHOLE_LOOP) return false;
    const double at = alongLoop(walker.at.x, walker.faceRight);
    for (std::size_t other = 0; other < teamRoleList_.size(); ++other) {
        const Walker& ahead = teamRoleList_[other];
        if (other == index || !ahead.actor || ahead.stretch != WHOLE_LOOP) continue;
        const double gap = std::fmod(alongLoop(ahead.at.x, ahead.faceRight) - at + LOOP_LENGTH, LOOP_LENGTH);
        if (gap < apart && (gap > 0 || other < index)) return true;
    }
    return false;
}

// The team sets out as far apart round the loop as it keeps: each walker the loop's even share behind the one before,
// from where the first of them sets out, on the back arc walking left where that share takes him past its right end.
void HomeMainLayer::spreadRound() {
    if (teamRoleList_.empty()) return;
    const double share = LOOP_LENGTH / static_cast<double>(teamRoleList_.size());
    const double first = alongLoop(teamRoleList_.front().at.x, true);
    for (std::size_t i = 0; i < teamRoleList_.size(); ++i) {
        Walker& walker = teamRoleList_[i];
        const double along = std::fmod(first - static_cast<double>(i) * share + LOOP_LENGTH, LOOP_LENGTH);
        const bool right = along < LOOP_LENGTH / 2;
        const double x = LEFT_END + (right ? along : LOOP_LENGTH - along);
        face(walker, right);
        walker.at = {x, right ? frontArc(x) : backArc(x)};
        walker.actor->setLocalZOrder(right ? Z_WALKING_RIGHT : Z_WALKING_LEFT);
        walker.actor->setPosition(onScreen(walker.at));
    }
}

void HomeMainLayer::face(Walker& walker, bool right) {
    walker.faceRight = right;
    Node* figure = walker.figure->getChildByName("arma");
    const double facing = walker.boolPet ? figure->getScaleY() : FIGURE_SCALE;
    figure->setScaleX(right ? facing : -facing);
}

// One step along the front arc walking right, or the back arc walking left, turning at the ends of his stretch, or
// standing where they meet. Beside a lesson card he keeps to one arc both ways, the front in front of all or the back
// behind, and walks on the way that it goes round once the card has gone; one who walked the other arc when it came
// eases over to it.
void HomeMainLayer::stepAlong(Walker& walker) {
    const Stretch& along = walker.stretch;
    const bool wasRight = walker.faceRight;
    double x = walker.at.x;
    const double step = BASE_SPEED * 0.015 * (std::sqrt(toNearerEnd(x, along)) / 14.5 + 1);
    const bool stands = along.standsStill() && x == along.from;
    x = wasRight ? std::min(x + step, std::max(x, along.to)) : std::max(x - step, std::min(x, along.from));
    const bool arrives = along.standsStill() && x == along.from;
    if (!stands && !arrives && (wasRight ? x >= along.to : x <= along.from)) {
        face(walker, !wasRight);
        if (along == WHOLE_LOOP) walker.onFront = walker.onBack = false;
    }
    const double arc = ARC * std::sqrt(toNearerEnd(x));
    const double onArc = walker.onFront || (!walker.onBack && wasRight) ? BASE_Y - arc : BASE_Y + arc;
    double y = onArc;
    if (walker.settling) {
        y = walker.at.y + std::clamp(onArc - walker.at.y, -SETTLING_STEP, SETTLING_STEP);
        walker.settling = std::abs(onArc - y) > 0;
    }
    const bool inFront = walker.onFront || (!walker.onBack && walker.faceRight);
    walker.actor->setLocalZOrder(inFront ? Z_WALKING_RIGHT : Z_WALKING_LEFT);
    walker.at = {x, y};
    if (!walker.drag) walker.actor->setPosition(onScreen(walker.at));
}

// The walkers turn before a lesson card that lies across their loop, each on a stretch of his own beside it, and walk
// the whole loop again once it goes.
void HomeMainLayer::giveWayToCard() {
    const std::optional<Rect> card = shownCardOn(*center_);
    if (nearlyTheSameCard(card, walkersCard_)) return;
    const std::optional<Reach> reach = walkersReach();
    // A card that moves on to a place beside the stretches that they walk now, still in the way of the whole loop,
    // leaves them there.
    if (card && walkersCard_ && reach && crossesLoop(*card, *reach) && !crossesLoop(*card, *reach, true)) {
        walkersCard_ = card;
        return;
    }
    walkersCard_ = card;
    std::vector<double> at;
    std::vector<bool> pets;  // who walk with a hero
    for (const Walker& walker : teamRoleList_) {
        at.push_back(walker.at.x);
        pets.push_back(walker.boolPet);
    }
    // They wait in a row along the arc that the card leaves clear, or else walk beside it.
    std::optional<std::vector<Stretch>> stretches;
    bool back = false;
    if (card && reach && crossesLoop(*card, *reach)) {
        stretches = rowAlong(false, *card, *reach);
        if (!stretches && (stretches = rowAlong(true, *card, *reach))) back = true;
        if (!stretches)
            stretches = stretchesBesideCard(WHOLE_LOOP, *card, at, std::max(reach->left, reach->right), 0, pets);
    }
    if (!stretches) stretches = std::vector(teamRoleList_.size(), WHOLE_LOOP);
    for (std::size_t i = 0; i < teamRoleList_.size(); ++i) {
        Walker& walker = teamRoleList_[i];
        const Stretch& stretch = (*stretches)[i];
        if (walker.stretch == stretch && (stretch == WHOLE_LOOP || walker.onBack == back)) continue;
        walker.stretch = stretch;
        if (walker.stretch == WHOLE_LOOP && (walker.onFront || walker.onBack)) {
            // He walks on the way that his arc goes round, so that none walks into another on it.
            face(walker, walker.onFront);
            walker.onFront = walker.onBack = false;
        } else if (walker.stretch != WHOLE_LOOP) {
            const bool wasBack = walker.onBack || (!walker.onFront && !walker.faceRight);
            walker.settling = wasBack != back;
            walker.onFront = !back;
            walker.onBack = back;
        }
        if (walker.actor) walksAround(*walker.actor, loopGround(walker.stretch, walker.onBack));
    }
}

// Whether `card` lies over figures that walk on `ground`, the places of their feet.
bool HomeMainLayer::crossesGround(const Rect& card, const Rect& ground, const Reach& reach) {
    const Rect walked{ground.x - reach.left, ground.y + reach.below, ground.width + reach.left + reach.right,
                      ground.height + reach.above - reach.below};
    return card.intersects(walked);
}

bool HomeMainLayer::crossesLoop(const Rect& card, const Reach& reach, bool asWalkedNow) const {
    const auto crosses = [&](const Stretch& along, bool back) {
        return crossesGround(card, loopGround(along, back), reach);
    };
    if (!asWalkedNow) return crosses(WHOLE_LOOP, false);
    return std::ranges::any_of(teamRoleList_,
                               [&crosses](const Walker& walker) { return crosses(walker.stretch, walker.onBack); });
}

// The walkers waiting in a row along the front arc, or the back, each in the middle of his own share of it, in the
// order in which they stand, and a pet with the hero nearest it: none where the card lies over one of their places.
std::optional<std::vector<Stretch>> HomeMainLayer::rowAlong(bool back, const Rect& card, const Reach& reach) const {
    std::vector<std::size_t> heroes;
    for (std::size_t i = 0; i < teamRoleList_.size(); ++i) {
        if (!teamRoleList_[i].boolPet) heroes.push_back(i);
    }
    if (heroes.empty()) return std::nullopt;
    std::ranges::stable_sort(heroes, {}, [this](std::size_t i) { return teamRoleList_[i].at.x; });
    const double share = (RIGHT_END - LEFT_END) / static_cast<double>(heroes.size());
    std::vector<Stretch> row(teamRoleList_.size());
    for (std::size_t rank = 0; rank < heroes.size(); ++rank) {
        const double spot = LEFT_END + (static_cast<double>(rank) + 0.5) * share;
        const Vec2 place = onScreen({spot, back ? backArc(spot) : frontArc(spot)});
        if (crossesGround(card, {place.x, place.y, 0, 0}, reach)) return std::nullopt;
        row[heroes[rank]] = {spot, spot};
    }
    for (std::size_t i = 0; i < teamRoleList_.size(); ++i) {
        if (!teamRoleList_[i].boolPet) continue;
        const double x = teamRoleList_[i].at.x;
        row[i] = row[*std::ranges::min_element(
            heroes, {}, [this, x](std::size_t hero) { return std::abs(teamRoleList_[hero].at.x - x); })];
    }
    return row;
}

void HomeMainLayer::_touchCallBack(std::size_t index, int phase) {
    if (index >= teamRoleList_.size() || !teamRoleList_[index].actor) return;
    if (phase == 0) {
        Walker& walker = teamRoleList_[index];
        walker.actor->stopAllActions();
        walker.drag = true;
        const Vec2 start = center_->convertToNodeSpace(walker.actor->convertToWorldSpace(walker.actor->getBeginPos()));
        cunMoveHeroActor_ = Drag{index, start, walker.actor->getPosition()};
    } else if (phase == 1) {
        moveHeld(index);
    } else {
        releaseHeld(index);
    }
}

void HomeMainLayer::moveHeld(std::size_t index) {
    if (!cunMoveHeroActor_ || cunMoveHeroActor_->walker != index) return;
    Walker& walker = teamRoleList_[index];
    const Vec2 now = center_->convertToNodeSpace(walker.actor->convertToWorldSpace(walker.actor->getMovePos()));
    const Vec2 moved{now.x - cunMoveHeroActor_->start.x, now.y - cunMoveHeroActor_->start.y};
    walker.actor->setPosition(cunMoveHeroActor_->from.x + moved.x, cunMoveHeroActor_->from.y + moved.y);
    if (std::hypot(moved.x, moved.y) <= VISIT_DRAG || curInFriendHomeID_ == 0 || cunMoveHeroActor_->visitChecked)
        return;
    cunMoveHeroActor_->visitChecked = true;
    tryVisit(walker);
}

// It goes back to where it was picked up, and walks on from there once it is back.
void HomeMainLayer::releaseHeld(std::size_t index) {
    Walker& walker = teamRoleList_[index];
    walker.drag = false;
    walker.actor->runAction(act::sequence({act::moveTo(RETURN_SECONDS, onScreen(walker.at)), act::call([this, index] {
                                               if (cunMoveHeroActor_ && cunMoveHeroActor_->walker == index)
                                                   cunMoveHeroActor_.reset();
                                           })}));
}

void HomeMainLayer::_updateHeroBubbleTip() {
    if (curInFriendHomeID_ != 0) return;
    std::vector<const Walker*> heroes;
    for (const Walker& walker : teamRoleList_) {
        if (!walker.boolPet && walker.figure) heroes.push_back(&walker);
    }
    const HomeBubble* row = hintRow();
    if (heroes.empty() || !row) return;
    const std::size_t offered = std::min(row->tips.size(), teamRoleList_.size());
    if (offered == 0) return;
    const std::string& hint = row->tips[gameRandom().between(0, static_cast<int>(offered) - 1)];
    // On a layer of its own over the buildings, where its speaker's figure is, whichever arc he walks.
    const Node* speaker = gameRandom().pick(heroes)->figure.get();
    const auto inTheWay = [this] { return whatBubblesLeaveClear(); };
    center_->addChild(givingWay(makeBubble(hint), inTheWay, speaker), Z_BUBBLE);
}

// The buildings' name plates and not-open signs around the walk, the training ground's on the walk itself too, and the
// top bar's title and purses, under which a bubble lifted over the heads behind its speaker would rise.
std::vector<Rect> HomeMainLayer::whatBubblesLeaveClear() const {
    std::vector<Rect> boxes;
    if (const Node* bar = helper::UIManager::getLayer(screen_names::topMenu)) {
        for (const char* part : {"left_up.m_PlHome", "right_up.m_PlHome"}) {
            const Node* panel = bar->findByPath(part);
            if (!panel || !panel->isShown()) continue;
            for (const Node* shown : panel->children()) {
                if (shown->isShown()) boxes.push_back(shown->worldBox());
            }
        }
    }
    for (const char* building : {"search", "biguan", "market", "training_panel", "farm", "pet_panel"}) {
        if (const Node* plate = at(building)->getChildByName("name_bg"); plate && plate->isShown())
            boxes.push_back(plate->worldBox());
    }
    for (const char* sign : {"opne", "opne_1", "opne_0", "opne_0_0", "opne_0_1"}) {
        if (const Widget* shown = at(sign); shown->isShown()) boxes.push_back(shown->worldBox());
    }
    return boxes;
}

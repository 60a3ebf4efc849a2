/*
 * Lets the player drag the team's heroes between five places, then stores that order and starts
 * the battle. The row of hero ids, the tiles on the team node and the copies on the touch panel
 * share one index, so a swap has to change all three. A touch that begins on a hero hides the
 * tiles behind copies, moving swaps entries at once, and the end of the touch removes the copies
 * and lays the tiles out again. Saving reads only the row of ids.
 */
#include "features/team_war/fight_order.h"

#include <cmath>

#include "engine/action.h"
#include "engine/figure.h"
#include "features/team_war/screens.h"
#include "player/modes/team_war.h"
#include "player/replay.h"
#include "protocol/team_war.h"
#include "routes/city.h"
#include "tables/heroes.h"
#include "ui/layout_paths.h"
#include "widgets/hero_figure.h"

namespace {

constexpr double TILE_STEP = 147;
constexpr double TILE_LEFT = 70;
constexpr double COPY_RAISE = 120;
constexpr double EDGE_REACH = 15;
constexpr double TAP_REACH = 10;
constexpr int HELD_Z = 100;
constexpr double FIGURE_SCALE = 0.4;

// A card missing from the table counts as type 0 and gets the attack icon, like each type other
// than 2 and 3.
const char* kindIcon(int cardId) {
    const auto card = tables::_card(cardId);
    switch (card ? card->main.card_type : 0) {
        case 2: return "ui_main/common_item/defense.png";
        case 3: return "ui_main/common_item/assist.png";
        default: return "ui_main/common_item/attack.png";
    }
}

// Equal heroes of two members each keep a tile of their own: the member is the first with that hero.
const TeamWarMember* memberWith(int cardId) {
    const auto& members = qxdata::TeamWar().room().m_stPlayerVec;
    const auto found =
        std::ranges::find_if(members, [cardId](const TeamWarMember& m) { return m.card.cardId == cardId; });
    // The result points into the room's member list, so callers use it at once and do not keep it.
    return found == members.end() ? nullptr : &*found;
}

}  // namespace

FightOrderRow FightOrderRow::fromStored(const std::vector<int>& stored) {
    FightOrderRow row;
    const int length = static_cast<int>(stored.size());
    // Stored ids {7, 8, 9} put stored[2] = 9 in place 1, 8 in place 2 and 7 in place 3, while
    // places 4 and 5 stay 0. Of more than five ids the leading ones are left out.
    for (int place = 1; place <= std::min(length, PLACES); ++place) row.heroes_[place - 1] = stored[length - place];
    return row;
}

// Gaps are not kept: the row {9, 0, 7, 0, 0} gives {7, 9}, and reading that back puts 7 in place
// 2.
std::vector<int> FightOrderRow::toStored() const {
    std::vector<int> order;
    for (const int hero : heroes_) {
        if (hero != 0) order.push_back(hero);
    }
    std::ranges::reverse(order);
    return order;
}

TeamWarAdjustLayer::TeamWarAdjustLayer()
    : Screen(common::res::team_war_adjust_layer, {.name = "team_war_adjust_layer"}) {
    movePanel_->setCallbackTotal([this] { touchBegan(); }, [this] { touchMoved(); }, [this] { touchEnded(); },
                                 [this] { touchEnded(); });
    onTap("center.btn_save", [this] { save(); });
    closeOnTap("center.close");
}

TeamWarAdjustLayer* TeamWarAdjustLayer::find() { return getDialog<TeamWarAdjustLayer>(); }

void TeamWarAdjustLayer::show() {
    Screen::show();
    routes::city::showSmallTopMenu(TEAM_WAR_TITLE);
    row_ = FightOrderRow::fromStored(qxdata::TeamWar().gerTeamOrder());
    buildTiles();
}

// Touches and dragged copies are measured by this fifth of the panel; the resting tiles stand by
// TILE_STEP instead.
double TeamWarAdjustLayer::placeWidth() const { return movePanel_->getContentSize().width / FightOrderRow::PLACES; }

Vec2 TeamWarAdjustLayer::tilePosition(int place) const { return {(place - 1) * TILE_STEP + TILE_LEFT, 0}; }

Widget* TeamWarAdjustLayer::makeTile(Node& parent, int place, int clothStar) const {
    const int cardId = row_.at(place);
    const TeamWarMember* member = memberWith(cardId);
    auto* tile = parent.add<View>("ui_main/TeamWar/TeamWarTile");
    tile->setName("tile_" + std::to_string(place));
    tile->setAnchorPoint({0.5, 0.5});
    tile->textAt("name")->setString(member ? member->player.name : "");
    tile->textAt("power")->setString(member ? std::to_string(member->card.power) : "");
    tile->imageAt("kind")->setImage(kindIcon(cardId));
    const int fashion = member ? member->card.fashionId : 0;
    Figure* figure = createHeroArmatureByInfo(cardId, clothStar, fashion);
    figure->setScale(FIGURE_SCALE);
    tile->at("figure")->addChild(figure);
    return tile;
}

void TeamWarAdjustLayer::buildTiles() {
    for (int place = 1; place <= FightOrderRow::PLACES; ++place) {
        tiles_[place - 1] = nullptr;
        if (row_.at(place) == 0) continue;
        const TeamWarMember* member = memberWith(row_.at(place));
        Widget* tile = makeTile(*teamNode_, place, member ? member->card.color : 0);
        tile->setPosition(tilePosition(place));
        tiles_[place - 1] = tile;
    }
}

void TeamWarAdjustLayer::touchBegan() {
    const int place = static_cast<int>(std::floor(movePanel_->getBeginPos().x / placeWidth())) + 1;
    // held_ stays empty here, which makes touchMoved and touchEnded ignore the rest of a touch
    // that began on no hero.
    if (place < 1 || place > FightOrderRow::PLACES || row_.at(place) == 0) return;
    held_ = place;
    moving_ = true;
    for (int p = 1; p <= FightOrderRow::PLACES; ++p) {
        copies_[p - 1] = nullptr;
        if (!tiles_[p - 1]) continue;
        const TeamWarMember* member = memberWith(row_.at(p));
        Widget* copy = makeTile(*movePanel_, p, member ? member->card.portraitGrade : 0);
        // Tile and copy have different parents, so the raised tile position goes through world
        // space to become a panel position.
        copy->setPosition(
            movePanel_->convertToNodeSpace(teamNode_->convertToWorldSpace(tilePosition(p) + Vec2{0, COPY_RAISE})));
        copies_[p - 1] = copy;
        tiles_[p - 1]->setVisible(false);
    }
    if (copies_[place - 1]) copies_[place - 1]->setLocalZOrder(HELD_Z);
}

void TeamWarAdjustLayer::touchMoved() {
    if (!held_) return;
    const Vec2 point = movePanel_->getMovePos();
    const double w = placeWidth();
    const int target = static_cast<int>(std::floor(point.x / w)) + 1;
    const double fromEdge = point.x - (target - 1) * w;
    // The swap waits until the finger is less than 15 units past the left edge of another place.
    // With w = 150 and place 2 held, x = 305 gives target 3 and fromEdge 5, so they swap; x = 340
    // gives 40 and nothing changes. An empty place can be a target too.
    if (target >= 1 && target <= FightOrderRow::PLACES && target != *held_ && fromEdge >= 0 && fromEdge < EDGE_REACH) {
        // This has to run before the swap, while target still indexes the other copy. From place 3
        // to the held place 2 it moves by (2 - 3) * w, one place to the left.
        if (Widget* other = copies_[target - 1].lock()) other->runAction(act::moveBy(0.1, {(*held_ - target) * w, 0}));
        std::swap(copies_[target - 1], copies_[*held_ - 1]);
        std::swap(tiles_[target - 1], tiles_[*held_ - 1]);
        row_.exchange(target, *held_);
        held_ = target;
    }
    if (Widget* copy = copies_[*held_ - 1].lock()) copy->setPosition(point);
}

void TeamWarAdjustLayer::touchEnded() {
    if (!held_) return;
    // Clearing held_ first makes a repeated end of the same touch stop at the check above.
    const int place = *std::exchange(held_, std::nullopt);
    const Vec2 begin = movePanel_->getBeginPos(), end = movePanel_->getEndPos();
    const double w = placeWidth();
    const int beganAt = static_cast<int>(std::floor(begin.x / w)) + 1;
    const int endedAt = static_cast<int>(std::floor(end.x / w)) + 1;
    const bool tapped = std::hypot(end.x - begin.x, end.y - begin.y) < TAP_REACH && beganAt == endedAt &&
                        beganAt >= 1 && beganAt <= FightOrderRow::PLACES && row_.at(beganAt) > 0;
    Widget* copy = copies_[place - 1].lock();
    if (tapped || !copy) return endMoveMode();
    // The middle of the place: for place 3 and w = 150 that is 2.5 * 150 = 375.
    const Vec2 home{(place - 0.5) * w, movePanel_->getContentSize().height / 2};
    copy->runAction(act::sequence({act::moveTo(0.1, home), act::call(ifOpen([this] { endMoveMode(); }))}));
}

void TeamWarAdjustLayer::endMoveMode() {
    if (!moving_) return;
    moving_ = false;
    for (int p = 1; p <= FightOrderRow::PLACES; ++p) {
        // A place without a hero has neither a tile nor a copy.
        if (Widget* copy = copies_[p - 1].lock()) copy->removeFromParent();
        copies_[p - 1] = nullptr;
        Widget* tile = tiles_[p - 1].lock();
        if (!tile) continue;
        // Swaps only exchanged the array entries, so a moved tile still has its old name and
        // position until this loop sets them.
        tile->setVisible(row_.at(p) > 0);
        tile->setName("tile_" + std::to_string(p));
        tile->setPosition(tilePosition(p));
    }
}

void TeamWarAdjustLayer::save() {
    sendMessage(SetFightTeamCard{row_.toStored()}, [](const SetFightTeamCard::Reply& reply) {
        qxdata::TeamWar().serTeamOrder(reply.order);
        // The screen is looked up again because it may have closed before the reply. The order is
        // stored either way, but the fight starts only if the screen is found.
        if (TeamWarAdjustLayer* screen = find()) screen->startFight();
    });
}

void TeamWarAdjustLayer::startFight() { ::startFight(BattleKind::TeamWar, FightTeamWarStart{}); }

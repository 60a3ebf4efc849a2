/*
 * Fills the camp map and the list of defenders. The map makes its cells in batches on a timer tied
 * to the scroll view and reuses them on later updates. A tap on a cell and a request from the
 * owner both go through select, which moves the highlight and hands the index and the camp back to
 * the owner. Indices count from 0 and camp orders from 1, so the two differ by one throughout.
 */
#include "features/territory/territory_lists.h"

#include "engine/effect.h"
#include "engine/node_timers.h"
#include "engine/widgets/scroll_view.h"
#include "player/buy_resource.h"
#include "player/hero_looks.h"
#include "player/heros.h"
#include "tables/heroes.h"
#include "ui/narrowed_name.h"
#include "widgets/hero_figure.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int CELLS_PER_TICK = 10;
constexpr double BUILD_TICK = 0.01;
constexpr double NAME_ROOM = 110;  // of a defender's name plate, 114 wide

int currentCamp() { return qxdata::BuyResource().GetPvpTerritoryOrder() + 1; }

const char* jobIcon(int cardType) {
    switch (cardType) {
        case 2: return "ui_main/common_item/defense.png";
        case 3: return "ui_main/common_item/assist.png";
        default: return "ui_main/common_item/attack.png";
    }
}

}  // namespace

TerritoryListItem::TerritoryListItem() : View("ui_main/PVPTerritory/TerritoryListItem") {}

// Has to run once, before the first OnUpdateItem or OnSelectItem, as both rely on highlight_. Both
// panels get the same callback because only the order, set later, decides which one is seen.
void TerritoryListItem::OnItemViewComplete(std::function<void()> onSelect) {
    for (const char* panel : {"boss", "normal"}) at(panel)->setCallbackScroll(onSelect, feedback::click);
    auto* highlight = make<ImageView>("ui_main/common_item/xuanzhongtexiao.png");
    addChild(highlight, 5);
    highlight->setAnchorPoint(0.5, 0.5);
    highlight->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    highlight->setVisible(false);
    highlight_ = highlight;
}

void TerritoryListItem::OnUpdateItem(int order, const TerritoryCamp&) {
    order_ = order;
    setVisible(true);
    if (marker_) marker_->setVisible(false);
    // Camps 5, 10 and 15 use the boss panel and show no number.
    const bool boss = order % BOSS_EVERY == 0;
    Widget* panel = at(boss ? "boss" : "normal");
    at("boss")->setVisible(boss);
    at("normal")->setVisible(!boss);
    textAt("number")->setString(order);
    textAt("number")->setVisible(!boss);
    dynamic_cast<ImageView&>(*highlight_)
        .setImage(boss ? "ui_main/common_item/xuanzhongtexiao.png" : "ui_main/common_item/xuanzhongtexiao2.png");
    // A cell keeps its order for good, so the head is added only once. If no bot is found the flag
    // stays false and the next update tries again.
    if (boss && !headShown_) {
        if (const auto bot = getTerritoryBot(order)) {
            auto* head = panel->at("head")->add<ImageView>(get_player_avatar_icon_res(bot->avatar_id));
            head->setScale(0.55);
            fitIntoSpot(panel->at("head"), head);
            headShown_ = true;
        }
    }
    // The effect is made only for a cell that becomes the current camp, then kept; later updates
    // hide it above or replay it from the start.
    if (order == currentCamp()) {
        if (!marker_) {
            auto* marker = make<FrameEffect>("effect_447");
            marker->setScale(0.86);
            marker->setPosition(getContentSize().width / 2, getContentSize().height / 2);
            addChild(marker, 4);
            marker_ = marker;
        }
        marker_->setVisible(true);
        dynamic_cast<FrameEffect&>(*marker_).GotoAndPlay(0);
    }
    // With 3 camps taken the current one is 4: camps 1 to 3 show the stamp, the others the frame.
    const bool taken = order < currentCamp();
    panel->at("pass")->setVisible(taken);
    panel->at("frame")->setVisible(!taken);
}

void TerritoryListItem::OnSelectItem() { highlight_->setVisible(true); }
void TerritoryListItem::OnUnSelectItem() { highlight_->setVisible(false); }
void TerritoryListItem::OnClearItem() { setVisible(false); }

TerritoryList::TerritoryList(const Weak<ScrollView>& view, OnSelect onSelect)
    : view_(view), onSelect_(std::move(onSelect)) {}

void TerritoryList::UpdateTerritoryList() {
    // Old cells stay hidden until their batch comes round, when OnUpdateItem shows them again.
    for (const Weak<TerritoryListItem>& cell : cells_) {
        if (cell) cell->OnClearItem();
    }
    const int count = getTerritoryMapListCount();
    view_->setInnerContainerSize({std::max(view_->getContentSize().width, CELL_WIDTH * count), CELL_HEIGHT});
    // The position has to survive from one tick to the next, so the callback holds it through a
    // shared pointer.
    auto next = std::make_shared<int>(0);
    safeTimer(view_.get(), BUILD_TICK, [this, next, count] {
        // With 25 camps the ticks build 10, 10 and 5 cells.
        for (int n = 0; n < CELLS_PER_TICK && *next < count; ++n) buildCell((*next)++);
        // Ends the build timer, together with any other action running on the view.
        if (*next >= count) view_->stopAllActions();
    });
}

void TerritoryList::buildCell(int index) {
    // Indices arrive in rising order, so a missing cell is the next one to append and its place in
    // cells_ equals its index.
    if (index >= std::ssize(cells_)) {
        auto* cell = make<TerritoryListItem>();
        cell->setName("camp_" + std::to_string(index + 1));
        cell->setPosition(CELL_WIDTH * index, (view_->getContentSize().height - CELL_HEIGHT) / 2);
        view_->addChild(cell);
        cell->OnItemViewComplete([this, index] { select(index); });
        cells_.emplace_back(cell);
    }
    cells_[index]->OnUpdateItem(index + 1, *getDropTerritory(index + 1));
    // Carries out a selection that came before its cell, now that the cell has its content.
    if (pending_ == index) select(index);
}

void TerritoryList::select(int index) {
    // No cell yet: the index is kept for buildCell, a later request replaces an earlier one, and
    // the owner isn't called until then.
    if (index >= std::ssize(cells_) || !cells_[index]) {
        pending_ = index;
        return;
    }
    pending_.reset();
    // The old cell is cleared before the new one is lit, so selecting the same index twice leaves
    // its highlight on.
    if (selected_ && *selected_ < std::ssize(cells_) && cells_[*selected_]) cells_[*selected_]->OnUnSelectItem();
    selected_ = index;
    cells_[index]->OnSelectItem();
    onSelect_(index, *getDropTerritory(index + 1));
}

TerritoryHeroListItem::TerritoryHeroListItem()
    : View("ui_main/PVPTerritory/TerritoryHeroListItem", LayoutWidth::Stretches) {}

void TerritoryHeroListItem::OnUpdateItem(const RobotHero& hero) {
    setVisible(true);
    const auto card = card_xml_data(hero.card_id);
    textAt("name")->setString(card ? card->card_name : "");
    narrowToFit(*textAt("name"), NAME_ROOM);
    // An unknown card gets an empty name and, through type 1, the default attack icon.
    imageAt("job")->setImage(jobIcon(card ? card->card_type : 1));
    UpdateArmature(hero.card_id);
}

void TerritoryHeroListItem::UpdateArmature(int cardId) {
    if (cardId == cardId_) return;
    cardId_ = cardId;
    Node* place = at("figure");
    place->removeAllChildren();
    // A hero the player owns is drawn from the player's own record, any other from the card id
    // alone.
    const auto owned = qxdata::Heros().getHero(cardId);
    Figure* figure = owned ? createHeroArmature(*owned) : createHeroArmatureByInfo(cardId, 1);
    // The negative horizontal scale mirrors the figure.
    figure->setScale(-0.5, 0.5);
    place->addChild(figure);
}

void TerritoryHeroList::UpdateTerritoryHeroList(int order) {
    std::vector<RobotHero> entries;
    if (const auto bot = getTerritoryBot(order)) {
        for (const RobotHero& hero : bot->heroes) {
            // The first empty slot ends the line-up: card ids 12, 7, 0, 9 give two defenders.
            if (hero.card_id == 0 || entries.size() == MOST_DEFENDERS) break;
            entries.push_back(hero);
        }
    }
    while (view_->getItemCount() > std::ssize(entries)) view_->removeLastItem();
    while (view_->getItemCount() < std::ssize(entries)) view_->addItem<TerritoryHeroListItem>();
    // Items are rewritten in place after the count is matched, so one whose card is unchanged
    // keeps its figure. Without a bot the list ends up empty.
    for (int i = 0; i < std::ssize(entries); ++i) {
        auto& item = dynamic_cast<TerritoryHeroListItem&>(*view_->getItem(i));
        item.setName("defender_" + std::to_string(i + 1));
        item.OnUpdateItem(entries[i]);
    }
}

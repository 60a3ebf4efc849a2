/*
 * Draws the endless levels' entry screen and keeps its ranks up to date. showInfiniteLevelLayer
 * puts the screen up first and then sends two requests; each reply is stored in
 * qxdata::InfiniteLevel and, if the screen is open, drawn from there. Because the ranks are read
 * from that store, a redraw after a size change needs no new request. The store, the team editor
 * and the score popup are handed steps that put back this screen's top menu or refresh its light.
 */
#include "features/endless/infinite_level_view.h"

#include <fmt/format.h>
#include "base/game_constants.h"
#include "engine/action.h"
#include "engine/director.h"

#include "features/endless/intergral_layer.h"
#include "net/send_message.h"
#include "player/modes/pvp.h"
#include "protocol/endless.h"
#include "protocol/jump_ids.h"
#include "protocol/rankings.h"
#include "routes/city.h"
#include "routes/market.h"
#include "routes/player_card.h"
#include "routes/team.h"
#include "rules/badges/challenges.h"
#include "rules/schedules.h"
#include "ui/game_effect.h"
#include "ui/layout_paths.h"
#include "ui/navigation.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int TOP_ROWS = 3;
constexpr double BLOCK_STEP = 200;
constexpr double LIGHT_SCALE = 1.4;
constexpr double HALF_TURN_SECONDS = 5;
constexpr const char* TITLE = "ui_main/common_btn/biaoti_tiaozhan.png";

// Rank 0 stands for unranked and swaps the number for the placeholder.
void showRank(Widget* number, Widget* unranked, int rank) {
    unranked->setVisible(rank == 0);
    number->setVisible(rank != 0);
    if (rank != 0) static_cast<Text*>(number)->setString(rank);
}

Node* turningLight() {
    auto* light = make<ImageView>("images/manual/light_1.png");
    light->setName("light");
    light->setScale(LIGHT_SCALE);
    // The angles are absolute: five seconds to 180 and five more to 360, so a full turn takes ten
    // seconds before it repeats.
    light->runAction(act::repeatForever(
        act::sequence({act::rotateTo(HALF_TURN_SECONDS, 180), act::rotateTo(HALF_TURN_SECONDS, 360)})));
    return light;
}

}  // namespace

InfiniteLevelView::InfiniteLevelView()
    : Screen(common::res::infinite_level_view_csb,
             {.name = "Infinite_Layer", .order = COMMON_LAYER_ORDER, .tag = 1, .stretches = true}) {
    init();
    director::onVisibleSizeChanged(this, [this] { updateRanking(); });  // the blocks keep to the podium's middle
}

void InfiniteLevelView::init() {
    routes::city::showSmallTopMenu(TITLE);
    GameEffect::addButtonFightEffect(at("btn_enter"));
    textAt("plays")->setString("Vô hạn");
    textAt("desc")->setKey("infinite_level_view_1");
    // Both ranks read as unranked until updateSelfRanking chooses between number and placeholder
    // for each.
    for (const char* rank : {"today_rank", "best_rank"}) at(rank)->setVisible(false);
    for (const char* none : {"today_none", "best_none"}) at(none)->setVisible(true);
    at("daily_buff")->setVisible(checkDailyBuff(daily_buff_endlessrank) != 0);
    updateLight();
    onTap(
        "btn_rank", [this] { onRankBtn(); }, feedback::click);
    onTap(
        "btn_integral", [this] { onIntegralBtn(); }, feedback::click);
    onTap(
        "btn_store", [this] { onHufuStoreBtn(); }, feedback::click);
    onTap(
        "btn_info", [this] { onRewardBtn(); }, feedback::click);
    onTap(
        "btn_enter", [this] { onEnterBtn(); }, feedback::click);
}

void InfiniteLevelView::updateLight() {
    Widget* panel = getPanelByName("center");
    // Removing the old light first keeps repeated calls from piling lights up, and leaves none
    // when no tier is waiting.
    panel->removeChildByName("light");
    if (!hasEndlessTierWaiting()) return;
    Widget* button = at("btn_integral");
    // Raised to 1, since the light is added at order 0.
    button->setLocalZOrder(1);
    Node* light = turningLight();
    // The button's centre is taken in world coordinates and converted, because the light's
    // position counts from the panel it is added to.
    light->setPosition(panel->convertToNodeSpace(button->worldBox().center()));
    light->setStacked(true);
    panel->addChild(light, 0);
}

void InfiniteLevelView::updateSelfRanking() {
    showRank(at("today_rank"), at("today_none"), qxdata::InfiniteLevel().getInfiniteRanking());
    showRank(at("best_rank"), at("best_none"), qxdata::InfiniteLevel().getInfiniteHistoryRanking());
}

void InfiniteLevelView::updateRanking() {
    Widget* podium = at("podium");
    for (int position = 1; position <= TOP_ROWS; ++position) {
        // The old block goes even when the position has no row now, so a shorter ranking leaves no
        // stale block behind.
        podium->removeChildByName("top_" + std::to_string(position));
        if (qxdata::InfiniteLevel().getRankingData(position)) createRanking(position);
    }
}

void InfiniteLevelView::createRanking(int position) {
    // The position must have a row, which updateRanking tests before it calls here.
    const ModeRankRow& row = *qxdata::InfiniteLevel().getRankingData(position);
    Widget* podium = at("podium");
    auto* block = podium->add<Panel>(::Size{180, 250});
    block->setName("top_" + std::to_string(position));
    // Centres the blocks on the podium; 90 is half a block's width. On a podium 600 wide the first
    // stands at (600 - 400) / 2 - 90 = 10 and the others at 210 and 410, so the middle one spans
    // 210 to 390 around 300.
    block->setPosition(
        (podium->getContentSize().width - BLOCK_STEP * (TOP_ROWS - 1)) / 2 - 90 + (position - 1) * BLOCK_STEP, 30);
    auto* badge = block->add<ImageView>(fmt::format("ui_main/RankList/ranking_list1_num{}.png", position));
    badge->setScale(0.7);
    badge->setAnchorPoint(0.5, 0.5);
    badge->setPosition(90, 205);
    auto* spot = block->add<Panel>(::Size{110, 110});
    spot->setPosition(35, 60);
    PlayerIcon* icon = addFitted<PlayerIcon>(spot);
    icon->setPlayerData(
        {.level = row.level, .id = row.id, .avatar_icon_id = row.avatarIcon, .avatar_border_id = row.avatarBorder});
    icon->setTag(position);
    // The key is copied into the callback, because syscRankData clears the stored rows while this
    // icon may still be on show.
    icon->setCallback([key = PlayerKey{row.groupId, row.uin}] { routes::player_card::show(key, "unlimit_day"); },
                      feedback::click);
    auto* score = block->add<Text>(textByKey("infinite_level_view_6", row.value), "body");
    score->setFontSize(20);
    score->setTextColor(Color::rgb(0x512f1e));
    score->setAnchorPoint(0.5, 0.5);
    score->setPosition(90, 30);
}

void InfiniteLevelView::onRankBtn() { showRankUI(JUMP_TYPE_UNLIMIT, "unlimit_day"); }

void InfiniteLevelView::onIntegralBtn() {
    // Tiers can be claimed in the popup, so the light is worked out again when it closes.
    InfiniteIntergralLayer::show(ifOpen([this] { updateLight(); }));
}

void InfiniteLevelView::onHufuStoreBtn() {
    // The back step is pushed only once the store has opened; otherwise there would be no shop
    // layer for it to close.
    if (!routes::market::openMarket(MarketStore::Trial)) return;
    routes::city::pushBackStep([] {
        helper::UIManager::closeLayer("Shop_Layer");
        routes::city::showSmallTopMenu(TITLE);
    });
}

void InfiniteLevelView::onRewardBtn() {
    Screen* popup =
        createWidgetFromFile(nullptr, "ui_main/InfiniteLevel/InfiniteReward", 0, HIGHER_THAN_BACK_LAYER_ORDER);
    popup->onTap(
        "btn_close",
        [popup = weak(popup)] {
            // The weak handle is tested because the callback does not keep the popup alive.
            if (popup) popup->removeFromParent();
        },
        feedback::click);
    popup->show();
}

void InfiniteLevelView::onEnterBtn() {
    // The callback captures nothing, so it does not depend on this view still existing.
    routes::team::openEndlessEditor([] { routes::city::showSmallTopMenu(TITLE); });
}

void InfiniteLevelController::showInfiniteLevelLayer() {
    make<InfiniteLevelView>()->show(helper::UIManager::getScene());
    pullRankData();
}

void InfiniteLevelController::closeInfiniteLevelLayer() { closeScreen<InfiniteLevelView>(); }

// Neither reply relies on the other, so they may arrive in either order.
void InfiniteLevelController::pullRankData() {
    sendMessage(GetUnlimitLevelSelfRank{}, syscSelfRankData);
    sendMessage(GetUnlimitLevelRankList{.count = TOP_ROWS}, syscRankData);
}

void InfiniteLevelController::syscSelfRankData(const GetUnlimitLevelSelfRank::Reply& reply) {
    // Stored before the redraw, since updateSelfRanking reads the store and not the reply. With
    // the screen closed the values are still kept.
    qxdata::InfiniteLevel().setInfiniteRanking(reply.today);
    qxdata::InfiniteLevel().setInfiniteHistoryRanking(reply.best);
    if (auto* view = getDialog<InfiniteLevelView>()) view->updateSelfRanking();
}

void InfiniteLevelController::syscRankData(const ModeRanking& reply) {
    // Clearing first drops what a shorter reply no longer covers: with two rows, ranks 1 and 2 are
    // set and nothing old remains at 3.
    qxdata::InfiniteLevel().clearRankingData();
    // Ranks count from 1 and rows from 0, so rows[0] is rank 1.
    for (int rank = 1; rank <= std::ssize(reply.rows); ++rank)
        qxdata::InfiniteLevel().setRankingData(rank, reply.rows[rank - 1]);
    if (auto* view = getDialog<InfiniteLevelView>()) view->updateRanking();
}

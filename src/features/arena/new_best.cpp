/*
 * Fills and animates the popup for a new best arena rank. showPvpMaxScore turns an arena result
 * into display data with convertPvpData and hands it to the screen it opens. By then the
 * constructor has added the gain icon and number that setData fills, and has started the entry
 * slide. A result that pays nothing opens no popup.
 */
#include "features/arena/new_best.h"

#include "base/item_type.h"
#include "base/log.h"
#include "engine/action.h"
#include "player/game_item.h"
#include "ui/layout_paths.h"
#include "widgets/celebrations.h"

namespace {

constexpr double SLIDE = 960;
constexpr double SLIDE_SECONDS = 0.1;
constexpr double FIREWORKS_SCALE = 1.5;
constexpr int DIAMONDS = 1004;
constexpr int WITHOUT_BEST = 5001;  // the rank that counts as the best before there is one

// The node is first shifted by `from` and then moved back by the same amount, so it ends where the
// layout put it. With 960 it starts 960 units higher and needs 0.1 seconds; `arrived` runs after
// the move.
void slideIn(Node* node, double from, std::function<void()> arrived = {}) {
    node->setPositionY(node->getPositionY() + from);
    node->runAction(act::sequence({act::moveBy(SLIDE_SECONDS, {0, -from}), act::call(std::move(arrived))}));
}

}  // namespace

HistoryMaxScoreView::HistoryMaxScoreView()
    : Screen(common::res::history_max_sroce_csb,
             {.name = "PVP_HISTORY_MAX_SCORE", .order = HIGHER_THAN_BACK_LAYER_ORDER, .tag = 1050}) {
    onTap(
        "btn_close", [this] { close(); }, feedback::soundOnly);
    Node* gain = at("gain");
    gainIcon_ = gain->add<ImageView>();
    gainIcon_->setContentSize({44, 44});
    gainIcon_->setAnchorPoint(0.5, 0.5);
    gainIcon_->setPosition(-40, 0);
    gainNum_ = gain->add<Text>("", "value");
    gainNum_->setAnchorPoint(0.5, 0.5);
    gainNum_->setPosition(30, 0);
    playEntry();
}

void HistoryMaxScoreView::playEntry() {
    // The panel and the mask slide in from opposite sides. The fireworks wait for the panel to
    // arrive, so the light is held weakly in case the popup is gone by then.
    slideIn(getPanelByName("center"), SLIDE,
            [light = weak(at("light"))] { addCommonLihuaEffect(light, FIREWORKS_SCALE); });
    slideIn(at("mask"), -SLIDE);
}

void HistoryMaxScoreView::setData(const HistoryMaxDisplay& data) {
    textAt("history_rank")->setString(data.historyRank);
    textAt("curr_rank")->setString(data.currRank);
    gainIcon_->setImage(GameItem::getIcon(data.gainType, data.gainID));
    // One flag drives the number, the icon and the label, so the award line appears or vanishes as
    // a whole.
    const bool paid = data.gainNum > 0;
    gainNum_->setVisible(paid);
    gainIcon_->setVisible(paid);
    at("award_label")->setVisible(paid);
    if (paid) gainNum_->setString(data.gainNum);
}

void HistoryMaxScoreController::showPvpMaxScore(const ArenaResult::Reply& result) {
    if (result.m_iAwardYuanBaoAmount <= 0) return;
    openScreen<HistoryMaxScoreView>()->setData(convertPvpData(result));
}

HistoryMaxDisplay HistoryMaxScoreController::convertPvpData(const ArenaResult::Reply& result) {
    vip_log("new best arena rank", result.m_iSelfRank, result.m_iHighestPVPRank, result.m_iAwardYuanBaoAmount);
    // A highest rank of 0 means there was no best yet and is shown as 5001, while 37 stays 37.
    return {.currScore = result.m_iSelfElo,
            .currRank = result.m_iSelfRank,
            .historyRank = result.m_iHighestPVPRank == 0 ? WITHOUT_BEST : result.m_iHighestPVPRank,
            .upScore = result.m_iSelfEloDelta,
            .upRank = result.m_iSelfRankDelta,
            .gainType = ITEM_DIAMOND,
            .gainID = DIAMONDS,
            .gainNum = result.m_iAwardYuanBaoAmount};
}

/*
 * Runs the tower screen: the floor list reports a selection, and the layer then makes that floor
 * the current stage and redraws its name, enemies and drops. Progress and sweep state are read
 * from the tower block in BuyResource. Replies write to that block first and redraw the layer
 * afterwards, so a redraw shows the new values. The sweep area is rebuilt with each selected
 * floor, its buttons chosen by towerPanelOf.
 */
#include "features/challenge/climb_tower_layer.h"

#include <fmt/format.h>

#include "base/game_constants.h"
#include "base/game_text.h"
#include "engine/action.h"
#include "engine/audit.h"
#include "engine/director.h"
#include "features/challenge/tower_editor.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/buy_resource.h"
#include "player/item_lists.h"
#include "player/levels.h"
#include "player/modes/climb_tower.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "routes/ranking.h"
#include "rules/badges/challenges.h"
#include "rules/stage_preview.h"
#include "tables/pay.h"
#include "ui/game_color.h"
#include "ui/game_notice.h"
#include "ui/markers.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"
#include "widgets/item_strips.h"
#include "widgets/reward_box.h"

namespace {

// Names the repeating countdown action, so that UpdateSweepInfo and the countdown itself can stop
// it without keeping a pointer.
constexpr int SWEEP_COUNTDOWN_TAG = 100001;
// The floor's drops: icons at 0.6 of their size, the first of five at x 90.
constexpr double DROP_FIRST_X = 90, DROP_STEP = 85, DROP_Y = 35, DROP_SIDE = 66;
constexpr std::string_view TOWER_NAME = "Trấn Hồn Tháp";

const ClimbTowerBlock& tower() { return qxdata::BuyResource().GetTowerInfo(); }

}  // namespace

ClimbTowerLayer::ClimbTowerLayer()
    : ZEKDialogBase("ui_main/ClimbTower/ClimbTowerLayer", {.name = "ClimbTower_Layer", .order = COMMON_LAYER_ORDER}) {
    m_TxtName->setString("");
    auditAsFixedWidth(
        *this);  // centred and scaled as a whole at the design's width, over a landscape that fills the window
    const Size window = director::visibleSize();
    // Beyond 16:9 the background is widened to the window's share of a 640 high design. At 2:1
    // that is 1280 units, so an image 1000 wide is scaled by 1.28. Narrower windows keep the
    // layout's own scale.
    if (window.width / window.height > 16.0 / 9.0)
        Image_2->setScale(window.width / window.height * 640 / Image_2->getContentSize().width);
    m_TowerList = std::make_unique<TowerList>(
        *m_PlTowerList.lock(), [this](int order, const TowerFloor& floor) { OnSelectTower(order, floor); });
    m_EnemyList = m_PlEnemyList->add<EnemyList>(StripOptions{.cell = {92, 94}, .scale = 0.66});

    onTap("m_BtnChallenge", [this] { OnChallengeClick(); });
    onTap("m_BtnSweep", [this] { OnSweepClick(); });
    onTap("m_BtnSweepQuike", [this] { OnSweepQuikeClick(); });
    onTap("m_BtnAward", [this] { OnAwardClick(); });
    onTap("m_BtnReset", [this] { OnResetClick(); });
    onTap("m_BtnRank", [] { OnRankClick(); });
    onTap("m_Btnhelp", [](Widget* button) {
        CardInfoTip::showText("Mở thẻ tháng có thể lập tức hoàn thành quét, không cần đợi", *button);
    });
    // Has to come last: it uses m_TowerList, and a selection reported from it reaches
    // OnSelectTower, which draws into m_EnemyList.
    UpdateTower();
}

void ClimbTowerLayer::UpdateTower() {
    const double climbed = m_TowerList->UpdateTowerList(getTowerList());
    // Floor 1 is at the bottom, so the share climbed is turned round. With 3 of 12 floors cleared,
    // climbed is 0.25 and the list jumps to 75 percent; with none cleared it jumps to 100.
    m_TowerList->list()->jumpToPercentVertical((1 - climbed) * 100);
}

void ClimbTowerLayer::OnSelectTower(int order, const TowerFloor& floor) {
    // Set before UpdateTowerInfo, which compares it with the highest floor reached.
    m_iOrder = order;
    UpdateTowerInfo(floor);
}

void ClimbTowerLayer::UpdateTowerInfo(const TowerFloor& floor) {
    // init_pass_data is not handed the floor, so the floor must already be the current stage when
    // the preview is made. The first-clear drop is asked for only above m_iMaxOrder: with a best
    // of 12, floor 13 has it and floor 12 does not.
    takeTowerFloor(floor);
    const StagePreview preview =
        init_pass_data({.cut = true, .withStarDrop = true, .withFirstDrop = m_iOrder > tower().m_iMaxOrder});
    m_TxtName->setString(preview.title);
    UpdateEnemy(preview.enemies);
    UpdateProp(preview.Props);
    UpdateSweepInfo();
}

void ClimbTowerLayer::UpdateEnemy(const std::vector<PreviewEnemy>& enemies) {
    m_EnemyList->UpdateEnemyList(enemies);
    m_EnemyList->CenterItem();
}

// Up to five drops centred in the strip, 85 apart.
void ClimbTowerLayer::UpdateProp(const ItemTriples& drops) {
    m_PlItemList->removeAllChildren();
    const int n = static_cast<int>(drops.size());
    for (int i = 1; i <= n; ++i) {
        auto* spot = m_PlItemList->add<Panel>(::Size{DROP_SIDE, DROP_SIDE});
        spot->setName(fmt::format("bonus_item{}", i));
        spot->setAnchorPoint(0.5, 0.5);
        // Five drops stand at 90, 175, 260, 345 and 430. Three are shifted by (5 - 3) * 85 / 2 =
        // 85 and stand at 175, 260 and 345. DROP_STEP is a double, so two drops keep their half
        // unit and start at 217.5.
        spot->setPosition(DROP_FIRST_X + (i - 1) * DROP_STEP + (5 - n) * DROP_STEP / 2, DROP_Y);
        showItemIcon(spot, drops[i - 1]);
    }
}

void ClimbTowerLayer::UpdateSweepInfo() {
    // Everything an earlier call may have left is cleared first: the running countdown, the
    // buttons, the text with its colour, and the badge on the award button. Each case below then
    // turns on just what it needs.
    stopActionByTag(SWEEP_COUNTDOWN_TAG);
    for (const auto& button : {m_BtnSweepQuike, m_BtnReset, m_BtnSweep, m_BtnAward}) button->setVisible(false);
    m_TxtSweepTime->setString("");
    m_TxtSweepTime->setTextColor(GameColor::Black);
    safeRemoveRedPoint(weak<Node>(m_BtnAward.lock()));

    switch (towerPanelOf(tower(), getServerTime())) {
        case TowerPanel::AtBestFloor:
            m_TxtSweepTime->setTextColor(GameColor::BlackGreen);
            m_TxtSweepTime->setString(isClombTowerFreeRefrush() ? "Lượt miễn phí: 1/1" : "Lượt miễn phí: 0/1");
            m_BtnReset->setVisible(true);
            return;
        case TowerPanel::ReadyToSweep: m_BtnSweep->setVisible(true); return;
        case TowerPanel::SweepDone: showAwardButton(); return;
        // The one state that goes on past the switch, to the quick finish button and the
        // countdown.
        case TowerPanel::Sweeping: break;
    }
    m_BtnSweepQuike->setVisible(true);
    const auto step = [this] {
        // The time left is worked out anew from the server clock at each step, so a late tick does
        // not add up to an error. With an end time of 1000 and a clock of 940, the text is made
        // for 60 seconds.
        const std::int64_t left = tower().m_iSweepEndTime - getServerTime();
        if (left > 0) {
            m_TxtSweepTime->setString(GameText::GetClockText(left));
            return;
        }
        stopActionByTag(SWEEP_COUNTDOWN_TAG);
        m_TxtSweepTime->setString("");
        showAwardButton();
    };
    // Run once by hand because the action waits a second before its first call; the time would
    // otherwise stay blank for that second.
    step();
    runAction(act::repeatForever(act::sequence({act::delay(1), act::call(step)})).withTag(SWEEP_COUNTDOWN_TAG));
}

void ClimbTowerLayer::showAwardButton() {
    m_BtnAward->setVisible(true);
    Node* badge = createRedPoint(0.7);
    // Placed inwards from the far corner of the button: on one of 150 by 60 the badge is at 138,
    // 52.
    badge->setPosition({m_BtnAward->getContentSize().width - 12, m_BtnAward->getContentSize().height - 8});
    m_BtnAward->addChild(badge, 10);
}

void ClimbTowerLayer::OnChallengeClick() {
    const ClimbTowerBlock& record = tower();
    // The end time is tested against zero and not against the clock, so a sweep that has run out
    // still blocks the fight while its end time is set. At the best floor the end time is not
    // considered.
    if (record.m_iCurrentOrder != record.m_iMaxOrder && record.m_iSweepEndTime > 0)
        return GameNotice::ShowTextWarn("Đang quét, khiêu chiến sau");
    // Just the next floor can be fought. The layer is hidden and not closed while the team is
    // edited, so the back step can show it again with its selection.
    if (m_iOrder == nextTowerFloor(record)) {
        openTowerEditor(m_iOrder, ifOpen([this] {
                            setVisible(true);
                            routes::city::showBackOnlyTopMenu();
                        }));
        setVisible(false);
        return;
    }
    // Reached when another floor is selected. With no floor left to fight, the message asks for a
    // reset instead of naming the next floor.
    if (record.m_iCurrentOrder >= std::ssize(getTowerList()))
        return GameNotice::ShowTextWarn("Đã vượt ải cuối, hãy cài lại");
    GameNotice::ShowTextWarn(fmt::format("Hiện chỉ được khiêu chiến ải{}{}", nextTowerFloor(record), TOWER_NAME));
}

void ClimbTowerLayer::OnSweepClick() {
    sendMessage(SweepClimbTowerStart{},
                [self = weak(this)](const SweepClimbTowerStart::Reply& reply) {
                    // The end time is stored before the check on self, so the player's data is
                    // updated even if the layer has been closed by then.
                    qxdata::BuyResource().SetSweepEndTime(reply.endTime);
                    if (self) self->UpdateSweepInfo();
                },
                {.ownAnswer = true});
}

void ClimbTowerLayer::OnSweepQuikeClick() {
    // The first request just fetches the price. Once the player confirms, that same price is sent
    // with the award request, whereas an ordinary collection sends 0.
    sendMessage(SweepClimbTowerYuanbao{}, ifOpen([this](const SweepClimbTowerYuanbao::Reply& reply) {
                    GameNotice::ShowDialogSure(fmt::format("Cần {} KC lập tức hoàn thành auto", reply.price),
                                               ifOpen([this, price = reply.price] { takeSweepAward(price); }));
                }));
}

void ClimbTowerLayer::OnAwardClick() { takeSweepAward(0); }

void ClimbTowerLayer::takeSweepAward(int price) {
    sendMessage(SweepClimbTowerAward{price},
                [self = weak(this)](const SweepClimbTowerAward::Reply& reply) {
                    // ShowAward replaces the tower block that UpdateTower reads, so it must run
                    // first. The reward box opens even if the layer is gone.
                    ShowAward(reply);
                    if (self) self->UpdateTower();
                    showRewardBox(reply.rewards);
                },
                {.ownAnswer = true});
}

void ClimbTowerLayer::ShowAward(const SweepClimbTowerAward::Reply& reply) {
    setLevel(reply.level);
    qxdata::Base().setExp(reply.exp);
    AddPropData(reply.rewards);
    qxdata::BuyResource().initTowerInfo(reply.tower);
}

void ClimbTowerLayer::OnResetClick() {
    const int allowed = vip_config_xml_data_level(qxdata::Base().getVipLevel())->refresh_climb_tower_count;
    const int used = tower().m_iResetCount;
    // The VIP level sets the limit: with 3 allowed, a player who has used 2 may go on and one who
    // has used 3 is refused. The price also depends on the number used, and 0 selects the wording
    // for a free reset.
    if (used >= allowed) return GameNotice::ShowTextWarn("Đã hết lượt cài lại, tăng cấp VIP để có thêm lượt");
    const int price = towerResetPrice(used);
    const std::string question = price > 0 ? fmt::format("Xác nhận tiêu {} KC cài lại Trấn Hồn Tháp?", price)
                                           : std::string("Lần cài lại này miễn phí, cài lại Trấn Hồn Tháp?");
    GameNotice::ShowDialogSure(question, ifOpen([this] {
                                   sendMessage(ResetClimbTowerOrder{},
                                               [self = weak(this)](const ResetClimbTowerOrder::Reply& reply) {
                                                   qxdata::BuyResource().SetResetCount(reply.resetCount);
                                                   // UpdateTower then selects floor 1 and scrolls to
                                                   // the bottom. m_iMaxOrder is left alone here, so
                                                   // floors cleared before the reset do not show their
                                                   // first-clear reward again.
                                                   qxdata::BuyResource().SetCurrentOrder(0);
                                                   GameNotice::ShowTextNotice("Cài lại thành công");
                                                   if (self) self->UpdateTower();
                                               },
                                               {.ownAnswer = true});
                               }));
}

void ClimbTowerLayer::OnRankClick() {
    // The back step is pushed only if the ranks opened, so there is no step without a screen to
    // close.
    if (!routes::ranking::openRanks("tower_now")) return;
    routes::city::pushBackStep([] {
        routes::ranking::closeRanks();
        routes::city::showBackOnlyTopMenu();
    });
}

void openClimbTower() { make<ClimbTowerLayer>()->show(helper::UIManager::getScene()); }

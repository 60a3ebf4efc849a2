/*
 * Feeds the server's pushes and claim replies for the gourd event into the player's stored data,
 * then refreshes whichever of the two event screens is open. A push is stored before any screen is
 * told to update. The registration at the end binds one handler to each message type.
 */
#include "features/festival/gourd_fight_layer.h"
#include "features/festival/gourd_layer.h"
#include "net/reply_handlers.h"
#include "player/currency.h"
#include "player/events/festivals.h"
#include "player/item_lists.h"
#include "protocol/festival_events.h"
#include "routes/city.h"
#include "widgets/reward_box.h"

namespace {

void onEventPushed(const GourdEventState& event) {
    qxdata::GourdData().init(event);
    if (auto* screen = getDialog<GourdLinkageLayer>()) {
        screen->UpdatebtngetHuluJG();
        screen->UpdateGetHuluBtnRed();
        screen->UpdateHuluwaRun();
    }
    routes::city::updateHuluwaBtn();
}

void onChainsChanged(const HuluwaTaskChangeNotice::Reply& push) {
    qxdata::GourdData().setTaskInfo(push.chains.content);
    if (auto* screen = getDialog<GourdLinkageLayer>()) screen->HuluUpdate();
}

void onScoreBoxPushed(const HuluwaScoreboxInfoNotice::Reply& push) {
    qxdata::Currency().setVitality(push.vitality);
    qxdata::GourdData().setScoreBoxInfo(push.box);
}

// Shared by both claim replies, so the rewards are added and the box is shown even if the screen
// that sent the claim has closed.
void grant(const ItemTriples& rewards) {
    AddPropData(rewards);
    showRewardBox(rewards);
}

void onBoxTaken(const HuluwaGetBoxRewardReq::Reply& reply) {
    grant(reply.rewards);
    if (auto* screen = getDialog<GourdLinkageFightLayer>()) screen->updateUi_BottomProgressInfo();
    if (auto* screen = getDialog<GourdLinkageLayer>()) screen->UpdateChallengeRed();
}

void onTaskTaken(const HuluwaGetTaskRewardReq::Reply& reply) {
    grant(reply.rewards);
    auto* screen = getDialog<GourdLinkageLayer>();
    // A target above GOURD_CHAINS skips the button's refresh; the rewards have been granted by
    // then.
    if (screen && screen->getMyTarget() <= GOURD_CHAINS) screen->updataBtnGetStatus(screen->getMyTarget());
}

}  // namespace

void registerGourdReplies(ReplyHandlers& handlers) {
    handlers.on<HuluwaInfoNotice>(onEventPushed);
    handlers.on<HuluwaTaskChangeNotice>(onChainsChanged);
    handlers.on<HuluwaScoreboxInfoNotice>(onScoreBoxPushed);
    handlers.on<HuluwaLevelInfoNotice>(
        [](const HuluwaLevelInfoNotice::Reply& push) { qxdata::GourdData().setTaskskInfo(push.stages.content); });
    handlers.on<HuluwaGetTaskRewardReq>(onTaskTaken);
    handlers.on<HuluwaGetBoxRewardReq>(onBoxTaken);
}

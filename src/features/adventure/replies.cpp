#include "base/number.h"
#include "features/adventure/board_layer.h"
#include "features/adventure/fragments_panel.h"
#include "features/adventure/step_panels.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "routes/battle.h"
#include "tables/adventure.h"
#include "widgets/reward_box.h"

namespace {

using enum AdventureEventKind;

bool is(const AdventureNodeRow& node, AdventureEventKind kind) { return node.event.type == static_cast<int>(kind); }

void onInfo(const AdventureInfoNotify::Reply& reply) {
    qxdata::QiYu().setQiYuData({reply.daily, reply.treasureMap});
    if (QiyuMainLayer* board = QiyuMainLayer::find()) {
        qxdata::QiYu().closePanelOfAnEventGone(qxdata::QiYu().getQiYuType());
        board->OverDay();
        board->refreshGrid();
        board->checkNineSuiPian();
    }
}

void onNotice(const AdventureEvent& notice) {
    if (QiyuMainLayer* board = QiyuMainLayer::find()) board->recNoticeEvent(notice);
}

// The costs of the trade requested are taken off on its reply, whether or not the trading post is still open.
void reduceConsumeItems(const AdventureNodeRow& node) {
    const auto pool = atPosition(node.event.texts, qxdata::QiYu().getSingleState());
    const auto trade = pool ? get_jiaoyi_pool(static_cast<int>(parseInteger(*pool).value_or(0))) : nullptr;
    if (!trade) return;
    for (const ItemTriple& cost : trade->costs) addPropNumber(cost.type, cost.id, -cost.amount);
}

bool keepsPanelOpen() {
    const std::string& name = qxdata::QiYu().getCurPanelInfo().registryName;
    const int type = qxdata::QiYu().getCurEventType().value_or(0);
    return name == "jiaoyisuo_layer" || name == "mibaoku_layer" || type == static_cast<int>(PlainReward) ||
           type == static_cast<int>(HealingSpring) || type == static_cast<int>(WarTotem);
}

void applyBuffAndHp(const AdventureFinish::Reply& reply) {
    const int kind = qxdata::QiYu().getQiYuType();
    if (qxdata::QiYu().getTargetMap(kind).mapId != reply.mapId) return;
    qxdata::QiYu().addBuff(kind, reply.buff);
    for (const CardAmount& hero : reply.lostHp)
        qxdata::QiYu().setQiYuUseHp(kind, hero.cardId, static_cast<double>(hero.amount));
}

bool endsAFight(const AdventureNodeRow& node) {
    return is(node, StrongChallenge) || is(node, TreasureGuard) ||
           (is(node, Bandit) && qxdata::QiYu().getMaoZeiType() == 1);
}

void showFightVictory(const ItemTriples& rewards) {
    FightWinRecord record{.kind = VictoryKind::QiYu, .score = 0};
    record.addBonus(rewards);
    routes::battle::showVictory(std::move(record));
}

void onFinish(const AdventureFinish::Reply& reply) {
    AddPropData(reply.rewards, true);
    const auto node = qxdata::QiYu().getNodeInfo(reply.mapId, reply.nodeId);
    if (node && is(*node, Exchange)) reduceConsumeItems(*node);
    if (QiyuMainLayer* board = QiyuMainLayer::find()) {
        board->completeEvent(reply);
    } else {
        qxdata::QiYu().setEventState(reply.mapId, reply.nodeId, AdventureNodeState::Finished);
    }
    if (!keepsPanelOpen()) qxdata::QiYu().closeCurOpenlayer();
    applyBuffAndHp(reply);
    if (node && endsAFight(*node)) showFightVictory(reply.rewards);
}

void onFragments(const AdventureFragmentNotify::Reply& reply) {
    qxdata::QiYu().setCangBaoInfo(reply.fragments);
    qxdata::QiYu().setCurSuiPianId(10 - reply.bit);
    if (QiyuMainLayer* board = QiyuMainLayer::find()) board->checkNineSuiPian();
}

void onExchanged(const AdventureExchangeFragments::Reply& reply) {
    closeFragmentsPanel();
    AddPropData(reply.items, true);
    showRewardBox(reply.items);
    if (QiyuMainLayer* board = QiyuMainLayer::find()) board->removeNineSuiPianRedPoint();
}

}  // namespace

void registerAdventureReplies(ReplyHandlers& handlers) {
    handlers.on<AdventureInfoNotify>(onInfo);
    handlers.on<AdventureEventNotice>(onNotice);
    handlers.on<AdventureFinish>(onFinish);
    handlers.on<AdventureFragmentNotify>(onFragments);
    handlers.on<AdventureExchangeFragments>(onExchanged);
}

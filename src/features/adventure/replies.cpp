/*
 * Applies the server's adventure messages to the store and the bag, and passes them on to the
 * board when it is open. The finish reply does the most: it adds the rewards, settles the node's
 * state, tells the board, closes the panel unless its event goes on, applies boosts and health,
 * and shows a victory after a fight. Two listeners answer events with a notice or by closing a
 * panel. registerAdventureReplies() binds all of this.
 */
#include "base/game_text.h"
#include "base/number.h"
#include "features/adventure/board_layer.h"
#include "features/adventure/fragments_panel.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "routes/battle.h"
#include "tables/adventure.h"
#include "ui/game_notice.h"
#include "ui/ui_manager.h"
#include "widgets/reward_box.h"

namespace {

using enum AdventureEventKind;

// Restored health has a wording of its own at exactly 100. Otherwise 30 is written as +30%, while
// a negative percent gets no plus, as its number brings its own sign.
std::string noticeOf(const AdventureBuff& buff) {
    const std::string percent = numberText(buff.percent) + "%";
    if (buff.type != ADVENTURE_HP_RESTORE)
        return "Toàn bộ tướng" + GameText::GetAttrName(buff.type).label + "+" + percent;
    if (buff.percent == 100) return "HP toàn bộ tướng hồi về trạng thái tốt nhất";
    return "HP toàn bộ tướng" + (buff.percent < 0 ? percent : "+" + percent);
}

bool is(const AdventureNodeRow& node, AdventureEventKind kind) { return node.event.type == static_cast<int>(kind); }

void onInfo(const AdventureInfoNotify::Reply& reply) {
    // The new data goes in first, so that the check for a gone event and the redraw below work on
    // it.
    qxdata::QiYu().setQiYuData({reply.daily, reply.treasureMap});
    if (QiYuMainLayer* board = QiYuMainLayer::find()) {
        qxdata::QiYu().closePanelOfAnEventGone(qxdata::QiYu().getQiYuType());
        board->OverDay();
        board->refreshGrid();
        board->checkNineSuiPian();
    }
}

void onNotice(const AdventureEvent& notice) {
    if (QiYuMainLayer* board = QiYuMainLayer::find()) board->recNoticeEvent(notice);
}

// The two names are those that the trading post and the vault give to their panels, so they have
// to change together. The other kinds are told by type; the blessings among them still have an
// effect to show after the reply.
bool keepsPanelOpen() {
    const std::string& name = qxdata::QiYu().getCurPanelInfo().registryName;
    const int type = qxdata::QiYu().getCurEventType().value_or(0);
    return name == "jiaoyisuo_layer" || name == "mibaoku_layer" || type == static_cast<int>(PlainReward) ||
           type == static_cast<int>(HealingSpring) || type == static_cast<int>(WarTotem);
}

void applyBuffAndHp(const AdventureFinish::Reply& reply) {
    const int kind = qxdata::QiYu().getQiYuType();
    // Boosts and health are kept by adventure type, so those of a reply for a map other than that
    // type's current one are dropped.
    if (qxdata::QiYu().getTargetMap(kind).mapId != reply.mapId) return;
    qxdata::QiYu().addBuff(kind, reply.buff);
    for (const CardAmount& hero : reply.lostHp)
        qxdata::QiYu().setQiYuUseHp(kind, hero.cardId, static_cast<double>(hero.amount));
}

// A bandit counts as a fight only while getMaoZeiType() is 1; the other two kinds count without a
// condition.
bool endsAFight(const AdventureNodeRow& node) {
    return is(node, StrongChallenge) || is(node, TreasureGuard) ||
           (is(node, Bandit) && qxdata::QiYu().getMaoZeiType() == 1);
}

void showFightVictory(const ItemTriples& rewards) {
    FightWinRecord record{.kind = VictoryKind::QiYu, .score = 0};
    record.addBonus(rewards);
    routes::battle::showVictory(std::move(record));
}

// A trade that is not the last, and the first and second vault boxes, leave the node open; the flag of the trade or
// box that this answer is for is not yet set.
AdventureNodeState stateAfterFinish(const AdventureNodeRow& node) {
    // Trade flags 1, 0, 1 give 2 + 1 of 3, so the node is finished; 1, 0, 0 give 2 of 3, and it
    // stays open. A vault is finished when two boxes were flagged before this one.
    const auto flagged = std::ranges::count(node.event.numbers, 1);
    bool done = true;
    if (is(node, Exchange)) done = flagged + 1 >= std::ssize(node.event.numbers);
    if (is(node, Vault)) done = flagged == 2;
    return done ? AdventureNodeState::Finished : AdventureNodeState::Opened;
}

// The box opened is flagged by its reward, whether or not the vault is still open.
void flagVaultBox(const AdventureFinish::Reply& reply) {
    if (reply.rewards.empty()) return;
    // Boxes count from 1; an index of 0 means that no box was found for the reward, and no flag is
    // set.
    const int box = qxdata::QiYu().getIndexMiBaoKu(reply.mapId, reply.nodeId, reply.rewards.front());
    if (box != 0) qxdata::QiYu().setSingleEventState(reply.mapId, reply.nodeId, box, 1);
}

// The node's state is the store's whether or not the board is open; the board only draws it.
void onFinish(const AdventureFinish::Reply& reply) {
    AddPropData(reply.rewards, true);
    const auto node = qxdata::QiYu().getNodeInfo(reply.mapId, reply.nodeId);
    // Must run before flagVaultBox(), because the count has to leave out this reply's box. With
    // the flag set first, the second box would already finish the vault.
    if (node) node->state = stateAfterFinish(*node);
    if (node && is(*node, Vault)) flagVaultBox(reply);
    if (QiYuMainLayer* board = QiYuMainLayer::find()) board->completeEvent(reply);
    if (!keepsPanelOpen()) qxdata::QiYu().closeCurOpenlayer();
    applyBuffAndHp(reply);
    if (node && endsAFight(*node)) showFightVictory(reply.rewards);
}

void onFragments(const AdventureFragmentNotify::Reply& reply) {
    qxdata::QiYu().setCangBaoInfo(reply.fragments);
    // Turns the bit into the fragment number that the panel highlights: bit 1 is fragment 9, and
    // bit 9 is fragment 1.
    qxdata::QiYu().setCurSuiPianId(10 - reply.bit);
    if (QiYuMainLayer* board = QiYuMainLayer::find()) board->checkNineSuiPian();
}

void onExchanged(const AdventureExchangeFragments::Reply& reply) {
    closeFragmentsPanel();
    AddPropData(reply.items, true);
    showRewardBox(reply.items);
    if (QiYuMainLayer* board = QiYuMainLayer::find()) board->removeNineSuiPianRedPoint();
}

}  // namespace

// Each boost an event gives is told; the panel of an event that is gone closes.
void registerAdventureReplies(ReplyHandlers& handlers) {
    // Both listeners read the store and take no event data, so the last buff or the current panel
    // has to be stored before the event is dispatched.
    helper::EventDispatcher().addEventListener<AdventureBuffGained>(
        nullptr, [] { GameNotice::ShowTextNotice(noticeOf(qxdata::QiYu().getLastBuff())); });
    helper::EventDispatcher().addEventListener<AdventurePanelDropped>(
        nullptr, [] { helper::UIManager::closeLayer(qxdata::QiYu().getCurPanelInfo().registryName); });
    handlers.on<AdventureInfoNotify>(onInfo);
    handlers.on<AdventureEventNotice>(onNotice);
    handlers.on<AdventureFinish>(onFinish);
    handlers.on<AdventureFragmentNotify>(onFragments);
    handlers.on<AdventureExchangeFragments>(onExchanged);
}

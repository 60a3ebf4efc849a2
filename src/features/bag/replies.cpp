/*
 * Applies the server's answers about bag items to the player's data and then to the screens.
 * registerBagReplies ties each message to a handler; most handlers first take away what was spent,
 * then add what was gained, and redraw last, so that an open bag shows the new amounts. The data
 * changes whether or not the bag is open.
 */
#include "base/text.h"
#include "features/bag/package_layer.h"
#include "net/reply_handlers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "player/modes/adventure.h"
#include "player/social/chat.h"
#include "player/social/friends.h"
#include "protocol/bag.h"
#include "protocol/login_follow_ups.h"
#include "routes/chat.h"
#include "routes/friends.h"
#include "routes/summon.h"
#include "routes/widgets.h"
#include "ui/game_notice.h"
#include "ui/navigation.h"
#include "widgets/item_gain_texts.h"
#include "widgets/reward_box.h"

namespace {

void showGains(const ItemTriples& gains) {
    ShowPropDataText(gains);
    if (auto* bag = getDialog<PackageLayer>()) bag->RandomBox(gains);
}

// The gains don't wait for the presentation, which a jump may close. It starts first, to see who is new.
void onBoxesOpened(const OpenedItems& reply) {
    addPropNumber(ITEM_RANDOM_BOX, reply.itemId, -reply.count);
    const ItemTriples gains = RemoveItemRepeat(reply.gains);
    std::vector<int> heroes;
    // Heroes are collected from the untouched reply, not from the result of RemoveItemRepeat, so a
    // hero listed twice is presented twice.
    for (const ItemTriple& gain : reply.gains) {
        if (gain.type == ITEM_HERO) heroes.push_back(gain.id);
    }
    // With heroes, the gain texts and the bag's refresh wait in this callback; without them,
    // showGains runs directly below. The callback keeps its own copy of the gains because it can
    // outlive this function.
    if (!heroes.empty()) routes::widgets::showGainedHeroes(heroes, [gains] { showGains(gains); });
    AddPropData(gains, true);
    if (heroes.empty()) showGains(gains);
}

void onPacksOpened(const OpenedItems& reply) {
    addPropNumber(ITEM_GIFT_PACK, reply.itemId, -reply.count);
    const ItemTriples gains = RemoveItemRepeat(reply.gains);
    AddPropData(gains, true);
    showGains(gains);
    // The answer arrives in onAvatarInfo, which renews the chat bubbles after a pack is opened.
    sendMessage(GetAvatarInfo{});
}

void onSpent(const SpentItem& reply) {
    ConsumeData({reply.item});
    routes::bag::UpdatePackageLayer();
}

auto onSpentSaying(const char* tip) {
    // The pointer is captured, not the text, so a tip must live as long as the handler; string
    // literals do.
    return [tip](const SpentItem& reply) {
        onSpent(reply);
        GameNotice::ShowTextNotice(tip);
    };
}

void onCombined(const CombineGameItem::Reply& reply) {
    ConsumeData({reply.spent});
    addPropNumber(reply.made);
    if (auto* bag = getDialog<PackageLayer>()) bag->CombieChip(reply.made);
}

void onGiven(const SendGameItem::Reply& reply) {
    ConsumeData({reply.item});
    GameNotice::ShowTextNotice("Tặng thành công");
    if (reply.charm != 0) GameNotice::ShowTextGet(formatText("Điểm hấp dẫn%d", reply.charm));
    // An intimacy of 0 gets no notice, just as a charm of 0 gets none above.
    if (const auto intimacy = qxdata::Base().getAddIntimacy(); intimacy != 0) {
        GameNotice::ShowTextNotice(formatText("và%s, thân mật +%d", qxdata::Friend().getFriendName(), intimacy));
    }
    // A type of 0 means that no thank-you item came back. Otherwise it is added before the bag is
    // refreshed below, so the refresh includes it.
    if (reply.thanks.type != 0) {
        showRewardBox(ItemTriples{reply.thanks});
        AddPropData({reply.thanks}, true);
    }
    routes::bag::UpdatePackageLayer();
    routes::friends::refreshAfterGift();
}

void onAmuletChestOpened(const UseAmuletExchangeItem::Reply& reply) {
    onSpent({reply.spent});
    routes::summon::showGainedAmulet(reply.amulet);
}

void onTreasureMapUsed(const SpentItem& reply) {
    onSpent(reply);
    jumpToUI(JUMP_TYPE_QIYU, {.type = TREASURE_MAP_ADVENTURE});
}

void onAvatarInfo(const GetAvatarInfo::Reply& reply) {
    // A reply without a bubble list leaves the known bubbles and their marks as they are.
    if (!reply.chatBubbles) return;
    qxdata::Chat().setOwnQiPaoList(*reply.chatBubbles);
    qxdata::Chat().setAllQiPaoList(*reply.chatBubbles);
    routes::chat::updateBubbleMarks();
}

}  // namespace

void registerBagReplies(ReplyHandlers& handlers) {
    handlers.on<OpenTreasureBox>(onBoxesOpened);
    handlers.on<OpenGiftPackage>(onPacksOpened);
    handlers.on<SellGameItem>(onSpent);
    handlers.on<CombineGameItem>(onCombined);
    handlers.on<SendGameItem>(onGiven);
    handlers.on<UseAmuletExchangeItem>(onAmuletChestOpened);
    handlers.on<SendRedBag>(onSpentSaying("Gửi lì xì thành công"));
    handlers.on<StartRedBagRain>(onSpentSaying("Dùng đạo cụ mưa lì xì thành công"));
    handlers.on<UseTreasureMap>(onTreasureMapUsed);
    handlers.on<GetAvatarInfo>(onAvatarInfo);
}

/*
 * Lets the player choose an item and an amount for one friend, and sends the gift once the player
 * confirms. A chosen cell sets type_ and id_ and puts the slider back to its lowest, from which
 * amount_ is worked out; the texts and the message read these three fields. InitGiftList() may run
 * again while the screen is open, and then the choice starts over.
 */
#include "features/friends/give_by_item_layer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/text.h"
#include "engine/sound.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/items.h"
#include "player/social/friends.h"
#include "protocol/bag.h"
#include "protocol/player_card.h"
#include "rules/friendship.h"
#include "ui/dialog.h"
#include "ui/game_effect.h"
#include "ui/layout_paths.h"
#include "ui/ui_manager.h"
#include "widgets/card_info_tip.h"
#include "widgets/head_icon.h"
#include "widgets/icon_spots.h"

namespace {

constexpr const char* SELECTION_GLOW = "effect_283";
constexpr double LOWEST_PERCENT = 1, HIGHEST_PERCENT = 100;

// Sorted by type, then id, so the grid keeps one order however often it is refilled, and its first
// item is the lowest pair.
ItemTriples giftOrder() {
    ItemTriples items = qxdata::Items().getCanGiveItems();
    std::ranges::sort(items, {}, [](const ItemTriple& item) { return std::pair(item.type, item.id); });
    return items;
}

}  // namespace

GiveByItemLayer::GiveByItemLayer(const PlayerKey& friendKey, std::string shownNick)
    : Screen(common::res::give_by_item_layer, {.name = "give_by_item_layer"}),
      friend_(friendKey),
      shownNick_(std::move(shownNick)) {
    closeOnTap("btn_close");
    slider_->onChanged([this] { UpdateUseNum(); });
    // The amount is updated here by hand, so it is right whether or not the slider reports a
    // percent that code has set.
    onTap("btn_min", [this] { slider_->setPercent(LOWEST_PERCENT), UpdateUseNum(); });
    onTap("btn_max", [this] { slider_->setPercent(HIGHEST_PERCENT), UpdateUseNum(); });
    onTap("btn_give", [this] { give(); });
    InitGiftList();
}

GiveByItemLayer* GiveByItemLayer::find() { return getDialog<GiveByItemLayer>("give_by_item_layer"); }

void GiveByItemLayer::close() {
    sound::playEffect("sound_ui_return");
    Screen::close();
}

void GiveByItemLayer::InitGiftList() {
    const ItemTriples items = giftOrder();
    // Past this line there is a first cell and a first item, which the selection at the end relies
    // on.
    if (items.empty()) return close();
    list_->setItems(items, [this](Widget& cell, const ItemTriple& item) {
        cell.setName("gift_" + std::to_string(item.type) + "_" + std::to_string(item.id));
        HeadIcon* icon = showItemIcon(cell.at("icon"), item);
        icon->showStar(false);
        icon->showLevel(false);
        cell.textAt("name")->setString(GameItem::getName(item.type, item.id));
        cell.setCallback([this, &cell, item] { selectGift(&cell, item); }, feedback::click);
    });
    list_->jumpToTop();
    selectGift(static_cast<Widget*>(list_->getItem(0)), items.front());
}

// Clears each cell in turn, as no field remembers which one glows; run before a new glow is set,
// it leaves one glowing cell at most.
void GiveByItemLayer::cleanAllEffect() {
    for (Node* cell : list_->getItems())
        GameEffect::RemoveEffect(SELECTION_GLOW, static_cast<Widget*>(cell)->at("icon"));
}

void GiveByItemLayer::selectGift(Widget* cell, const ItemTriple& item) {
    cleanAllEffect();
    // Both are set before UpdateUseNum(), which looks up the limit and the intimacy by them.
    type_ = item.type, id_ = item.id;
    HeadIcon* large = showItemIcon(at("slot"), {type_, id_, 0});
    // The tip gets its own copies of type and id, so it describes the item that this icon was made
    // for, whatever the fields hold later.
    large->setPressFunc([type = type_, id = id_, large] {
        CardInfoTip::showItem(type, id, TipMode::Press, large->worldBox().center());
    });
    textAt("item_name")->setString(GameItem::getName(type_, id_));
    slider_->setPercent(LOWEST_PERCENT);
    UpdateUseNum();
    Widget* spot = cell->at("icon");
    GameEffect::SetEffect(SELECTION_GLOW, spot, 1, spot->getContentSize().center());
    buttonAt("btn_give")->setEnabled(true);
}

void GiveByItemLayer::UpdateUseNum() {
    // An item for which no restriction is found counts as restricted, so its amount stays at 1.
    const bool oneAtATime = getGiftRestrict(type_, id_).value_or(true);
    const std::int64_t most = oneAtATime ? 1 : getPropNumber(type_, id_);
    const double percent = slider_->getPercent();
    // With most = 40 and the slider at 50, the amount is floor(40 * 50 / 100) = 20. With most = 3
    // at 20 percent the floor is 0, which is raised to 1.
    amount_ = percent <= LOWEST_PERCENT
                  ? 1
                  : std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor(most * percent / 100)));
    OnSrSale();
}

void GiveByItemLayer::OnSrSale() {
    textAt("amount")->setString(amount_);
    // The gain is for the whole amount: 5 items worth 3 each show +15. An item without an intimacy
    // value shows +0.
    textAt("intimacy")->setString(formatText("Thân mật +%d", amount_ * getGiftIntimacy(type_, id_).value_or(0)));
}

void GiveByItemLayer::give() {
    // The listed nick is used only where the group matches too, since a uin alone does not make up
    // the player's key; otherwise the nick given to the constructor stands in.
    const auto player = qxdata::Friend().GetFriend(friend_.uin);
    const std::string nick = player && player->m_iGroupID == friend_.groupId ? player->m_strNick : shownNick_;
    helper::Dialog::ShowDouble(textByKey("fashion_give_text1", GameItem::getName(type_, id_), nick),
                               ifOpen([this, nick] {
                                   // Set before the request goes out, so the name is in place by
                                   // the time an answer comes.
                                   qxdata::Friend().setFriendName(nick);
                                   ConfirmGive();
                               }));
}

void GiveByItemLayer::ConfirmGive() {
    // A uin of 0 counts as no recipient, and confirming then sends nothing.
    if (friend_.uin == 0) return;
    sendMessage(SendGameItem{friend_.uin, friend_.groupId, {type_, id_, amount_}});
    // While that layer is open, the friend's details are asked for again, after the gift so that
    // they can already reflect it.
    if (helper::UIManager::getLayer("check_info_layer"))
        sendMessage(GetOtherPlayerDetail{{friend_.uin, friend_.groupId}});
}

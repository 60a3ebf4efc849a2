/*
 * Shows which friends or guild members have curios up for exchange, and lets the player offer one
 * of his own in return. A tab click records the tab and asks the server for its booths; the reply
 * comes in through updateMainPanel, which joins the booths to the member list and rebuilds both
 * lists. Selecting a member fills the booth list from the copy stored with him, without another
 * request. Tapping a booth item opens the offer panel, whose swap asks for the current tab's
 * booths again. Positions in the member list count from 1 throughout, while members_ is indexed
 * from 0.
 */
#include <algorithm>

#include "features/homestead/furniture_screens.h"
#include "features/homestead/screens.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/social/friends.h"
#include "player/social/guild.h"
#include "protocol/guild.h"
#include "tables/home_items.h"
#include "tables/homestead.h"
#include "ui/game_notice.h"
#include "ui/layers.h"
#include "widgets/icon_spots.h"
#include "widgets/reward_box.h"

namespace {

constexpr double ROW_HEIGHT = 82;
constexpr double LIST_HEIGHT = 365;
constexpr const char* NOTHING_TO_SWAP = "Loại hiện tại không có vật phẩm để trao đổi";

// A sell item of type 0 is a vacant slot, so a booth with rows may still have nothing to swap.
bool listsCurio(const std::vector<BoothRow>& booth) {
    return std::ranges::any_of(booth, [](const BoothRow& slot) { return slot.m_stSellItem.type != 0; });
}

// Any kind other than 1 is taken as the guild tab.
void askForBooths(int kind) {
    if (kind == 1) return sendMessage(GetFriendMarketInfo{});
    sendMessage(GetGuildMarketInfo{});
}

// The count is passed in because the two lists differ: a booth row shows 1, an offer row shows how
// many the player owns. An id without a table record leaves both texts blank but still draws the
// icon.
void drawCurioRow(Widget& row, const ItemTriple& curio, std::int64_t shownCount) {
    const auto record = home_fur_qiwu(curio.id);
    row.textAt("typeName")->setString(record ? record->name : "");
    row.textAt("desc")->setString(record ? record->desc : "");
    showItemIcon(row.at("icon"), {curio.type, curio.id, shownCount});
}

}  // namespace

// The swap market

double memberScrollPercent(int rows, int position) {
    // Scrolls so that the row before the selected one is at the top. With 10 rows and position 5,
    // the offset is 3 * 82 = 246 out of 820 - 365 = 455, about 54 percent. A list shorter than the
    // view, such as 4 rows (328), makes the divisor negative, and the clamp turns the result into
    // 0. The divisor is never zero, as 365 is no multiple of 82.
    const double percent = ROW_HEIGHT * std::max(0, position - 2) / (rows * ROW_HEIGHT - LIST_HEIGHT) * 100;
    return std::clamp(percent, 0.0, 100.0);
}

ExcMainPanelLayer::ExcMainPanelLayer()
    : Screen(common::res::Exc_Main_layer,
             {.name = "Exc_Main_layer", .order = TOP_MENU_LAYER_ORDER, .stretches = true}) {
    sendMessage(GetFriendMarketInfo{});
    if (qxdata::Base().getGuildID() != 0) sendMessage(GetGuildInfo{});
    at("center.emptyBooth")->setVisible(false);
    onTap(
        "center.close", [this] { close(); }, feedback::soundOnly);
    onTap(
        "center.friendBtn", [this] { clickFirendBtn(); }, feedback::effectOnly);
    onTap(
        "center.guildBtn", [this] { clickGuildBtn(); }, feedback::effectOnly);
    onTap("center.lastBtn", [this] { clickLastBtn(); });
    onTap("center.nextBtn", [this] { clickNextBtn(); });
    onTap("center.refresh", [this] { refrehFriendList(); });
}

void ExcMainPanelLayer::close() { closeToCurioMarket(*this); }

// Goes through the tab click, so a refresh also puts the selection back on the first member.
void ExcMainPanelLayer::refrehFriendList() { clickTab(curType_); }

void ExcMainPanelLayer::clickFirendBtn() { clickTab(1); }
void ExcMainPanelLayer::clickGuildBtn() { clickTab(2); }
void ExcMainPanelLayer::clickLastBtn() { step(-1); }
void ExcMainPanelLayer::clickNextBtn() { step(1); }

void ExcMainPanelLayer::clickTab(int kind) {
    boothList_->removeAllItems();
    at("center.emptyBooth")->setVisible(false);
    selected_ = 1;
    // Must be set to the tab being asked for, since updateMainPanel compares each reply with it.
    curType_ = kind;
    askForBooths(kind);
}

void ExcMainPanelLayer::showTabs(int kind) {
    buttonAt("center.friendBtn")->setLight(kind == 1);
    buttonAt("center.guildBtn")->setLight(kind == 2);
}

// A reply of the tab that is no longer shown is dropped.
void ExcMainPanelLayer::updateMainPanel(const BoothOwners& data, int kind) {
    if (kind != curType_) return;
    // Stored before buildMembers runs, which looks up each member's booth here.
    booths_ = data.owners;
    buildMembers(kind);
    showTabs(kind);
}

std::vector<ExcMainPanelLayer::Member> ExcMainPanelLayer::membersOf(int kind) const {
    std::vector<Member> members;
    if (kind == 1) {
        for (const FriendRow& row : qxdata::Friend().GetFriendList())
            members.push_back(
                {{row.m_iGroupID, row.m_iUin}, row.m_strNick, row.m_iLevel, row.m_iAvatarIcon, row.m_iAvatarBorder});
        return members;
    }
    const PlayerKey own{qxdata::Base().getGroupID(), qxdata::Base().getUin()};
    for (const GuildMemberRow& member : qxdata::Guild().getGuildMemberList()) {
        const GuildPlayer& row = member.player;
        // The guild's member list includes the player himself, who can't swap with his own booth.
        // Group and uid are compared together, as one key.
        if (PlayerKey{row.m_iGroupID, row.m_iUid} == own) continue;
        members.push_back(
            {{row.m_iGroupID, row.m_iUid}, row.m_strNick, row.m_iLevel, row.m_iAvatarID, row.m_iAvatarBorder});
    }
    return members;
}

void ExcMainPanelLayer::buildMembers(int kind) {
    selected_ = 1;
    memberList_->removeAllItems();
    boothList_->removeAllItems();
    at("center.emptyBooth")->setVisible(false);
    members_ = membersOf(kind);
    // Leaves before select(1), which would throw on an empty list.
    if (members_.empty()) return;
    for (Member& member : members_) {
        const auto row =
            std::ranges::find_if(booths_, [&](const MarketOwnerRow& row) { return row.owner.key() == member.key; });
        // A member whom the reply doesn't mention keeps an empty booth and so stays unmarked.
        if (row != booths_.end()) member.booth = row->booth;
        member.marked = listsCurio(member.booth);
    }
    // Brings members with something to swap to the front and keeps the order within both groups:
    // A, B, C, D with only C marked becomes C, A, B, D. It has to come before setItems, because
    // row tags and positions follow the final order.
    if (!booths_.empty()) std::ranges::stable_partition(members_, &Member::marked);
    memberList_->setItems(members_, [this](Widget& row, const Member& member, int index) {
        row.setName("member_" + std::to_string(member.key.uin));
        row.setTag(index + 1);
        row.textAt("friendName")->setString(member.nick);
        row.textAt("level")->setString("Lv." + std::to_string(member.level));
        row.at("check")->setVisible(index == 0);
        row.at("need_0")->setVisible(member.marked);
        showPlayerIcon(row.at("head"), member.avatarIcon, member.avatarBorder);
        row.setCallback(
            [this, position = index + 1] {
                // Tapping the member already selected doesn't rebuild his booth list.
                if (position != selected_) select(position);
            },
            feedback::soundOnly);
    });
    select(1);
    memberList_->jumpToTop();
}

// Expects a position from 1 to the number of members; at() throws on anything else. Rows are
// matched by the tag that buildMembers gave them.
void ExcMainPanelLayer::select(int position) {
    selected_ = position;
    for (Node* item : memberList_->getItems()) {
        if (auto* row = dynamic_cast<Widget*>(item)) row->at("check")->setVisible(row->getTag() == position);
    }
    fillBooth(members_.at(static_cast<std::size_t>(position - 1)).booth);
}

void ExcMainPanelLayer::step(int by) {
    const int count = static_cast<int>(members_.size());
    if (count == 0) return;
    // Wraps round at both ends. With 5 members, stepping back from 1 gives (0 - 1 + 5) % 5 + 1 =
    // 5, and stepping on from 5 gives (4 + 1 + 5) % 5 + 1 = 1. Adding count keeps the left side of
    // % from going negative, where C++ would return a negative remainder.
    select((selected_ - 1 + by + count) % count + 1);
    scrollToSelected();
}

void ExcMainPanelLayer::scrollToSelected() {
    memberList_->jumpToPercentVertical(memberScrollPercent(static_cast<int>(members_.size()), selected_));
}

void ExcMainPanelLayer::fillBooth(const std::vector<BoothRow>& booth) {
    boothList_->removeAllItems();
    at("center.emptyBooth")->setVisible(!listsCurio(booth));
    // Vacant slots are dropped from a copy, so the booth kept in members_ stays whole.
    std::vector<BoothRow> listed = booth;
    std::erase_if(listed, [](const BoothRow& slot) { return slot.m_stSellItem.type == 0; });
    boothList_->setItems(listed, [this](Widget& row, const BoothRow& slot) {
        const ItemTriple& curio = slot.m_stSellItem;
        row.setName("booth_" + std::to_string(slot.m_iMarketID));
        drawCurioRow(row, curio, 1);
        row.textAt("own_value")->setString(std::to_string(getPropNumber(curio)));
        row.onTap("exchangeBtn", [this, curio, id = slot.m_iMarketID] { exchange(curio, id); });
    });
}

void ExcMainPanelLayer::exchange(const ItemTriple& curio, int marketId) {
    const auto set = getQiWuType(curio.type, curio.id);
    const auto exchange = set ? getHomeQiWuConsumeByID(*set) : nullptr;
    // True only if the curio belongs to a set, that set has an exchange record and the player owns
    // at least one of its curios. Past the check below, *set is therefore sure to hold a value.
    const bool owned = exchange && std::ranges::any_of(exchange->curios,
                                                       [](const ItemTriple& own) { return getPropNumber(own) != 0; });
    if (!owned) return GameNotice::ShowTextNotice(NOTHING_TO_SWAP);
    // The owner is whoever is selected at the moment of the tap, as the booth list shows his slots
    // only.
    const Member& owner = members_.at(static_cast<std::size_t>(selected_ - 1));
    openScreen<ExcSubPanelLayer>(*set, ExcSubPanelLayer::Target{owner.key.uin, owner.key.groupId, marketId});
}

// The offer panel

ExcSubPanelLayer::ExcSubPanelLayer(int set, Target target)
    : Screen(common::res::Exc_Sub_layer, {.name = "Exc_Sub_layer", .order = TOP_MENU_LAYER_ORDER}),
      set_(set),
      target_(target) {
    onTap(
        "center.close", [this] { close(); }, feedback::soundOnly);
    fillOffers();
}

void ExcSubPanelLayer::fillOffers() {
    ItemTriples offers;
    // Relies on the set having an exchange record, which ExcMainPanelLayer::exchange checks before
    // it opens this panel.
    for (const ItemTriple& curio : getHomeQiWuConsumeByID(set_)->curios) {
        // The amount carries the owned count for the icon; curios he has none of are left out.
        if (const std::int64_t owned = getPropNumber(curio)) offers.push_back({curio.type, curio.id, owned});
    }
    at<ListView>("center.offerList")->setItems(offers, [this](Widget& row, const ItemTriple& curio) {
        row.setName("offer_" + std::to_string(curio.id));
        drawCurioRow(row, curio, curio.amount);
        row.onTap(
            "exchangeBtn", [this, curio] { swap(curio); }, feedback::effectOnly);
    });
}

// The counts change whether or not the panel is still open.
void ExcSubPanelLayer::swap(const ItemTriple& curio) {
    // One piece is given per swap, however many the offer row shows.
    sendMessage(BuySwapMarketItem{target_.uin, target_.groupId, target_.marketId, {curio.type, curio.id, 1}},
                [self = weak(this)](const BuySwapMarketItem::Reply& reply) {
                    showRewardBox(ItemTriples{reply.received});
                    // Sends the request alone instead of going through clickTab, so the market's
                    // lists stay on screen until the reply replaces them.
                    if (auto* market = getDialog<ExcMainPanelLayer>()) askForBooths(market->getCurType());
                    if (self) self->close();
                });
}

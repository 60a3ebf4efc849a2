/*
 * Runs the friends screen: the friend list with its delete mode, the search and recommendations,
 * and the incoming requests. Data takes one path: a tap sends a message, the reply is written into
 * qxdata::Friend, and refreshHub then has the open screen redraw itself from that store. Replies
 * mostly look the screen up again instead of holding on to it, as it may have been closed
 * meanwhile. All tabs share one list, and type_ decides which records fill it and which panel a
 * row shows.
 */
#include "features/friends/friend_layer.h"

#include "base/game_text.h"
#include "base/item_type.h"
#include "base/server_time.h"
#include "engine/widgets/edit_box.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/social/friends.h"
#include "protocol/friends.h"
#include "protocol/player_card.h"
#include "routes/city.h"
#include "routes/player_card.h"
#include "rules/friendship.h"
#include "ui/game_notice.h"
#include "ui/markers.h"
#include "widgets/icon_spots.h"
#include "widgets/item_gain_texts.h"

namespace {

// Checked here only before accepting all requests. The friend count text spells out its own 100,
// so the two have to change together.
constexpr int MAX_FRIENDS = 100;
// How often energy can be received in a day. The text of what is left spells out its own 20, which
// has to match.
constexpr int RECEIPTS_PER_DAY = 20;

// Does nothing while the screen is closed; the store is up to date by then, and the next opening
// draws from it.
void refreshHub() {
    if (FriendLayer* hub = FriendLayer::find()) hub->UpdateListAutoType();
}

// `count` is the day's total so far, `gained` only what this reply brought; a gain of 0 shows no
// text.
void storeEnergyCount(int count, int gained) {
    qxdata::Friend().UpdateEnergyCount(count);
    if (gained > 0) ShowAddText(ITEM_ENERGY, 0, gained);
}

// Giving can bring energy back as well, so the reply carries the receipts too. The friend's record
// and the count are stored before the refresh, which reads both for the row, the numbers and the
// badge.
void giveEnergy(const FriendProfile& player) {
    sendMessage(SendFriendEnergy{player.m_iUin, player.m_iGroupID},
                [](const SendFriendEnergy::Reply& reply) {
                    qxdata::Friend().UpdateFriendList({reply.record});
                    storeEnergyCount(reply.energyCollected, reply.energyGained);
                    if (const int closer = qxdata::Base().getAddIntimacy(); closer != 0)
                        GameNotice::ShowTextGet(formatText("và %s, thân mật + %d", reply.record.m_strNick, closer));
                    if (reply.energyCollected >= RECEIPTS_PER_DAY)
                        GameNotice::ShowTextNotice("Hết lượt nhận thể lực hôm nay");
                    refreshHub();
                },
                {.ownAnswer = true});
}

void deal(const FriendProfile& player, bool agree) {
    sendMessage(DealFriendApply{player.m_iUin, player.m_iGroupID, agree}, [](const DealFriendApply::Reply& reply) {
        // The record holds nothing but the uin, which is enough to find the request to take off
        // the list.
        qxdata::Friend().UpdateRequestList({FriendCandidateRecord{{.m_iUin = reply.uin}}}, true);
        // The reply decides whether there is a new friend, not the `agree` that was sent.
        if (reply.added) {
            GameNotice::ShowTextNotice("Thêm bạn thành công");
            qxdata::Friend().UpdateFriendList({*reply.added});
        }
        refreshHub();
    });
}

// For bulk actions whose replies are not used for friend records. It returns before the list has
// arrived, so callers refresh for their own changes, and the screen is redrawn once more when the
// answer comes.
void refetchFriends() {
    sendMessage(GetFriendList{}, [](const GetFriendList::Reply& reply) {
        qxdata::Friend().initFriend(reply.friends, reply.energyCollected);
        refreshHub();
    });
}

class FriendListItem : public View {
public:
    // The callbacks read player_ when tapped, not when bound, so a row filled again for another
    // player acts on that one without new bindings.
    FriendListItem() : View("ui_main/Friend/FriendItem", LayoutWidth::Stretches) {
        setCallbackScroll(
            [this] {
                routes::player_card::show({player_.m_iGroupID, player_.m_iUin}, "friend");
            },
            feedback::soundOnly);
        onTap("energy.m_BtnGive", [this] { giveEnergy(player_); });
        onTap("request.m_BtnAgree", [this] { deal(player_, true); });
        onTap("request.m_BtnRefuse", [this] { deal(player_, false); });
        onTap("add.m_BtnAdd", [this] { sendMessage(AddFriend{{{player_.m_iUin, player_.m_iGroupID}}}, refreshHub); });
    }

    // `onTicked` hears the delete mode's tick box.
    void OnUpdateItem(const FriendProfile& player, int intimacy, FriendListType type,
                      std::function<void(bool ticked)> onTicked) {
        // Set before showPanel, which looks the friend up by this player's uin.
        player_ = player;
        setName("friend_" + std::to_string(player.m_iUin));
        showPlayerIcon(at("icon"), player.m_iAvatarIcon, player.m_iAvatarBorder);
        textAt("nick")->setString(player.m_strNick);
        textAt("vip")->setString("VIP " + std::to_string(player.m_iVip));
        textAt("level")->setString("Lv." + std::to_string(player.m_iLevel));
        textAt("power")->setString(std::to_string(player.m_iTotalCombat));
        at("intimacy_label")->setVisible(intimacy > 0);
        textAt("intimacy")->setString(intimacy > 0 ? "Cấp " + std::to_string(GetIntimacyInfo(intimacy).grade) : "");
        showLogin(player);
        showPanel(type, std::move(onTicked));
    }

private:
    void showLogin(const FriendProfile& player) {
        at("online")->setVisible(player.m_bIsOnline);
        at("last_login")->setVisible(!player.m_bIsOnline);
        // A login time ahead of the server's clock would give a negative age, so it counts as 0:
        // time 1000 and login 1060 give 0, not -60.
        const std::int64_t age = std::max<std::int64_t>(getServerTime() - player.m_iOnline, 0);
        textAt("last_login")->setString("Đăng nhập lần cuối: " + GameText::GetRoughColorText(age) + " Trước đó");
    }

    // One of four panels shows, by list type. In the add list, a player who is already a friend
    // gets the energy panel in place of the add button, so search results can be given energy
    // directly.
    void showPanel(FriendListType type, std::function<void(bool ticked)> onTicked) {
        const auto friendRecord = qxdata::Friend().GetFriend(player_.m_iUin);
        const bool giving = type == FRIEND_LIST_TYPE_STRENGTH || (type == FRIEND_LIST_TYPE_ADD && friendRecord);
        at("add")->setVisible(type == FRIEND_LIST_TYPE_ADD && !friendRecord);
        at("energy")->setVisible(giving);
        at("request")->setVisible(type == FRIEND_LIST_TYPE_REQUEST);
        at("delete")->setVisible(type == FRIEND_LIST_TYPE_DELETE);
        const bool given = friendRecord && friendRecord->m_bIsSendEnergy;
        buttonAt("energy.m_BtnGive")->setEnabled(!given);
        auto* box = at<CheckBox>("delete.m_BtnSelect");
        // Rows start unticked, matching the set that UpdateFriendList has just emptied; a tick
        // left from an earlier filling would show a player who is not going to be deleted.
        box->setSelected(false);
        box->setCallback([box, onTicked = std::move(onTicked)] { onTicked(box->isSelected()); });
    }

    FriendProfile player_;
};

// Takes the old badge off first, so repeated checks never pile up several. It sits 8 inside the
// top right corner: at (112, 42) on a tab of 120 by 50.
void setBadge(Node& tab, bool on) {
    tab.removeChildByName("red");
    if (!on) return;
    Node* badge = createRedPoint();
    badge->setPosition(tab.getContentSize().width - 8, tab.getContentSize().height - 8);
    tab.addChild(badge, 1, "red");
}

}  // namespace

// The tabs come last because addTabs ends by selecting the first one, which already fills the
// list.
FriendLayer::FriendLayer()
    : ZEKDialogBase("ui_main/Friend/Friend", {.name = "Friend_Layer", .order = COMMON_LAYER_ORDER, .stretches = true}) {
    bindFriendTab();
    bindAddTab();
    bindRequestTab();
    addTabs();
}

FriendLayer* FriendLayer::find() { return getDialog<FriendLayer>(); }

void FriendLayer::addTabs() {
    tabs_.AddTable({.tableBtn = buttonAt("m_PlFriendTab"), .tablePage = at("m_PlFriend"), .onSelected = [this] {
                        ShowFriend(true);
                    }});
    tabs_.AddTable({.tableBtn = buttonAt("m_PlAddFriendTab"), .tablePage = at("m_PlAdd"), .onSelected = [this] {
                        TabSelect(FRIEND_LIST_TYPE_ADD);
                    }});
    // The list switches over only when the requests have arrived. Until then type_ keeps its old
    // value, and a refresh in between still draws the former list.
    tabs_.AddTable({.tableBtn = buttonAt("m_PlRequestTab"), .tablePage = at("m_PlRequest"), .onSelected = [] {
                        sendMessage(GetFriendApplyList{}, [](const GetFriendApplyList::Reply& reply) {
                            qxdata::Friend().initRequest(reply.requests);
                            if (FriendLayer* hub = find()) hub->TabSelect(FRIEND_LIST_TYPE_REQUEST);
                        });
                    }});
    tabs_.OnTableBtnClick(0);
}

void FriendLayer::bindFriendTab() {
    // Entering and leaving delete mode keeps the scroll position: both modes draw the same sorted
    // friends, so the rows stay where the player was looking.
    onTap("m_PlFriend.m_BtnDelete", [this] { ShowDelete(false); });
    onTap("m_PlFriend.m_BtnQuXiao", [this] { ShowFriend(false); });
    onTap("m_PlFriend.m_BtnGiveAll", [] {
        sendMessage(FasetSendFriendEnergy{},
                    [](const FasetSendFriendEnergy::Reply& reply) {
                        qxdata::Friend().UpdateFriendList(reply.records);
                        storeEnergyCount(reply.energyCollected, reply.energyGained);
                        // The two notices exclude each other. With 12 receipts and no records,
                        // nobody was left to give to; with 20 and nothing gained, the day's limit
                        // is reached. If this very reply brought the last receipts, neither shows.
                        if (reply.energyCollected < RECEIPTS_PER_DAY && reply.records.empty())
                            GameNotice::ShowTextNotice("Đã chạm tất cả bạn bè");
                        if (reply.energyCollected >= RECEIPTS_PER_DAY && reply.energyGained == 0)
                            GameNotice::ShowTextNotice("Hết lượt nhận thể lực hôm nay");
                        refreshHub();
                    },
                    {.ownAnswer = true});
    });
    onTap("m_PlFriend.m_BtnSure", [this] {
        const std::vector<UinAndGroup> players = GetDeleteList();
        // With nothing ticked, no request goes out and delete mode stays open.
        if (players.empty()) return;
        sendMessage(DeleteFriend{players}, [](const DeleteFriend::Reply& reply) {
            GameNotice::ShowTextNotice("Xóa bạn thành công");
            qxdata::Friend().UpdateFriendList(reply.removed, true);
            refreshHub();
        });
    });
}

void FriendLayer::bindAddTab() {
    at<EditBox>("m_PlAdd.m_PlTextSearch")->setCapitalizesWords(true);
    onTap("m_PlAdd.m_BtnSearch", [this] {
        sendMessage(SearchFriend{at<EditBox>("m_PlAdd.m_PlTextSearch")->getText()},
                    [](const SearchFriend::Reply& reply) {
                        qxdata::Friend().initAdd(reply.players);
                        refreshHub();
                    });
    });
    onTap("m_PlAdd.m_BtnChange", [] {
        sendMessage(GetFriendRecommend{}, [](const GetFriendRecommend::Reply& reply) {
            qxdata::Friend().initAdd(reply.players);
            refreshHub();
        });
    });
    onTap("m_PlAdd.m_BtnAddAll", [] {
        sendMessage(AddFriend{qxdata::Friend().GetAddParamList()}, [] {
            refetchFriends();
            qxdata::Friend().ClearAddList();
            refreshHub();
        });
    });
}

void FriendLayer::bindRequestTab() {
    onTap("m_PlRequest.m_BtnAgreeAll", [] {
        // At 100 friends the request is not sent at all; from 99 down it is, however many requests
        // are waiting.
        if (qxdata::Friend().GetFriendList().size() >= MAX_FRIENDS)
            return GameNotice::ShowTextNotice("DS bạn bè đã tối đa");
        sendMessage(FastDealFriendApply{true}, [] {
            GameNotice::ShowTextNotice("Thêm bạn thành công");
            refetchFriends();
            qxdata::Friend().ClearRequesList();
            refreshHub();
        });
    });
    onTap("m_PlRequest.m_BtnRefuseAll", [] {
        // Refusing adds no friends, so clearing the requests is enough and the friend list is not
        // fetched again.
        sendMessage(FastDealFriendApply{false}, [] {
            qxdata::Friend().ClearRequesList();
            refreshHub();
        });
    });
}

void FriendLayer::ShowFriend(bool reset) {
    showDeleteMode(false);
    TabSelect(FRIEND_LIST_TYPE_STRENGTH, reset);
}

void FriendLayer::ShowDelete(bool reset) {
    showDeleteMode(true);
    TabSelect(FRIEND_LIST_TYPE_DELETE, reset);
}

// The two groups of controls are never visible together: award and action buttons on one side,
// cancel and confirm on the other.
void FriendLayer::showDeleteMode(bool deleting) {
    for (const char* name : {"award", "m_BtnGiveAll", "m_BtnDelete"})
        at("m_PlFriend." + std::string(name))->setVisible(!deleting);
    for (const char* name : {"m_BtnQuXiao", "m_BtnSure"}) at("m_PlFriend." + std::string(name))->setVisible(deleting);
}

// type_ has to be set before the rows are drawn, as it picks both the records and the panel of
// each row. `reset` goes back to the top; without it the list is not moved here.
void FriendLayer::TabSelect(FriendListType type, bool reset) {
    type_ = type;
    updateRows();
    if (reset) list_->jumpToTop();
}

// The redraw after a reply: it stays on the current list. In delete mode it also returns to where
// the player was ticking.
void FriendLayer::UpdateListAutoType() {
    updateRows();
    if (type_ == FRIEND_LIST_TYPE_DELETE) scrollNearLastTicked();
}

// Brings the row before the one ticked last to the top, as far as the list goes.
void FriendLayer::scrollNearLastTicked() {
    if (!lastTicked_) return;
    // Reading the index also clears it, so one tick moves the list once and later refreshes leave
    // it alone. Index 5 aims at row 4; index 0 stays at 0.
    const int row = std::max(*std::exchange(lastTicked_, std::nullopt) - 1, 0);
    const double inner = list_->getInnerContainerSize().height, room = inner - list_->getContentSize().height;
    // Everything fits into the view, so there is no range to divide by.
    if (room <= 0) return list_->jumpToTop();
    const Node* item = list_->getItem(row);
    // Deletions may have left fewer rows than the remembered index; the end of the list is then
    // the nearest place.
    if (!item) return list_->jumpToBottom();
    // Heights count from the bottom. With an inner height of 1000, a view of 400 and the row's top
    // at 700, the row lies 300 below the top of 600 that can scroll: 50 percent. Rows near the end
    // would go past 100 and are held there.
    list_->jumpToPercentVertical(std::clamp((inner - item->getBoundingBox().top()) / room * 100, 0.0, 100.0));
}

void FriendLayer::updateRows() {
    UpdateFriendList();
    UpdateEnergyCount();
    UpdateFriendCount();
    CheckRedPoint();
    routes::city::CheckFriendCircle();
}

void FriendLayer::UpdateFriendList() {
    const FriendData& store = qxdata::Friend();
    // A redraw drops all ticks, since the rows it fills start unticked. lastTicked_ survives,
    // because scrollNearLastTicked needs it right after.
    ticked_.clear();
    const auto draw = [this](FriendListItem& row, const auto& record, int index) {
        row.OnUpdateItem(record, record.m_iIntiMacy, type_, [this, uin = record.m_iUin, index](bool ticked) {
            // Unticking leaves lastTicked_ alone: it is the place of the last tick, even if that
            // one was taken back.
            if (!ticked) return void(ticked_.erase(uin));
            ticked_.insert(uin);
            lastTicked_ = index;
        });
    };
    if (type_ == FRIEND_LIST_TYPE_ADD) return list_->setItems<FriendListItem>(store.GetAddList(), draw);
    if (type_ == FRIEND_LIST_TYPE_REQUEST) return list_->setItems<FriendListItem>(store.GetRequestList(), draw);
    // The friend tab and its delete mode share these records and their order.
    list_->setItems<FriendListItem>(store.sortFriendList(), draw);
}

// Shows what is left of the day's receipts, not what was used: after 7 it reads 13/20.
void FriendLayer::UpdateEnergyCount() {
    textAt("m_PlFriend.award.m_TextAwardNum")
        ->setString(std::to_string(RECEIPTS_PER_DAY - qxdata::Friend().GetEnergyCount()) + "/20");
    textAt("m_PlRequest.m_TextRequestNum")->setString(std::to_string(qxdata::Friend().GetRequestCount()));
}

void FriendLayer::UpdateFriendCount() {
    textAt("m_TextFriendNum")->setString(std::to_string(qxdata::Friend().GetFriendList().size()) + "/100");
}

void FriendLayer::CheckRedPoint() {
    const FriendData& store = qxdata::Friend();
    // Waiting energy alone is not enough for the mark: after 20 receipts none of it could be taken
    // today.
    setBadge(*at("m_PlFriendTab"), store.HasReceiveEnergy() && store.GetEnergyCount() < RECEIPTS_PER_DAY);
    setBadge(*at("m_PlRequestTab"), store.HasFriendRequest());
}

// Ticks keep only the uin, so the group comes from the store. A player who is no longer a friend
// there is left out of the request.
std::vector<UinAndGroup> FriendLayer::GetDeleteList() const {
    std::vector<UinAndGroup> players;
    for (const std::int64_t uin : ticked_)
        if (const auto record = qxdata::Friend().GetFriend(uin)) players.push_back({uin, record->m_iGroupID});
    return players;
}

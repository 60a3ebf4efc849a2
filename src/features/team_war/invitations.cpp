/*
 * Offers two ways to fill a room on two tabs: picked friends, or a text posted to the guild or the
 * world. The friend list arrives by reply after the screen is built, and card taps collect the
 * keys to invite. The public invitation is whatever the label holds when a channel is pressed.
 */
#include "features/team_war/invitations.h"

#include "engine/widgets/edit_box.h"
#include "features/team_war/label_entry.h"
#include "net/send_message.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"

namespace {

enum Tab { FRIENDS = 1, PUBLIC };

}  // namespace

TeamWarRequestLayer::TeamWarRequestLayer(const std::string& chapterName)
    : Screen(common::res::team_war_request_layer, {.name = "team_war_request_layer", .order = SPECIAL_LAYER_ORDER}) {
    // The reply can come after the screen has closed, so it holds only a weak reference.
    sendMessage(TeamGetFriendList{}, [self = weak(this)](const TeamGetFriendList::Reply& reply) {
        if (self) self->showFriends(reply.friends);
    });
    typeIntoLabel(*at<EditBox>("edit"), *textAt("text"));
    setBtnState(FRIENDS);
    onTap("btn_friend", [this] { setBtnState(FRIENDS); });
    onTap("btn_public", [this] { setBtnState(PUBLIC); });
    onTap("confirmBtn", [this] { inviteFriends(); });
    onTap("guildInvite", [this] { invitePublic(InviteChannel::Guild); });
    onTap("worldInvite", [this] { invitePublic(InviteChannel::World); });
    closeOnTap("closebtn");
    // This default is sent as it stands unless the player types something else, because
    // invitePublic reads the label and not the edit box.
    textAt("text")->setString("Tôi tham dự tấn công " + chapterName + " ,mau tới tham dự cùng chúng tôi!");
}

TeamWarRequestLayer* TeamWarRequestLayer::find() { return getDialog<TeamWarRequestLayer>(); }

void TeamWarRequestLayer::setBtnState(int tab) {
    buttonAt("btn_friend")->setLight(tab == FRIENDS);
    buttonAt("btn_public")->setLight(tab == PUBLIC);
    for (const char* name : {"scroll", "confirmBtn", "no_friends"}) at(name)->setVisible(tab == FRIENDS);
    for (const char* name : {"text", "textbg", "edit", "guildInvite", "worldInvite", "noticeBg", "noticeBgText"}) {
        at(name)->setVisible(tab == PUBLIC);
    }
}

void TeamWarRequestLayer::showFriends(std::vector<FriendRow> friends) {
    // The label is visible on the friends tab even when there are friends, so its text is emptied
    // instead of the label being hidden.
    textAt("no_friends")->setString(friends.empty() ? "Hiện không có bạn bè online" : "");
    std::ranges::stable_sort(friends, std::greater(), &FriendRow::m_iTotalCombat);
    std::vector<std::pair<const FriendRow*, const FriendRow*>> rows;
    for (std::size_t i = 0; i < friends.size(); i += 2) {
        // Five friends make the rows (0, 1), (2, 3) and (4, null). The pointers refer to the local
        // vector, so it must not be resized or sorted after this, and the rows must be filled
        // before the function returns.
        rows.emplace_back(&friends[i], i + 1 < friends.size() ? &friends[i + 1] : nullptr);
    }
    scroll_->setItems(rows, [this](Widget& row, const auto& pair) {
        addFriendCard(*row.at("left"), *pair.first);
        row.at("right")->setVisible(pair.second != nullptr);
        if (pair.second) addFriendCard(*row.at("right"), *pair.second);
    });
}

void TeamWarRequestLayer::addFriendCard(Widget& card, const FriendRow& row) {
    card.setName("friend_" + std::to_string(row.m_iUin));
    card.textAt("name")->setString(row.m_strNick);
    card.textAt("power")->setString("Chiến lực:  " + std::to_string(row.m_iTotalCombat));
    showPlayerIcon(card.at("icon"), row.m_iAvatarIcon, row.m_iAvatarBorder, row.m_iLevel);
    card.at("chosen")->setVisible(false);
    // The key is copied into the callback, because the friend's row does not outlive showFriends.
    card.setCallback([this, &card, key = PlayerKey{row.m_iGroupID, row.m_iUin}] { toggle(card, key); },
                     feedback::click);
}

// The visible mark is the card's state. Erasing the key before the possible push keeps it from
// standing in the list twice.
void TeamWarRequestLayer::toggle(Widget& card, const PlayerKey& key) {
    Node* mark = card.at("chosen");
    mark->setVisible(!mark->isVisible());
    std::erase(inviteList, key);
    if (mark->isVisible()) inviteList.push_back(key);
}

void TeamWarRequestLayer::inviteFriends() {
    if (inviteList.empty()) return GameNotice::ShowTextNotice("Hãy chọn mời bạn bè");
    sendMessage(TeamInviteFriend{inviteList}, [] {
        // The screen may be gone by the time of the reply, so it is looked up; the notice appears
        // either way.
        if (TeamWarRequestLayer* screen = find()) screen->_close();
        GameNotice::ShowTextNotice("Đã mời bạn bè thành công");
    });
}

void TeamWarRequestLayer::invitePublic(InviteChannel channel) {
    sendMessage(TeamInvitePublic{channel, textAt("text")->getString()}, [] {
        if (TeamWarRequestLayer* screen = find()) screen->_close();
        GameNotice::ShowTextNotice("Đã mời thành công");
    });
}

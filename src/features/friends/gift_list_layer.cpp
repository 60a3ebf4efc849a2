/*
 * Offers the player's friends as recipients of one item, given by its type and id. The constructor
 * fills the list once, in the order that pickerOrder() gives, and each cell keeps what its tap
 * needs. A tap passes the item and that friend's key and nick to the bag's send dialog, so no
 * message leaves from here.
 */
#include "features/friends/gift_list_layer.h"

#include <algorithm>

#include "engine/sound.h"
#include "player/social/friends.h"
#include "routes/bag.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"

namespace {

// Online first, then by intimacy and by level, highest first.
FriendRecords pickerOrder() {
    FriendRecords friends = qxdata::Friend().GetFriendList();
    // Tuples compare member by member: an online friend with intimacy 10 comes before an offline
    // one with 900. Friends equal in all three keep no set order between them.
    std::ranges::sort(friends, [](const FriendRow& a, const FriendRow& b) {
        return std::tuple(a.m_bIsOnline, a.m_iIntiMacy, a.m_iLevel) >
               std::tuple(b.m_bIsOnline, b.m_iIntiMacy, b.m_iLevel);
    });
    return friends;
}

class GiftFriendCell : public View {
public:
    GiftFriendCell() : View("ui_main/Friends/GiftFriendCell") {}

    void show(const FriendRow& player, int type, int id) {
        setName("gift_friend_" + std::to_string(player.m_iUin));
        showPlayerIcon(at("icon"), player.m_iAvatarIcon, player.m_iAvatarBorder, player.m_iLevel);
        textAt("nick")->setString(player.m_strNick);
        textAt("intimacy")->setString("Thân mật:  " + std::to_string(player.m_iIntiMacy));
        at("online")->setVisible(player.m_bIsOnline);
        at("offline")->setVisible(!player.m_bIsOnline);
        // The row, type and id are copied into the callback, since a tap comes long after the
        // references passed here have ended.
        setCallbackScroll(
            [player, type, id] {
                routes::bag::openPackageSend(type, id, {player.m_iGroupID, player.m_iUin}, player.m_strNick);
            },
            feedback::soundOnly);
    }
};

}  // namespace

GiftListLayer::GiftListLayer(int type, int id)
    : Screen(common::res::gift_list_layer, {.name = "gift_list_layer"}), type_(type), id_(id) {
    closeOnTap("btn_close");
    InitGiftList();
}

void GiftListLayer::close() {
    sound::playEffect("sound_ui_return");
    Screen::close();
}

void GiftListLayer::InitGiftList() {
    list_->setItems<GiftFriendCell>(
        pickerOrder(), [this](GiftFriendCell& cell, const FriendRow& player) { cell.show(player, type_, id_); });
    list_->jumpToTop();
}

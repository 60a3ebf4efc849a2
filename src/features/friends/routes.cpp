/*
 * Opens the friends hub, the item gift screen and the friend picker, and brings them up to date
 * after a gift. The hub is made only in the reply to the friend list, once its data is stored; it
 * does not wait for the recommendations and applications requested just before.
 */
#include "features/friends/friend_layer.h"
#include "features/friends/gift_list_layer.h"
#include "features/friends/give_by_item_layer.h"
#include "net/send_message.h"
#include "player/social/friends.h"
#include "protocol/friends.h"
#include "routes/friends.h"

namespace routes::friends {

void openFriends() {
    sendMessage(GetFriendRecommend{},
                [](const GetFriendRecommend::Reply& reply) { qxdata::Friend().initAdd(reply.players); });
    sendMessage(GetFriendApplyList{},
                [](const GetFriendApplyList::Reply& reply) { qxdata::Friend().initRequest(reply.requests); });
    sendMessage(GetFriendList{}, [](const GetFriendList::Reply& reply) {
        qxdata::Friend().initFriend(reply.friends, reply.energyCollected);
        // A hub that is already open stays, and no second one is put over it.
        if (FriendLayer::find()) return;
        make<FriendLayer>()->ShowZEKLayer({.withTopMenu = true, .titleImage = "ui_main/common_btn/biaoti_haoyou.png"});
    });
}

void openGiveByItem(const PlayerKey& friendKey, const std::string& shownNick) {
    openScreen<GiveByItemLayer>(friendKey, shownNick);
}
void openGiftList(int type, int id) { openScreen<GiftListLayer>(type, id); }
void refreshAfterGift() {
    closeScreen<GiftListLayer>();
    // This screen stays open for further gifts, with its grid and amounts read afresh, while the
    // picker above is closed.
    if (GiveByItemLayer* gifts = GiveByItemLayer::find()) gifts->InitGiftList();
    if (FriendLayer* hub = FriendLayer::find()) hub->UpdateListAutoType();
}

}  // namespace routes::friends

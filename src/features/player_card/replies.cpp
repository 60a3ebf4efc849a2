#include "features/player_card/check_info_layer.h"
#include "net/reply_handlers.h"
#include "player/social/friends.h"
#include "ui/game_notice.h"

namespace {

void onDetail(const GetOtherPlayerDetail::Reply& detail) {
    if (CheckInfoLayer* card = CheckInfoLayer::find()) {
        card->setInfoData(detail);
        card->Initplayinfo(detail);
    }
}

// The players of an accepted application become friends at once.
void onFriendsAdded(const AddFriend::Reply& reply) {
    std::vector<FriendRequestRecord> added;
    for (const FriendRecord& row : reply.players) added.push_back({static_cast<const FriendProfile&>(row)});
    qxdata::Friend().UpdateAddList(added, true);
    qxdata::Friend().UpdateFriendList(reply.players);
    GameNotice::ShowTextNotice(textByKey("social_send_apply_success"));
}

}  // namespace

void registerPlayerCardReplies(ReplyHandlers& handlers) {
    handlers.on<GetOtherPlayerDetail>(onDetail);
    handlers.on<AddFriend>(onFriendsAdded);
}

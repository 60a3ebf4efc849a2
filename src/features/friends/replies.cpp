#include "base/text.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/social/friends.h"
#include "protocol/friends.h"
#include "protocol/player_card.h"
#include "ui/game_notice.h"

namespace {

// The players of an accepted application become friends at once.
void onFriendsAdded(const AddFriend::Reply& reply) {
    std::vector<FriendRequestRecord> added;
    for (const FriendRecord& row : reply.players) added.push_back({static_cast<const FriendProfile&>(row)});
    qxdata::Friend().UpdateAddList(added, true);
    qxdata::Friend().UpdateFriendList(reply.players);
    GameNotice::ShowTextNotice(textByKey("social_send_apply_success"));
}

// A player who is not a friend changes nothing in the list; the gain is kept for the gift's tip all the same.
void onIntimacy(const NotifyFriendIntimacy::Reply& news) {
    qxdata::Friend().UpdateFriendIntiMacy(news.uin, news.intimacy);
    qxdata::Base().setAddIntimacy(news.gained);
    qxdata::Base().setIntimacy(news.intimacy);
}

}  // namespace

void registerFriendReplies(ReplyHandlers& handlers) {
    handlers.on<AddFriend>(onFriendsAdded);
    handlers.on<NotifyFriendIntimacy>(onIntimacy);
}

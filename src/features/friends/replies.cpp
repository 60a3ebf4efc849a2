#include "base/item_type.h"
#include "base/text.h"
#include "features/friends/play_particle_layer.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/social/friends.h"
#include "protocol/friends.h"
#include "protocol/player_card.h"
#include "ui/game_notice.h"
#include "ui/ui_manager.h"

namespace {

// The players of an accepted application become friends at once.
void onFriendsAdded(const AddFriend::Reply& reply) {
    std::vector<FriendCandidateRecord> added;
    for (const FriendRow& row : reply.players) added.push_back({static_cast<const FriendProfile&>(row)});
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

// The dearer flowers play first.
int showOrder(int type, int id) {
    if (type != ITEM_EXCHANGE) return 0;
    switch (id) {
        case 8069: return 1;
        case 8070: return 2;
        case 8071: return 3;
        default: return 0;
    }
}

// Not over a battle, nor over the screens that lead into one or out of it.
bool showsAreKept() {
    if (!helper::UIManager::checkUISceneExist()) return true;
    for (const char* name :
         {"CHALLENGE_LAYER", "entire_main_layer", "battle_ready_layer", "GameScene", "fight_win_layer"}) {
        if (helper::UIManager::getLayer(name)) return true;
    }
    return false;
}

void onSpecialGift(const NotifySendSpecialItem::Reply& news) {
    if (showsAreKept()) return;
    if (!PlayParticleLayer::find()) make<PlayParticleLayer>()->show();
    PlayParticleLayer::pushMsg({news.type, news.id, showOrder(news.type, news.id)});
    PlayParticleLayer::sortMsg();
}

}  // namespace

void registerFriendReplies(ReplyHandlers& handlers) {
    handlers.on<AddFriend>(onFriendsAdded);
    handlers.on<NotifyFriendIntimacy>(onIntimacy);
    handlers.on<NotifySendSpecialItem>(onSpecialGift);
}

#include "features/titles/honor_layer.h"
#include "net/reply_handlers.h"
#include "player/collections.h"
#include "player/stats/account_bonuses.h"
#include "protocol/honor.h"

namespace {

// Every change of a title comes by this push: its bonuses count at once.
void onHonorUpdate(const NotifyHonorUpdate::Reply& news) {
    qxdata::Honor().sethonorInfo(news.honor);
    HonorConfig::updateHonorBuff();
    if (HonorLayer* screen = HonorLayer::find()) screen->refresh();
}

}  // namespace

void registerHonorReplies(ReplyHandlers& handlers) { handlers.on<NotifyHonorUpdate>(onHonorUpdate); }

/*
 * Hands the answer to a player-detail request to the open card; with no card open, the answer is
 * dropped.
 */
#include "features/player_card/check_info_layer.h"
#include "net/reply_handlers.h"

namespace {

void onDetail(const PlayerDetail& detail) {
    if (CheckInfoLayer* card = CheckInfoLayer::find()) {
        card->setInfoData(detail);
        card->Initplayinfo(detail);
    }
}

}  // namespace

void registerPlayerCardReplies(ReplyHandlers& handlers) { handlers.on<GetOtherPlayerDetail>(onDetail); }

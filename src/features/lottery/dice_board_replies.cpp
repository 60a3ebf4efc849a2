#include "features/lottery/monopoly_layer.h"
#include "net/reply_handlers.h"
#include "player/events/open_activities.h"
#include "player/item_lists.h"
#include "protocol/dice_board.h"
#include "routes/city.h"
#include "routes/lottery.h"
#include "ui/game_notice.h"

namespace {

// The dice spent and the items won count once, whether the board is still open or not.
void onThrown(const XunBaoDraw::Reply& reply) {
    ConsumeData({reply.spent});
    AddPropData(reply.gained, true);
    routes::city::updateXunBao();
    if (MonopolyLayer* board = MonopolyLayer::find()) board->diceAction(reply);
}

}  // namespace

void registerDiceBoardReplies(ReplyHandlers& handlers) { handlers.on<XunBaoDraw>(onThrown); }

namespace routes::lottery {

bool openMonopoly() {
    if (getActivityOpenByType(ACTIVITY_DICE_BOARD) == 0) {
        GameNotice::ShowTextNotice("Chưa mở");
        return false;
    }
    closeScreen<MonopolyLayer>();
    openScreen<MonopolyLayer>();
    return true;
}

}  // namespace routes::lottery

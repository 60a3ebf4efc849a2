/*
 * Ties the level progress reply to the player's stage data and adds the sweep handlers.
 */
#include "features/stage/sweep.h"
#include "net/reply_handlers.h"
#include "player/stage.h"

void registerStageReplies(ReplyHandlers& handlers) {
    handlers.on<GetLevelInfo>([](const GetLevelInfo::Reply& progress) { qxdata::Stage().init(progress); });
    registerSweepReplies(handlers);
}

#include "net/reply_handlers.h"
#include "player/stage.h"

void registerStageReplies(ReplyHandlers& handlers) {
    handlers.on<GetLevelInfo>([](const GetLevelInfo::Reply& progress) { qxdata::Stage().init(progress); });
}

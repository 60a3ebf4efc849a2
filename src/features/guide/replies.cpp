#include "net/reply_handlers.h"
#include "player/base.h"
#include "protocol/guide.h"

// The server answers with the place that it stored, which the player's record keeps for the next login.
void registerGuideReplies(ReplyHandlers& handlers) {
    handlers.on<RecordUserGuide>(
        [](const RecordUserGuide::Reply& reply) { qxdata::Base().setGuide(reply.status, reply.step); });
    handlers.on<ReportGuildStep>([] {});
}

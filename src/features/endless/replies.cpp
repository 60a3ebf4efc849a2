/*
 * Ties each claim message to its own handler, since both handlers take one reply type.
 */
#include "features/endless/intergral_layer.h"
#include "net/reply_handlers.h"

void registerEndlessReplies(ReplyHandlers& handlers) {
    handlers.on<GetUnlimitLevelStageBonus>(InfiniteIntergralLayer::getRankingScore);
    handlers.on<GetUnlimitLevelHistoryBonus>(InfiniteIntergralLayer::getHistoryScore);
}

/*
 * Passes fashion news from the server to the player data, the whole list through one setter, a
 * single fashion through another.
 */
#include "net/reply_handlers.h"
#include "player/base.h"
#include "protocol/fashion.h"

void registerFashionReplies(ReplyHandlers& handlers) {
    handlers.on<NotifyAllFashion>(
        [](const NotifyAllFashion::Reply& news) { qxdata::Base().setFashionInfo(news.fashions); });
    handlers.on<NotifyFashionUpdate>(
        [](const NotifyFashionUpdate::Reply& news) { qxdata::Base().setFashionInfoSingle(news.fashion); });
}

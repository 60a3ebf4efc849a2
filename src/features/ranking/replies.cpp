/*
 * Copies the player's own arena score and ranks from either arena ranking's reply into
 * qxdata::PVP(), with one handler for both requests.
 */
#include "net/reply_handlers.h"
#include "player/modes/pvp.h"
#include "protocol/rankings.h"

namespace {

// Both arena rankings carry the player's own standing.
void storeStanding(const PVPRankingRsp& reply) {
    qxdata::PVP().setMyScore(reply.myScore);
    qxdata::PVP().setMyRank(reply.myRank);
    qxdata::PVP().setYesterdayRank(reply.yesterdayRank);
}

}  // namespace

void registerRankingReplies(ReplyHandlers& handlers) {
    handlers.on<GetPvpRankList>(storeStanding);
    handlers.on<GetPvpLastDayRankList>(storeStanding);
}

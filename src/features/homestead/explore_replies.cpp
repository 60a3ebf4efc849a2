/*
 * Registers the replies of two expedition requests: the team reply needs nothing done, the award
 * reply goes to `AddPropData`.
 */
#include "features/homestead/explore_layer.h"
#include "net/reply_handlers.h"
#include "player/item_lists.h"
#include "protocol/home_explore.h"

void registerHomeExpeditionReplies(ReplyHandlers& handlers) {
    handlers.on<HomeExploreTeam>([](const HomeExploreTeam::Reply&) {});
    handlers.on<HomeExploreGetAward>([](const HomeExploreGetAward::Reply& reply) { AddPropData(reply.awards); });
}

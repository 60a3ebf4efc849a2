/*
 * Pays a reward once for each recruited hero in the reward table. Progress lives in one row of the
 * session's ActivityBook: its complete bits say which heroes are recruited, its taken bits which
 * rewards are paid. The paths that read the row call markRecruited first, so the bits match the
 * player's heroes at that moment.
 */
#include "localserver/hero_collection.h"

#include "base/bitmap.h"
#include "localserver/activity_records.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "protocol/activity.h"
#include "tables/activity/catalogue.h"

// The hero collection: a row is reached once the player has recruited its hero.
namespace localserver {
namespace {

// Tiers count from 1, so tier 1 stands for rows[0]. Bits are only added, never cleared, which
// makes repeated calls harmless.
void markRecruited(Session& s, ActivityRow& row) {
    const HeroRecruitRewards& rows = hero_achieve_xml_data();
    for (int tier = 1; tier <= std::ssize(rows); ++tier) {
        if (isRecruited(s, rows[tier - 1].card_id)) setTier(row.complete, tier);
    }
}

// The sample veteran has taken the rewards of the heroes he has recruited.
void takeVeteransCollection(Session& s) {
    ActivityRow& row = s.data<ActivityBook>().row(HERO_RECRUIT_ACTIVITY_ID);
    markRecruited(s, row);
    takeReachedTiers(row);
}

}  // namespace

ReceiveActiveBonus::Reply claimHeroCollection(Session& s, const ReceiveActiveBonus& request) {
    const HeroRecruitRewards& rows = hero_achieve_xml_data();
    // The order is checked first because it later indexes the table as order - 1.
    require(request.order >= 1 && request.order <= std::ssize(rows), PARAMETER_ERROR);
    ActivityRow& row = s.data<ActivityBook>().row(HERO_RECRUIT_ACTIVITY_ID);
    markRecruited(s, row);
    require(isTierSet(row.complete, request.order), CONDITION_NOT_MET);
    require(!isTierSet(row.taken, request.order), PARAMETER_ERROR);
    // The bit is set before the reward is granted, and a second claim fails on it.
    setTier(row.taken, request.order);
    row.lastAwardTime = s.now();
    const ItemTriple& reward = rows[request.order - 1].reward;
    s.grant(reward);
    return {row.id, row.lastAwardTime, row.taken, row.complete, {reward}};
}

void addHeroCollectionAnswers(Server& server) {
    server.onPlainVeteran(takeVeteransCollection);
    server.after<GetActiveInfo>([](Session& s, const GetActiveInfo& request, ActivityRow& reply) {
        if (request.activityId != HERO_RECRUIT_ACTIVITY_ID) return;
        ActivityRow& row = s.data<ActivityBook>().row(HERO_RECRUIT_ACTIVITY_ID);
        markRecruited(s, row);
        reply = row;
    });
    server.after<GetAllActiveInfo>([](Session& s, const GetAllActiveInfo&, GetAllActiveInfo::Reply& reply) {
        ActivityRow& row = s.data<ActivityBook>().row(HERO_RECRUIT_ACTIVITY_ID);
        markRecruited(s, row);
        // Removes a row with this id that the reply may already hold, so the refreshed one appears
        // just once.
        std::erase_if(reply.rows, [](const ActivityRow& other) { return other.id == HERO_RECRUIT_ACTIVITY_ID; });
        reply.rows.push_back(row);
    });
}

}  // namespace localserver

/*
 * Gives the reward of a recommended lineup once the player has recruited its heroes. A lineup's
 * number in the list for the role's sex is also its bit in the daily block's bitmap, which is how
 * a second claim is refused. claim checks everything before it changes anything, then pushes the
 * block so that the client gets the new bit.
 */
#include "protocol/line_ups.h"

#include "base/bitmap.h"
#include "base/lists.h"
#include "localserver/heroes.h"
#include "localserver/login.h"
#include "localserver/server.h"
#include "tables/small_features.h"

namespace localserver {
namespace {

bool isComplete(Session& s, const RecommendedLineup& lineup) {
    return std::ranges::all_of(lineup.heroids, [&s](const RecommendedLineup::Member& member) {
        // A member that holds something other than an int id makes the lineup impossible to
        // complete.
        const int* cardId = std::get_if<int>(&member);
        return cardId && isRecruited(s, *cardId);
    });
}

GetRecommendedLineupAward::Reply claim(Session& s, const GetRecommendedLineupAward& request) {
    const std::vector<RecommendedLineup> lineups = getRecommendedLineup(s.role().isMale);
    const Found<const RecommendedLineup> lineup = atPosition(lineups, request.lineupId);
    require(lineup && lineup->isopen, PARAMETER_ERROR);
    require(isComplete(s, *lineup), HERO_CARD_IS_NOT_OWNED);
    std::string& taken = s.data<DailyData>().block.m_strRecommendedLineupBitmap;
    require(!isBitSet(taken, request.lineupId), ALREADY_DONE);
    setBitMapStatusByIndex(taken, request.lineupId);
    s.grant(lineup->items);
    pushDailyData(s);
    return {request.lineupId, lineup->items};
}

// The sample veteran has taken the reward of each lineup that he completed.
void takeVeteransLineups(Session& s) {
    const std::vector<RecommendedLineup> lineups = getRecommendedLineup(s.role().isMale);
    for (int position = 1; position <= std::ssize(lineups); ++position) {
        const RecommendedLineup& lineup = lineups[position - 1];
        // Only marks the bit: nothing is granted here, and a later claim for this lineup gets
        // ALREADY_DONE.
        if (lineup.isopen && isComplete(s, lineup))
            setBitMapStatusByIndex(s.data<DailyData>().block.m_strRecommendedLineupBitmap, position);
    }
}

}  // namespace

void addLineUpAnswers(Server& server) {
    server.onPlainVeteran(takeVeteransLineups);
    server.on<GetRecommendedLineupAward>(claim);
}

}  // namespace localserver

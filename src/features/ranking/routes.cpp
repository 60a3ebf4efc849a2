/*
 * Opens the leaderboard at a given board, or closes it.
 */
#include "features/ranking/new_rank_layer.h"
#include "routes/ranking.h"

namespace routes::ranking {

bool openRanks(const std::string& boardKey) {
    // Closes an earlier layer first, so openings do not pile up.
    closeScreen<NewRankLayer>();
    make<NewRankLayer>()->show(boardKey);
    return true;
}

void closeRanks() { closeScreen<NewRankLayer>(); }

}  // namespace routes::ranking

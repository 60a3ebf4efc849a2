#pragma once

#include <array>

#include "base/game_constants.h"
#include "tables/stage_ids.h"

// The challenge stages whose entries can be bought back. The server tells their counts in a push.
struct BuyBackStage {
    BuyBackKind kind;
    int stage;
};

inline constexpr std::array<BuyBackStage, 3> BUY_BACK_STAGES{{{buy_back_type_xianjiu, WINE_OFFERING_STAGE},
                                                              {buy_back_type_paoma, HORSE_RACE_STAGE},
                                                              {buy_back_type_dandao, SINGLE_BLADE_STAGE}}};

constexpr bool hasBuyBack(int stage) {
    for (const BuyBackStage& each : BUY_BACK_STAGES) {
        if (each.stage == stage) return true;
    }
    return false;
}

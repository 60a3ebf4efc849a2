#pragma once

#include "localserver/session.h"
#include "protocol/event_blocks.h"
#include "protocol/stage_progress.h"

namespace localserver {

struct StageProgress {
    static constexpr const char* savedAs = "stage_progress";
    std::map<int, StageRow> passed;  // by stage id; the day change gives back their entries
    ChestBitmaps chests;
    FIELDS(passed, chests)
};

// The stage's row, which starts with no stars and all of the day's entries. Refuses an unknown stage.
StageRow& passStage(Session& s, int levelId);

// The entries left of the challenges that can be bought back, as the buy-back push tells them.
std::vector<BuyBackRow> challengeEntryRows(Session& s);

}  // namespace localserver

/*
 * Settles which mode and chapter the map starts with, and copies them into the shared stage
 * context.
 */
#include "features/stage/stage_memory.h"

#include "player/stage.h"
#include "player/stage_context.h"
#include "tables/stage_ids.h"

int StageMemoryState::GetGIndex(int mode) {
    return mode < STAGE_MODE_CHALLENGE ? qxdata::Stage().getInitIndex(mode).chapterIndex : 1;
}

void initStageMemory(std::optional<int> mode, std::optional<int> chapterIndex) {
    StageMemoryState& memory = StageMemory();
    // The mode is saved first, because the chapter index is stored under the mode then in force.
    if (mode) memory.saveMode(*mode);
    if (chapterIndex) memory.saveIndex(memory.getMode(), *chapterIndex);

    StageContext& context = g_stageData();
    context.mode = memory.getMode();
    context.chapterIndex = memory.getIndex(context.mode);
    // A base of 100 and an index of 3 make chapter 103.
    context.chapter = chapterIDByMode(context.mode) + context.chapterIndex;
}

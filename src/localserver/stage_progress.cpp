/*
 * Holds the row of each passed stage and renews its daily entries when the day changes.
 */
#include "localserver/stage_progress.h"

#include "localserver/server.h"
#include "tables/stages.h"

namespace localserver {
namespace {

void restoreEntries(Session& s) {
    for (auto& [id, row] : s.data<StageProgress>().passed) {
        // A stage that the table does not know keeps its old entries, but its count of bought
        // refills still returns to zero.
        if (const auto stage = level_xml_data(id)) row.m_cRestTimes = stage->enter_times;
        row.m_iRefreshTimes = 0;
    }
}

GetLevelInfo::Reply tellProgress(Session& s) {
    const StageProgress& progress = s.read<StageProgress>();
    return {{progress.passed.begin(), progress.passed.end()}, progress.chests};
}

}  // namespace

StageRow& passStage(Session& s, int levelId) {
    const auto stage = level_xml_data(levelId);
    require(static_cast<bool>(stage), PARAMETER_ERROR);
    // An existing row is returned untouched, with its stars and remaining entries. The reference
    // points into the saved map, so callers change the record itself.
    return s.data<StageProgress>()
        .passed.try_emplace(levelId, StageRow{.m_cRestTimes = stage->enter_times})
        .first->second;
}

void addStageProgressAnswers(Server& server) {
    server.onDayChange(restoreEntries);
    server.on<GetLevelInfo>(tellProgress);
}

}  // namespace localserver

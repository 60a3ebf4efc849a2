/*
 * Tracks each stage's result and remaining entries, and decides which stages are open.
 * StageData::init resets the known records, then applies the rows of the reply; StageInfo passes
 * changes of entries through setRealRestTimes, which raises the event. Records are created on
 * demand from the stage table, so asking for a stage never played still gives a usable one.
 */
#include "player/stage.h"

#include "base/bitmap.h"
#include "base/game_constants.h"
#include "host/native_functions.h"
#include "net/send_message.h"
#include "player/base.h"
#include "tables/buy_back_stages.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"

namespace {

int entriesBoughtBack(int stage) {
    const auto row = findFirst(BUY_BACK_STAGES, [stage](const BuyBackStage& each) { return each.stage == stage; });
    return row ? qxdata::Base().getBuyBackInfoByType(row->kind).m_iLeftUseCount : 0;
}

}  // namespace

std::optional<int> stageOfBuyBack(int kind) {
    const auto row = findFirst(BUY_BACK_STAGES, [kind](const BuyBackStage& each) { return each.kind == kind; });
    return row ? std::optional(row->stage) : std::nullopt;
}

StageInfo StageInfo::newStageInfo(int id) {
    StageInfo stage;
    stage.m_levelID = id;
    if (const auto record = level_xml_data(id)) stage.row_.m_cRestTimes = record->enter_times;
    return stage;
}

void StageInfo::init(const StageRow& row) {
    m_isPass = true;
    // Assigning the row would overwrite the count unnoticed. The earlier count is put back so that
    // setRestTimes compares against it: with 3 before, and a row of 2 plus 1 bought back, the
    // count stays 3 and no event is raised.
    const int entriesBefore = getRestTimes();
    row_ = row;
    row_.m_cRestTimes = entriesBefore;
    setRestTimes(row.m_cRestTimes);
}

void StageInfo::setRestTimes(int entries) { setRealRestTimes(entries + entriesBoughtBack(m_levelID)); }

void StageInfo::setRealRestTimes(int entries) {
    // The new count is stored before the event goes out, so listeners that read the stage see it.
    if (std::exchange(row_.m_cRestTimes, entries) == entries) return;
    helper::EventDispatcher().dispatchEvent(FightTimesChanged{.level_id = m_levelID});
}

// The stored count already includes bought entries, so going through setRestTimes would add them a
// second time.
void StageInfo::changeTimes() { setRealRestTimes(getRestTimes() - 1); }

bool StageInfo::isPrePassed() const {
    const int previous = level_xml_data(m_levelID)->pre_level;
    return previous == 0 || qxdata::Stage().getStage(previous).isPassed();
}

bool StageInfo::isOpen() const {
    // With the limit flag off every stage is open, whatever the player's level or earlier stages.
    if (!NativeFunctions().getEnableStageLimitFlag()) return true;
    return isPrePassed() && qxdata::Base().getLevel() >= level_xml_data(m_levelID)->player_rank;
}

StageData& qxdata::Stage() { return state<StageData>(); }

void StageData::init(const GetLevelInfo::Reply& progress) {
    cleanInfo();
    for (const auto& [id, row] : progress.stages) {
        m_stage.try_emplace(id, StageInfo::newStageInfo(id)).first->second.init(row);
    }
    std::ranges::transform(progress.chests, threeStarRewardList.begin(), fixStringToChar64);
    m_bHasSendMessage = true;
}

void StageData::refreshStageInfo() { sendMessage(GetLevelInfo{}); }

void StageData::cleanInfo() {
    // Records are overwritten in place instead of clearing the map, so references handed out by
    // getStage stay valid.
    for (auto& [id, stage] : m_stage) stage = StageInfo::newStageInfo(id);
}

StageInfo& StageData::getStage(int id) {
    if (const auto kept = lookup(m_stage, id)) return *kept;
    // A stage in the table gets its own record on first request. Any other id shares
    // unknownStage_, which is reset on each such call and never enters the map.
    return (level_xml_data(id) ? m_stage[id] : unknownStage_) = StageInfo::newStageInfo(id);
}

StageProgressIndex StageData::getInitIndex(int mode) const {
    int highest = 1;
    for (const auto& [chapterId, stages] : stageTables().level_xml.level_list) {
        if (modeByChapter(chapterId) != mode) continue;
        for (const auto& [id, record] : stages) {
            // Uses lookup, not getStage, so that searching does not create records for stages
            // nobody has asked about.
            const auto kept = lookup(m_stage, id);
            if (kept && kept->isPassed()) highest = std::max(highest, id);
        }
    }
    const int chapterId = chapterIDByCounting(highest);
    return {chapterIndex(chapterId), chapterId, highest};
}

const std::string& StageData::getThreeStarInfo(int mode, int chest) const {
    return *atPosition(threeStarRewardList, chestBitmapPosition(mode, chest));
}

void StageData::setThreeStarInfo(int mode, int chest, std::string_view bits) {
    *atPosition(threeStarRewardList, chestBitmapPosition(mode, chest)) = fixStringToChar64(bits);
}

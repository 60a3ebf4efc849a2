/*
 * Holds the state of four festival events and lets later replies replace single parts of it. The
 * methods here number tasks, merge single records into lists and unpack level values.
 */
#include "player/events/festivals.h"

#include "base/bitmap.h"
#include "base/lists.h"

namespace {

// A level's value is one count times 1000 plus a second count below 1000: 2015 holds 2 and 15.
constexpr int PACKING = 1000;

}  // namespace

GourdEventData& qxdata::GourdData() { return state<GourdEventData>(); }
BusyLordData& qxdata::IBusy() { return state<BusyLordData>(); }
MergeEventData& qxdata::Merge() { return state<MergeEventData>(); }
ScoreLevelData& qxdata::ScoreLevel() { return state<ScoreLevelData>(); }

void BusyLordData::init(const BusyLordState& event) {
    event_ = event;
    // Goes through the setter because the tasks copied with the event have not been given their
    // m_newID yet.
    setTaskInfo(event.m_stTaskInfo.content);
}

bool BusyLordData::isLevelRewardTaken(int level) const {
    // The taken levels come in one of two forms: a list of the levels themselves, or a string with
    // one bit for each level.
    if (const auto* levels = std::get_if<std::vector<int>>(&getLevelRewardBitMap())) return contains(*levels, level);
    return isBitSet(std::get<std::string>(getLevelRewardBitMap()), level);
}

void BusyLordData::setTaskInfo(std::vector<BusyLordTaskState> tasks) {
    // Numbers follow the order of the list and start at 1, so a new list can give the same task
    // another number.
    for (int position = 0; BusyLordTaskState & task : tasks) task.m_newID = ++position;
    event_.m_stTaskInfo.content = std::move(tasks);
}

std::optional<MergeTaskState> MergeEventData::getMergeDataByID(int taskId) const {
    const auto task = std::ranges::find(tasks_, taskId, &MergeTaskState::taskId);
    return task == tasks_.end() ? std::nullopt : std::optional(*task);
}

void MergeEventData::setMergeData(const MergeTaskState& task) {
    // An unknown task is appended, a known one is overwritten in its place, so the order of the
    // list stays.
    if (!getMergeDataByID(task.taskId)) return tasks_.push_back(task);
    std::ranges::replace(tasks_, task.taskId, task, &MergeTaskState::taskId);
}

void ScoreLevelData::setOneLevelInfo(int level, int value) {
    for (auto* levels : {&event_.m_stLevelInfo1, &event_.m_stLevelInfo2}) {
        // Only levels already held are changed; a level that neither table has is ignored.
        if (const auto held = lookup(*levels, level)) *held = value;
    }
}

std::optional<double> ScoreLevelData::getCountBylevel(ScoreLevelKind kind, int level) const {
    if (kind != ScoreLevelKind::Score) return checkMyLevelOpen(kind, level);
    const auto value = lookup(event_.m_stLevelInfo1, level);
    // The remainder is the lower count: 2015 gives 15.
    return value ? std::optional<double>(*value % PACKING) : std::nullopt;
}

std::optional<double> ScoreLevelData::checkMyLevelOpen(ScoreLevelKind kind, int level) const {
    const auto value = lookup(kind == ScoreLevelKind::Score ? event_.m_stLevelInfo1 : event_.m_stLevelInfo2, level);
    // Divided as a double, so the lower count stays as a fraction: 2015 gives 2.015, and 15 gives
    // 0.015, which is still above 0.
    return value ? std::optional(static_cast<double>(*value) / PACKING) : std::nullopt;
}

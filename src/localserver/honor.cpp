#include <algorithm>

#include "localserver/collections.h"
#include "localserver/fight_power.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "protocol/fight.h"
#include "protocol/honor.h"
#include "protocol/stage_rewards.h"
#include "protocol/user_info.h"
#include "tables/avatars.h"
#include "tables/tasks.h"

// Titles: the server counts what it can see of the account (the team's level and power, the heroes held), and the days,
// stages and arena fights as they come, towards their tasks, unlocks a title whose tasks are done or whose item is
// paid, and tells every change by a push.
namespace localserver {
namespace {

// The progress that the account itself shows, or else what was counted before.
std::int64_t progressOf(Session& s, const HonorTarget& target, std::int64_t counted) {
    switch (static_cast<TaskKind>(target.type)) {
        case TaskKind::TeamLevel: return s.role().level;
        case TaskKind::FightPower: return std::max(counted, s.data<ReportedPower>().battleTeam);
        case TaskKind::OwnHero: return isRecruited(s, target.target) ? 1 : 0;
        default: return counted;
    }
}

OwnedHonor& recordOf(Session& s, int id) {
    OwnedHonor& record = s.data<Titles>().honors[id];
    record.m_iHonorID = id;
    return record;
}

void countProgress(Session& s) {
    for (const auto& [id, title] : getHonorData()) {
        if (title.targets.empty()) continue;
        OwnedHonor& record = recordOf(s, id);
        record.m_taskProgerssVec.resize(title.targets.size());
        for (std::size_t k = 0; k < title.targets.size(); ++k)
            record.m_taskProgerssVec[k] = progressOf(s, title.targets[k], record.m_taskProgerssVec[k]);
    }
}

// A deed towards the tasks of that kind, told to a player who is in for the titles still locked.
void countDeed(Session& s, TaskKind kind, std::int64_t amount = 1) {
    countProgress(s);
    std::vector<int> told;
    for (const auto& [id, title] : getHonorData()) {
        const auto ofKind = [kind](const HonorTarget& target) { return static_cast<TaskKind>(target.type) == kind; };
        if (std::ranges::none_of(title.targets, ofKind)) continue;
        OwnedHonor& record = recordOf(s, id);
        for (std::size_t k = 0; k < title.targets.size(); ++k)
            if (ofKind(title.targets[k])) record.m_taskProgerssVec[k] += amount;
        if (record.m_iHonorStatus == HonorStatus::Locked) told.push_back(id);
    }
    s.later(0, [told](Session& s) {
        for (const int id : told) s.push<NotifyHonorUpdate>({recordOf(s, id)});
    });
}

bool isDone(const HonorRecord& title, const OwnedHonor& record) {
    for (std::size_t k = 0; k < title.targets.size(); ++k) {
        if (k >= record.m_taskProgerssVec.size() || record.m_taskProgerssVec[k] < title.targets[k].amount) return false;
    }
    return !title.targets.empty();
}

UnlockHonor::Reply unlock(Session& s, const UnlockHonor& request) {
    const auto title = getHonorDataByID(request.id);
    require(static_cast<bool>(title), TARGET_NOT_FOUND);
    countProgress(s);
    OwnedHonor& record = recordOf(s, request.id);
    require(record.m_iHonorStatus == HonorStatus::Locked, ALREADY_DONE);
    UnlockHonor::Reply reply;
    if (title->consume) {
        s.pay(*title->consume);
        reply.cost = *title->consume;
    } else {
        require(isDone(*title, record), PARAMETER_ERROR);
    }
    record.m_iHonorStatus = HonorStatus::Unlocked;
    s.push<NotifyHonorUpdate>({record});
    return reply;
}

void equip(Session& s, const EquipHonor& request) {
    auto& honors = s.data<Titles>().honors;
    const auto chosen = honors.find(request.id);
    require(chosen != honors.end() && chosen->second.m_iHonorStatus != HonorStatus::Locked, PARAMETER_ERROR);
    for (auto& [id, record] : honors) {
        if (id == request.id || record.m_iHonorStatus != HonorStatus::Worn) continue;
        record.m_iHonorStatus = HonorStatus::Unlocked;
        s.push<NotifyHonorUpdate>({record});
    }
    chosen->second.m_iHonorStatus = HonorStatus::Worn;
    s.push<NotifyHonorUpdate>({chosen->second});
}

// Counts that the account keeps nowhere else, and the power that the veteran's team reports.
void veteranProgress(Session& s) {
    constexpr std::pair<int, std::int64_t> COUNTED[] = {{1001, 6'420}, {1003, 12}, {1004, 12},    {1005, 37},
                                                        {1006, 37},    {1007, 37}, {1008, 95'000}};
    for (const auto& [id, progress] : COUNTED) recordOf(s, id).m_taskProgerssVec = {progress};
}

// The sample player has taken the titles whose tasks he has done.
void takeVeteransTitles(Session& s) {
    countProgress(s);
    for (const auto& [id, title] : getHonorData()) {
        OwnedHonor& record = recordOf(s, id);
        if (record.m_iHonorStatus == HonorStatus::Locked && isDone(title, record)) {
            record.m_iHonorStatus = HonorStatus::Unlocked;
        }
    }
}

}  // namespace

void addHonorAnswers(Server& server) {
    server.onVeteran(veteranProgress);
    server.onPlainVeteran(takeVeteransTitles);
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply& login) {
        countProgress(s);
        login.honors.clear();
        for (const auto& [id, record] : s.data<Titles>().honors) login.honors.push_back(record);
    });
    server.on<UnlockHonor>(unlock);
    server.on<EquipHonor>(equip);
    server.onDayChange([](Session& s) { countDeed(s, TaskKind::LogIn); });
    server.after(FIGHT_PVP_RESULT, [](Session& s) { countDeed(s, TaskKind::FightArena); });
    server.after<StageResult>(FIGHT_LEVEL_GIFT,
                              [](Session& s, const StageResult&, auto&) { countDeed(s, TaskKind::ClearStages); });
    server.after<SweepLevel>(
        [](Session& s, const SweepLevel& sweep, auto&) { countDeed(s, TaskKind::ClearStages, sweep.times); });
}

}  // namespace localserver

#include <algorithm>

#include "localserver/server.h"
#include "protocol/silk_bag.h"
#include "protocol/user_info.h"
#include "tables/pay.h"

namespace localserver {
namespace {

constexpr int ONLINE_TIME_TYPE = 7;
constexpr int TASK_UNDER_WAY = 0, TASK_CLAIMABLE = 1, TASK_TAKEN = 2;

struct SilkBagRecord {
    Timestamp openedAt = 0;
    int receiveState = TASK_UNDER_WAY;
    FIELDS(openedAt, receiveState)
};

// The bags opened for the player, by silk id.
struct SilkBags {
    static constexpr const char* savedAs = "silk_bags";
    std::map<int, SilkBagRecord> opened;
    FIELDS(opened)
};

// The online-time task counts the time since its bag opened; the tasks of other kinds count as done, since the
// stand-in does not follow them.
int progressOf(const TipBag& row, const SilkBagRecord& record, Timestamp now) {
    if (row.type != ONLINE_TIME_TYPE) return row.target_amount;
    return static_cast<int>(std::min<Timestamp>(now - record.openedAt, row.target_amount));
}

SilkBagState stateOf(Session& s, int silkId, SilkBagRecord& record) {
    const TipBag& row = *getOnesilkbagdata(silkId);
    const int progress = progressOf(row, record, s.now());
    if (record.receiveState == TASK_UNDER_WAY && progress >= row.target_amount) record.receiveState = TASK_CLAIMABLE;
    return {silkId,
            record.openedAt + row.continue_time * SECONDS_PER_HOUR,
            {{record.receiveState, progress, row.target_amount}}};
}

void pushBags(Session& s) {
    SilkInfoNotify::Reply push;
    for (auto& [silkId, record] : s.data<SilkBags>().opened) push.info.bags.push_back(stateOf(s, silkId, record));
    s.push<SilkInfoNotify>(push);
}

// Each bag opens once, when the team reaches its level.
void openBags(Session& s, const GetUserInfo&, GetUserInfo::Reply&) {
    SilkBags& bags = s.data<SilkBags>();
    for (const auto& [silkId, row] : getAllsilkbagdata()) {
        if (s.role().level >= row.open_grade) bags.opened.try_emplace(silkId, SilkBagRecord{s.now()});
    }
    s.later(0, pushBags);  // after the login reply, which starts the player's data afresh
    for (const auto& [silkId, record] : bags.opened) {
        const TipBag& row = *getOnesilkbagdata(silkId);
        const Timestamp left = row.target_amount - progressOf(row, record, s.now());
        if (left > 0) s.later(static_cast<double>(left), pushBags);  // the online time is reached
    }
}

SilkGetReward::Reply giveTaskReward(Session& s, const SilkGetReward& request) {
    auto& opened = s.data<SilkBags>().opened;
    const auto bag = opened.find(request.silkId);
    require(bag != opened.end(), PARAMETER_ERROR);
    stateOf(s, request.silkId, bag->second);
    require(bag->second.receiveState == TASK_CLAIMABLE, CONDITION_NOT_MET);
    const ItemTriples rewards = getOnesilkbagdata(request.silkId)->rewards;
    s.grant(rewards);
    bag->second.receiveState = TASK_TAKEN;
    pushBags(s);
    return {rewards};
}

// The sample veteran passed the levels of his bags days ago, took what each gave and let them run out.
void takeVeteransBags(Session& s) {
    constexpr Timestamp LONG_AGO = 7 * SECONDS_PER_DAY;
    for (const auto& [silkId, row] : getAllsilkbagdata()) {
        if (s.role().level >= row.open_grade) s.data<SilkBags>().opened[silkId] = {s.now() - LONG_AGO, TASK_TAKEN};
    }
}

}  // namespace

void addSilkBagAnswers(Server& server) {
    server.onPlainVeteran(takeVeteransBags);
    server.after<GetUserInfo>(openBags);
    server.on<SilkGetReward>(giveTaskReward);
}

}  // namespace localserver

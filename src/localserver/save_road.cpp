#include "protocol/save_road.h"
#include "base/found.h"
#include "base/item_type.h"
#include "localserver/server.h"
#include "protocol/user_info.h"
#include "tables/challenges.h"

// The redemption road: the cities are redeemed one after another, each for the jade seals of its row. The veteran has
// redeemed the first nine, so the next city ends the second chapter.
namespace localserver {
namespace {

constexpr int VETERAN_PROGRESS = 9;

struct SaveRoadProgress {
    static constexpr const char* savedAs = "save_road";
    int progress = 0;
    FIELDS(progress)
};

GetRedemptionRoadBonus::Reply redeem(Session& s, const GetRedemptionRoadBonus& request) {
    int& progress = s.data<SaveRoadProgress>().progress;
    require(request.stepId == progress + 1, PARAMETER_ERROR);
    const auto row = atPosition(save_road_reward(), request.stepId);
    require(static_cast<bool>(row), TARGET_NOT_FOUND);
    s.pay({ITEM_JADE_SEAL, 0, row->consume_amount});
    s.grant(row->bonus);
    progress = request.stepId;
    return {progress, row->consume_amount, row->bonus};
}

}  // namespace

void addSaveRoadAnswers(Server& server) {
    server.onVeteran([](Session& s) { s.data<SaveRoadProgress>().progress = VETERAN_PROGRESS; });
    // The sample veteran spends his jade seals as they come, so none waits on the road's button; the stocked one holds
    // plenty.
    server.onPlainVeteran([](Session& s) { s.pay({ITEM_JADE_SEAL, 0, s.count(ITEM_JADE_SEAL)}); });
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply& reply) {
        reply.avatar.m_iRedemptionRoad = s.data<SaveRoadProgress>().progress;
    });
    server.on<GetRedemptionRoadBonus>(redeem);
}

}  // namespace localserver

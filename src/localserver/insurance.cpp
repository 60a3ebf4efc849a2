#include <ranges>

#include "base/bitmap.h"
#include "base/game_constants.h"
#include "localserver/activity_records.h"
#include "localserver/collections.h"
#include "localserver/login.h"
#include "localserver/server.h"
#include "protocol/account.h"
#include "protocol/activity.h"
#include "tables/activity/catalogue.h"
#include "tables/pets.h"

// The four insurances: bought as a pay product, then claimed tier by tier as their progress grows.
namespace localserver {
namespace {

constexpr std::array KINDS{std::pair{insurance_type_diet, &DailyDataBlock::m_iLoginInsuranceTime},
                           std::pair{insurance_type_partner, &DailyDataBlock::m_iHeroInsuranceTime},
                           std::pair{insurance_type_surroundings, &DailyDataBlock::m_iHomeInsuranceTime},
                           std::pair{insurance_type_pet, &DailyDataBlock::m_iPetInsuranceTime}};

std::int64_t DailyDataBlock::*boughtAt(int activityId) {
    const auto activity = get_activity_info(activityId);
    for (const auto& [kind, time] : KINDS) {
        if (activity && activity->desc.type == kind) return time;
    }
    return nullptr;
}

// The pet insurance counts the level of the player's best pet, as it stands now.
void countPetLevel(Session& s, int activityId, ActivityRow& row) {
    if (activityId != getActivityIDByType(insurance_type_pet)) return;
    int best = 0;
    for (const PetRow& pet : s.read<PetHouse>().pets | std::views::values) {
        if (const auto record = getPetDataByID(pet.m_iPetID)) best = std::max(best, record->levelForExp(pet.m_iExp));
    }
    row.progress = best;
    s.data<ActivityBook>().row(activityId).progress = best;
}

// A bought insurance has reached each tier whose count its progress meets.
void markReached(Session& s, const GetActiveInfo& request, ActivityRow& row) {
    countPetLevel(s, request.activityId, row);
    const auto time = boughtAt(request.activityId);
    if (!time || s.data<DailyData>().block.*time == 0) return;
    for (const ActivityTier& tier : get_activity_info(request.activityId)->tiers()) {
        if (row.progress >= tier.count) setTier(row.complete, tier.order);
    }
    s.data<ActivityBook>().row(request.activityId).complete = row.complete;
}

void insure(Session& s, const YueNanDeposit& request, YueNanDeposit::Reply&) {
    for (const auto& [kind, time] : KINDS) {
        const int id = getActivityIDByType(kind);
        if (id == 0 || activity_info_xml_data(id).deposit_id != request.depositIndex) continue;
        s.data<DailyData>().block.*time = s.now();
        pushDailyData(s);
    }
}

// The veteran has bought the diet insurance and taken its first tier; the partner insurance waits to be bought.
void insureVeteran(Session& s) {
    s.data<DailyData>().block.m_iLoginInsuranceTime = s.now();
    ActivityRow& diet = s.data<ActivityBook>().row(getActivityIDByType(insurance_type_diet));
    diet.progress = 700;
    setTier(diet.taken, 1);
    s.data<ActivityBook>().row(getActivityIDByType(insurance_type_partner)).progress = 14;
}

// The sample veteran has bought the others too, and taken each tier that his insurances reached.
void insureSampleVeteran(Session& s) {
    for (const auto& [kind, time] : KINDS) {
        const int id = getActivityIDByType(kind);
        if (id == 0) continue;
        s.data<DailyData>().block.*time = s.now();
        countPetLevel(s, id, s.data<ActivityBook>().row(id));
        const auto row = s.data<ActivityBook>().rows.find(id);
        if (row == s.data<ActivityBook>().rows.end()) continue;
        for (const ActivityTier& tier : get_activity_info(id)->tiers()) {
            if (row->second.progress >= tier.count) setTier(row->second.taken, tier.order);
        }
    }
}

}  // namespace

void addInsuranceAnswers(Server& server) {
    server.after<GetActiveInfo>(markReached);
    server.after<YueNanDeposit>(insure);
    server.onVeteran(insureVeteran);
    server.onPlainVeteran(insureSampleVeteran);
}

}  // namespace localserver

/*
 * Decides what in the homestead deserves a badge, from the player's data, the tables and the
 * server clock. The garden, expedition and exchange rules stop at a building that is not open,
 * then join their own test with the one for loose furniture. The expedition and visit rules share
 * a single login badge, so asking either of them changes state and the order of asking matters.
 */
#include <algorithm>

#include "base/game_constants.h"
#include "base/server_time.h"
#include "host/review_mode.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/home/home.h"
#include "player/pay_state.h"
#include "player/social/chat.h"
#include "player/stage.h"
#include "tables/homestead.h"
#include "tables/stage_ids.h"

namespace {

constexpr int SLOTS_OF_A_TYPE = 3;

// A building without an open level counts as closed.
bool isOpen(HomeBuilding building) {
    const auto level = getBuildOpenLevel(building, sdk::GetIOSDebug());
    return level && qxdata::Base().getLevel() >= *level;
}

// How many teams could be away at once.
std::ptrdiff_t expeditionCapacity(const HomeData& home) {
    const int hallLevel = home.getBuildInfo(FurnitureBag::Expeditions).level;
    const auto teams = std::ranges::count_if(
        getLockList(), [&](const HomeUnlock& team) { return isExpeditionTeamUnlocked(team.condition, hallLevel); });
    // The first site needs no chapter, so it is counted without looking at its condition.
    const auto sites = std::ranges::count_if(getExploreList(), [&](const ExpeditionSite& site) {
        return &site == &getExploreList().front() || home.getChapterOpen(site.info.condition.num);
    });
    // A team needs a site of its own: 3 unlocked teams and 2 open sites give 2.
    return std::min(teams, sites);
}

}  // namespace

bool isExpeditionTeamUnlocked(const HomeCondition& condition, int hallLevel) {
    const int card = getMonthlyCardLevel();
    switch (condition.type) {
        case HomeConditionType::Level: return hallLevel >= condition.num;
        // The gold card includes what the silver one unlocks.
        case HomeConditionType::SilverCard: return card == monthly_card_silver || card == monthly_card_gold;
        case HomeConditionType::GoldCard: return card == monthly_card_gold;
        default: return false;
    }
}

// A time of 0 counts as long past. Otherwise more than an hour must have gone by; exactly one hour
// is not enough.
bool HomeData::checkCanHarvest(std::int64_t since) const {
    return since == 0 || getServerTime() - since > SECONDS_PER_HOUR;
}

bool HomeData::checkCanEquipFur(FurnitureBag building) const {
    const std::vector<FurnitureRow>& pieces = getHomeFurnitureBagData(building);
    // Slot 0 marks a piece that lies in the bag. With two pieces of a type placed, a loose third
    // one gives a badge; with three placed it does not.
    const auto placedOfType = [&](int type) {
        return std::ranges::count_if(
            pieces, [&](const FurnitureRow& piece) { return piece.m_iEquipType == type && piece.m_iBuildSlotID != 0; });
    };
    return isOpen(HOME_PLACEMENT) && std::ranges::any_of(pieces, [&](const FurnitureRow& piece) {
               return piece.m_iBuildSlotID == 0 && placedOfType(piece.m_iEquipType) < SLOTS_OF_A_TYPE;
           });
}

bool HomeData::checkHomeFarmRedPoint() const {
    // An empty plot needs work at once. A planted one needs both its start and its last award to
    // be over an hour old.
    const auto needsWork = [&](const GardenPlot& plot) {
        return plot.m_iPlantID == 0 || (checkCanHarvest(plot.m_iStartTime) && checkCanHarvest(plot.m_iAwardTime));
    };
    return isOpen(HOME_GARDEN) &&
           (std::ranges::any_of(getAllFieldInfo(), needsWork) || checkCanEquipFur(FurnitureBag::Garden));
}

bool HomeData::checkExplreRedPoint() {
    // Tested before the login badge is taken, so a closed building does not use it up.
    if (!isOpen(HOME_EXPEDITIONS)) return false;
    if (takeLoginBadge() || checkCanEquipFur(FurnitureBag::Expeditions)) return true;
    int away = 0;
    for (const ExploreChapterRecord& team : getAllTeam()) {
        // Without a start time the team is idle and does not count as away.
        if (team.m_iStartTime <= 0) continue;
        if (hasFinished(team)) return true;
        ++away;
    }
    return away < expeditionCapacity(*this);
}

bool HomeData::getChapterOpen(int stageId) const {
    return stageId <= qxdata::Stage().getInitIndex(STAGE_MODE_ELITE).levelId;
}

bool HomeData::checkExcRedPoint() const {
    if (!isOpen(HOME_CURIO_MARKET)) return false;
    if (checkCanEquipFur(FurnitureBag::CurioMarket)) return true;
    const int level = getBuildInfo(FurnitureBag::CurioMarket).level;
    return std::ranges::any_of(getHomeQiWuMarketData(), [&](const CurioExchange& exchange) {
        // Holding one of each curio is enough.
        return level >= exchange.open_level &&
               std::ranges::all_of(exchange.curios, [](const ItemTriple& curio) { return getPropNumber(curio) > 0; });
    });
}

bool HomeData::checkvisitRed() {
    if (takeLoginBadge()) return true;
    const auto visits = getVisitData();
    // An award time of 0 counts as due; otherwise the table's waiting time must have passed.
    return visits && visits->m_iVIsitedCount >= getVisitCount().visited_count &&
           (visits->m_iVIsitedAwardTime == 0 ||
            getServerTime() - visits->m_iVIsitedAwardTime >= getVisitCount().award_time);
}

bool HomeData::checkChat() const { return qxdata::Chat().getBoolUnReadPoint(); }

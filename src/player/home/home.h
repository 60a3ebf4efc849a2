#pragma once

#include "base/accessors.h"
#include "base/found.h"
#include "base/state.h"
#include "protocol/home_blocks.h"

struct HomeLevelRow;
struct HomeCondition;

// Each building has a bag of the furniture that it takes.
enum class FurnitureBag { All, Garden, CurioMarket, Expeditions, TrainingTable };

struct HomeBuildingLevel {
    Record<HomeLevelRow> row;
    int level = 0;
    std::string progress;  // "150/200"
};

// The homestead: visits, garden, furniture, the workshop's list and the expeditions.
class HomeData {
    std::optional<HomeOverview> homeData;
    GardenState garden_;
    std::array<std::vector<FurnitureRow>, 5> m_homebaginfo;
    std::vector<FurnitureMakeRow> m_homeMakeList;
    std::vector<ExploreChapterRecord> m_homeexplorelist;
    std::vector<ExploreChapterRecord> exploreTeams;  // as received: each area's last team
    bool loginBadge_ = true;

public:
    static constexpr Scope scope = Scope::Player;

    void init() { loginBadge_ = true; }
    // True once a login, for whichever of the expedition and visit badges asks first.
    bool takeLoginBadge() { return std::exchange(loginBadge_, false); }

    void InitHomeAllData(const HomeOverview& overview) { homeData = overview; }
    HomeOverview getHomeData() const { return homeData.value_or(HomeOverview()); }
    Found<const HomeVisits> getVisitData() const { return homeData ? &homeData->visitAllData : nullptr; }
    void setTodayVisitCount();

    ACCESSORS(getAllFarmInfo, InitHomeFarmData, garden_)
    GETTER(getAllFieldInfo, garden_.fieldListInfo)
    Found<const GardenPlot> getFieldInfoById(int plot) const;

    void InitHomeBagData(const std::vector<FurnitureRow>& pieces);
    void AddHomeBagData(const std::vector<FurnitureRow>& pieces);
    const std::vector<FurnitureRow>& getHomeFurnitureBagData(FurnitureBag bag) const {
        return m_homebaginfo.at(static_cast<int>(bag));
    }
    const std::vector<FurnitureRow>& getHomeCommonBagData() const { return getHomeFurnitureBagData(FurnitureBag::All); }
    ACCESSORS(getMakeList, InitMakeListData, m_homeMakeList)
    std::string getPropName(int propertyType) const;

    // By default from the environment of the pieces placed there. The training table has no levels.
    HomeBuildingLevel getBuildInfo(FurnitureBag building, std::optional<int> environment = {}) const;

    // The curios of which none is held, once for each exchange that takes them.
    ItemTriples refreshNeedExcQiWuList() const;

    // Whether the workshop still asks before recycling. It outlasts a logout.
    bool getRecoverNotice() const;
    void setRecoverNotice(bool recoverNotice);

    void InitHomeExploreData(const std::vector<ExploreChapterRecord>& teams);
    ACCESSORS(getexploreTeams, setexploreTeams, exploreTeams)
    GETTER(getAllTeam, m_homeexplorelist)
    Found<const ExploreChapterRecord> getExistExplore(int area) const;
    int getTodayHero(int position) const;
    double findReduceTime() const;                   // the placed furniture's shortening of expeditions, in percent
    std::int64_t expeditionSeconds(int area) const;  // less the furniture's reduction
    bool hasFinished(const ExploreChapterRecord& team) const;
    // Those of the owned heroes that are free to be sent. It also releases the heroes of idle teams.
    std::vector<int> getAllDispatchedHeros(std::vector<int> ownedHeroes);

    // What deserves a badge. The expedition and visit rules may take the login badge.
    bool checkCanHarvest(std::int64_t since) const;
    bool checkCanEquipFur(FurnitureBag building) const;
    bool checkHomeFarmRedPoint() const;
    bool checkExplreRedPoint();
    bool getChapterOpen(int stageId) const;
    bool checkExcRedPoint() const;
    bool checkvisitRed();
    bool checkChat() const;
};

// Whether a team slot of the expeditions is open, by the level of their building and the monthly card.
bool isExpeditionTeamUnlocked(const HomeCondition& condition, int hallLevel);

namespace qxdata {
HomeData& Home();
}

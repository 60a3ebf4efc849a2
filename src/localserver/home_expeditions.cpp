#include <algorithm>
#include <span>

#include "base/number.h"
#include "localserver/heroes.h"
#include "localserver/home_furniture.h"
#include "localserver/server.h"
#include "protocol/home_explore.h"
#include "protocol/login_follow_ups.h"
#include "tables/heroes.h"
#include "tables/homestead.h"
#include "tables/items.h"

// The homestead's expeditions: one record per site, whose team comes back when the site's time has passed and whose
// chest holds the finds of the goals that the team met. The furniture placed in the building shortens every
// expedition; only the first team slot is open.
namespace localserver {
namespace {

constexpr std::size_t TEAM_PLACES = 4;
constexpr int TIME_REDUCTION = 14;
constexpr std::int64_t VETERAN_TEAM_BACK_IN = 20 * 60;

struct Expeditions {
    static constexpr const char* savedAs = "home_expeditions";
    std::vector<ExploreChapterRecord> sites;
    FIELDS(sites)
};

int luckyHeroOf(const ExpeditionSite& site, std::int64_t day) {
    if (site.heros.empty()) return 0;
    auto hero = site.heros.begin();
    std::advance(hero, static_cast<std::ptrdiff_t>(day % static_cast<std::int64_t>(site.heros.size())));
    return hero->first;
}

std::vector<ExploreChapterRecord>& sitesOf(Session& s) {
    Expeditions& expeditions = s.data<Expeditions>();
    const std::vector<ExpeditionSite>& sites = getExploreList();
    for (auto number = static_cast<int>(expeditions.sites.size()) + 1; number <= static_cast<int>(sites.size());
         ++number) {
        expeditions.sites.push_back({.m_iBuildID = number, .m_iOpen = true});
    }
    for (ExploreChapterRecord& team : expeditions.sites)
        team.m_iLuckyHero = luckyHeroOf(sites.at(static_cast<std::size_t>(team.m_iBuildID) - 1), s.today());
    return expeditions.sites;
}

ExploreChapterRecord& siteOf(Session& s, int site) {
    std::vector<ExploreChapterRecord>& sites = sitesOf(s);
    if (site < 1 || site > static_cast<int>(sites.size())) refuse(PARAMETER_ERROR);
    return sites[static_cast<std::size_t>(site) - 1];
}

std::int64_t secondsAway(Session& s, int site) {
    const double reduction = floorToInteger(placedAttribute(s, HOME_EXPEDITIONS, TIME_REDUCTION)) / 100.0;
    return floorToInteger(getChapterInfoById(site)->time * (100 - reduction) / 100);
}

bool isBack(Session& s, const ExploreChapterRecord& team) {
    return team.m_iStartTime > 0 && s.now() - team.m_iStartTime >= secondsAway(s, team.m_iBuildID);
}

// The veteran's heroes, the strongest first.
std::vector<int> veteransHeroes(Session& s) {
    std::vector<const HeroRow*> heroes;
    for (const auto& [id, hero] : s.data<HeroRoster>().heroes)
        if (hero.m_iLevel > 0) heroes.push_back(&hero);
    std::ranges::sort(heroes, std::greater{},
                      [](const HeroRow* hero) { return std::pair(hero->m_iStar, hero->m_iLevel); });
    std::vector<int> ids;
    for (const HeroRow* hero : heroes) ids.push_back(hero->m_iHeroCardID);
    return ids;
}

// Sends the first four of the heroes to the site for that long, to come back in that many seconds.
void sendTeam(Session& s, int site, std::span<const int> heroes, std::int64_t away, std::int64_t backIn) {
    ExploreChapterRecord& team = siteOf(s, site);
    for (std::size_t place = 0; place < std::min(TEAM_PLACES, heroes.size()); ++place)
        team.m_vecHeroID[place] = heroes[place];
    team.m_iStartTime = s.now() - std::max<std::int64_t>(0, away - backIn);
}

// The veteran's strongest four have been away at the first site for most of its time.
void sendVeteranTeam(Session& s) {
    sendTeam(s, 1, veteransHeroes(s), getChapterInfoById(1)->time, VETERAN_TEAM_BACK_IN);
}

// The sample veteran, whose placed furniture shortens the expeditions, has a team away at every site while his
// heroes last, each sent at another hour of his day: back in about 24 minutes, 2 hours and 4 hours.
constexpr std::int64_t VETERANS_TEAMS_BACK_IN[] = {23 * 60 + 41, 2 * 3600 + 11 * 60 + 5, 4 * 3600 + 2 * 60 + 37};

void sendVeteransTeams(Session& s) {
    const std::vector<int> heroes = veteransHeroes(s);
    for (int site = 1; site <= std::min(std::ssize(sitesOf(s)), std::ssize(VETERANS_TEAMS_BACK_IN)); ++site) {
        const auto first = static_cast<std::size_t>(site - 1) * TEAM_PLACES;
        if (first + TEAM_PLACES > heroes.size()) break;
        const std::int64_t away = secondsAway(s, site);
        sendTeam(s, site, std::span(heroes).subspan(first, TEAM_PLACES), away,
                 std::min(away - 60, VETERANS_TEAMS_BACK_IN[site - 1]));
    }
}

int heroValue(const HeroRow& hero, HomeConditionType type) {
    switch (type) {
        case HomeConditionType::HeroStar: return hero.m_iStar;
        case HomeConditionType::Level: return hero.m_iLevel;
        case HomeConditionType::HeroColor: return hero.m_iColor;
        default: return 0;
    }
}

bool meets(Session& s, const ExpeditionGoal& goal, const ExploreChapterRecord& team, const std::vector<int>& heroes) {
    if (goal.conditions.empty()) return false;
    if (goal.conditions.front().type == HomeConditionType::LuckyHero)
        return std::ranges::find(heroes, team.m_iLuckyHero) != heroes.end();
    const auto size = static_cast<int>(heroes.size());
    const HomeCondition& head = goal.conditions.front();
    if (goal.conditions.size() == 1) return size >= head.num;
    const HomeCondition& rule = goal.conditions[1];
    int count = 0;
    int sum = 0;
    for (const int id : heroes) {
        const HeroRow& hero = recruitedHero(s, id);
        if (rule.type == HomeConditionType::HeroJob) {
            const int job = card_xml_data(id)->card_type;
            count += job == std::min(rule.num, 3) ? 1 : 0;
            continue;
        }
        const int value = heroValue(hero, rule.type);
        sum += value;
        count += value >= rule.num ? 1 : 0;
    }
    if (rule.type != HomeConditionType::HeroJob && rule.attach != 1) return sum >= rule.num;
    return count >= head.num;
}

HomeExploreTeam::Reply startTeam(Session& s, const HomeExploreTeam& request) {
    ExploreChapterRecord& team = siteOf(s, request.site);
    if (team.m_iStartTime != 0 || request.heroes.empty() || request.heroes.size() > TEAM_PLACES)
        refuse(PARAMETER_ERROR);
    for (const ExploreChapterRecord& other : sitesOf(s)) {
        if (other.m_iStartTime == 0) continue;
        for (const int id : request.heroes)
            if (std::ranges::find(other.m_vecHeroID, id) != other.m_vecHeroID.end()) refuse(PARAMETER_ERROR);
    }
    for (const int id : request.heroes) recruitedHero(s, id);
    team.m_vecHeroID = {};
    std::ranges::copy(request.heroes, team.m_vecHeroID.begin());
    team.m_iStartTime = s.now();
    return {};
}

// The finds of every goal met; the lucky hero's goal brings a curio of the site's box.
HomeExploreGetAward::Reply openChest(Session& s, const HomeExploreGetAward& request) {
    ExploreChapterRecord& team = siteOf(s, request.site);
    if (!isBack(s, team)) refuse(PARAMETER_ERROR);
    std::vector<int> heroes;
    std::ranges::copy_if(team.m_vecHeroID, std::back_inserter(heroes), [](int id) { return id != 0; });
    const ExpeditionSite& site = getExploreList().at(static_cast<std::size_t>(request.site) - 1);
    const auto shows = getExploreChapterReward(request.site);
    HomeExploreGetAward::Reply reply{.site = request.site};
    for (std::size_t goal = 0; goal < site.build_achieve.size(); ++goal) {
        if (!meets(s, site.build_achieve[goal], team, heroes)) continue;
        if (goal < 2 && shows) std::ranges::copy((*shows)[goal].awards, std::back_inserter(reply.awards));
        if (goal == 2) {
            const auto box = getExploreAward(request.site);
            if (box && !box->empty()) reply.awards.push_back(itemsOf(*box).back());
        }
    }
    s.grant(reply.awards);
    team.m_iStartTime = 0;  // the heroes stay named as the site's saved team
    return reply;
}

}  // namespace

void addHomeExpeditionAnswers(Server& server) {
    server.onVeteran(sendVeteranTeam);
    server.onPlainVeteran(sendVeteransTeams);
    server.on<HomeGetExploreInfo>([](Session& s) { return HomeGetExploreInfo::Reply{sitesOf(s)}; });
    server.on<HomeExploreTeam>(startTeam);
    server.on<HomeExploreGetAward>(openChest);
}

}  // namespace localserver

#include "player/login_load.h"

#include "base/error.h"
#include "base/globals.h"
#include "base/server_time.h"
#include "player/base.h"
#include "player/buy_resource.h"
#include "player/collections.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/heros.h"
#include "player/home/home.h"
#include "player/items.h"
#include "player/levels.h"
#include "player/modes/pvp.h"
#include "player/stage.h"
#include "player/teams.h"

namespace {

void loadRole(const GetUserInfo::Reply& login) {
    qxdata::Base().init(login.profile);
    qxdata::Currency().init(login.currency);
    qxdata::Teams().init(login.landTeam);
    qxdata::Items().initItemTime(login.itemOpenTimes);
    qxdata::Items().init({login.itemCounts.begin(), login.itemCounts.end()});
}

// Loading the heroes computes their powers, so what adds to these comes first.
void loadHeroes(const GetUserInfo::Reply& login) {
    qxdata::Base().initSelfGuildInfo(login.guild);
    qxdata::Pet().init(login.pets);
    qxdata::Base().setTrainLevel(login.petTrainLevel);
    qxdata::Amulet().init(login.amulets);
    qxdata::Honor().init(login.honors);
    qxdata::Base().setFashionInfo(login.fashions);  // they add to every hero
    qxdata::Heros().init(login.heroes);
}

void loadProgress(const GetUserInfo::Reply& login) {
    if (login.serverTime != 0) setServerTime(login.serverTime);
    qxdata::DataMgr().sync_wushen_data(login.warGods);
    qxdata::BuyResource().init(login.purchases);
    qxdata::Base().initAvatarInfo(login.avatar);
    g_open_sever_day() = login.serverOpenDay;
    g_refresh_day_hour() = login.refreshHour;
    qxdata::PVP().setPassKillTeam(heroesOfTheTables(login.passKillTeam));
    qxdata::BuyResource().initTowerInfo(login.tower);
    qxdata::BuyResource().SetSerialPayAwarded(login.serialPayAwarded);
    qxdata::BuyResource().SetOpenSvrTime(login.serverOpenTime);
    qxdata::BuyResource().initTerritoryInfo(login.territory);
    qxdata::Teams().initOtherTeam(login.otherTeams);
    qxdata::Base().InitTactics(login.tactics);
    qxdata::Base().UpdateTacticsAchieve(login.tactics.achievements);
    qxdata::Base().setMergeTime(login.mergeTime);
}

}  // namespace

void loadUserInfo(const GetUserInfo::Reply& login) {
    // Damaged on the way: nothing is loaded, and the login is tried again.
    if (!HerosData::holdsLead(login.heroes)) fail("GET_USER_INFO: the heroes hold no lead hero");
    // The lead hero must be in the land line-up, so a place of it that names no card refuses the whole answer.
    if (heroesOfTheTables(login.landTeam) != login.landTeam)
        fail("GET_USER_INFO: the line-up names a hero that no card is");
    loadRole(login);
    loadHeroes(login);
    loadProgress(login);
    qxdata::Base().initActivityIds();
    qxdata::Base().initPoster();
    qxdata::Stage().refreshStageInfo();
    qxdata::Home().init();
    qxdata::PVP().initAttackTeam();
    qxdata::Currency().SetYueNanBi(login.localCurrency);
}

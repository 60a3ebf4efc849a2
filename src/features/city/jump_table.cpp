/*
 * Maps a jump type to the function that opens its screen. JumpTo only looks the function up in
 * ENTRIES; the opening happens when that function is called with its parameters. Many openers
 * first check a level, a guild or a running event, and then set steps on the shared back stack,
 * where the order of the calls decides where the back button leads. Those that need server data
 * before they can open do their work in the reply, so they return before the screen is there.
 */
#include "features/city/jump_table.h"

#include "engine/node_timers.h"
#include "engine/sound.h"
#include "features/city/back_stack.h"
#include "features/city/button_call.h"
#include "host/review_mode.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/calendar.h"
#include "player/data_mgr.h"
#include "player/events/open_activities.h"
#include "player/function_open.h"
#include "player/heros.h"
#include "player/modes/adventure.h"
#include "player/modes/guild_war.h"
#include "player/social/chat.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "protocol/login_follow_ups.h"
#include "routes/activity.h"
#include "routes/adventure.h"
#include "routes/arena.h"
#include "routes/buy_resource.h"
#include "routes/challenge.h"
#include "routes/chat.h"
#include "routes/city.h"
#include "routes/endless.h"
#include "routes/entire_war.h"
#include "routes/fair_pvp.h"
#include "routes/festival.h"
#include "routes/friends.h"
#include "routes/guild.h"
#include "routes/guild_war.h"
#include "routes/hero.h"
#include "routes/hero_extras.h"
#include "routes/homestead.h"
#include "routes/lottery.h"
#include "routes/market.h"
#include "routes/pay.h"
#include "routes/pet.h"
#include "routes/ranked.h"
#include "routes/stage.h"
#include "routes/summon.h"
#include "routes/team_war.h"
#include "routes/titles.h"
#include "routes/war_god.h"
#include "rules/schedules.h"
#include "rules/titles.h"
#include "tables/activity/catalogue.h"
#include "tables/activity/server_age.h"
#include "tables/adventure.h"
#include "tables/challenges.h"
#include "tables/homestead.h"
#include "tables/stage_ids.h"
#include "tables/stores.h"
#include "ui/game_notice.h"
#include "ui/ui_manager.h"

namespace {

using routes::city::jumpToMainCity;
using Params = const JumpParams&;

// The wait between opening a screen and the action that follows on it.
constexpr double FOLLOW_UP_SECONDS = 0.1;
constexpr int NORMAL_STAGES = 1, ELITE_STAGES = 2;
constexpr int MERGE_FIGHT_PAGE = 6;
constexpr const char* NOT_OPEN = "Chưa mở";

// Tells the player when the condition fails.
bool allowed(bool condition, std::string_view notice = NOT_OPEN) {
    if (!condition) GameNotice::ShowTextNotice(notice);
    return condition;
}

// Drops the earlier steps, so a step that should run before the return to the city must be pushed
// after this call.
void backLeadsToCity() { BackManager().firstPush(jumpToMainCity); }

// For a screen that needs no parameter.
template <void (*open)()>
void plain(Params) {
    // The screen's function is a template argument, not a captured value, so that each use is an
    // ordinary function which the constexpr table can point to.
    open();
}

// The city, heroes and items

void openCity() {
    helper::UIManager::closeUnnamedScreens();
    // The stack is cleared only when the city has to be opened anew. Over a city that is already
    // there the steps stay, and openers that call this set their own afterwards.
    if (!isLayerExist(MAIN_CITY_LAYER_TAG)) {
        BackManager().clear();
        routes::city::openMainCity();
    }
    routes::city::showBigTopMenu();
}

void returnToHeroList() {
    helper::UIManager::cleanToMain();
    // This runs as a back step itself, and pop has already taken it off the stack. Pushing the way
    // to the city keeps the button shown, and the next press then leaves the list.
    BackManager().push(jumpToMainCity);
    routes::hero::openHeroList();
}

void openHeroGrowth(Params p) {
    // Leads back by way of the hero list, wherever the jump came from, because the earlier steps
    // are replaced.
    BackManager().firstPush(returnToHeroList);
    // Without a hero the player's main one is shown, and without a mode the picture page.
    routes::hero::openHeroGrowth(p.hero_id.value_or(qxdata::Heros().getMainID()), p.mode.value_or(HERO_PAGE_PICTURE));
}

// Passes on just the hero, so a mode in the given parameters has no effect here.
template <HeroPage page>
void openHeroPage(Params p) {
    openHeroGrowth({.hero_id = p.hero_id, .mode = page});
}

void openHeroList(Params) {
    routes::hero::openHeroList();
    // Over another screen the steps are left as they are, since closing the list there should not
    // lead to the city's step.
    if (isLayerExist(MAIN_CITY_LAYER_TAG)) backCloses("HuoBan_Layer");
}

void openSummon(Params) {
    // Comes first because it may clear the stack, which would take away the step set below.
    openCity();
    // A summon screen that is already open keeps its state and its back steps.
    if (isLayerExist(CALL_LAYER_TAG)) return;
    backCloses("Summon_Layer");
    routes::summon::openSummon();
}

void openBag(Params) {
    // As in openSummon, this precedes backCloses because it may clear the stack.
    openCity();
    if (isLayerExist(PACKAGE_LAYER_TAG)) return;
    backCloses("Package_Layer");
    PackageController::show();
}

void openWarGods(Params) {
    // The back step is set in the reply, together with the opening, so the earlier steps still
    // work while the request is under way.
    sendMessage(GetAllWuShenInfo{}, [](const GetAllWuShenRsp& gods) {
        qxdata::DataMgr().sync_wushen_data(gods);
        backLeadsToCity();
        routes::war_god::openWarGods();
    });
}

void openTitles(Params) {
    if (allowed(checkHonorOpen(), "Đạt Lv52 mở")) routes::titles::openTitles();
}

// Stages

void showStageMap(Params p) {
    // The map starts with an empty stack; the step for a screen that opens over it is handed on
    // later, as openBattleReady does through its callback.
    BackManager().clear();
    if (!p.bAuto) return routes::stage::openMap(p.mode, p.index, p.callback);
    // An automatic jump ignores the mode and the chapter in the parameters. It goes by the mode in
    // g_stageData, where anything but elite counts as normal.
    routes::stage::AutoToPass(g_stageData().mode == ELITE_STAGES ? ELITE_STAGES : NORMAL_STAGES);
}

void openStageMap(Params p) {
    // Nothing happens while the map is open, so a callback in the parameters does not run then
    // either.
    if (isLayerExist(GAME_LEVEL_LAYER_TAG)) return;
    if (qxdata::Stage().hasSendMessage()) return showStageMap(p);
    // The parameters are captured as a copy, because the caller's own may be gone when the reply
    // comes.
    sendMessage(GetLevelInfo{}, [p] { showStageMap(p); });
}

JumpParams chapterOf(int level) {
    return {.mode = modeIDByCounting(level), .index = chapterIndex(chapterIDByCounting(level))};
}

// Without a stage, the map opens where the player left it.
void openChapter(Params p) { openStageMap(p.number > 0 ? chapterOf(*p.number) : JumpParams()); }

void openBattleReady(Params p) {
    constexpr double untilStagesAreBuilt = 0.02;
    const int level = p.level.value_or(1);
    // Stays empty unless the jump came from the upgrade screen; then going back reopens the growth
    // screen of the same hero.
    std::function<void()> onBack;
    if (p.back_mode == "upgrade") onBack = [hero = p.hero_id] { openHeroGrowth({.hero_id = hero}); };
    JumpParams map = chapterOf(level);
    // May run only after the server's reply, long after this function has returned, so it holds
    // copies of the level and of the back step.
    map.callback = [level, onBack] {
        g_stageData().level = level;
        routes::stage::showBattleReady({.backStep = onBack});
        // Hiding the buttons at once would come before the map has built its stages, hence the
        // short delay.
        runFunctionAfeterDelay(routes::stage::hideStageButtons, untilStagesAreBuilt);
    };
    openStageMap(map);
}

// Shops

template <BuyResourceId resource>
void offerPurchase(Params) {
    routes::buy_resource::createBuyResource(resource);
}

template <MarketStore store>
void openMarket(Params) {
    // Only the guild's store asks for a guild. The store is fixed by the template argument, so the
    // other stores skip this test.
    if (store == MarketStore::Guild && qxdata::Base().getGuildID() == 0) return helper::CommonTip::show("Vào Bang mở");
    // The step is set after the shop has reported that it opened; a refusal leaves the earlier
    // steps in force.
    if (routes::market::openMarket(store)) backLeadsToCity();
}

void openBlackMarket(Params) {
    const int level = black_market_data_desc().level;
    if (qxdata::Base().getLevel() < level) return helper::CommonTip::show(textByKey("open_black_market_2", level));
    routes::market::openBlackMarket();
}

// The challenge hub and its modes

bool openHub(int tab = 1) {
    // The step to the city is set before the hub opens, and keepIfShown takes it back if the hub
    // does not open.
    return BackManager().keepIfShown([tab] {
        backLeadsToCity();
        return routes::challenge::openChallengeHub(tab);
    });
}

void openChallenges(Params p) {
    openHub(p.number.value_or(1));
    // The hub is already open at this point; the request refreshes the stored entries without a
    // follow-up.
    fetchChallengeInfo();
}

int functionOfChallenge(std::string_view name) {
    // Rows are numbered from 1. A number without a row is passed over, and a name found in no row
    // gives FUNCTION_NONE.
    for (int number = 1; number <= challenge_item_num(); ++number) {
        if (const auto entry = challenge_item(number); entry && entry->name == name) return entry->open;
    }
    return FUNCTION_NONE;
}

void openArena(Params) {
    // Opened first so that it lies beneath the arena. The stack then holds the city below and the
    // hub on top: one press closes the arena and updates the hub, the next jumps to the city.
    openHub();
    if (routes::arena::openArena())
        BackManager().push([] {
            helper::UIManager::closeLayer("PVP_MAIN");
            routes::challenge::UpdateChallengeLayer();
        });
    // The scene is held weakly, so that a request still under way does not keep a closed scene
    // alive.
    fetchChallengeInfo([scene = weak(helper::UIManager::getScene())] {
        excuteFunction(scene.lock(), FOLLOW_UP_SECONDS, routes::arena::showNewBest);
    });
}

void openEndless(Params) {
    openHub();
    // The step is pushed only if the levels opened. Otherwise the hub stays in front with just its
    // own step, and a press goes straight to the city.
    if (routes::endless::openEndlessLevels())
        BackManager().push([] {
            routes::endless::closeEndlessLevels();
            routes::challenge::UpdateChallengeLayer();
        });
    fetchChallengeInfo();
}

void openDailyChallenge(ChallengeMode mode, std::string_view name) {
    // The function is looked up before the request, since the name is a view whose text may be
    // gone by the time of the reply.
    fetchChallengeInfo([mode, function = functionOfChallenge(name)] {
        openHub();
        // The timer belongs to the hub's layer, which openHub has just opened, so the hub must
        // come first.
        excuteFunction(helper::UIManager::getLayer(CHALLENGE_HUB_NAME), FOLLOW_UP_SECONDS,
                       [mode, function] { routes::challenge::enterMode(mode, function); });
    });
}

void openPassKill(Params) {
    openHub();
    // Enters directly after the hub is opened, without the request and the wait that
    // openDailyChallenge needs.
    routes::challenge::enterMode(ChallengeMode::PassKill, functionOfChallenge("zhanjiang"));
}

template <ChallengeMode mode>
void openUnlockedMode(Params) {
    openHub();
    // With FUNCTION_NONE there is no lookup by name in the challenge table, unlike the modes above
    // that pass the function of their row.
    routes::challenge::enterMode(mode, FUNCTION_NONE);
    // Sent after the mode is entered, so the entry does not wait for the reply.
    fetchChallengeInfo();
}

// For a mode that has no hub beneath it: the back button goes to the hub, and then to the city.
void openBesideHub(int tab, bool restoresMusic, bool (*open)()) {
    BackManager().keepIfShown([=] {
        // The city goes in first because this call empties the stack; the hub's step on top is
        // therefore the one a press runs first. If open shows nothing, both are withdrawn and the
        // earlier steps return.
        backLeadsToCity();
        BackManager().push([tab, restoresMusic] {
            routes::city::jumpToUI(JUMP_TYPE_CHALLENGE, {.number = tab});
            // Asked for by modes that need the main music again when the player goes back to the
            // hub.
            if (restoresMusic) sound::playMusic("music_bg_main01");
        });
        return open();
    });
}

void openEntireWar(Params) {
    if (!allowed(checkEntireWarOpen())) return;
    openBesideHub(2, false, routes::entire_war::openEntireWar);
}

void openRankedMatch(Params) {
    if (!checkFunctionOpen(FUNCTION_PEAK_DUEL)) return;
    openBesideHub(1, true, routes::ranked::openRankedMatch);
}

void openFairArena(Params) {
    if (!checkFunctionOpen(FUNCTION_TIMED_PVP)) return;
    // Reached only when the function is open. The limit is answered with the hint from the event's
    // own table row, and the back steps are not touched.
    if (getIsTimeEventInLimit(FAIR_PVP_LEVEL_ID)) {
        return helper::Dialog::ShowQuick(new_level_mode_xml_data(FAIR_PVP_LEVEL_ID)->day_can_enter_hint);
    }
    openBesideHub(2, true, routes::fair_pvp::openFairChallengeReady);
}

void openAdventure(int type) {
    if (qxdata::Base().getLevel() < getQiYuOpenLevel()) return showLockMsg(FUNCTION_ADVENTURE);
    // The treasure map ends here without a notice when its adventure is not running; other types
    // go on without this check.
    if (type == TREASURE_MAP_ADVENTURE && !qxdata::QiYu().isRunning(type)) return;
    routes::adventure::openAdventureBoard(type);
}

// The guild and the homestead

template <GuildPage page>
void openGuild(Params) {
    // Without a guild nothing opens and no notice appears, unlike openGuildHall, which then shows
    // the guilds to join.
    if (qxdata::Base().getGuildID() != 0) routes::guild::openGuild(page);
}

// A player without a guild is shown the guilds to join, as the city's guild button shows them.
void openGuildHall(Params) {
    qxdata::Base().getGuildID() != 0 ? routes::guild::openGuild(GuildPage::Hall) : routes::guild::openNoGuild();
}

void openEnemyStronghold(Params) {
    BackManager().keepIfShown([] {
        // The same order as in openBesideHub: the city lies below and the guild on top, so the
        // first press leads to the guild and the next can lead to the city.
        backLeadsToCity();
        BackManager().push([] { routes::city::jumpToUI(JUMP_TYPE_GUILD); });
        return routes::guild_war::openEnemyStronghold(qxdata::GVG().getEnemySortIndex());
    });
}

void openGuildRecruit(Params) {
    // An ID of 0 means that there is no guild to show, and the jump ends quietly.
    if (const std::int64_t guildId = qxdata::Chat().getGuildJumpId()) routes::guild::openGuildRecruit(guildId);
}

void openHomeBuilding(HomeBuilding building, HomePage page, std::string_view notice) {
    // A building for which no level is given counts as level 0, so the check below lets the player
    // through.
    const int level = getBuildOpenLevel(building, sdk::GetIOSDebug()).value_or(0);
    if (allowed(qxdata::Base().getLevel() >= level, fmt::format("{}{}", level, notice))) {
        routes::homestead::openHomestead(page);
    }
}

// Activities and events

void openActivity(Params p) {
    // A page name goes before a number; with neither, activity 0 is asked for.
    const bool shown = p.page.empty() ? routes::activity::openActivity(p.number.value_or(0))
                                      : routes::activity::openActivityPage(p.page);
    if (shown) backCloses("ACTIVITY");
}

// The cards are a page of the activity hub, which the list does not hold.
void openVipCards(Params) {
    if (routes::activity::openActivityPage("VIPCard")) backLeadsToCity();
}

void openSaveRoad(Params) {
    // The progress counts from 0: with a table of five steps, a progress of 4 still opens the
    // screen, and 5 brings the notice instead.
    const bool hasStepsLeft = qxdata::Base().getRedemptionRoad() < std::ssize(save_road_reward());
    if (allowed(hasStepsLeft, "Đã vượt Cứu Thế")) routes::festival::openSaveRoad();
}

template <TopicTab tab>
void openTopic(Params) {
    routes::festival::openTopic(tab);
}

void openGoldEgg(Params) {
    if (allowed(getEggActivityOpen() != 0, "Sự kiện chưa mở!")) routes::lottery::openGoldEgg();
}

void openDiceBoard(Params) {
    if (!allowed(getActivityOpenByType(ACTIVITY_DICE_BOARD) != 0)) return;
    // The step is set only on success, so the player's earlier way back survives if the board does
    // not open.
    if (routes::lottery::openMonopoly()) backLeadsToCity();
}

void openSevenDays(Params) {
    // The last day is included: with a count of 7, day 7 still opens the event and day 8 does not.
    const bool runs = getCreateDay() <= open_server_activity_day_count();
    if (allowed(runs, "Sự kiện đã đóng")) routes::festival::openSevenDays();
}

template <ActivityType type, void (*open)()>
void openWhileRunning(Params) {
    // A value of 0 means that the activity is not running. Type and screen are both template
    // arguments, for the same reason as in plain.
    if (allowed(getActivityOpenByType(type) != 0)) open();
}

void openInsurance(Params) {
    if (allowed(getInsuranceOpen())) routes::pay::openInsurance();
}

void openWishTree(Params) {
    if (allowed(getWishingCelebrationCurDay().open)) routes::lottery::openWishTree();
}

void openGourdFight(Params) {
    routes::festival::openGourdEvent();
    routes::festival::openGourdFight();
}

struct JumpEntry {
    JumpType id;
    JumpOpener open;
};

// Lambdas in this table capture nothing, which lets them become plain function pointers; whatever
// they need comes with the parameters. Keep one row for each type, as JumpTo uses a single match.
// JUMP_TYPE_TASK leads to the guild's tasks, not to the city's task screen. The upgrade and
// colour-up rows share openHeroGrowth, so there the page comes from the parameters.
constexpr JumpEntry ENTRIES[] = {
    {JUMP_TYPE_MAIN, plain<openCity>},
    {JUMP_TYPE_UPGRADE, openHeroGrowth},
    {JUMP_TYPE_CALL, openSummon},
    {JUMP_TYPE_STAGE, openStageMap},
    {JUMP_TYPE_PACKAGE, openBag},
    {JUMP_TYPE_CHALLENGE, openChallenges},
    {JUMP_TYPE_LEVEL_UP, openHeroPage<HERO_PAGE_LEVEL>},
    {JUMP_TYPE_COLOR_UP, openHeroGrowth},
    {JUMP_TYPE_SKILL_UP, openHeroPage<HERO_PAGE_SKILLS>},
    {JUMP_TYPE_EQUIP_UP, openHeroPage<HERO_PAGE_EQUIPMENT>},
    {JUMP_TYPE_PAY_LAYER, plain<routes::pay::openPayLayer>},
    {JUMP_TYPE_WUSHEN_LAYER, openWarGods},
    {JUMP_TYPE_GOLD_TREE_LAYER, offerPurchase<BUY_RESOURCE_GOLD>},
    {JUMP_TYPE_FIRST_DEPOSIT_LAYER, plain<routes::pay::openFirstPay>},
    {JUMP_TYPE_VIP_LAYER, [](Params p) { routes::pay::openVipLayer(p.number); }},
    {JUMP_TYPE_SAVEROAD_LAYER, openSaveRoad},
    {JUMP_TYPE_BUY_TILI_LAYER, offerPurchase<BUY_RESOURCE_ENERGY>},
    {JUMP_TYPE_BUY_SKILLPOINT_LAYER, offerPurchase<BUY_RESOURCE_SKILL_POINT>},
    {JUMP_TYPE_CHAT, plain<routes::chat::showChatUI>},
    {JUMP_TYPE_MARKET_ZAHUO, openMarket<MarketStore::Grocery>},
    {JUMP_TYPE_MARKET_SHILIAN, openMarket<MarketStore::Trial>},
    {JUMP_TYPE_MARKET_JINGJI, openMarket<MarketStore::Arena>},
    {JUMP_TYPE_MARKET_CROSS, openMarket<MarketStore::PassKill>},
    {JUMP_TYPE_BLACK_MARKET, openBlackMarket},
    {JUMP_TYPE_MARKET_TERRITORY, openMarket<MarketStore::Territory>},
    {JUMP_TYPE_MARKET_GUILD, openMarket<MarketStore::Guild>},
    {JUMP_TYPE_STORY, [](Params) { openStageMap({.mode = NORMAL_STAGES}); }},
    {JUMP_TYPE_ELITE, [](Params) { openStageMap({.mode = ELITE_STAGES}); }},
    {JUMP_TYPE_ACTIVITY, openActivity},
    {JUMP_TYPE_BATTLE_READY, openBattleReady},
    {JUMP_TYPE_PVP, openArena},
    {JUMP_TYPE_UNLIMIT, openEndless},
    {JUMP_TYPE_RUHUA, [](Params) { openDailyChallenge(ChallengeMode::WineOffering, "ruhua"); }},
    {JUMP_TYPE_HORSE, [](Params) { openDailyChallenge(ChallengeMode::HorseRace, "paoma"); }},
    {JUMP_TYPE_PASSKILL, openPassKill},
    {JUMP_TYPE_THEME_MAIN, openTopic<TopicTab::Tasks>},
    {JUMP_TYPE_THEME_EXCHANGE, openTopic<TopicTab::Exchange>},
    {JUMP_TYPE_THEME_LEVEL, openTopic<TopicTab::Levels>},
    {JUMP_TYPE_THEME_LEVEL_FROM_THEME, plain<routes::festival::turnTopicToLevels>},
    {JUMP_TYPE_CLIMBTOWER, openUnlockedMode<ChallengeMode::Tower>},
    {JUMP_TYPE_GUILDBOSS, openGuild<GuildPage::Boss>},
    {JUMP_TYPE_GUILD, openGuildHall},
    {JUMP_TYPE_TASK, openGuild<GuildPage::Tasks>},
    {JUMP_TYPE_PEIYANG, openHeroPage<HERO_PAGE_TRAINING>},
    {JUMP_TYPE_TACTICS, plain<routes::hero_extras::openTactics>},
    {JUMP_TYPE_PVPTERRITORY, openUnlockedMode<ChallengeMode::Territory>},
    {JUMP_TYPE_EGG, openGoldEgg},
    {JUMP_TYPE_PARTNER, openHeroList},
    {JUMP_TYPE_FRIENDS, plain<routes::friends::openFriends>},
    {JUMP_TYPE_VIPCARD, openVipCards},
    {JUMP_TYPE_CHARACTER, openHeroPage<HERO_PAGE_CHARACTER>},
    {JUMP_TYPE_MONOPOLY, openDiceBoard},
    {JUMP_TYPE_ENTIREWAR, openEntireWar},
    {JUMP_TYPE_OPEN_SERVICE_CARNIVAL, openSevenDays},
    {JUMP_TYPE_FAMILY_FARM, [](Params) { openHomeBuilding(HOME_GARDEN, HomePage::Garden, "Mở Ngự Viên Gia Viên"); }},
    {JUMP_TYPE_CHAPTER, openChapter},
    {JUMP_TYPE_FAMILY_EXPLORE,
     [](Params) { openHomeBuilding(HOME_EXPEDITIONS, HomePage::Expeditions, "Mở thăm dò Gia Viên"); }},
    {JUMP_FORTUNECAT, openWhileRunning<ACTIVITY_FORTUNE_CAT, routes::activity::openFortuneCat>},
    {JUMP_TIMELIMITSHENJIANG, openWhileRunning<ACTIVITY_LIMITED_GOD, routes::lottery::openTimeLimitGodWill>},
    {JUMP_BAOXIAN, openInsurance},
    {JUMP_TYPE_PET_LIST, plain<routes::pet::openPetList>},
    {JUMP_XUYUAN, openWishTree},
    {JUMP_HOME_MAIN, [](Params) { routes::homestead::openHomestead(); }},
    {JUMP_HOME_WORK, [](Params) { openHomeBuilding(HOME_WORKSHOP, HomePage::Workshop, "Mở Xưởng Gia Dụng Gia Viên"); }},
    {JUMP_TYPE_MATCHPVP, openRankedMatch},
    {JUMP_TYPE_FAIRVP, openFairArena},
    {JUMP_TYPE_GVGATKDEF_CHALLENGE, openEnemyStronghold},
    {JUMP_TYPE_GUILDZHAOMU, openGuildRecruit},
    {JUMP_TYPE_TEAMWAR, plain<routes::team_war::showTeamWarByStatus>},
    {JUMP_TYPE_JOINTEAM, [](Params) {}},  // only returns to the city
    {JUMP_TYPE_MERGEACTIVITY, [](Params) { routes::festival::openMergeEvent(MERGE_FIGHT_PAGE); }},
    {JUMP_TYPE_QIYU, [](Params p) { openAdventure(p.type.value_or(DAILY_ADVENTURE)); }},
    {JUMP_TYPE_QIYUEVERYDAY, [](Params) { openAdventure(DAILY_ADVENTURE); }},
    {JUMP_TYPE_HONOR, openTitles},
    {JUMP_TYPE_SCORELEVEL, [](Params p) { routes::festival::openScoreEvent(p.number.value_or(1)); }},
    {JUMP_TYPE_HULUWA, openGourdFight},
};

}  // namespace

JumpOpener JumpTo(int jumpType) {
    const auto entry = findFirst(ENTRIES, [&](const JumpEntry& row) { return row.id == jumpType; });
    // A number without a row gives null, so the result has to be checked before it is called. An
    // opener that does nothing, as for JUMP_TYPE_JOINTEAM, is not null.
    return entry ? entry->open : nullptr;
}

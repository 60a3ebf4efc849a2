#include "driver/errands.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/number.h"
#include "base/server_time.h"
#include "desktop/login_road.h"
#include "driver/driver.h"
#include "driver/targets.h"
#include "engine/input.h"
#include "player/events/open_activities.h"
#include "player/events/play_hub.h"
#include "rules/schedules.h"
#include "tables/activity/themes.h"

namespace {

constexpr int MOST_HOURS_AWAY = 24 * 7 * 5;  // festivals take turns by the week, five of them
constexpr int TEAM_WAR_MODE = 30009;
// A target is waited for a little, as a reply may be late or a screen still opening; one that a list holds out of
// view is scrolled to.
constexpr int MOST_TRIES = 12;
constexpr double TRY_SECONDS = 0.25;
constexpr int MOST_NOTCHES = 60;  // of the wheel, each way, to find a row in a long list

// The daily adventure board past its guide, with its start taken; and past its one-step events, each ended and its
// panel or rewards closed. The sample lays the board's one-of-a-kind events out on its cells nearest the start, the
// same way every day.
#define BOARD "jump 117; ?tap btn_right; ?tap btn_right; ?tap btn_confirm; ?tap node_17; wait 1; "
#define PAST_SPRING BOARD "?tap node_16; wait 1; ?tap optionABtn; ?tap ZhiyuzhiquanLayer.closeBtn; "
#define PAST_TOTEM BOARD "?tap node_19; wait 1; ?tap optionABtn; ?tap ZhanzhengtutengLayer.closeBtn; "
#define PAST_TABLET BOARD "?tap node_12; wait 1; ?tap touchBtn; ?tap m_PlBg; ?tap CangBaoSuiPian.closeBtn; "
#define PAST_TREASURE PAST_SPRING "?tap node_11; wait 1; ?tap getBtn; ?tap m_PlBg; "
#define PAST_DESTINY PAST_TOTEM "?tap node_20; wait 1; ?tap optionA; ?tap m_PlBg; "
// The trading post ends once its three trades are made, and stays open for the player to close.
#define PAST_TRADE                                                                                \
    PAST_TABLET                                                                                   \
    "?tap node_13; wait 1; ?tap trade_1.trade; wait 1; ?tap m_PlBg; ?tap trade_2.trade; wait 1; " \
    "?tap m_PlBg; ?tap trade_3.trade; wait 1; ?tap m_PlBg; ?tap JiaoyisuoLayer.closeBtn; "
#define PAST_INSIGHT PAST_TRADE "?tap node_9; wait 1; ?tap offer_1.pay; wait 1; ?tap m_PlBg; "
#define FURNACE PAST_INSIGHT "tap node_4; wait 1; "

#define FIGHT_ON "?tap btn_start; ?wait 40; ?tap button_exit; ?wait 2; "
// The fair arena from the challenge hall, which opens the draft while the day's run has no team: the five cheapest
// heroes of the pool, listed last, fit the budget.
#define FAIR_READY                                                                                        \
    "until fair_pvp; tap challenge; tap type2; scroll card_fairpvp; tap card_fairpvp; ?tap check[11]; "   \
    "?tap check[12]; ?tap check[13]; ?tap check[14]; ?tap check[15]; ?tap btn_confirm; ?tap CheckBox_1; " \
    "?tap Button_3; ?tap Button_3; "
// A run ends at its third loss or twelfth win, so fourteen fights end any run.
#define SEVEN_FIGHTS FIGHT_ON FIGHT_ON FIGHT_ON FIGHT_ON FIGHT_ON FIGHT_ON FIGHT_ON
// The pass-and-kill's stages in turn: those beaten only say so, and the current one, wherever the chain stands, shows
// its defender over the rest.
#define PASS_KILL_DEFENDER                                                                                          \
    "jump 77; wait 1; ?tap stage_1.m_PlPass; ?tap stage_2.m_PlPass; ?tap stage_3.m_PlPass; ?tap stage_4.m_PlPass; " \
    "?tap stage_5.m_PlPass; ?tap stage_6.m_PlPass; ?tap stage_7.m_PlPass; ?tap stage_8.m_PlPass; "                  \
    "?tap stage_9.m_PlPass; ?tap stage_10.m_PlPass; ?tap stage_11.m_PlPass; ?tap stage_12.m_PlPass; "               \
    "?tap stage_13.m_PlPass; ?tap stage_14.m_PlPass; ?tap stage_15.m_PlPass; "
// A team war room, filled, on the map of its cities.
#define TEAM_WAR_MAP "until team_war; jump 113; ?tap btn_createTeam; wait 6; ?tap start_btn; ?tap Button_3; wait 4; "

// Each opens what the screen before it shows, for the accounts that the monkey plays. The monkey takes them in this
// order, while its clock runs on by weeks: first the merge event, as it runs only in the days after a merge, and the
// events of the first days; last those that wait for days.
constexpr Errand ERRANDS[]{
    {"MergeMainLayer", "jump 116"},
    // The campaign's week starts afresh on Monday, while the monkey's clock passes days: its errands come first, while
    // the veteran's week holds what he took. His first town falls to one more win, with the first heroes of the list,
    // which opens the questions behind it (the town's box of spoils closed first); the market and the vault stand open
    // behind the strongholds he holds. The map brings the city asked for into view.
    {"EntireQuestionLayer",
     "jump 97; scroll map_panel.level1; tap map_panel.level1; tap btn_main; ?tap hero_cell_1; ?tap hero_cell_2; "
     "?tap hero_cell_3; ?tap hero_cell_4; ?tap hero_cell_5; ?tap button_fight; ?wait 40; ?tap button_exit; ?wait 2; "
     "?tap m_PlBg; scroll map_panel.level2; tap map_panel.level2; tap btn_main"},
    {"EntireWarEditLayer", "jump 97; scroll map_panel.level1; tap map_panel.level1; tap btn_main"},
    {"EntireMarketLayer", "jump 97; scroll map_panel.level4; tap map_panel.level4"},
    {"EntireTreasureLayer", "jump 97; scroll map_panel.level10; tap map_panel.level10"},
    {"FairBoxLayer", FAIR_READY "tap box"},
    // The run's end is announced when the ready screen comes back from its last fight, on whatever day it is played.
    {"FairPvpNotice", FAIR_READY SEVEN_FIGHTS SEVEN_FIGHTS},
    // The dice board and the silk bags last a few days from the start; the veteran's bags ran out long ago.
    {"LotteryLayer", "jump 96; tap btn_lottery"},
    {"SilkbagLayer", "tap btn_silkbag", "stocked"},
    {"SignInLayer", "tap btn_qiandao"},
    {"SignInTip", "tap btn_qiandao; tap Button_6"},
    {"PVPRuleLayer", "jump 71; tap btn_rule"},
    {"PVPRecordLayer", "jump 71; tap btn_record"},
    // The veteran, who stands at his best, beats the nearest opponent above him, which lifts him higher than ever.
    {"HistoryMaxScoreView", "jump 71; tap enemy_3.btn_fight; tap button_fight; wait 60; tap button_exit; wait 5"},
    {"ClimbTowerEditor", "jump 84; tap m_BtnChallenge"},
    // The adventure board's events wait one a cell, each cell opening those behind it; an errand shows each event
    // that it ends on its way, so four errands show them all.
    {"QiYu_SFKSZhiMi", PAST_TOTEM "tap node_27; wait 1"},
    {"QiYu_MiBaoKu", PAST_TREASURE "tap node_8; wait 1"},
    {"QiYuEditLayer", PAST_DESTINY "tap node_21; wait 1; tap center.startBtn"},
    // The third trade before the furnace takes three material chests, which only the stocked veteran keeps.
    {"QiYu_RongLianLuSelect", FURNACE "tap ronglian; tap fuel_2000", "stocked"},
    // The team war's first city taken opens its chest, on a way that passes the city's line-up; it waits for the war's
    // day, a few days at most, which the errands after it do not mind.
    {"OpenRewardCardLayer",
     TEAM_WAR_MAP "tap city_1; tap center.btn_save; wait 60; tap button_exit; wait 4; tap boxpanel.reward_1"},
    // The plays bought back show once the activities have come.
    {"ActivityBuyBackNum", "wait 2; jump 54; wait 2; scroll ListView_1.BuyBack; tap ListView_1.BuyBack; tap buybtn"},
    {"GVGSelectLayer", "jump 86; scroll panorama.fight; tap panorama.fight"},
    // The guild's task board and the boss's damage ranking stand behind buildings off the first view of its grounds.
    {"GuildTaskLayer", "jump 86; scroll panorama.task; tap panorama.task"},
    {"GuildBossRankLayer", "jump 86; scroll panorama.boss; tap panorama.boss; tap btn_rank"},
    // A player without a guild finds the list at the guild button, and a recruiting guild's card on its row.
    {"GuildRecruitLayer", "tap guild; tap guild_301.btn_join", "new"},
    // A first visit of the homestead's buildings is greeted by a guide of three pages.
    {"ExcMainPanelLayer", "tap home; tap market; ?tap button_right; ?tap button_right; ?tap ok; tap qiwuExcBtn"},
    {"MyBoothPanelLayer", "tap home; tap market; ?tap button_right; ?tap button_right; ?tap ok; tap myboothBtn"},
    {"QiWuOnLinePanel",
     "tap home; tap market; ?tap button_right; ?tap button_right; ?tap ok; tap myboothBtn; tap shagnjia"},
    {"HomeFarmCombineLayer", "tap home; tap farm; ?tap button_right; ?tap button_right; ?tap ok; tap combine_btn"},
    {"FurnitureWorkshopLayer", "tap home; tap workshop; ?tap button_right; ?tap button_right; ?tap ok"},
    // The expeditions' guide has five pages; furniture there opens at level 46, which the veteran has.
    {"HomeFarmFurnitureLayer",
     "jump 101; ?tap button_right; ?tap button_right; ?tap button_right; ?tap button_right; ?tap ok; tap furitureBtn"},
    // The stocked veteran's third plot is bare; visitors meet the heroes placed for him until he places them by hand.
    {"HomeFarmPlantLayer", "tap home; tap farm; ?tap button_right; ?tap button_right; ?tap ok; tap Panel_3", "stocked"},
    {"HomeSelectLayer", "tap home; tap visitbonus; tap putBtn; ?tap Button_3"},
    {"HomeRuleLayer", "tap home; tap faq"},
    // The veteran's seven-star hero has his four mysteries open, so his star button leads to the last.
    {"MysteryLayer", "jump 2 15; tap m_BtnStarUp"},
    // His newest hero, at the first colour and level, holds what that colour's four materials take.
    {"UpgradeColorSuccessLayer", "jump 21 17; tap btn_inlay; tap btn_ascand; tap btn_upgrade"},
    {"WuShenRecycleLayer", "jump 32; tap btn_recycle"},
    {"UnLimitEndLayer", "jump 74; tap btn_enter; tap button_fight; wait 90"},  // a run ends at its first defeat
    // The campaign's first level, which the veteran has passed with three stars: its fight, paused past its story and
    // then won, its sweep, and the chapter's star box; and the wine offering's difficulties.
    {"PauseLayer", "jump 55 1; tap button_fight_ready; tap button_fight; wait 2; ?tap btn_pass; tap btn_pause"},
    {"FightWinLayer", "jump 55 1; tap button_fight_ready; tap button_fight; wait 40"},
    {"SweepLayer", "jump 55 1; tap Button_11_0"},
    {"BoxPanel", "jump 51; tap right_down.node_btn3.btn"},
    {"ChallengeMoreModeLayer", "jump 7; tap card_ruhua"},
    {"HonorAttrLayer", "jump 119; tap btn_attr"},
    {"PassDefenseTeam", PASS_KILL_DEFENDER},
    {"PassKillEditor", PASS_KILL_DEFENDER "tap m_BtnAttack"},
    // The camp to take next, or else a camp taken, while attempts are left.
    {"PVPTerritoryEditor", "jump 90; wait 1; ?tap btn_attack; ?tap btn_challenge"},
    {"RankpickAwardLayer", "jump 109; tap btn_award"},
    {"RankpickEditLayer", "jump 109; tap btn_team"},
    // The stocked veteran holds the choice packs and the amulet chests among his treasures, which the veteran opens
    // as they come; an amulet just gained shows its tip while it is held.
    {"TacticalBookOptionalPackageLayer",
     "jump 6; tap m_PlTreasure; seek m_SbPackageList icon_32_8100; tap icon_32_8100; tap m_BtnUse", "stocked"},
    {"AmuletTipLayer",
     "jump 6; tap m_PlTreasure; seek m_SbPackageList icon_32_8311; tap icon_32_8311; tap m_BtnUse; wait 1; "
     "hold item1 1",
     "stocked"},
    // The training inheritance from the hero growth screen's training page, and its choice of the other hero.
    {"TrainInheritLayer", "jump 2; tap btn_peiyang; tap btn_inherit"},
    {"InheritSelectLayer", "jump 2; tap btn_peiyang; tap btn_inherit; tap btn_choose"},
    // The stocked veteran holds one pet egg, of a pet that he does not own yet.
    {"PetGainLayer", "jump 6; seek m_SbPackageList icon_41_14002; tap icon_41_14002; tap m_BtnUse", "stocked"},
    // He holds a dozen of each material chest, sixty of each equipment fragment and a fashion that may be given.
    {"PackageUse", "jump 6; seek m_SbPackageList icon_31_7001; tap icon_31_7001; tap m_BtnUse"},
    {"PackageCombine", "jump 6; tap m_PlEquip; tap m_BtnComp"},
    {"PackageSend",
     "jump 6; seek m_SbPackageList icon_38_11001; tap icon_38_11001; tap m_BtnGive; tap gift_friend_200101"},
    // The social screens: the tasks from the bottom menu, the friends hub from the city, a friend's gift from the
    // friend's card, the mailbox and the profile from the top bar's portrait.
    {"TaskController", "tap task"},
    {"FriendLayer", "tap btn_friend"},
    {"GiveByItemLayer", "tap btn_friend; tap friend_200101; tap btn_give"},
    {"MailLayer", "tap btn_mail"},
    {"MailInfoLayer", "tap btn_mail; tap btn_open"},
    {"PlayerInfoLayer", "tap image_role"},
    {"PlayerInfoIconChangeLayer", "tap image_role; tap btn_icon"},
    {"PlayerInfoKuangChangeLayer", "tap image_role; tap btn_kuang"},
    {"PlayerInfoRenameLayer", "tap image_role; tap btn_rename"},
    {"ServiceLayer", "tap image_role; tap btn_service"},
    // The first gift of the list is a rose, whose giving plays its show.
    {"PlayParticleLayer", "tap btn_friend; tap friend_200101; tap btn_give; tap btn_give; tap Button_3; wait 2"},
    // A hero's awakening asks for star materials, which only say where they come from.
    {"PropOriginLayer", "jump 24 15; tap tab_awake; tap slot_2; tap material"},
    {"DrawPreviewLayer", "jump 3; tap m_PlMoney.m_BtnPreView"},
    // The card page of the activity hub, whose first card opens the ladder of monthly cards.
    {"MonthlyCardLayer", "jump 94; tap m_BtnActive"},
    // The lead's next gems are missing, and the lower ones held make them.
    {"CombineGemLayer", "jump 24 10; tap tab_gem; tap socket_1.m_BtnCombine"},
    // The new server's seven days last a week from the role's making, and show their hero.
    {"SevendayHeroLayer", "jump 98; tap center.m_BtnHero", "new"},
    {"ClothShow", "jump 24 15; tap tab_awake; tap slot_2; tap m_BtnPreview"},
    {"WeaponShow", "jump 24 15; tap tab_awake; tap slot_1; tap m_BtnPreview"},
    // The line-up of the first stage, and of the endless levels, before the fight.
    {"FightEditLayer", "jump 55 1; tap button_fight_ready"},
    {"UnlimitEditLayer", "jump 74; tap btn_enter"},
    {"PVPEditLayer", "jump 71; tap enemy_1.btn_fight"},
    // The lead has fashions of his own; their screen shows what the fashions owned add.
    {"AttributeLayer", "jump 24 10; tap btn_fashion; tap btn_attribute"},
    {"FashionLayer", "jump 24 10; tap btn_fashion"},
    {"TacticsLayer", "jump 89"},
    {"TacticsAddLayer", "jump 89; tap btn_level"},
    {"TacticsAchieveLayer", "jump 89; tap btn_achieve"},
    {"CharacterLayer", "jump 95"},
    {"RecommendLayer", "jump 92; tap Button5"},
    // The team war opens on two weekdays; a new room fills within seconds, and its leader may start with two. A room
    // made before is entered again.
    {"FriendshipPreciousLayer", "until team_war; jump 113; tap rewardBtn"},
    {"EnterPassWordLayer", "until team_war; jump 113; tap team_1002.btn_enter"},
    {"TeamWarRequestLayer", "until team_war; jump 113; ?tap btn_createTeam; tap request_btn"},
    {"TeamSelectHeroLayer", "until team_war; jump 113; ?tap btn_createTeam; tap PlayerInfo_1"},
    // The time treasure follows the six online gifts of a new player, each due some minutes after the one before.
    {"TimeTreasureLayer",
     "?tap btn_newplayeronline; "
     "wait 600; ?scroll m_BtnReceive; ?tap m_BtnReceive; wait 600; ?scroll m_BtnReceive; ?tap m_BtnReceive; wait 600; "
     "?scroll m_BtnReceive; ?tap m_BtnReceive; "
     "wait 900; ?scroll m_BtnReceive; ?tap m_BtnReceive; wait 900; ?scroll m_BtnReceive; ?tap m_BtnReceive; wait 1800; "
     "?scroll m_BtnReceive; ?tap m_BtnReceive; "
     "?tap m_BtnClose; tap btn_timetreasure"},
    // The guild war runs from Tuesday evening to Wednesday evening; the enemy's first stronghold is taken on.
    {"GVGChallengeLayer",
     "until guild_war; jump 86; scroll panorama.fight; tap panorama.fight; tap btn_atkdef; ?tap btn_enemy; "
     "tap map.place_1.building"},
    {"GVGEditLayer",
     "until guild_war; jump 86; scroll panorama.fight; tap panorama.fight; tap btn_atkdef; ?tap btn_enemy; "
     "tap map.place_1.building; tap btn_team"},
    {"GVGRankLayer",
     "until guild_war; jump 86; scroll panorama.fight; tap panorama.fight; tap btn_atkdef; tap btn_contribution"},
    // The festival of the week is the busy lord's once in five weeks, and the themed top-up's in another.
    {"LeaderBusyLayer", "until busy_lord; tap holiday"},
    // Its residence rewards, rank rewards and ranking, its store, and a task's dispatch with its hero picker.
    {"LeaderOfficialReward", "until busy_lord; tap holiday; tap btn_reward"},
    {"LeaderRankLayer", "until busy_lord; tap holiday; tap btn_rank; tap btn_ranklist"},
    {"LeaderShopLayer", "until busy_lord; tap holiday; tap btn_shop"},
    {"LeaderSelectHeroLayer", "until busy_lord; tap holiday; tap taskbg_2; tap select_hero_1"},
    // The themed campaign's own screen, which the veteran's level opens in place of its poster, in its week.
    {"TopicLayer", "until themed_campaign; tap holiday"},
    {"ReuseActivityLayer", "until themed_recharge; tap holiday"},
    // The lanterns of the play hub are lit at some hours of some days.
    {"LanternLayer", "until lanterns; tap playing; tap playinglist.lantern"},
    // The chat opens from the city's box; the avatar of the friend's line in the private tab opens the friend's card,
    // which reports the friend.
    {"ChatQiPaoLayer", "tap m_PlBg; tap qipaoBtn"},
    {"JuBaoLayer", "tap m_PlBg; ?tap m_cSiliao; tap m_SiLiaoChatList.avatar; tap btn_report"},
};

#undef BOARD
#undef PAST_SPRING
#undef PAST_TOTEM
#undef PAST_TABLET
#undef PAST_TREASURE
#undef PAST_DESTINY
#undef PAST_TRADE
#undef PAST_INSIGHT
#undef FURNACE
#undef FIGHT_ON
#undef FAIR_READY
#undef SEVEN_FIGHTS
#undef TEAM_WAR_MAP
#undef PASS_KILL_DEFENDER

// The times that some errands wait for.
const std::map<std::string_view, bool (*)()> MOMENTS{
    {"team_war", [] { return !getIsTimeEventInLimit(TEAM_WAR_MODE); }},
    {"busy_lord", [] { return checkTopicActivity().type == TopicType::BusyLord; }},
    {"themed_campaign", [] { return checkTopicActivity().type == TopicType::ThemeCampaign; }},
    {"themed_recharge", [] { return checkTopicActivity().type == TopicType::ThemedRecharge; }},
    {"lanterns", [] { return getMulticolorLanternInfo().open; }},
    {"guild_war", getIsGVGInLimit},
    {"fair_pvp", [] { return !getIsTimeEventInLimit(FAIR_PVP_LEVEL_ID); }},
};

void putAway(Driver& game, double hours) {
    game.sleep(hours * SECONDS_PER_HOUR);
    loginRoad().onForeground();
    game.wait(game.settleSeconds);
}

// As a player does who waits for a mode to open: puts the game away an hour at a time.
void awaitMoment(Driver& game, std::string_view name) {
    const auto moment = MOMENTS.find(name);
    if (moment == MOMENTS.end()) fail("no errand waits for {}", name);
    for (int hours = 0; !moment->second(); ++hours) {
        if (hours == MOST_HOURS_AWAY) fail("{} does not come within five weeks", name);
        game.sleep(SECONDS_PER_HOUR);
    }
    putAway(game, 0);
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view()
                                           : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The words of a step; a text in double quotes is one word and keeps its quotes.
std::vector<std::string> wordsOf(std::string_view step) {
    std::vector<std::string> words;
    while (!(step = trimmed(step)).empty()) {
        const std::size_t quote = step.starts_with('"') ? step.find('"', 1) : std::string_view::npos;
        const std::size_t end = quote != std::string_view::npos ? quote + 1 : step.find(' ');
        words.emplace_back(step.substr(0, end));
        step.remove_prefix(std::min(end, step.size()));
    }
    return words;
}

double numberOf(const std::vector<std::string>& words, std::size_t index) {
    const auto value = index < words.size() ? parseNumber(words[index]) : std::nullopt;
    if (!value) fail("a number is missing");
    return *value;
}

// Turns the wheel over a list, down and then back up, until a row that it makes only while in view is there.
void seek(Driver& game, std::string_view list, std::string_view row) {
    for (const double notch : {-1.0, 1.0}) {
        for (int turned = 0; turned < MOST_NOTCHES && !game.sees(row); ++turned) {
            input::wheel(exposedBox(*game.find(list)).center(), {0, notch});
            game.wait(TRY_SECONDS);
        }
    }
    game.scrollTo(row);
}

void take(Driver& game, const std::vector<std::string>& words) {
    const std::string& verb = words.at(0);
    if (verb == "jump") {
        const int id = floorToInt(numberOf(words, 1));
        std::optional<int> number;
        if (words.size() > 2) number = floorToInt(numberOf(words, 2));
        const JumpParams parameters{.number = number, .hero_id = number, .level = number, .type = number};
        if (!guarded([&] { game.jump(id, parameters); })) fail("jump {} failed", id);
        return;
    }
    if (verb == "wait") return game.wait(numberOf(words, 1));
    if (verb == "until") return awaitMoment(game, words.at(1));
    if (verb == "away") return putAway(game, numberOf(words, 1));
    if (words.size() < 2) fail("a target is missing");
    if (verb == "tap") {
        for (int tries = 0; tries < MOST_TRIES && !game.canTap(words[1]); ++tries) {
            if (game.sees(words[1]) && isScrolledAway(*game.find(words[1]))) game.scrollTo(words[1]);
            game.wait(TRY_SECONDS);
        }
        return game.tap(words[1]);
    }
    if (verb == "scroll") return game.scrollTo(words[1]);
    if (verb == "seek") return seek(game, words[1], words.at(2));
    if (verb == "hold") return game.hold(words[1], numberOf(words, 2));
    if (verb == "drag") return game.drag(words[1], numberOf(words, 2), numberOf(words, 3));
    fail("an errand cannot {}", verb);
}

}  // namespace

std::span<const Errand> errands() { return ERRANDS; }

const Errand* errandTo(std::string_view screen) {
    const auto found = std::ranges::find(ERRANDS, screen, &Errand::screen);
    return found == std::end(ERRANDS) ? nullptr : &*found;
}

std::string runErrand(Driver& game, const Errand& errand) {
    for (const auto part : errand.steps | std::views::split(';')) {
        std::string_view step = trimmed({part.begin(), part.end()});
        if (step.empty()) continue;
        const bool optional = step.starts_with('?');
        if (optional) step.remove_prefix(1);
        try {
            take(game, wordsOf(step));
        } catch (const std::exception& error) {
            if (!optional) return fmt::format("{}: {}", step, error.what());
        }
    }
    return {};
}

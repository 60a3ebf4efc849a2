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
#include "player/events/open_activities.h"
#include "rules/schedules.h"
#include "tables/activity/themes.h"

namespace {

constexpr int MOST_HOURS_AWAY = 24 * 7 * 5;  // festivals take turns by the week, five of them
constexpr int TEAM_WAR_MODE = 30009;
// A target is waited for a little, as a reply may be late or a screen still opening; one that a list holds out of
// view is scrolled to.
constexpr int MOST_TRIES = 12;
constexpr double TRY_SECONDS = 0.25;

// Each opens what the screen before it shows, for the accounts that the monkey plays. The monkey takes them in this
// order: the merge event first, as it runs only in the days after a merge, and last those that wait for days.
constexpr Errand ERRANDS[]{
    {"MergeMainLayer", "jump 116"},
    {"PVPRuleLayer", "jump 71; tap btn_rule"},
    {"PVPRecordLayer", "jump 71; tap btn_record"},
    // The veteran beats the first opponent, which lifts him to a rank higher than he ever held.
    {"HistoryMaxScoreView", "jump 71; tap enemy_1.btn_fight; tap button_fight; wait 60; tap button_exit; wait 5"},
    // The campaign's map is dragged to bring its first town, and then its market, into view.
    {"EntireWarEditLayer", "jump 97; drag map_panel 0 300; tap level1; tap btn_main"},
    {"EntireMarketLayer", "jump 97; drag map_panel -300 300; tap level4"},
    // The plays bought back show once the activities have come.
    {"ActivityBuyBackNum", "wait 2; jump 54; wait 2; scroll ListView_1.BuyBack; tap ListView_1.BuyBack; tap buybtn"},
    {"GVGSelectLayer", "jump 86; scroll panorama.fight; tap panorama.fight"},
    // A first visit of the homestead's buildings is greeted by a guide of three pages.
    {"ExcMainPanelLayer", "tap home; tap market; ?tap button_right; ?tap button_right; ?tap ok; tap qiwuExcBtn"},
    {"MyBoothPanelLayer", "tap home; tap market; ?tap button_right; ?tap button_right; ?tap ok; tap myboothBtn"},
    {"QiWuOnLinePanel",
     "tap home; tap market; ?tap button_right; ?tap button_right; ?tap ok; tap myboothBtn; tap shagnjia"},
    // The veteran's seven-star hero has his four mysteries open, so his star button leads to the last.
    {"MysteryLayer", "jump 2 15; tap m_BtnStarUp"},
    {"LotteryLayer", "jump 96; tap btn_lottery"},
    // The lead's next gems are missing, and the lower ones held make them.
    {"CombineGemLayer", "jump 24 10; tap tab_gem; tap socket_1.m_BtnCombine"},
    {"ClothShow", "jump 24 15; tap tab_awake; tap slot_2; tap m_BtnPreview"},
    // The adventure board's events wait one a cell, each cell opening the next: the walk goes on from here.
    {"QiyuMainLayer", "jump 117; ?tap btn_right; ?tap btn_right; ?tap btn_confirm; ?tap node_13"},
    // The team war opens on two weekdays; a new room fills within seconds, and its leader may start with two. A room
    // made before is entered again.
    {"FriendshipPreciousLayer", "until team_war; jump 113; tap rewardBtn"},
    {"EnterPassWordLayer", "until team_war; jump 113; tap team_1002.btn_enter"},
    {"TeamWarRequestLayer", "until team_war; jump 113; ?tap btn_createTeam; tap request_btn"},
    {"TeamSelectHeroLayer", "until team_war; jump 113; ?tap btn_createTeam; tap PlayerInfo_1"},
    {"TeamWarAdjustLayer",
     "until team_war; jump 113; ?tap btn_createTeam; wait 6; ?tap start_btn; ?tap Button_3; wait 4; tap city_1"},
    // The time treasure follows the six online gifts of a new player, each due some minutes after the one before.
    {"TimeTreasureLayer",
     "?tap btn_newplayeronline; "
     "wait 600; ?scroll m_BtnReceive; ?tap m_BtnReceive; wait 600; ?scroll m_BtnReceive; ?tap m_BtnReceive; wait 600; "
     "?scroll m_BtnReceive; ?tap m_BtnReceive; "
     "wait 900; ?scroll m_BtnReceive; ?tap m_BtnReceive; wait 900; ?scroll m_BtnReceive; ?tap m_BtnReceive; wait 1800; "
     "?scroll m_BtnReceive; ?tap m_BtnReceive; "
     "?tap m_BtnClose; tap btn_timetreasure"},
    // The festival of the week is the busy lord's once in five weeks.
    {"LeaderBusyLayer", "until busy_lord; tap holiday"},
};

// The times that some errands wait for.
const std::map<std::string_view, bool (*)()> MOMENTS{
    {"team_war", [] { return !getIsTimeEventInLimit(TEAM_WAR_MODE); }},
    {"busy_lord", [] { return checkTopicActivity().type == TopicType::BusyLord; }},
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

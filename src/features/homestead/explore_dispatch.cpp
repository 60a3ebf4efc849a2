/*
 * Runs the team panel of the expedition screen: heroes fly between a list and four places, the
 * chapter's three goals are judged by those who have arrived, and the team is sent off. dispatch
 * clears the state and sets curOpenChapterId before the init methods read it. places_ and
 * freePlaces_ record who holds or has reserved a place, while curChapterDispatchHeros lists the
 * arrived heroes and is what gets judged and sent. heroOn and heroDown change these and then call
 * refreshExploreAward, whose count of met goals decides whether startExplore may send.
 */
#include <fmt/core.h>

#include "base/text.h"
#include "engine/action.h"
#include "engine/widgets/image_view.h"
#include "features/homestead/explore_layer.h"
#include "net/send_message.h"
#include "player/heroes/hero_info.h"
#include "player/heros.h"
#include "player/home/home.h"
#include "protocol/home_explore.h"
#include "protocol/login_follow_ups.h"
#include "tables/heroes.h"
#include "tables/homestead.h"
#include "ui/game_notice.h"
#include "widgets/card_info_tip.h"
#include "widgets/head_icon.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int PLACES = 4;
constexpr int GOALS = 3;
constexpr double FLIGHT_SECONDS = 0.2;
constexpr const char* EMPTY_PLACE = "ui_main/common_btn/weiyongyoudaoju.png";

// Green when met, red when not: progress(false, 1, 3) gives a red (1/3).
std::string progress(bool met, int have, int need) {
    return fmt::format("<color:{}>({}/{})</color>", met ? "#009f1a" : "#ff1b1b", have, need);
}

int measureOf(const HeroInfo& hero, HomeConditionType type) {
    switch (type) {
        case HomeConditionType::HeroStar: return hero.getStar();
        case HomeConditionType::Level: return hero.getLevel();
        case HomeConditionType::HeroColor: return hero.getColor();
        // A type without a measure counts as 0, so it cannot reach a positive target.
        default: return 0;
    }
}

// Every number but attack and defence is taken as support.
int jobAsked(int num) { return num == HERO_KIND_ATTACK || num == HERO_KIND_DEFENCE ? num : HERO_KIND_SUPPORT; }

struct Judged {
    bool met = false;
    std::string progress;
};

// One condition asks only for a head count; with more, the first gives the count and the second decides.
Judged judge(const std::vector<HomeCondition>& conditions, const std::vector<int>& heroes) {
    const auto n = static_cast<int>(heroes.size());
    // A goal without conditions is not met and shows (0/0).
    if (conditions.empty()) return {false, progress(false, 0, 0)};
    const int heads = conditions.front().num;
    // With 3 heads asked and 2 heroes placed this shows (2/3), not met.
    if (conditions.size() == 1) return {n >= heads, progress(n >= heads, n, heads)};
    // Conditions after the second are not looked at.
    const HomeCondition& rule = conditions[1];
    int count = 0;
    int sum = 0;
    for (const int id : heroes) {
        // The ids must belong to heroes the player has, since the pointer is used without a test.
        const HeroInfo& hero = *qxdata::Heros().getHero(id);
        if (rule.type == HomeConditionType::HeroJob) {
            count += hero.getType() == jobAsked(rule.num) ? 1 : 0;
        } else {
            sum += measureOf(hero, rule.type);
            count += measureOf(hero, rule.type) >= rule.num ? 1 : 0;
        }
    }
    // A job rule, or one with attach 1, counts the heroes who satisfy it; otherwise their values
    // are added up. With levels 30 and 50, a target of 40 and 2 heads, counting gives 1/2 and
    // fails, while adding gives 80/40 and passes.
    const bool counted = rule.type == HomeConditionType::HeroJob || rule.attach == 1;
    if (!counted) return {sum >= rule.num, progress(sum >= rule.num, sum, rule.num)};
    return {count >= heads, progress(count >= heads, count, heads)};
}

// Leftover seconds are dropped. 5400 gives 1 hour 30 minutes, 7200 hours alone and 1800 minutes
// alone; below a minute it shows 0 minutes.
std::string durationText(int seconds) {
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    if (hours == 0) return textByKey("homeexploretime_text2", minutes);
    if (minutes == 0) return textByKey("homeexploretime_text4", hours);
    return textByKey("homeexploretime_text3", hours, minutes);
}

constexpr double ICON = 72;

// The hero's icon in a spot of the holder, with the name centred under it.
HeadIcon* namedHeroItem(Node* holder, int cardId, Vec2 at, double nameWidth) {
    Node* spot = holder->add<Node>();
    spot->setContentSize({ICON, ICON});
    spot->setPosition(at);
    HeadIcon* icon = creteHeroItem(spot, cardId);
    auto* name = holder->add<Text>("", "small");
    name->setMaxWidth(nameWidth);
    name->setString(qxdata::Heros().getHero(cardId)->getName());
    // Anchored at its top centre, the name hangs below the icon: for a spot at (14, 34) it is
    // centred on x = 50 with its top at y = 32.
    name->setAnchorPoint({0.5, 1});
    name->setPosition(at.x + ICON / 2, at.y - 2);
    return icon;
}

}  // namespace

HeadIcon* creteHeroItem(Node* spot, int cardId) {
    HeadIcon* icon = showHeroIcon(spot, cardId);
    icon->showStar(false);
    return icon;
}

// Null means that the hero is not on offer in the list, and both quickOn and heroDown use it as
// that test.
HeadIcon* HomeExploreLayer::listedIcon(int cardId) const {
    const auto found = listed_.find(cardId);
    return found == listed_.end() ? nullptr : found->second.get();
}

// A team counts as away from its start until its record's start time is 0 again, so a finished one
// still holds a slot. lockTeamNum is, despite its name, the number of unlocked slots that setLock
// counted. With 2 unlocked, one team travelling and one finished, no further team may go.
bool HomeExploreLayer::checkBoolDispatch() const {
    const auto away = std::ranges::count_if(qxdata::Home().getAllTeam(),
                                            [](const ExploreChapterRecord& team) { return team.m_iStartTime != 0; });
    return away < lockTeamNum;
}

void HomeExploreLayer::dispatch(int chapter) {
    if (!checkBoolDispatch()) return GameNotice::ShowTextNotice(textByKey("homeexplore_text7"));
    curChapterDispatchHeros.clear();
    curCompleteCount = 0;
    curOpenChapterId = chapter;
    // Without a record for the chapter the panels do not switch, and the site list stays on view.
    if (!qxdata::Home().getExistExplore(chapter)) return;
    at("center.panel_explore")->setVisible(false);
    at("center.close")->setVisible(false);
    at("center.panel_dispatch")->setVisible(true);
    textAt("center.panel_dispatch.Text_18")->setString(durationText(getChapterInfoById(chapter)->time));
    // The goals come last, as they are judged at once against the team cleared above.
    initTeam();
    initHeros();
    initAchieveCondition();
}

// Empties the four places. backToExplore calls it too, so that a hero still in flight finds his
// reservation gone on landing.
void HomeExploreLayer::initTeam() {
    places_ = {};
    freePlaces_.clear();
    for (int place = 0; place < PLACES; ++place) {
        // A queue: places are taken from the front and given back at the end. With 2 and 3 free,
        // vacating place 0 makes it 2, 3, 0, so the next hero goes to 2.
        freePlaces_.push_back(place);
        drawPlace(place);
    }
}

void HomeExploreLayer::drawPlace(int place) {
    Node* spot = at("center.panel_dispatch.teamList.place_" + std::to_string(place + 1));
    spot->removeAllChildren();
    const Place& held = places_.at(static_cast<std::size_t>(place));
    // A place that is merely reserved for a flying hero still shows the empty frame.
    if (held.arrived) {
        HeadIcon* icon = namedHeroItem(spot, held.cardId, {14, 34}, spot->getContentSize().width);
        icon->setName("placed_" + std::to_string(held.cardId));
        // Bound to the place, not the hero; heroDown looks up who stands there.
        icon->setCallback([this, place] { heroDown(place, false); }, feedback::click);
        return;
    }
    auto* frame = spot->add<ImageView>(EMPTY_PLACE);
    frame->setContentSize({72, 72});
    frame->setPosition(14, 34);
    auto* caption = spot->add<Text>("Chọn Tướng:", "small");
    caption->setPosition(50 - caption->getContentSize().width / 2, 6);
}

void HomeExploreLayer::initHeros() {
    std::vector<int> owned;
    for (const auto& [id, hero] : qxdata::Heros().pairs())
        if (hero->isRecruited()) owned.push_back(id);
    // Despite the name, the result is what the list offers as free heroes.
    const std::vector<int> free = qxdata::Home().getAllDispatchedHeros(owned);
    // Forgets the former list's icons, so that listedIcon does not answer for a hero no longer
    // offered.
    listed_.clear();
    at<ListView>("center.panel_dispatch.hero_list")->setItems(free, [this](Widget& row, int cardId) {
        row.setName("hero_" + std::to_string(cardId));
        row.removeAllChildren();
        HeadIcon* icon = namedHeroItem(&row, cardId, {61, 28}, row.getContentSize().width - 10);
        icon->setName("free_" + std::to_string(cardId));
        // Lets heroOn grey this icon and heroDown bring it back to life.
        listed_[cardId] = icon;
        icon->setCallback([this, cardId] { heroOn(cardId, false); }, feedback::click);
    });
}

void HomeExploreLayer::initAchieveCondition() {
    const auto shows = getExploreChapterReward(curOpenChapterId);
    for (int goal = 1; goal <= GOALS; ++goal) {
        auto* row = at<Widget>("center.panel_dispatch.achiveList.achive_" + std::to_string(goal));
        row->at("achieve")->setVisible(false);
        Node* awards = row->at("awardlist");
        // Without award data the icons are skipped, but the loop goes on hiding the achieved
        // marks, and the goals are still judged at the end.
        if (!shows) continue;
        const ExpeditionAwardShow& show = (*shows)[static_cast<std::size_t>(goal) - 1];
        if (goal < GOALS) {
            const std::vector<HeadIcon*> icons = showItemRow(awards, show.awards);
            if (icons.empty()) continue;
            // The first award belongs to the first icon; its tip carries the goal's own text
            // besides the item.
            const ItemTriple first = show.awards.front();
            CardInfoTip::showWhileHeld(icons.front(), [first, desc = show.other_desc](TipMode mode, Vec2 point) {
                CardInfoTip::showItem(first.type, first.id, mode, point, desc);
            });
            if (goal == 2)
                awards->add<ImageView>("ui_main/Home/gailv.png")->setPosition(20, 46);  // on the icon's corner
            continue;
        }
        // The last goal shows a made-up box instead of real items. The row is cleared first
        // because the panel can be opened many times.
        awards->removeAllChildren();
        Node* spot = awards->add<Node>();
        spot->setContentSize({52, 52});
        showFakeItemIcon(
            spot, {show.awardshow_name, "ui_main/Home/explore_box_suiji.png", show.awardshow_num, show.other_desc});
    }
    // Writes the goals' texts and marks at once, with no hero placed yet.
    refreshExploreAward();
}

void HomeExploreLayer::heroOn(int cardId, bool instant) {
    if (freePlaces_.empty()) return GameNotice::ShowTextNotice("Đội đã đủ, hãy rời trận trước");
    const int place = freePlaces_.front();
    freePlaces_.pop_front();
    // Reserved before the flight starts, so a second hero tapped meanwhile gets another place. The
    // hero himself does not count for the goals until arrived is set.
    places_.at(static_cast<std::size_t>(place)) = {cardId, false};
    HeadIcon* listed = listedIcon(cardId);
    // Greyed and dead at once, so a second tap cannot send the same hero up twice.
    if (listed) {
        listed->setGrey(true);
        listed->setTouchEnabled(false);
    }
    fly(cardId, listed, at("center.panel_dispatch.teamList.place_" + std::to_string(place + 1)), instant,
        [this, place, cardId] {
            // A team sent or set afresh while the hero flew has no place for him any more.
            Place& held = places_.at(static_cast<std::size_t>(place));
            if (held.cardId != cardId || held.arrived) return;
            held.arrived = true;
            drawPlace(place);
            curChapterDispatchHeros.push_back(cardId);
            refreshExploreAward();
        });
}

void HomeExploreLayer::heroDown(int place, bool instant) {
    const int cardId = places_.at(static_cast<std::size_t>(place)).cardId;
    HeadIcon* listed = listedIcon(cardId);
    // Without an icon in the list there is nowhere to land, so the hero keeps his place.
    if (!listed) return;
    Node* from = at("center.panel_dispatch.teamList.place_" + std::to_string(place + 1));
    fly(cardId, from, listed, instant, [this, place, cardId, listed = weak(listed)] {
        // The place is freed on landing and not before, so heroOn cannot give it away while its
        // hero is still on the way back.
        places_.at(static_cast<std::size_t>(place)) = {};
        freePlaces_.push_back(place);
        drawPlace(place);
        if (listed) {
            listed->setGrey(false);
            listed->setTouchEnabled(true);
        }
        // Out of the judged team first, so that the goals below are counted without him.
        if (const auto at = std::ranges::find(curChapterDispatchHeros, cardId); at != curChapterDispatchHeros.end())
            curChapterDispatchHeros.erase(at);
        refreshExploreAward();
    });
}

// A copy of the hero's icon flies between the two spots; the move counts on arrival.
void HomeExploreLayer::fly(int cardId, Node* from, Node* to, bool instant, std::function<void()> arrive) {
    // An instant move, or one that lacks an end point, runs arrive before returning. goBattleTeam
    // relies on this: the places are free again before the saved team goes up.
    if (instant || !from || !to) return arrive();
    Node* spot = add<Node>();
    spot->setContentSize({72, 72});
    // List and places have different parents, so both ends are turned into this layer's own
    // coordinates.
    spot->setPosition(convertToNodeSpace(from->convertToWorldSpace({0, 0})));
    creteHeroItem(spot, cardId);
    const Vec2 end = convertToNodeSpace(to->convertToWorldSpace({0, 0}));
    using namespace act;
    // The copy goes away after arrive has run, so the hero does not vanish between the flight and
    // the drawing of his place.
    spot->runAction(sequence({moveTo(FLIGHT_SECONDS, end), call(ifOpen(std::move(arrive))), removeSelf()}));
}

void HomeExploreLayer::goBattleTeam() {
    const auto& teams = qxdata::Home().getexploreTeams();
    const auto record = std::ranges::find(teams, curOpenChapterId, &ExploreChapterRecord::m_iBuildID);
    // A record holding nothing but zeros means that no team was saved; the notice then leaves the
    // current places alone.
    if (record != teams.end() && std::ranges::all_of(record->m_vecHeroID, [](int id) { return id == 0; }))
        return GameNotice::ShowTextNotice(textByKey("homeexplore_text8"));
    // Clears the arrived heroes first, so the saved team finds room and its icons are free in the
    // list again.
    for (int place = 0; place < PLACES; ++place)
        if (places_.at(static_cast<std::size_t>(place)).arrived) heroDown(place, true);
    if (record != teams.end()) quickOn(record->m_vecHeroID);
}

// Puts the saved team on at once; a hero now away with another team is told of once.
void HomeExploreLayer::quickOn(const std::array<int, 4>& saved) {
    bool missing = false;
    for (const int cardId : saved) {
        // Zero is an empty place in the saved team. For {12, 0, 7, 9} with 7 not listed, 12 and 9
        // go up and one notice follows.
        if (cardId == 0) continue;
        if (!listedIcon(cardId)) {
            missing = true;
            continue;
        }
        if (std::ranges::find(curChapterDispatchHeros, cardId) == curChapterDispatchHeros.end()) heroOn(cardId, true);
    }
    if (missing) GameNotice::ShowTextNotice(textByKey("homeexplore_text9"));
}

// Judges the goals afresh and recounts from zero, so it may be called after any change of the
// team. Chapters count from 1 and the table from 0.
void HomeExploreLayer::refreshExploreAward() {
    const ExpeditionSite& site = getExploreList().at(static_cast<std::size_t>(curOpenChapterId) - 1);
    curCompleteCount = 0;
    for (int goal = 1; goal <= GOALS; ++goal) {
        auto* row = at<Widget>("center.panel_dispatch.achiveList.achive_" + std::to_string(goal));
        const bool met = checkComplete(site.build_achieve[static_cast<std::size_t>(goal) - 1], *row);
        row->at("achieve")->setVisible(met);
        curCompleteCount += met ? 1 : 0;
    }
}

bool HomeExploreLayer::checkComplete(const ExpeditionGoal& goal, Widget& row) const {
    auto* text = row.at<RichText>("desc");
    // The last goal is known by its address, so the caller must pass a reference into the table
    // itself, not a copy.
    if (&goal != &getExploreList().at(static_cast<std::size_t>(curOpenChapterId) - 1).build_achieve.back()) {
        const Judged judged = judge(goal.conditions, curChapterDispatchHeros);
        text->setString(goal.desc + judged.progress);
        return judged.met;
    }
    // The last goal asks for the hero of the day. 0 means that none is set, and then the goal
    // cannot be met.
    const int lucky = qxdata::Home().getTodayHero(curOpenChapterId);
    const bool met = lucky != 0 && std::ranges::find(curChapterDispatchHeros, lucky) != curChapterDispatchHeros.end();
    const std::string name = lucky != 0 ? card_xml_data(lucky)->card_name : "";
    text->setString("Phái" + name + (met ? "<color:#009f1a>(1/1)</color>" : "<color:#ff1b1b>(0/1)</color>"));
    return met;
}

void HomeExploreLayer::startExplore() {
    // One met goal is enough to set out.
    if (curCompleteCount == 0) return GameNotice::ShowTextNotice("Chưa đủ điều kiện thăm dò");
    rememberScroll();
    // The panel goes back to the sites only after the team was accepted and fresh expedition data
    // has been answered. The scroll position is saved before, so that the redrawn list can return
    // to it.
    sendMessage(HomeExploreTeam{curOpenChapterId, curChapterDispatchHeros},
                ifOpen([this] { sendMessage(HomeGetExploreInfo{}, ifOpen([this] { backToExplore(); })); }));
}

void HomeExploreLayer::backToExplore() {
    at("center.panel_explore")->setVisible(true);
    at("center.close")->setVisible(true);
    at("center.panel_dispatch")->setVisible(false);
    initTeam();
}

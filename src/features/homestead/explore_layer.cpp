/*
 * Shows the expedition board: the sites with their state, the team slots, and the chest of a
 * finished trip. updateMainInfo redraws it from the player's home data, first the slots through
 * setLock, then the sites through drawChapter. A site's countdown ends in showFinished, whose
 * chest leads to pressChest, which collects the award and asks for fresh data. The team panel
 * lives in the same screen and relies on lockTeamNum, which setLock counts. A site and a slot
 * judge a team by the same remainingOf, where zero or less means finished.
 */
#include "features/homestead/explore_layer.h"

#include <ranges>

#include "base/number.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/node_timers.h"
#include "engine/widgets/scroll_view.h"
#include "features/homestead/furniture_screens.h"
#include "features/homestead/screens.h"
#include "net/send_message.h"
#include "player/home/home.h"
#include "protocol/home_explore.h"
#include "protocol/login_follow_ups.h"
#include "routes/city.h"
#include "rules/seen_marks.h"
#include "tables/homestead.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/layers.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"
#include "widgets/reward_box.h"

using namespace act;

namespace {

constexpr int LUCK_PROPERTY = 13;
// Lets a countdown be stopped on its text without touching other actions there.
constexpr int COUNTDOWN_TAG = 7301;
constexpr double ROW_STEP = 60;
constexpr double ARROW_BOB = 15;  // points that the list's arrow moves down and back
constexpr const char* FINISHED_TEXT = "             Thăm dò xong";

// Shared by the first direct tick and the repeated ones, which would otherwise each count down a
// copy of their own.
struct Countdown {
    std::int64_t left = 0;
    std::function<void()> done;
};

// Hours count within one day, as the board has always shown them.
void showTime(Text* text, const char* key, std::int64_t left) {
    // 90061 seconds lose the full day and leave 3661, shown as 1 hour, 1 minute and 1 second.
    const std::int64_t hours = floorDivide(left % 86400, 3600);
    text->setKey(key, hours, floorDivide(left % 3600, 60), left % 60);
}

// Each tick first takes a second off; the first one runs at once.
void runCountdown(Text* text, const char* key, std::int64_t left, std::function<void()> done) {
    // A text drawn again may still be counting; two countdowns on it would overwrite each other.
    text->stopActionByTag(COUNTDOWN_TAG);
    auto state = std::make_shared<Countdown>(Countdown{left, std::move(done)});
    auto tick = [text, key, state] {
        --state->left;
        showTime(text, key, state->left);
        if (state->left > 0) return;
        text->stopActionByTag(COUNTDOWN_TAG);
        if (state->done) state->done();
    };
    // With 90 left the text reads 89 at once and 88 a second later.
    tick();
    // With 1 left the first tick has already reached 0 and called done, so no repeating action may
    // start.
    if (state->left <= 0) return;
    text->runAction(repeatForever(sequence({delay(1), call(tick)})).withTag(COUNTDOWN_TAG));
}

// A row of one line holds it in the middle; a row with a countdown keeps its label at the top.
void placeLabel(Widget& row, Text& label, bool withCountdown) {
    // In a row 60 high, the label's top lies at 54 with a countdown; without one its middle lies
    // at 30.
    const double height = row.getContentSize().height;
    label.setAnchorPoint({0, withCountdown ? 1.0 : 0.5});
    label.setPositionY(withCountdown ? height - 6 : height / 2);
}

// Seconds until the team is back: started at 1000 for 3600 seconds, at time 2000 it has 2600 left.
std::int64_t remainingOf(const ExploreChapterRecord& team) {
    return qxdata::Home().expeditionSeconds(team.m_iBuildID) + team.m_iStartTime - getServerTime();
}

double placedSum(int attribute) {
    double sum = 0;
    for (const FurnitureRow& piece : qxdata::Home().getHomeFurnitureBagData(FurnitureBag::Expeditions)) {
        // Slot 0 means that the piece lies in the bag and is not placed, so it adds nothing.
        if (piece.m_iBuildSlotID == 0) continue;
        // The two attributes are tested separately, so a piece that has the same one twice, 300
        // and 200, adds 500.
        if (piece.m_iAttrType1 == attribute) sum += piece.m_iAttrNum1;
        if (piece.m_iAttrType2 == attribute) sum += piece.m_iAttrNum2;
    }
    return sum;
}

bool isChapterOpen(int chapter) {
    // The first chapter is open without its condition being read.
    return chapter == 1 || qxdata::Home().getChapterOpen(getChapterInfoById(chapter)->condition.num);
}

std::string lockedText(const HomeCondition& condition) {
    switch (condition.type) {
        case HomeConditionType::SilverCard: return "Mở thẻ bạc";
        case HomeConditionType::GoldCard: return "Mở thẻ vàng";
        default: return textByKey("homeexplore_text1", condition.num);
    }
}

// Sorting key for the locked slots: those that name a number come first, then the silver card,
// then the gold card.
int lockedOrder(const HomeCondition& condition) {
    switch (condition.type) {
        case HomeConditionType::SilverCard: return 1;
        case HomeConditionType::GoldCard: return 2;
        default: return 0;
    }
}

}  // namespace

HomeExploreLayer* HomeExploreLayer::find() { return getDialog<HomeExploreLayer>(); }

HomeExploreLayer::HomeExploreLayer()
    : Screen(common::res::home_explore_layer,
             {.name = "home_explore_layer", .order = TOP_MENU_LAYER_ORDER, .stretches = true}) {
    // The constructor sets up buttons and marks; levels, slots and sites are filled by
    // updateMainInfo.
    sendMessage(HomeGetExploreInfo{});
    routes::city::setBackVisible(false);
    // Both panels belong to one layout, and dispatch and backToExplore swap them.
    at("center.panel_dispatch")->setVisible(false);
    onTap(
        "center.close", [this] { close(); }, feedback::none);
    onTap("center.rule", [this] { showRule(); });
    onTap("center.panel_explore.furitureBtn", [this] { ShowFurniture(); });
    onTap("center.panel_dispatch.back", [this] { backToExplore(); });
    onTap("center.panel_dispatch.start", [this] { startExplore(); });
    onTap("center.panel_dispatch.go_battle", [this] { goBattleTeam(); });
    Node* arrow = at("center.panel_explore.Image_1");
    placeListArrow();
    // A new window size can move the list, so the arrow's place is worked out again.
    director::onVisibleSizeChanged(this, [this] { placeListArrow(); });
    at<ScrollView>("center.panel_explore.explore_list")->onScroll([arrow = weak(arrow)](ScrollEvent event) {
        // At the foot nothing more follows, so the arrow hides; the next other scroll event brings
        // it back.
        if (arrow) arrow->setVisible(event != ScrollEvent::Bottom);
    });
    setHomeNew("Tansuo", getServerTime());
    drawFurnitureBadge();
    openGuideOnce(5, 1);
    GameEffect::ShowUnseenHelp(at("center.rule"), "HomeExploreLayer");
}

void HomeExploreLayer::close() { closeToHome(*this); }

// The badge is redrawn at once, while the board's other figures wait for the data asked for here.
void HomeExploreLayer::refershFromFurPanel() {
    sendMessage(HomeGetExploreInfo{});
    drawFurnitureBadge();
}

void HomeExploreLayer::drawFurnitureBadge() {
    GameEffect::ShowCircle(at("center.panel_explore.furitureBtn"),
                           qxdata::Home().checkCanEquipFur(FurnitureBag::Expeditions), {}, 0.8);
}

void HomeExploreLayer::updateMainInfo() {
    setLock();
    const HomeBuildingLevel building = qxdata::Home().getBuildInfo(FurnitureBag::Expeditions);
    textAt("center.panel_explore.levelvalue")->setKey("homefurniture_pro_text1", building.level);
    textAt("center.panel_explore.envvalue")->setString(building.progress);
    const double lucky = building.row ? building.row->lucky : 0;
    // Both figures are in hundredths of a percent: 500 from the building and 250 from furniture
    // show 7.5%.
    textAt("center.panel_explore.luckvalue")->setString(numberText((lucky + placedSum(LUCK_PROPERTY)) / 100) + "%");
    initRightGuanKa();
}

// Finished teams first, then those still away, then free slots; the locked slots come last.
void HomeExploreLayer::setLock() {
    std::vector<const ExploreChapterRecord*> finished, away;
    for (const ExploreChapterRecord& team : qxdata::Home().getAllTeam()) {
        // A start time of 0 means that the team is not out, so it takes up no slot.
        if (team.m_iStartTime == 0) continue;
        (remainingOf(team) > 0 ? away : finished).push_back(&team);
    }
    std::vector<const ExploreChapterRecord*> shown = finished;
    shown.insert(shown.end(), away.begin(), away.end());
    const int level = qxdata::Home().getBuildInfo(FurnitureBag::Expeditions).level;
    // Counts the unlocked slots, despite its name. During the loop it is also the index of the
    // next team to show and the row's position; afterwards checkBoolDispatch uses it as the limit
    // of teams away.
    lockTeamNum = 0;
    std::vector<std::pair<int, Widget*>> locked;
    // Every rule needs a row of its own in the layout, numbered from row_1, locked or not.
    for (int slot = 1; const HomeUnlock& rule : getLockList()) {
        auto* row = at<Widget>("center.panel_explore.lockList.row_" + std::to_string(slot++));
        Text* label = row->textAt("name");
        Text* time = row->textAt("time");
        // The row may have shown a travelling team before; its old countdown must not run on under
        // a new state.
        time->stopActionByTag(COUNTDOWN_TAG);
        time->setVisible(false);
        label->setStyle("small");
        placeLabel(*row, *label, false);
        if (!isExpeditionTeamUnlocked(rule.condition, level)) {
            label->setString(lockedText(rule.condition));
            label->setStyle("bad");
            locked.emplace_back(lockedOrder(rule.condition), row);
            continue;
        }
        // In a list 240 high the first open slot stands at 184 and the second at 124.
        row->setPositionY(at("center.panel_explore.lockList")->getContentSize().height - ROW_STEP * (lockTeamNum + 1) +
                          4);
        // More open slots than teams out: this one is free.
        if (static_cast<std::size_t>(lockTeamNum) >= shown.size()) {
            label->setKey("homeexplore_text6");
        } else if (const ExploreChapterRecord& team = *shown[static_cast<std::size_t>(lockTeamNum)];
                   remainingOf(team) <= 0) {
            label->setKey("homeexplore_text3");
        } else {
            label->setString(textByKey("homeexplore_text4") + getChapterInfoById(team.m_iBuildID)->name);
            placeLabel(*row, *label, true);
            time->setVisible(true);
            // When the time runs out the row turns itself into a finished one, without the whole
            // board being redrawn.
            runCountdown(time, "homeexplore_text5", remainingOf(team), [row, time, label] {
                time->setVisible(false);
                label->setKey("homeexplore_text3");
                placeLabel(*row, *label, false);
            });
        }
        ++lockTeamNum;
    }
    // Stable, so locked slots of the same kind keep the order of the rules.
    std::ranges::stable_sort(locked, {}, &std::pair<int, Widget*>::first);
    // Goes on below the open slots: with 2 open in a list 240 high, the first locked row stands at
    // 240 - 180 + 4 = 64.
    for (int below = lockTeamNum; const auto& [order, row] : locked)
        row->setPositionY(at("center.panel_explore.lockList")->getContentSize().height - ROW_STEP * (++below) + 4);
}

void HomeExploreLayer::initRightGuanKa() {
    auto* list = at<ListView>("center.panel_explore.explore_list");
    const auto chapters = std::views::iota(1, static_cast<int>(getExploreList().size()) + 1);
    list->setItems(std::vector<int>(chapters.begin(), chapters.end()),
                   [this](Widget& card, int chapter) { drawChapter(card, chapter); });
    // Put back after the items are set, so that the list returns to where rememberScroll left it.
    if (scrollPersent) list->setInnerContainerPosition(*scrollPersent);
    placeListArrow();
}

// The arrow that tells the sites go on bobs at the list's foot where the list's own arrow would stand, over the whole
// of its bob clear of the sites' heroes, buttons and words; it waits, fades out and in again as it bobs.
void HomeExploreLayer::placeListArrow() {
    Node* arrow = at("center.panel_explore.Image_1");
    const auto* list = at<ScrollView>("center.panel_explore.explore_list");
    // Runs again after each redraw and resize; without this the old bobbing would go on beside the
    // new.
    arrow->stopAllActions();
    const Rect own = list->toWorld().inverse().apply(arrow->worldBox());
    // The box asked for is taller than the arrow by the bob, so an arrow 40 high looks for a free
    // space of 55.
    const Rect travel = list->signPlace(true, {own.width, own.height + ARROW_BOB}, arrow);
    const Rect place = arrow->getParent()->toWorld().inverse().apply(list->toWorld().apply(travel));
    const Rect now = arrow->getBoundingBox();
    // Lines up the left edges and the tops, because the bob goes down from the top of that space
    // and back.
    arrow->setPosition(arrow->getPosition() + Vec2{place.x - now.x, place.top() - now.top()});
    // The stopped fade may have left the arrow half or wholly transparent.
    arrow->setOpacity(255);
    arrow->runAction(repeatForever(sequence({moveBy(0.7, {0, -ARROW_BOB}), moveBy(0.7, {0, ARROW_BOB})})));
    // A separate action, since the fade takes 3 seconds a round and the bob 1.4.
    arrow->runAction(repeatForever(sequence({delay(1), fadeOut(1), fadeIn(1)})));
}

void HomeExploreLayer::drawChapter(Widget& card, int chapter) {
    const ExpeditionSiteInfo& info = *getChapterInfoById(chapter);
    card.setName("chapter_" + std::to_string(chapter));
    card.imageAt("bg")->setImage("ui_main/Home/" + info.bg + ".png");
    card.textAt("title")->setString(info.name);
    card.onTap("awardBtn", [chapter] { openScreen<HomeExploreAward>(chapter); });
    // Hides the parts of every state first, so that a card drawn again shows nothing of its former
    // one.
    for (const char* part : {"bg2", "time", "dispatch", "box", "heroList"}) card.at(part)->setVisible(false);
    const bool open = isChapterOpen(chapter);
    card.at("bg3")->setVisible(!open);
    card.textAt("bg3.notice")->setString(info.open_notice);
    if (!open) return;
    const auto team = qxdata::Home().getExistExplore(chapter);
    // No team, or one that has not started, leaves the site free for a new one.
    if (!team || team->m_iStartTime == 0) {
        card.at("dispatch")->setVisible(true);
        card.onTap("dispatch", [this, chapter] { dispatch(chapter); });
        return;
    }
    const std::int64_t left = remainingOf(*team);
    if (left <= 0) return showFinished(card, chapter);
    card.at("bg2")->setVisible(true);
    card.at("time")->setVisible(true);
    Node* heroes = card.at("heroList");
    heroes->setVisible(true);
    heroes->removeAllChildren();
    // Filled from the right edge: in a list 320 wide the first hero stands at x = 248 and the
    // second at 168. Zeros are skipped and leave no gap.
    double right = heroes->getContentSize().width;
    for (const int cardId : team->m_vecHeroID) {
        if (cardId == 0) continue;
        Node* spot = heroes->add<Node>();
        spot->setContentSize({72, 72});
        spot->setPosition(right - 72, 0);
        creteHeroItem(spot, cardId);
        right -= 80;
    }
    // The card is held weakly because the list may have been rebuilt by the time the countdown
    // ends.
    runCountdown(card.textAt("time"), "homeexploretime_text1", left, [this, card = weak(&card), chapter] {
        if (card) showFinished(*card, chapter);
    });
}

// Reached both from a fresh drawing and from a countdown that ran out on a visible card, so it
// takes away the travelling state's parts itself.
void HomeExploreLayer::showFinished(Widget& card, int chapter) {
    card.at("bg2")->setVisible(false);
    card.at("heroList")->removeAllChildren();
    Text* time = card.textAt("time");
    time->setVisible(true);
    time->setString(FINISHED_TEXT);
    auto* box = card.at<Widget>("box");
    box->setVisible(true);
    box->setTouchEnabled(true);
    // Keeps a second call from adding another shake to the first.
    box->stopAllActions();
    box->runAction(repeatForever(sequence({createShake(0.7, 3, 3), delay(3)})));
    GameEffect::ShowCircle(box, true);
    box->setCallback([this, box = weak(box), chapter] { pressChest(box.get(), chapter); }, feedback::click);
}

void HomeExploreLayer::pressChest(Widget* box, int chapter) {
    box->stopAllActions();
    // Half a second without touch keeps a double tap from asking for the award twice. The timer,
    // not the reply, restores it, so the chest can be pressed again if no answer comes.
    box->setTouchEnabled(false);
    excuteFunction(box, 0.5, [box = weak(box)] {
        if (box) box->setTouchEnabled(true);
    });
    sendMessage(HomeExploreGetAward{chapter}, ifOpen([this](const HomeExploreGetAward::Reply& reply) {
                    showRewardBox(reply.awards);
                    // Saved before the new data is asked for, as the redraw puts the list back to
                    // this position.
                    rememberScroll();
                    sendMessage(HomeGetExploreInfo{});
                }));
}

void HomeExploreLayer::rememberScroll() {
    // Holds the inner container's position, not a percentage as the name suggests.
    scrollPersent = at<ScrollView>("center.panel_explore.explore_list")->getInnerContainerPosition();
}

void HomeExploreLayer::showRule() {
    CardInfoTip::showText(textByKey("home_explore_rule"), *at("center.rule"));
    // The key must be the one the constructor gives to ShowUnseenHelp, or the help would go on
    // counting as unseen.
    GameEffect::MarkHelpSeen(at("center.rule"), "HomeExploreLayer");
}

void HomeExploreLayer::ShowFurniture() {
    if (placementLocked()) return;
    // The furniture screen is handed this one, which stays open but hidden behind it.
    openScreen<HomeFarmFurnitureLayer>(HOME_EXPEDITIONS, this);
    setVisible(false);
}

/*
 * Draws the redemption road and plays out each redemption on it. The controller copy held by the
 * screen says which chapters exist and which is current, while the player's data says how many
 * cities are redeemed. Cities are found again by name under levels_, so a chapter switch or a
 * window change can replace the whole node while the screen's own timers go on. After a reply the
 * controller calls updateUI, then perhaps showPop, then adjustChapter, in that order. City ids run
 * on from chapter to chapter starting at 1, so an id no greater than progress() is a redeemed
 * city.
 */
#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/action.h"
#include "engine/audit.h"
#include "engine/director.h"
#include "engine/effect.h"
#include "features/festival/save_road.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "ui/common_tip.h"
#include "ui/game_effect.h"
#include "ui/game_sound.h"
#include "ui/markers.h"
#include "widgets/head_icon.h"
#include "widgets/image_icons.h"
#include "widgets/quality_color.h"

namespace {

constexpr const char* LAYOUT = "ui_main/SaveRoad/SaveRoad";
constexpr const char* POP_LAYOUT = "ui_main/SaveRoad/SaveRoadPop";
// ShowUnseenHelp and MarkHelpSeen both take this key, so the two calls must go on using the same
// one.
constexpr const char* SEEN_MARK = "SaveRoadView";
// One node under levels_ holds this name at a time. The lookups for the stamp, the burst and a
// window change all rely on that.
constexpr const char* CITIES = "node_1";
constexpr const char* BURST = "burst";  // over the city being redeemed
constexpr double Time_Switch = 0.2;
constexpr double TAB_WIDTH = 150, STAMP_SECONDS = 0.2333, SHAKE_SECONDS = 0.1, SHAKE_UNITS = 15;
constexpr double TITLE_FONT = 20;  // points, at which the chapters' longest name fits its tab
constexpr int VISIBLE_TABS = 5;
constexpr Color STATE_RIM = Color::rgb(0x2b1609);
constexpr int BURST_FRAMES = 13;
constexpr double BURST_RATE = 10;  // frames a second
// 13 frames at 10 a second give 1.3 seconds. The rate is a double, so the division keeps its
// fraction.
constexpr double BURST_SECONDS = BURST_FRAMES / BURST_RATE;
constexpr double STAMP_FALL_SCALE = 10;  // from which the stamp falls onto its city
constexpr int STAMP_FALL_OPACITY = 50;
// The cities zigzag just above the strip of their names, and a grand prize stands clear above its city.
constexpr std::array<Vec2, SaveRoadChapter::STEPS> SLOTS{Vec2{130, 180}, Vec2{305, 130}, Vec2{480, 180}, Vec2{655, 130},
                                                         Vec2{830, 180}};
constexpr double NAME_LINE = 62;
constexpr double STRIP_MARGIN = 120;  // beyond the outer cities' names, where the strip fades
constexpr Vec2 PRIZE_OFFSET{0, 140};
// The seal stands over its city, clear of the city's picture, of a grand prize above it and of the name strip below.
constexpr Vec2 STAMP_OFFSET{0, 70};
constexpr double STAMP_SCALE = 0.9;  // where the stamping lands, so that a stamp drawn again keeps its size

// With chapter 3 current, chapter 2 reads as done, 3 as in progress and 4 as waiting to be
// explored.
const char* stateText(int chapter, int current) {
    return chapter < current ? "Xong" : chapter == current ? "Đang tiến hành" : "Đợi thăm dò";
}

Color stateColor(int chapter, int current) {
    return Color::rgb(chapter < current ? 0xffcc00 : chapter == current ? 0x009f1a : 0xffffff);
}

// Read afresh at each call, because a reply raises it while the screen is open. The controller
// stores the new value before it calls updateUI, so there it already counts the city just
// redeemed.
int progress() { return qxdata::Base().getRedemptionRoad(); }

// The text behind the key receives the item's name first and its amount second.
std::string rewardText(std::string_view key, const SaveRoadReward& row) {
    return textByKey(key, GameItem::getName(row.bonus.type, row.bonus.id), row.bonus.amount);
}

// The two moves cancel out, so the image drifts 3 units up and back every 1.2 seconds without
// creeping away from its place.
void bob(Node* image) {
    image->runAction(act::repeatForever(act::sequence({act::moveBy(0.6, {0, 3}), act::moveBy(0.6, {0, -3})})));
}

}  // namespace

// _initTitle has to run first, since it sets mShowingChapter, which the cities and the other
// widgets are then built from. The controller is copied in, and from then on the screen's copy is
// the one that changes.
SaveRoadView::SaveRoadView(const SaveRoadController& controller)
    : Screen(LAYOUT, {.name = "save_road_layer",
                      .order = HIGHER_THAN_BACK_LAYER_ORDER,
                      .tag = SAVE_ROAD_LAYRE_TAG,
                      .stretches = true}),
      controller_(controller) {
    GameEffect::ShowUnseenHelp(at("btn_question"), SEEN_MARK);
    _initTitle();
    _initLevels();
    _initOthers();
    // A wider window spreads the cities over its width and shows more of the map.
    director::onVisibleSizeChanged(this, [this] {
        // The old cities go before the new ones are laid out, so that CITIES still names a single
        // node. The burst is placed last because it looks up the new city's position.
        levels_->removeChildByName(CITIES);
        _initLevels();
        placeBurst();
        panMap(mShowingChapter, 0);
    });
}

// Tabs count from 0 within their own section. With 4 chapters in the first section, chapter 3 sits
// at position 2 and chapter 6 at position 1.
int SaveRoadView::tabPosition(int chapter) const {
    const int first = chapter <= controller_.firstSectionChapters() ? 1 : controller_.firstSectionChapters() + 1;
    return chapter - first;
}

// The chapters on offer are those of one section, so in the second their count is added to the
// first section's. With 4 chapters in the first and 3 in the second, the last is 7.
int SaveRoadView::lastChapter() const {
    const int firstSection = controller_.firstSectionChapters();
    if (controller_.getCurChapter() <= firstSection) return firstSection;
    return firstSection + static_cast<int>(controller_.getDatas().size());
}

Button* SaveRoadView::tab(int chapter) const { return tabs_->at<Button>(fmt::format("btn_title_{}", chapter)); }

void SaveRoadView::_initTitle() {
    mShowingChapter = controller_.getCurChapter();
    for (const auto& [number, chapter] : controller_.getDatas()) {
        auto* button = make<Button>("", "tab");
        button->setContentSize(TAB_WIDTH, 64);
        // tab() finds the button by this name, so the two formats must match.
        button->setName(fmt::format("btn_title_{}", number));
        button->setImages("ui_main/common_btn/button_jiantou01.png", "ui_main/common_btn/button_jiantou02.png");
        auto* title = button->add<Text>(chapter->desc.title, "body");
        title->setName("text_name");
        title->setFontSize(TITLE_FONT);
        title->setMaxWidth(TAB_WIDTH - 16);
        title->setPosition(TAB_WIDTH / 2, 42);
        auto* state = button->add<Text>(stateText(number, mShowingChapter), "small");
        state->setName("text_state");
        state->setFontSize(17);
        state->enableOutline(STATE_RIM, 1.5);  // lets each state's own colour read on a lit tab and an unlit one
        state->setPosition(TAB_WIDTH / 2, 18);
        button->setCallback([this, number] { _onClickTitle(number); }, feedback::none);
        tabs_->pushBackCustomItem(button);
    }
    styleTabs(mShowingChapter);
    tabs_->jumpToPercentHorizontal(0);
    // Scrolls the strip so that the current chapter's tab comes first: at position 2 the inner
    // container stands at x = -300.
    tabs_->setInnerContainerPosition({-TAB_WIDTH * tabPosition(mShowingChapter), 0});
}

void SaveRoadView::styleTabs(int chosen) {
    for (const auto& [number, chapter] : controller_.getDatas()) {
        Button* button = tab(number);
        const bool lit = number == chosen;
        button->setHighlighted(lit);
        // The chosen tab takes no touches, so pressing it again can't slide the same chapter in a
        // second time.
        button->setTouchEnabled(!lit);
        button->at<Text>("text_name")->setTextColor(Color::rgb(lit ? 0x512f1e : 0xf5de99));
        button->at<Text>("text_state")->setTextColor(Color::rgb(lit ? 0xffffff : 0xffcc00));
        auditAsFixedColour(*button->at<Text>("text_name"));
        auditAsFixedColour(*button->at<Text>("text_state"));
    }
}

void SaveRoadView::_initLevels() { levels_->addChild(_createLevelsNode(mShowingChapter)); }

// Builds a chapter's cities without adding them to the screen, so the caller can place them at
// rest or off to the side for a slide. It reads progress and stamping_ as they are now, which lets
// a layout made during a stamping carry on from the right moment.
Widget* SaveRoadView::_createLevelsNode(int chapter) {
    auto* cities = make<Widget>();
    cities->setName(CITIES);
    cities->setContentSize(levels_->getContentSize());
    const SaveRoadChapter& road = *controller_.getDatas().at(chapter);
    auto* strip = cities->add<ImageView>("ui_main/common_item/image_chengchimingcheng.png");
    // Only x is stretched. At a spread of 1.25 the outer cities stand at 162.5 and 1037.5, so the
    // strip is 875 + 240 = 1115 wide and centred on 600, while every y keeps its design value.
    const double spread = cities->getContentSize().width / director::designSize.width;
    const double first = SLOTS.front().x * spread, last = SLOTS.back().x * spread;
    strip->setContentSize(last - first + 2 * STRIP_MARGIN, 34);
    strip->setPosition((first + last) / 2, NAME_LINE);
    // Bounded by both lists, so a chapter with fewer cities leaves slots empty and one with more
    // never reads past SLOTS.
    for (std::size_t slot = 0; slot < road.data.size() && slot < SLOTS.size(); ++slot) {
        const SaveRoadStep& step = road.data[slot];
        // Rewards are indexed from 0 and city ids from 1, so city 7 takes row 6. An id outside the
        // table makes at() throw.
        const SaveRoadReward& reward = controller_.getRewards().at(step.id - 1);
        const Vec2 spot{SLOTS[slot].x * spread, SLOTS[slot].y};
        auto* city = cities->add<ImageView>("images/SaveRoad/" + step.icon + ".png");
        city->setName(fmt::format("img_icon_{}", step.id));
        city->setPosition(spot);
        addIconTouch(city, *cities, reward);
        if (step.bigIcon) {
            auto* big = cities->add<ImageView>("images/SaveRoad/" + *step.bigIcon + ".png");
            big->setName(fmt::format("img_big_icon_{}", step.id));
            big->setScale(0.6);
            big->setPosition(spot + PRIZE_OFFSET);
            // Only a prize still to be won bobs. updateUI stops the motion once its city is
            // redeemed.
            if (step.id > progress()) bob(big);
            addBigIconTouch(weak(big), reward.bonus.id, reward.bonus.type, big->getPosition());
        }
        auto* name = cities->add<Text>(step.name, "caption");
        name->setFontSize(15);
        name->setTextColor(colors::white);
        name->setPosition(spot.x, NAME_LINE);
        auto* stamp = cities->add<ImageView>("ui_main/common_item/tuzhang_shoufushidi.png");
        stamp->setName(fmt::format("mask_{}", step.id));
        stamp->setPosition(spot + STAMP_OFFSET);
        stamp->setScale(STAMP_SCALE);
        stamp->setVisible(step.id <= progress());
        // Must follow the resting scale and visibility above, which it overrides for the city
        // being stamped. With no stamping under way stamping_ is 0, which matches no city.
        if (step.id == stamping_) lookStamping(*stamp);
    }
    return cities;
}

// The reward's tip stands above the cities while a city is pressed, and the city bounces.
void SaveRoadView::addIconTouch(Widget* city, Widget& cities, const SaveRoadReward& reward) {
    city->setTouchEnabled(true);
    // Holds the cities weakly, because a chapter switch or a window change may remove them before
    // the press ends.
    const auto hideTip = [owner = weak(&cities)] {
        if (owner) owner->removeChildByName("tip");
    };
    city->setCallbackTotal(
        [city, owner = weak(&cities), text = rewardText("saveroad_text_4", reward)] {
            // Clears a tip left by another press, so that one tip at most stands over the cities.
            owner->removeChildByName("tip");
            auto* tip = owner->add<ImageView>("ui_main/common_item/infobg.png");
            tip->setName("tip");
            tip->setContentSize(266, 37);
            tip->setPosition(owner->getContentSize().width / 2, owner->getContentSize().height - 24);
            auto* line = tip->add<Text>(text, "caption");
            line->setFontSize(18);
            line->setMaxWidth(250);
            line->setPosition(tip->getContentSize().center());
            // A bounce still running from an earlier press would pull against the new one. The new
            // sequence ends at scale 1, so cutting the old one short leaves no lasting change of
            // size.
            city->stopAllActions();
            city->runAction(act::sequence(
                {act::scaleTo(0.1, 0.9), act::scaleTo(0.1, 1.1), act::scaleTo(0.2, 0.9), act::scaleTo(0.2, 1)}));
        },
        {}, hideTip, hideTip);
}

void SaveRoadView::_initOthers() {
    mask_->setVisible(false);
    // panMap places the map by its lower left corner, as minus the chapter's offset, which holds
    // only with this anchor.
    map_->setAnchorPoint(0, 0);
    onTap(
        "btn_close", [this] { close(); }, feedback::none);
    onTap("btn_question", [this] {
        GameSound::PlaySound("sound_ui_button01");
        GameEffect::MarkHelpSeen(at("btn_question"), SEEN_MARK);
        helper::CommonTip::show(textByKey("saveroad_text_3"));
    });
    onTap("btn_shoufu", [this] {
        GameSound::PlaySound("sound_ui_button01");
        if (qxdata::Currency().getYuxi() <= 0) return helper::CommonTip::show(textByKey("saveroad_text_8"));
        // Disabled before the request goes out, so a second tap can't ask for the same city again.
        // The controller enables it when the request fails, or once the stamping and any prize
        // popup are over.
        disableBtnShoufu();
        controller_.sendShoufuMsg();
    });
    onTap("btn_left", [this] {
        GameSound::PlaySound("sound_ui_button01");
        _onClickTitle(mShowingChapter - 1);
    });
    onTap("btn_right", [this] {
        GameSound::PlaySound("sound_ui_button01");
        _onClickTitle(mShowingChapter + 1);
    });
    _updateTip();
    _updateCost();
    // Sets the scale and place at once. The timed pan that _updateOthers starts next then aims at
    // the spot the map already holds, so opening the screen shows no movement.
    panMap(mShowingChapter, 0);
    _updateOthers(mShowingChapter);
}

void SaveRoadView::_updateTip() {
    const int rows = static_cast<int>(controller_.getRewards().size());
    textAt("text_tip")
        ->setString(progress() >= rows - 1 ? textByKey("saveroad_text_1")
                                           : rewardText("saveroad_text_2", controller_.getRewards().at(progress())));
}

void SaveRoadView::_updateCost() {
    const std::int64_t seals = qxdata::Currency().getYuxi();
    Text* cost = textAt("text_cost");
    cost->setString(std::to_string(seals) + "/1");
    cost->setTextColor(Color::rgb(seals >= 1 ? 0xffffff : 0xff1b1b));
    // Removed before the count is looked at, so repeated updates neither stack badges nor leave
    // one behind after the seals are spent.
    safeRemoveRedPoint(redeem_);
    if (seals > 1) {
        Node* badge = createRedPoint(0.8);
        badge->setPosition(redeem_->getContentSize().width - 8, redeem_->getContentSize().height - 8);
        redeem_->addChild(badge);
    }
}

// Relies on the controller having moved its current chapter on already, which it does before
// calling updateUI.
void SaveRoadView::_updateStates() {
    const int current = controller_.getCurChapter();
    for (const auto& [number, chapter] : controller_.getDatas()) {
        Text* state = tab(number)->at<Text>("text_state");
        state->setString(stateText(number, current));
        state->setTextColor(stateColor(number, current));
        auditAsFixedColour(*state);
    }
}

// The redeem button and its cost show only on the current chapter, the one holding the next city.
// With 4 chapters in the first section the left arrow hides on 1 and 5, so it never leads from one
// section into the other.
void SaveRoadView::_updateOthers(int chapter) {
    const bool current = chapter == controller_.getCurChapter();
    for (const char* name : {"btn_shoufu", "img_cost", "text_cost"}) at(name)->setVisible(current);
    const int firstSection = controller_.firstSectionChapters();
    at("btn_left")->setVisible(chapter != 1 && chapter != firstSection + 1);
    at("btn_right")->setVisible(chapter != lastChapter());
    panMap(chapter, Time_Switch);
}

// The arrows wait while the map moves.
void SaveRoadView::panMap(int chapter, double seconds) {
    const SaveRoadChapter& road = *controller_.getDatas().at(chapter);
    const double scale = mapScale();
    const Vec2 target = Vec2{-static_cast<double>(road.desc.map_x), -static_cast<double>(road.desc.map_y)} * scale;
    // A pan still under way would go on moving the map toward the previous chapter, so it is ended
    // before the new target is set.
    map_->stopAllActions();
    map_->setScale(scale);
    if (seconds == 0) return map_->setPosition(target);
    for (const char* name : {"btn_left", "btn_right"}) at(name)->setTouchEnabled(false);
    map_->runAction(act::sequence({act::moveTo(seconds, target), act::call([this] {
                                       for (const char* name : {"btn_left", "btn_right"})
                                           at(name)->setTouchEnabled(true);
                                   })}));
}

// A window wider than the design still sees the map whole at the pan of every chapter.
double SaveRoadView::mapScale() const {
    double farthest = 0;
    for (const auto& [number, chapter] : controller_.getDatas())
        farthest = std::max<double>(farthest, chapter->desc.map_x);
    // Room is what remains of the map to the right of the farthest pan. With a map 2000 wide, a
    // farthest pan of 1000 and a panel of 1200, the scale is 1.2: the map grows to 2400, the pan
    // to 1200, and the right edge just meets the panel's. The scale never drops below 1.
    const double room = map_->getContentSize().width - farthest;
    return room > 0 ? std::max(1.0, at("center.panel_center")->getContentSize().width / room) : 1;
}

void SaveRoadView::scrollTabsTo(int chapter) {
    const int position = tabPosition(chapter);
    // Both are zero or negative, since the inner container moves left as the strip scrolls.
    const double shown = tabs_->getInnerContainerPosition().x, target = -TAB_WIDTH * position;
    const double room = tabs_->getInnerContainerSize().width - tabs_->getContentSize().width;
    // All tabs fit already, and the percentage below would divide by zero.
    if (room <= 0) return;
    const auto scrollToFirst = [&](int first) {
        tabs_->scrollToPercentHorizontal(std::clamp(TAB_WIDTH * first / room * 100, 0.0, 100.0), 0.5);
    };
    if (target > shown) return scrollToFirst(position);
    // A tab past the right end is brought in as the last of the five visible ones. With the strip
    // at -150, position 6 has its target at -900, beyond -750, so position 2 becomes the first. If
    // the strip is 450 longer than its view, that is 300 / 450, about 67 percent.
    if (target < shown - TAB_WIDTH * (VISIBLE_TABS - 1)) scrollToFirst(position - (VISIBLE_TABS - 1));
}

// Slides a chapter in from the right, whichever way the player goes. The arrows pass the
// neighbouring number unchecked, so a chapter that isn't on offer is turned away here, before
// anything changes.
void SaveRoadView::_onClickTitle(int chapter) {
    if (!controller_.getDatas().contains(chapter)) return;
    scrollTabsTo(chapter);
    styleTabs(chapter);
    mask_->setVisible(true);
    const double slide = levels_->getContentSize().width;
    levels_->removeChildByName(BURST);  // a chapter switch takes the cities away, and what marks them
    if (Node* shown = levels_->getChildByName(CITIES)) {
        // Renamed so that lookups of CITIES find the arriving node, though both exist until the
        // slide ends.
        shown->setName("leaving");
        shown->runAction(act::sequence({act::moveTo(Time_Switch, {-slide, 0}), act::removeSelf()}));
    }
    Widget* arriving = _createLevelsNode(chapter);
    arriving->setPosition(slide, 0);
    levels_->addChild(arriving);
    arriving->runAction(act::sequence({act::moveTo(Time_Switch, {0, 0}), act::call([this, chapter] {
                                           mask_->setVisible(false);
                                           // Until the slide ends, mShowingChapter still names the
                                           // chapter that is leaving.
                                           mShowingChapter = chapter;
                                       })}));
    _updateOthers(chapter);
}

// Call it once the player's data and the controller's chapter have both moved on. `then` runs
// exactly once if the screen stays open: at once when the redeemed city isn't among those shown,
// otherwise about 1.77 seconds later, after the burst, the fall and a short pause.
void SaveRoadView::updateUI(std::function<void()> then) {
    _updateStates();
    const int redeemed = progress();
    Widget* cities = levels_->getChildByName<Widget>(CITIES);
    Node* city = cities ? cities->getChildByName(fmt::format("img_icon_{}", redeemed)) : nullptr;
    Node* stamp = cities ? cities->getChildByName(fmt::format("mask_{}", redeemed)) : nullptr;
    if (Node* big = cities ? cities->getChildByName(fmt::format("img_big_icon_{}", redeemed)) : nullptr)
        big->stopAllActions();
    _updateCost();
    // Redeeming a chapter's last city makes the next chapter current while the old one still
    // shows. The redeem controls hide until adjustChapter brings the new chapter in.
    if (mShowingChapter != controller_.getCurChapter())
        for (const char* name : {"btn_shoufu", "img_cost", "text_cost"}) at(name)->setVisible(false);
    _updateTip();
    if (!city || !stamp) return then();
    stamping_ = redeemed;
    stampSeconds_ = 0;
    // Hides the stamp at once. It would otherwise stand there at rest until the first step of the
    // tween.
    lookStamping(*stamp);
    // The burst stands over the cities, not among them, so that a change of window that lays them out anew keeps it.
    auto* burst = levels_->add<FrameEffect>("effect_243");
    burst->setName(BURST);
    burst->setScale(0.75);
    burst->setLocalZOrder(1);
    burst->runAction(act::sequence({createAnimateByAttr("effect_243", BURST_FRAMES, BURST_RATE), act::removeSelf()}));
    // Needs stamping_ set and the burst named, as it finds the city through the one and the burst
    // through the other.
    placeBurst();
    // The screen, not the cities, keeps the time and draws the falling stamp on whichever cities stand now: a change
    // of window lays them out anew, and a chapter switch takes them away, ending only the looks.
    const double falling = BURST_SECONDS + STAMP_SECONDS;
    runAction(act::sequence(
        {act::tween(falling,
                    [this, falling](Node&, double done) {
                        stampSeconds_ = done * falling;
                        if (Node* shown = stampingNow()) lookStamping(*shown);
                    }),
         act::call([this] {
             landStamp();
             at("center.panel_center")->runAction(act::createShake(SHAKE_SECONDS, SHAKE_UNITS, SHAKE_UNITS));
         }),
         act::delay(STAMP_SECONDS), act::call(then)}));
}

// The stamp waits for the burst over its city, then falls from ten times its size, fading in as it falls.
void SaveRoadView::lookStamping(Node& stamp) const {
    // Stays at 0 through the burst's 1.3 seconds, then climbs to 1 over the fall. Halfway down the
    // scale is 10 - 9.1 * 0.5 = 5.45, and on landing it is 0.9 at full opacity.
    const double fallen = std::clamp((stampSeconds_ - BURST_SECONDS) / STAMP_SECONDS, 0.0, 1.0);
    stamp.setVisible(stampSeconds_ >= BURST_SECONDS);
    stamp.setScale(STAMP_FALL_SCALE + (STAMP_SCALE - STAMP_FALL_SCALE) * fallen);
    stamp.setOpacity(static_cast<int>(std::lround(STAMP_FALL_OPACITY + (255 - STAMP_FALL_OPACITY) * fallen)));
}

// Over the city being redeemed, wherever the cities now stand.
void SaveRoadView::placeBurst() {
    Node* burst = levels_->getChildByName(BURST);
    auto* cities = levels_->getChildByName<Widget>(CITIES);
    const Node* city = cities ? cities->getChildByName(fmt::format("img_icon_{}", stamping_)) : nullptr;
    // The city's position is in the coordinates of its cities node, so it goes through world space
    // to reach those of levels_, the burst's parent. Nothing moves if either the burst or the city
    // is gone.
    if (burst && city)
        burst->setPosition(levels_->convertToNodeSpace(cities->convertToWorldSpace(city->getPosition())));
}

// Looked up at each step and not kept, since the cities may be replaced during the stamping. Null
// means that the chapter now shown doesn't hold the city.
Node* SaveRoadView::stampingNow() const {
    auto* cities = levels_->getChildByName<Widget>(CITIES);
    return cities ? cities->getChildByName(fmt::format("mask_{}", stamping_)) : nullptr;
}

// The stamp stands at rest once stamped, whether it is the one that played the stamping or one laid out meanwhile.
void SaveRoadView::landStamp() {
    // Found before stamping_ is cleared, because the lookup goes by that number. Clearing it
    // happens even without a stamp, so that later layouts draw the city stamped and at rest.
    Node* stamp = stampingNow();
    stamping_ = 0;
    if (!stamp) return;
    stamp->setVisible(true);
    stamp->setScale(STAMP_SCALE);
    stamp->setOpacity(255);
}

void SaveRoadView::adjustChapter() {
    const int current = controller_.getCurChapter();
    // After the last city of a section the current chapter may not be on offer. The screen then
    // stays where it is, and at the end of the first section the controller closes it.
    if (mShowingChapter != current && controller_.getDatas().contains(current)) _onClickTitle(current);
}

// `next` waits for the confirm button. The controller passes its finishing step here, so the
// redeem button stays disabled for as long as the popup is up.
void SaveRoadView::showPop(const ItemTriple& reward, std::function<void()> next) {
    GameSound::PlaySound("sound_ui_end_win");
    auto* pop =
        make<Screen>(POP_LAYOUT, ScreenOptions{.order = HIGHER_THAN_BACK_LAYER_ORDER, .tag = SAVE_ROAD_LAYRE_POP_TAG});
    Node* panel = pop->at("panel_main");
    const Vec2 place = panel->getPosition();
    // Starts 640 units above its place and drops in over 0.2 seconds, with a shake on landing.
    panel->setPosition(place + Vec2{0, 640});
    panel->runAction(
        act::sequence({act::moveTo(Time_Switch, place), act::createShake(SHAKE_SECONDS, SHAKE_UNITS, SHAKE_UNITS)}));
    auto* glow = pop->at("panel_main.node_eff")->add<FrameEffect>("effect_284");
    glow->setScale(2);
    glow->loop();
    auto* icon = pop->at("panel_main.node_rewards")->add<HeadIcon>(true);
    icon->init_custom2();
    icon->setScale(0.6);
    icon->setCardId(reward.type, reward.id);
    icon->setNumber(reward.amount);
    icon->showClickTip();
    Text* name = pop->textAt("panel_main.rewardName");
    GameColor::FormatItemName(reward.type, reward.id, name);
    name->setString(textByKey("saveroad_text_5", GameItem::getName(reward.type, reward.id), reward.amount));
    pop->onTap("panel_main.btn_queding", [pop, next] {
        GameSound::PlaySound("sound_ui_button01");
        pop->close();
        next();
    });
    pop->show();
}

// The controller calls this directly when the first section ends, which skips the return sound
// that close() plays.
void SaveRoadView::closeView() {
    controller_.onClose();
    // Named with its class on purpose: a plain close() would call the override below, which calls
    // closeView again without end.
    Screen::close();
}

void SaveRoadView::close() {
    GameSound::PlaySound("sound_ui_return");
    closeView();
}

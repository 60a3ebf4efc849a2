/*
 * Builds the main city screen, puts it on the scene with its menus and chat, and fits it to the
 * window. The constructor wires the buttons and leaves the wall of entries clear; show() then adds
 * the companions and calls updateWhenShow, which draws some entries at once and leaves the others
 * to the answer of the activity request. A change of window size refits the backdrop and moves the
 * walkers, who move once more if the tutorial places its card in that frame; walkersResized_ links
 * the two steps.
 */
#include "features/city/main_city_layer.h"

#include <algorithm>
#include <array>

#include "base/globals.h"
#include "base/server_time.h"
#include "engine/node_timers.h"
#include "engine/readable.h"
#include "features/city/bottom_menu.h"
#include "features/city/entry_marks.h"
#include "features/city/top_menu.h"
#include "host/native_functions.h"
#include "host/review_mode.h"
#include "net/protocol_call.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/calendar.h"
#include "player/modes/adventure.h"
#include "protocol/sign_in.h"
#include "routes/activity.h"
#include "routes/adventure.h"
#include "routes/chat.h"
#include "routes/festival.h"
#include "routes/friends.h"
#include "routes/guide.h"
#include "routes/lottery.h"
#include "routes/mail.h"
#include "routes/market.h"
#include "routes/pay.h"
#include "routes/stage.h"
#include "tables/activity/catalogue.h"
#include "tables/activity/server_age.h"
#include "ui/bubble_style.h"
#include "ui/common_tip.h"
#include "ui/game_effect.h"
#include "ui/layout_paths.h"
#include "ui/navigation.h"
#include "ui/small_effects.h"

namespace {

constexpr int ABOVE_BACKDROP = 100;
constexpr int TIMELINE_FRAMES = 2400;
constexpr int DAWN_HOUR = 6;
constexpr int DUSK_HOUR = 18;

// The two pictures that give the time of day: one behind the city and one over it.
constexpr const char* SKY_DECORATION = "center.Image_4_Copy";
constexpr const char* LIGHT_DECORATION = "center.Image_4_Copy_0";

// A pause of 5 seconds, then a swing that dies away in 6.15, so a round takes 11.15 seconds. The
// last step ends at 0 degrees, where the first begins, so the loop joins without a jump.
Action sway() {
    struct Swing {
        double degrees, seconds;
    };
    constexpr Swing swings[] = {{10, 0.8}, {0, 0.75}, {-7, 0.7},   {0, 0.65}, {4, 0.6},     {0, 0.5},
                                {-1, 0.4}, {0, 0.35}, {0.5, 0.35}, {0, 0.35}, {-0.2, 0.35}, {0, 0.35}};
    std::vector<Action> steps{act::delay(5)};
    for (const auto [degrees, seconds] : swings) {
        const Action turn = act::rotateTo(seconds, degrees);
        // As with a pendulum, a turn outwards slows towards its end and a turn back to 0 gathers
        // speed.
        steps.push_back(degrees == 0 ? act::easeSineIn(turn) : act::easeSineOut(turn));
    }
    return act::repeatForever(act::sequence(std::move(steps)));
}

void _buttonEffect(const Weak<Button>& button) {
    addEffectToBtn(button, "effect_403", 1.7);
    button->runAction(sway());
    // Entries whose row has no rule for showing, such as button_activity, stay hidden in review
    // mode through this line, since drawMarks does not touch their visibility.
    if (sdk::GetIOSDebug()) button->setVisible(false);
}

// For a screen that sets no back step of its own.
std::function<void()> withWayBack(bool (*open)()) {
    // When open() gives false the back steps stay as they were.
    return [open] {
        if (open()) routes::city::restartBackSteps();
    };
}

void _redbagCallBack() { routes::lottery::openRedBagRain(); }

// The screen opens from the refresh's callback, not at the tap, so that it is built on the renewed
// records.
void _senvendayCallBack() { qxdata::Base().refreshAllActivity(routes::festival::openSevenDays); }

void _actCallBack(int activityId) {
    if (!routes::activity::openActivity(activityId)) return;
    routes::city::restartBackSteps([] { helper::UIManager::switchToMain("ACTIVITY"); });
}

void _stageCallBack() { jumpToUI(JUMP_TYPE_STAGE, {.bAuto = true}); }

// At most once a login: one that is skipped does not come later either.
void showLoginPoster() {
    PosterInfo& poster = qxdata::Base().getPosterInfo();
    // The exchange stands first, so the flag is spent even when the pictures, review mode or the
    // level then keep the poster away. It works through a reference, which clears the flag in the
    // player's own record.
    if (!std::exchange(poster.has_show, false) || poster.pics.empty() || sdk::GetIOSDebug()) return;
    if (qxdata::Base().getLevel() >= poster.min_level) routes::pay::showPoster();
}

}  // namespace

MainCityLayer::MainCityLayer()
    : Screen(common::res::school_field_json_res,
             {.name = screen_names::mainCity, .order = 0, .insetOnWideWindows = true}) {
    bindServiceButtons();
    bindEntries();
    holdWallUntilDrawn();
    // Must be set before the entries are drawn: _updateSevendayRed gives its red point only while
    // this node is visible. The last day counts too: with 7 days, day 7 shows it and day 8 does
    // not.
    node_sevenday->setVisible(getCreateDay() <= open_server_activity_day_count());
    _checkNight();
    setUpStageButton();
    addOtherFeatures();
    setFramesEnabled(true);  // the stall follows how many entries the wall shows
    timeline()->play(0, TIMELINE_FRAMES, true);
    RequestFriendCircle();
    ProtocolCall().addCall(GET_LEVEL_INFO, {[](ReceivedReply&) { routes::guide::checkGuide(); }});
    if (sdk::GetIOSDebug()) applyReviewLook();
    // Comes after the review pictures are set, because the fit reads the size of imgSky.
    fitBackdrop();
    director::onVisibleSizeChanged(this, [this] {
        fitBackdrop();
        keepRedBagInTheMiddle();
        walkersCard_.reset();
        walkersGiveWayToCard();
        walkersResized_ = true;
    });
    // The tutorial places its card again in the frame after the screens have followed the new size: the walkers go
    // beside it there.
    routes::guide::onTipPlaced(this, [this] {
        // Taking the flag here limits this to one move for each resize; a card placed at another
        // time leaves the walkers to their usual rules.
        if (!std::exchange(walkersResized_, false)) return;
        walkersCard_.reset();
        walkersGiveWayToCard(true);
    });
    // Drops a flag that no card has taken, so that a card placed in a later frame is not mistaken
    // for part of the resize.
    director::onFrameEnd(this, [this] { walkersResized_ = false; });
    asksRoomBesideCards(*this, [this](const Rect& card) { return walkersStandBeside(card); });
}

void MainCityLayer::bindServiceButtons() {
    const auto bind = [](const Weak<Button>& button, std::function<void()> press) {
        button->setCallback(std::move(press), feedback::click);
    };
    bind(button_rank, [] { showRankUI(JUMP_TYPE_MAIN); });
    bind(button_mail, routes::mail::openMailbox);
    bind(btn_qiandao, [] { sendMessage(GetDailySignInfo{}); });
    bind(btn_friend, routes::friends::openFriends);
    bind(button_newplayeronline, routes::activity::openNewPlayerOnline);
    bind(button_timetreasure, routes::lottery::openTimeTreasure);
    bind(button_qiyu, [] { routes::adventure::openAdventureBoard(TREASURE_MAP_ADVENTURE); });
    bind(button_redbag, _redbagCallBack);
    helper::CommonTip::keepRoomFor(*button_redbag, true);  // at home or called to the middle, it floats over the city
}

void MainCityLayer::bindEntries() {
    // Bind a button once: each call starts another endless sway on it.
    const auto bind = [](const Weak<Button>& button, std::function<void()> press, TapFeedback how = feedback::click) {
        button->setCallback(std::move(press), how);
        _buttonEffect(button);
    };
    const auto thenSeen = [](const Weak<Button>& button, std::function<void()> open) {
        return [button, open] {
            open();
            // The button is held weakly and tested after open(), as it may be gone by then.
            if (button) showNewMark(*button, false);
        };
    };
    bind(button_fightpower, thenSeen(button_fightpower, routes::festival::openFightPower), feedback::effectOnly);
    bind(button_flowerlantern, withWayBack(routes::activity::openFlowerLantern));
    bind(button_xunbao, withWayBack(routes::lottery::openMonopoly));
    bind(button_timelimitgodwill, routes::lottery::openTimeLimitGodWill);
    bind(button_egg, thenSeen(button_egg, routes::lottery::openGoldEgg));
    bind(button_activity, withWayBack(routes::activity::openDefaultActivity));
    bind(button_sevenday, _senvendayCallBack);
    bind(button_act6, [] { _actCallBack(GROWTH_FUND_ACTIVITY_ID); });
    bind(button_wishing, routes::lottery::openWishingCelebration);
    bind(button_insurance, routes::pay::openInsurance);
    bind(button_shouchong, routes::pay::openFirstPay);
    bind(button_limitgift, routes::pay::openLimitGift);
    bind(button_luckMagicPot, routes::lottery::openLuckMagicPot);
    bind(button_silkbag, routes::pay::openSilkbag, feedback::effectOnly);
    bind(button_cat, routes::activity::openFortuneCat, feedback::effectOnly);
    bind(button_huluwa, routes::festival::openGourdEvent);
}

void MainCityLayer::setUpStageButton() {
    button_stage->setCallback(_stageCallBack);
    button_stage_mask->setCallback(_stageCallBack);
    GameEffect::addButtonFightEffect(button_stage_mask, 1.1, button_stage_mask->getContentSize().center() + Vec2(0, 8));
    // The mask ignores touches for the first half second; button_stage has the same callback and
    // is not held back.
    button_stage_mask->setTouchEnabled(false);
    excuteFunction(this, 0.5, [this] { button_stage_mask->setTouchEnabled(true); });
    safeTimer(button_stage_mask.get(), g_btn_bubble.hide, [this] { _createBtnBubbleTip(); });
}

void MainCityLayer::addOtherFeatures() {
    // Has to exist before the BlackMarket entry is drawn, since updateBlackMarket uses the pointer
    // without a test.
    black_market_btn = routes::market::createBlackMarketStall();
    black_market_btn->setPosition(at("center.stall_place")->getPosition());
    panel_center->addChild(black_market_btn.get(), ABOVE_BACKDROP);
    if (!sdk::GetIOSDebug()) {
        Node* saveRoad = routes::stage::createJiushiBtn();
        saveRoad->setPosition(at("left_down.save_road_place")->getPosition());
        at("left_down")->addChild(saveRoad, ABOVE_BACKDROP, "jiushi");
    }
    routes::chat::addMiniChat(*panel_left);
}

void MainCityLayer::fitBackdrop() {
    const Size window = director::visibleSize(), sky = imgSky->getContentSize();
    // The smallest scale that covers the window both ways, but not below 1, so a small window
    // crops the pictures and does not shrink them.
    const double scale = std::max({1.0, window.width / sky.width, window.height / sky.height});
    // A window narrower than the backdrop sees more of its right end, as far as the design's width crops of it, so that
    // the palace stands left of the activity entries.
    const double cropped = (sky.width - director::designSize.width) / 2 * scale;
    // With a sky of 1600x720 and a design width of 1280, a window of 1400x720 gives scale 1 and
    // shift 100, which brings the sky's right end to the window's; at 1000 wide the shift would be
    // 300 but stops at 160. The inner max keeps the upper bound from falling below 0, which
    // std::clamp does not allow.
    const double shift = std::clamp((sky.width * scale - window.width) / 2, 0.0, std::max(cropped, 0.0));
    // The five pictures share one scale and one centre, both worked out from the sky, so that they
    // stay in line with each other.
    for (ImageView* image :
         {imgSky.get(), imgCity.get(), imgTree.get(), imageAt(SKY_DECORATION), imageAt(LIGHT_DECORATION)}) {
        image->setScale(scale);
        image->setPositionX(panel_center->getContentSize().width / 2 - shift);
    }
    fitWalk();
}

void MainCityLayer::applyReviewLook() {
    imgSky->setImage("ui_main/iosonly/bgsky.png");
    imgCity->setImage("ui_main/iosonly/bgcity.png");
    imgTree->setImage("ui_main/iosonly/bgtree.png");
    // For button_timetreasure this lasts because showOnlineGiftButton, which sets its visibility
    // again at each update, picks no gift in review mode.
    for (const auto& button : {btn_qiandao, button_mail, button_rank, btn_friend, button_redbag, button_timetreasure})
        button->setVisible(false);
    for (const auto& button : {button_stage, button_stage_mask}) button->setImages("ui_main/iosonly/botfight.png");
}

// Goes by the server's clock, not the device's: 6:00 to 17:59 is day, and 18:00 is already night.
// The constructor calls it, so a city that stays open past dusk keeps its daytime look. The hidden
// imgSky still gives fitBackdrop its measure.
void MainCityLayer::_checkNight() {
    const int hour = timestampToServerDateTime().hour;
    if (hour >= DAWN_HOUR && hour < DUSK_HOUR) return;
    imgSky->setVisible(false);  // the night sky covers it whole
    imageAt(SKY_DECORATION)->setImage("ui_main/common_item/main_city_ufo_4.png");
    imageAt(LIGHT_DECORATION)->setImage("ui_main/common_item/main_city_ufo_5.png");
}

void MainCityLayer::show() {
    Scene* scene = helper::UIManager::getScene();
    Screen::show(scene);
    scene->addChild(make<Node>(), 0, MAIN_CITY_LAYER_TAG);
    showCompanions(scene);

    // Reading the flag also clears it, so the next show takes the ordinary path and brings both
    // panels back.
    const bool isFirstEntry = std::exchange(NativeFunctions().firstEnterSchoolField, false);
    panel_left->setVisible(!isFirstEntry);
    panel_rightup->setVisible(!isFirstEntry);
    if (isFirstEntry) {
        routes::guide::checkGuide();
        excuteFunction(this, 0.5, [this] { _play_for_first_enter(); });
    } else {
        showLoginPoster();
    }
    updateWhenShow(isFirstEntry);
}

// Comes before updateWhenShow, which looks up both menus and passes over one that is not there.
void MainCityLayer::showCompanions(Scene* scene) {
    if (common::config().guide_test) routes::guide::showTestPanel();
    BottomMenu::showMainCity(scene);
    TopMenu::findOrOpen().setBigMode();
    routes::chat::addClosedChatPanel();
    routes::city::showMarquee();
}

void MainCityLayer::updateWhenShow(bool keepWalkers) {
    using enum CityEntry;
    updateOnlineReward();
    updateEntry(SignIn);
    // The entries in updateActivityEntries are drawn when this request is answered; those listed
    // next are drawn now, from what the player's data already holds.
    _initActivityCircle();
    updateEntries({Mail, FirstPay, Friends, FightPower, GoldEgg, BlackMarket, LimitGift, Silkbag, Huluwa});
    if (auto* menu = BottomMenu::find()) menu->update();
    if (auto* bar = TopMenu::find()) bar->_updateVipRed2();
    _updateSchoolField(keepWalkers);
    // Settles only which gift button shows; the countdown and timer from updateOnlineReward run on
    // untouched.
    showOnlineGiftButton();
}

void MainCityLayer::HideBottomMenu() {
    if (auto* menu = BottomMenu::find()) menu->setVisible(false);
}

void MainCityLayer::ShowBottomMenu() {
    if (auto* menu = BottomMenu::find()) menu->setVisible(true);
}

// The Topic entry has no button of its own on the wall: its row leads here, and the mark goes to
// the bottom menu, if one is open.
void MainCityLayer::updateTopicBtn() {
    if (auto* menu = BottomMenu::find()) menu->updateBadge(MenuEntry::Holiday);
}

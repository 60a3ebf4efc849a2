/*
 * Builds the homestead's hub and keeps it in step with the player's level and with whose home is
 * shown. The constructor asks for the home and furniture data, lays out the scene and binds the
 * buttons; the answer to GetHomeInfo later calls Resume and updateMainInfo, which shows the
 * player's own home or goes on to the friend's home that the hub was opened for.
 * curInFriendHomeID_ is 0 at home, and clickNotice tests it to turn away taps on buildings in a
 * friend's home. The small functions ahead of the class give the opening levels and the closing
 * steps that other homestead screens use too.
 */
#include "engine/action.h"
#include "engine/director.h"
#include "engine/sound.h"
#include "features/homestead/explore_layer.h"
#include "features/homestead/furniture_screens.h"
#include "features/homestead/screens.h"
#include "host/review_mode.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/home/home.h"
#include "protocol/login_follow_ups.h"
#include "routes/arena.h"
#include "routes/bag.h"
#include "routes/chat.h"
#include "routes/city.h"
#include "rules/badges/homestead.h"
#include "rules/seen_marks.h"
#include "tables/guidance.h"
#include "tables/homestead.h"
#include "ui/color_text.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/layers.h"
#include "ui/small_effects.h"
#include "ui/ui_manager.h"

namespace {

constexpr double SCENE_WIDTH = 1188;
constexpr double WIDE_RATIO = 16.0 / 9;
constexpr double FRIEND_PANEL_RATIO = 2.0;
constexpr int CLOUD_TAG = 10086;
constexpr int HINT_LEVEL = 36;
constexpr const char* NEW_MARK = "new";
constexpr double NEW_MARK_SCALE = 0.75;
constexpr const char* FRIEND_HOME = "Đây là nhà bạn bè";
constexpr bool WITH_FRAME = true;   // the owner's avatar frame over his home
constexpr Vec2 DOG_PLACE{400, 35};  // in the foreground strip, left of the road and clear of the bar of buttons

// The angles are absolute, as rotateTo takes them, not steps from the turn before.
struct Turn {
    double degrees, seconds;
};

// A scarecrow's sway: away from 0 easing out, back to it easing in, after its own pause.
Action sway(double pause) {
    // The swings shrink from 10 degrees to 0.2 and change sides, with a 0 after each. The last
    // turn ends at 0, so the repeat starts without a jump. The turns last 6.15 seconds in all.
    constexpr Turn turns[] = {{10, 0.8}, {0, 0.75}, {-7, 0.7},   {0, 0.65}, {4, 0.6},     {0, 0.5},
                              {-1, 0.4}, {0, 0.35}, {0.5, 0.35}, {0, 0.35}, {-0.2, 0.35}, {0, 0.35}};
    // The pause belongs to the repeated sequence, so it returns before every round: a pause of 1.0
    // makes a round of 7.15 seconds.
    std::vector<Action> steps{act::delay(pause)};
    for (int i = 0; const Turn& turn : turns) {
        Action step = act::rotateTo(turn.seconds, turn.degrees);
        // Even places swing away from 0 and odd ones return to it, so a turn added to the list
        // must keep this alternation or the easing falls on the wrong half.
        steps.push_back(i++ % 2 == 0 ? act::easeSineOut(step) : act::easeSineIn(step));
    }
    return act::repeatForever(act::sequence(steps));
}

std::string lockText(int building, const char* rest) {
    return "Cấp" + std::to_string(buildingOpenLevel(building)) + rest;
}

}  // namespace

// A building without an opening level counts as level 0, which the comparison in isBuildingOpen
// then treats as open.
int buildingOpenLevel(int building) { return getBuildOpenLevel(building, sdk::GetIOSDebug()).value_or(0); }
bool isBuildingOpen(int building) { return qxdata::Base().getLevel() >= buildingOpenLevel(building); }

// A true answer has already shown its notice, so the caller has only to stop.
bool placementLocked() {
    if (isBuildingOpen(HOME_PLACEMENT)) return false;
    GameNotice::ShowTextNotice("Cấp đội" + std::to_string(buildingOpenLevel(HOME_PLACEMENT)) + "Mở");
    return true;
}

void revealScreen(std::string_view name) {
    if (Node* screen = helper::UIManager::getLayer(name)) screen->setVisible(true);
}

// The screen is not touched after removeFromParent, which may drop the last hold on it.
void closeToHome(Screen& screen) {
    screen.setVisible(false);
    screen.removeFromParent();
    helper::UIManager::cleanToHome();
    sound::playEffect("sound_ui_return");
}

// Gives null while no hub is open, which callers have to test.
HomeMainLayer* HomeMainLayer::find() { return getDialog<HomeMainLayer>(); }

HomeMainLayer::HomeMainLayer(std::optional<PlayerKey> friendHome)
    : Screen(common::res::home_main_layer, {.name = screen_names::homeHub, .order = COMMON_LAYER_ORDER}),
      fromFriend_(friendHome) {
    sendMessage(GetHomeInfo{});
    sendMessage(GetHomeFurnitureList{});
    at("right_down.Image_8")->setVisible(false);
    fitWideWindow();
    // After the panels have followed a new window size, the scene fills its width again.
    director::onVisibleSizeChanged(this, [this] {
        fillWidth();
        fitWalk();
    });
    routes::city::showHomeTopMenu(WITH_FRAME);
    // The back bar's button leads out of the homestead instead.
    if (Node* bar = helper::UIManager::getLayer(screen_names::topMenu)) {
        if (Node* back = bar->findByPath("right_up.m_PlHome.home_button_back")) back->setVisible(false);
    }
    bindButtons();
    getFriendVisitState();
    at("friendlist.row")->setVisible(false);
    routes::city::pushBackStep([] { routes::city::jumpToUI(JUMP_TYPE_MAIN); });
    // The layout's place is kept because refreshFriendHomePanel moves the chat button in a
    // friend's home and needs the way back.
    chatHome_ = at("right_down.chat")->getPosition();
    at("left_down.home")->setVisible(false);
    drawLockSigns(qxdata::Base().getLevel());
    buildCloud();
    // These three buildings answer taps only through UnopenDiag, so their name plates stay hidden.
    for (const char* plate : {"training_panel.name_bg", "pet_panel.name_bg", "biguan.name_bg"})
        at(plate)->setVisible(false);
    decorate();
    routes::city::pushBackStep(helper::UIManager::cleanToMain);
}

void HomeMainLayer::fitWideWindow() {
    const Size window = director::visibleSize();
    fillWidth();
    // From a ratio of 2 on, the friend panel moves with the window's width: 1400 by 640 has a
    // ratio of about 2.19 and puts it at 960 + 42 = 1002. Narrower windows keep the layout's
    // place.
    if (window.width / window.height >= FRIEND_PANEL_RATIO)
        at("right.friendlist")->setPositionX(960 + window.width * 0.03);
}

// A window wider than 16:9 takes the scene at its whole width, which lets its foot out of the window: the strip of
// scenery in front, with its scarecrows and the dog, stands on the window's foot all the same.
void HomeMainLayer::fillWidth() {
    const Size window = director::visibleSize();
    const double ratio = window.width / window.height;
    // The scene's width is measured against a height of 640, so only the ratio counts: a ratio of
    // 2 gives 2 * 640 / 1188, about 1.077, and the 1188 units then cover 1280. The scale has to be
    // set before the strip is placed, because the conversion below depends on it.
    if (ratio > WIDE_RATIO) center_->setScale(ratio * 640 / SCENE_WIDTH);
    Widget* front = at("center.bg_front");
    front->setPositionY(0);
    // This is the window's foot in the parent's own units. If the parent reaches 30 units below
    // the window, the strip rises by 30; if its foot lies inside the window the value is negative
    // and the strip stays at 0.
    front->setPositionY(std::max(0.0, front->getParent()->convertToNodeSpace({0, 0}).y));
}

// The four buildings go through bindBuilding and share its tests; the bag and the visit rewards
// test only their level, and the rest open without a level.
void HomeMainLayer::bindButtons() {
    bindBuilding("center.farm", HOME_GARDEN, "Mở", &HomeMainLayer::showFarm);
    bindBuilding("center.market", HOME_CURIO_MARKET, "mở, vui sưu tầm đổi trân bảo", &HomeMainLayer::showMarket);
    bindBuilding("center.search", HOME_EXPEDITIONS, "mở, thăm dò tầm bảo thưởng hậu hĩ", &HomeMainLayer::showSearch);
    bindBuilding("right_down.workshop", HOME_WORKSHOP, "mở, tạo thu hồi đồ dùng đủ cả", &HomeMainLayer::showWorkShop);
    onTap("right_down.backpack", [this] {
        if (!isBuildingOpen(HOME_BAG)) return GameNotice::ShowTextNotice(lockText(HOME_BAG, "Mở"));
        showHomePackage();
    });
    onTap("right_down.visitbonus", [this] {
        if (!isBuildingOpen(HOME_VISIT_WELFARE)) return GameNotice::ShowTextNotice(lockText(HOME_VISIT_WELFARE, "Mở"));
        showVisit();
    });
    onTap("right_down.chat", [this] { showChat(); });
    onTap("right_down.log", [this] { showLog(); });
    onTap("right_down.faq", [this] { openShuoMing(); });
    for (const char* never : {"center.training_panel", "center.pet_panel", "center.biguan"})
        onTap(never, [this] { UnopenDiag(); });
    onTap("right.friends", [this] { showFriendList(); });
    onTap("friendlist.min", [this] { HideFriendList(); });
    onTap(
        "left_down.home", [this] { backToHome(); }, feedback::none);
}

// The building's "new" mark goes whatever follows.
void HomeMainLayer::bindBuilding(std::string_view path, int building, const char* lockedText,
                                 void (HomeMainLayer::*open)()) {
    // The handler outlives this call, so it owns a copy of the path instead of the view.
    // lockedText stays a bare pointer and must live as long as the button, as a literal does.
    onTap(path, [this, path = std::string(path), building, lockedText, open] {
        // This has to be the same node on which checkAllRedPoint sets the mark, since setNewMark
        // looks for it among that node's children: the button itself for the workshop, the name
        // plate for the others.
        Node* holder = building == HOME_WORKSHOP ? at(path) : at(path + ".name_bg");
        setNewMark(holder, false);
        // Whose home it is comes before the level, so in a friend's home a tap on a locked
        // building tells of the friend and shows no level.
        if (!clickNotice()) return;
        if (!isBuildingOpen(building)) return GameNotice::ShowTextNotice(lockText(building, lockedText));
        (this->*open)();
    });
}

bool HomeMainLayer::clickNotice() {
    if (curInFriendHomeID_ == 0) return true;
    GameNotice::ShowTextNotice(FRIEND_HOME);
    return false;
}

// A sign shows only below the opening level and goes at that very level, the same bound as in
// isBuildingOpen.
void HomeMainLayer::drawLockSigns(int level) {
    at("center.opne")->setVisible(level < buildingOpenLevel(HOME_CURIO_MARKET));
    at("center.opne_1")->setVisible(level < buildingOpenLevel(HOME_EXPEDITIONS));
}

// Borrows the clouds of the game stage's scene and hides its upper part. Both clouds start fully
// transparent, so nothing is seen of them until showCloud. The hub's child list owns the scene,
// and cloud_ only watches it.
void HomeMainLayer::buildCloud() {
    Screen* cloud = createWidgetFromFile(nullptr, "ui_main/GameStage/GameStageScene", CLOUD_TAG);
    cloud->at("up")->setVisible(false);
    cloud->setStacked(true);
    addChild(cloud, 1);
    cloud_ = weak<Node>(cloud);
    for (const char* side : {"left.im_cloud", "right.im_cloud"}) cloud->at(side)->setOpacity(0);
}

void HomeMainLayer::showCloud() {
    if (!cloud_) return;
    partCloud(*cloud_->findByPath("left.im_cloud"), {334, 256}, {-1286, 0});
    partCloud(*cloud_->findByPath("right.im_cloud"), {615, 327}, {1280, 0});
}

void HomeMainLayer::decorate() {
    for (const char* effect : {"effect_explore_xuanwo", "effect_explore_shuijin1", "effect_explore_shuijin2"})
        GameEffect::SetEffect(effect, at("center.search"));
    for (int i = 1; i <= 4; ++i) GameEffect::SetEffect("effect_farm_qipao" + std::to_string(i), at("center.farm"));
    GameEffect::SetEffect("effect_dog", at("center.bg_front"), 1, DOG_PLACE);
    GameEffect::SetEffect("effect_zhuzi", at("center.bg_front"));
    GameEffect::SetEffect("effect_lianwutai_left", at("center.training_panel.trainingeffect"));
    GameEffect::SetEffect("effect_lianwutai_right", at("center.training_panel.trainingeffect"));
    GameEffect::SetEffect("effect_marktop", at("center.market"));
    // The pauses differ, so the three rounds last 7.15, 8.35 and 9.65 seconds and the scarecrows
    // drift out of step.
    for (int i = 1; const double pause : {1.0, 2.2, 3.5})
        at("center.bg_front.daocao" + std::to_string(i++))->runAction(sway(pause));
}

void HomeMainLayer::Resume() { at("mask")->setVisible(false); }

void HomeMainLayer::updateMainInfo() {
    // A refresh that arrives while a friend's home is shown must not draw the player's own home
    // over it.
    if (curInFriendHomeID_ != 0) return;
    at("friendlist.row")->setVisible(false);
    at("right.friends")->setVisible(true);
    showAnimation(qxdata::Pet().getFollowPet());
    // A player is known by group and uin together, so both are compared; a hub opened for the
    // player's own key is treated as an ordinary visit home.
    const PlayerKey own{qxdata::Base().getGroupID(), qxdata::Base().getUin()};
    if (!fromFriend_ || *fromFriend_ == own) {
        setTitle();
        at("right_down.Image_8")->setVisible(false);
        return checkAllRedPoint(true);
    }
    openGuideOnce(1, 2);
    showCloud();
    showFriendHome(*fromFriend_);
    // Level 36 itself still gets the hint; refreshFriendHomePanel uses the same bound when it
    // hides it again.
    if (qxdata::Base().getLevel() <= HINT_LEVEL) at("right_down.Image_8")->setVisible(true);
    checkAllRedPoint(false);
}

void HomeMainLayer::setTitle() { routes::city::showHomeTopMenu(WITH_FRAME); }

// The old mark is removed first in either case, so repeated calls leave one mark at the most and a
// call with false just clears it.
void HomeMainLayer::setNewMark(Node* holder, bool on, double scale, std::optional<Vec2> share) {
    holder->removeChildByName(NEW_MARK);
    if (!on) return;
    auto* mark = holder->add<ImageView>("ui_main/common_item/new_word.png");
    mark->setName(NEW_MARK);
    // The scale given is a share of the usual mark: the workshop's 0.7 becomes 0.7 * 0.75 = 0.525.
    mark->setScale(scale * NEW_MARK_SCALE);
    mark->setAnchorPoint(0.5, 0);
    const Size size = holder->getContentSize();
    // On a holder of 100 by 40 the default place is (94, 32), while a share of (0.7, 0.78) gives
    // (70, 31.2).
    mark->setPosition(share ? Vec2(size.width * share->x, size.height * share->y)
                            : Vec2(size.width - 6, size.height - 8));
    mark->setStacked(true);
}

// Redraws the badges for the player's own home when true and clears the circles when false, as in
// a friend's home.
void HomeMainLayer::checkAllRedPoint(bool boolShow) {
    GameEffect::ShowCircle(at("right_down.visitbonus"), checkHomeVisist());
    if (!boolShow) return removeAllRedPoint();
    const auto building = [this](const char* path, int number, const char* seen, bool (*rule)()) {
        // A locked building gets neither mark nor circle here. The garden is exempt from the level
        // test.
        if (number != HOME_GARDEN && !isBuildingOpen(number)) return;
        // An answer of 0 means that the building has not been seen yet.
        const bool isNew = IsNewHome(seen) == 0;
        Node* plate = at(std::string(path) + ".name_bg");
        setNewMark(plate, isNew);
        // The "new" mark takes precedence over the circle, so a plate never gets both, and the
        // rule is asked only for a building already seen.
        GameEffect::ShowCircle(plate, !isNew && rule());
    };
    building("center.farm", HOME_GARDEN, "Lingpu", checkHomeGarden);
    building("center.search", HOME_EXPEDITIONS, "Tansuo", checkHomeExplore);
    building("center.market", HOME_CURIO_MARKET, "Qiwu", checkHomeExchange);
    // The workshop's button is a disc over its caption: its mark stands on the disc's upper right.
    if (isBuildingOpen(HOME_WORKSHOP))
        setNewMark(at("right_down.workshop"), IsNewHome("WorkShop") == 0, 0.7, Vec2(0.7, 0.78));
    checkChatRedPoint();
}

// A building's badge sits on its name plate, where its "new" mark does: the building's own corner lies in the sky.
void HomeMainLayer::removeAllRedPoint() {
    // Only circles are removed. The "new" marks remain on their holders, which
    // refreshFriendHomePanel hides in a friend's home.
    for (const char* path : {"center.farm.name_bg", "center.search.name_bg", "center.market.name_bg",
                             "right_down.visitbonus", "right_down.chat"})
        GameEffect::RemoveCircle(at(path));
}

void HomeMainLayer::checkChatRedPoint() { GameEffect::ShowCircle(at("right_down.chat"), checkHomeChat()); }

// Switches the buttons and name plates between the player's own home and a friend's, and is meant
// to be called with false on the way back, which restores all that true has changed.
void HomeMainLayer::refreshFriendHomePanel(bool toOtherHome) {
    at("left_down.home")->setVisible(toOtherHome);
    for (const char* own : {"right_down.workshop", "right_down.log", "right_down.faq", "right_down.backpack"})
        at(own)->setVisible(!toOtherHome);
    // The workshop's button is hidden in a friend's home, so the chat button takes its place and
    // leaves no gap.
    at("right_down.chat")->setPosition(toOtherHome ? at("right_down.workshop")->getPosition() : chatHome_);
    if (qxdata::Base().getLevel() <= HINT_LEVEL) at("right_down.Image_8")->setVisible(toOtherHome);
    if (!toOtherHome) drawLockSigns(qxdata::Base().getLevel());
    for (const char* plate : {"center.search.name_bg", "center.market.name_bg", "center.farm.name_bg"})
        at(plate)->setVisible(!toOtherHome);
}

void HomeMainLayer::showFarm() { openScreen<HomeFarmLayer>(); }
void HomeMainLayer::showMarket() { openScreen<QiWuMarketLayer>(); }
void HomeMainLayer::showVisit() { openScreen<VisitWelfareLayer>(); }
void HomeMainLayer::showSearch() { openScreen<HomeExploreLayer>(); }
void HomeMainLayer::showWorkShop() {
    // Repeats the tests of bindBuilding because openHomestead comes here without a tap.
    if (!clickNotice()) return;
    if (!isBuildingOpen(HOME_WORKSHOP))
        return GameNotice::ShowTextNotice(lockText(HOME_WORKSHOP, "mở, tạo thu hồi đồ dùng đủ cả"));
    openScreen<FurnitureWorkshopLayer>();
}

void HomeMainLayer::showHomePackage() {
    qxdata::Base().addSystemVisited("package");
    routes::bag::openHomePackage();
}

void HomeMainLayer::showChat() {
    // Without a chat layer the tap does nothing.
    if (helper::UIManager::getLayer(screen_names::chat)) routes::chat::gotoChannel(ChatChannel::World);
}

void HomeMainLayer::showLog() { routes::arena::openLogRecord("home"); }
void HomeMainLayer::openShuoMing() { openScreen<HomeRuleLayer>(); }

void HomeMainLayer::UnopenDiag() {
    // In a friend's home clickNotice has already shown its own notice, so this one is left out and
    // only one appears.
    if (clickNotice()) GameNotice::ShowTextNotice("Chưa mở, vui lòng chờ");
}

HomeRuleLayer::HomeRuleLayer()
    : Screen(common::res::home_rule_layer, {.name = "HomeRuleLayer", .order = HIGHER_THAN_BACK_LAYER_ORDER}) {
    closeOnTap("close");
    constexpr Size ruleBox{669, 70};
    auto* list = at<ListView>("ListView_1");
    for (const RuleLine& rule : home_tip_xml_data().rule1) {
        helper::ColorText* line = createColorText(rule.word, 24, ruleBox, Color::rgb(0x512f1e));
        // A rule of two lines grows by its second, so that it stands as far from the next as a rule of one does.
        const double further = line->getSize().height - line->getHeight();
        // A further height of 24 makes the area 94 instead of 70. A line that fits keeps the 70,
        // since the difference is then 0 or less.
        if (further > 0) line->setTextAreaSize({ruleBox.width, ruleBox.height + further});
        list->pushBackCustomItem(line);
    }
}

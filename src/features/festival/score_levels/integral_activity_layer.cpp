/*
 * Draws the score-level festival screen and its reward-box dialog from the shared state in
 * qxdata::ScoreLevel() and the level tables. tab_ picks the table behind rows(), and choosing a
 * tab runs initMain again, which restyles the tab buttons, refills the list and redraws the two
 * counters. A row's buttons either open the team editor or send a sweep, whose reply arrives in
 * onSwept and looks the screen up by type, because it may be closed by then. The box dialog sends
 * a claim, and initRewaradList is run again when the table of taken boxes changes.
 */
#include "features/festival/score_levels/integral_activity_layer.h"

#include <fmt/format.h>

#include "base/game_constants.h"
#include "base/server_time.h"
#include "features/festival/event_team_editor.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/item_lists.h"
#include "player/stage_context.h"
#include "protocol/buy_resource_ids.h"
#include "protocol/score_level.h"
#include "routes/buy_resource.h"
#include "routes/city.h"
#include "routes/festival.h"
#include "rules/badges/festivals.h"
#include "tables/items.h"
#include "tables/stages.h"
#include "ui/common_tip.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"
#include "ui/small_effects.h"
#include "widgets/icon_spots.h"
#include "widgets/reward_box.h"

namespace {

constexpr const char* REGISTRY_NAME = "integral_activity_layer";
constexpr const char* REWARD_NAME = "integral_reward_layer";
constexpr const char* TITLE = "ui_main/common_btn/biaoti_huodong.png";
constexpr const char* CHOSEN_TAB = "ui_main/IntegralActivity/jifen_btn_yellow.png";
constexpr const char* OTHER_TAB = "ui_main/IntegralActivity/jifen_btn_white.png";
constexpr const char* CLAIM_EFFECT = "effect_359";
// Indexed by tab - 1, like LIST_TITLES: tab 1 uses "enter_score_time" and tab 2
// "enter_challenge_time". A new tab needs an entry in both arrays.
constexpr std::array ENTRY_KEYS{"enter_score_time", "enter_challenge_time"};
constexpr std::array LIST_TITLES{"Ải Điểm", "Khiêu chiến ải"};
constexpr Color SCORE_GAIN_COLOR{207, 92, 255};

// The result points into the given vector, so it must not be kept past a change to that vector. An
// unknown level gives null, which callers have to handle.
const ScoreLevelStage* stageOf(const std::vector<ScoreLevelStage>& rows, int levelId) {
    const auto found = std::ranges::find(rows, levelId, &ScoreLevelStage::level_id);
    return found == rows.end() ? nullptr : &*found;
}

void addBadge(Button& button, bool shown) {
    // The old badge goes first, so repeated calls neither stack badges nor leave one behind when
    // shown is false.
    safeRemoveRedPoint(&button);
    if (!shown) return;
    Node* badge = createRedPoint();
    badge->setPosition(button.getContentSize().width - 8, button.getContentSize().height - 8);
    button.addChild(badge);
}

void onSwept(const ScoreLevelFightSweep::Reply& reply) {
    helper::CommonTip::show("Quét thành công");
    helper::CommonTip::show("Điểm sự kiện +" + std::to_string(reply.score), SCORE_GAIN_COLOR);
    // The items are added before the screen is looked up, so the player gets them even if the
    // screen was closed while the request was under way.
    AddPropData(reply.items);
    showRewardBox(reply.items);
    if (auto* screen = getDialog<IntegralActivityLayer>()) screen->updateLeft();
}

}  // namespace

void addFightTime() {
    // Purchases already made are compared with the event's limit: with a limit of 5, the fifth
    // purchase is the last, and after it the tip appears in place of the dialog. The buy button
    // and both row buttons come through here, the latter when no fights are left.
    if (qxdata::ScoreLevel().getBuyFightTimes() >= getScoreLevelActivityInfo().info.max_buycount_times) {
        return helper::CommonTip::show("Đã đạt lượt mua tối đa hôm nay");
    }
    routes::buy_resource::createBuyResource(BUY_SCORELEVEL_FIGHT_TIMES);
}

IntegralActivityLayer::IntegralActivityLayer(int tab)
    : Screen(common::res::integral_activity_layer,
             {.name = REGISTRY_NAME, .order = COMMON_LAYER_ORDER, .stretches = true}),
      tab_(tab == CHALLENGE_LEVEL ? CHALLENGE_LEVEL : INTEGRAL_LEVEL) {
    routes::city::showSmallTopMenu(TITLE);
    // The back step may be run after the screen is gone, hence the weak reference; the jump to the
    // main city happens in either case.
    routes::city::restartBackSteps([self = weak(this)] {
        if (self) self->close();
        routes::city::jumpToMainCity();
    });
    initMain();
    for (int button = INTEGRAL_LEVEL; button <= CHALLENGE_LEVEL; ++button) {
        Button* tabButton = buttonAt(fmt::format("center.btn_tab_{}", button));
        tabButton->setTag(button);
        // The button number is captured by value, because the loop variable changes after the
        // callback is stored.
        tabButton->setCallback([this, button] { chooseTable(button); }, feedback::none);
    }
    onTap(
        "center.btn_buy", [] { addFightTime(); }, feedback::click);
    onTap(
        "center.btn_reward", [] { openScreen<IntegralRewradLayer>(); }, feedback::click);
}

// The tab is read at each call, so the list, the open rule and the sweep threshold follow the same
// table as the shown tab.
const std::vector<ScoreLevelStage>& IntegralActivityLayer::rows() const {
    return tab_ == INTEGRAL_LEVEL ? getScoreLevelInfo() : getFightLevelInfo();
}

void IntegralActivityLayer::initMain() {
    showTable(tab_);
    initData(tab_);
    updateLeft();
}

void IntegralActivityLayer::chooseTable(int tab) {
    // tab_ has to change before initMain, which reads it for the buttons, the list and the counts.
    tab_ = tab;
    initMain();
}

void IntegralActivityLayer::showTable(int tab) {
    for (int button = INTEGRAL_LEVEL; button <= CHALLENGE_LEVEL; ++button) {
        buttonAt(fmt::format("center.btn_tab_{}", button))->setImages(button == tab ? CHOSEN_TAB : OTHER_TAB);
    }
    const ScoreLevelEvent::Info& info = getScoreLevelActivityInfo().info;
    textAt("center.text_tip")->setString(tab == INTEGRAL_LEVEL ? info.socre_level_tips : info.fight_level_tips);
}

void IntegralActivityLayer::initData(int tab) {
    // The badges are drawn before this visit's time is stored, so a badge rule that reads the
    // stored time still sees the previous visit.
    updateRed();
    deviceStore().setInteger(ENTRY_KEYS[tab - 1], getServerTime());
    textAt("center.text_title")->setString(LIST_TITLES[tab - 1]);
    at<ListView>("center.list")->setItems(rows(), [this](Widget& row, const ScoreLevelStage& stage) {
        fillRow(row, stage);
    });
}

void IntegralActivityLayer::fillRow(Widget& row, const ScoreLevelStage& stage) {
    const int level = stage.level_id;
    row.setName(fmt::format("level_{}", level));
    row.textAt("text_cost")->setString(stage.xingdongli);
    const auto record = level_xml_data(level);
    row.textAt("title")->setString(
        fmt::format("{}   (Đề xuất Lv.{})", record ? record->level_name : "", stage.recommended_rank));
    Button* challenge = row.buttonAt("btn_challenge");
    challenge->setTag(level);
    challenge->setCallback([this, level] { _touchCallBack(level); }, feedback::click);
    Button* sweep = row.buttonAt("btn_sweep");
    sweep->setTag(level);
    sweep->setVisible(stage.can_sweep);
    sweep->setCallback([this, level] { _sweepCallBack(level); }, feedback::click);
    // A level with no record counts as zero fights.
    const double count = qxdata::ScoreLevel().getCountBylevel(tabKind(), level).value_or(0);
    // The same threshold is tested again in _sweepCallBack. With pre_fight_count 3, a count of 2
    // is gray and a count of 3 is not.
    helper::GrayManager::setGray(sweep, count < stage.pre_fight_count);
    // A max_fight_count of 0 means no limit, so the end mark stays hidden. With a limit of 5 it
    // appears at the fifth fight.
    row.at("img_end")->setVisible(stage.max_fight_count != 0 && count >= stage.max_fight_count);
    row.textAt("text_score")->setString(fmt::format("x{}", stage.score));
    ItemTriples shown;
    // A bag that isn't in the table leaves the list empty, and the row is then drawn without
    // rewards.
    if (const auto bag = tables::_cardbag(stage.showbag)) {
        for (const BagRow& item : *bag) shown.push_back(item.item());
    }
    for (HeadIcon* icon : showItemRow(row.at("rewards"), shown)) {
        icon->showLevel(false);
        icon->showStar(false);
    }
    const bool closed = !checkOpenLevel(level);
    row.at("lock")->setVisible(closed);
    // An empty cover text leaves the label as it stands.
    if (!stage.cover_text.empty()) row.textAt("lock.cover_text")->setString(stage.cover_text);
}

// All of the level's needs must hold. A level missing from the current table, or one with no
// needs, counts as open, and so does a need whose type is not among the cases.
bool IntegralActivityLayer::checkOpenLevel(int levelId) const {
    const ScoreLevelStage* stage = stageOf(rows(), levelId);
    if (!stage) return true;
    const ScoreLevelData& event = qxdata::ScoreLevel();
    const Timestamp begin = timeStampFromStdTime(getScoreLevelActivityInfo().info.begin_time);
    return std::ranges::all_of(stage->needs, [&](const ScoreLevelStage::Condition& need) {
        switch (need.type) {
            // Days are counted as full 24-hour spans from the event's begin time: param 0 is met
            // at the start, and param 2 is met 48 hours later.
            case ScoreLevelNeed::EventDay: return begin + need.param * SECONDS_PER_DAY <= getServerTime();
            case ScoreLevelNeed::TeamLevel: return qxdata::Base().getLevel() >= need.param;
            case ScoreLevelNeed::Score: return event.getMyScore() >= need.param;
            // Without a value for the needed stage, value_or(1) lets the condition pass; only an
            // explicit 0 keeps the level closed.
            case ScoreLevelNeed::StageCleared: return event.checkMyLevelOpen(tabKind(), need.param).value_or(1) != 0;
        }
        return true;
    });
}

int IntegralActivityLayer::getPreCountByLevel(int levelId) const {
    const ScoreLevelStage* stage = stageOf(rows(), levelId);
    // An unknown level needs no earlier fights, so the sweep check passes for it.
    return stage ? stage->pre_fight_count : 0;
}

// Neither the count nor the open rule is asked here: the server decides.
void IntegralActivityLayer::_touchCallBack(int levelId) {
    if (qxdata::ScoreLevel().getFightTimes() == 0) return addFightTime();
    // The shared stage data is filled in before the editor opens, so that the editor and what
    // follows it find the chapter and mode of this fight.
    g_stageData().chapter = chapter_guild_boss_id;
    g_stageData().mode = chapter_guild_boss_type;
    openEventTeamEditor(EventFight::ScoreLevel, levelId);
}

void IntegralActivityLayer::_sweepCallBack(int levelId) {
    // Fights left are checked before the threshold, so a player with none is led to buying first,
    // even on a level that can't be swept yet.
    if (qxdata::ScoreLevel().getFightTimes() == 0) return addFightTime();
    const int needed = getPreCountByLevel(levelId);
    // With 3 fights needed and 2 recorded, the tip names 3 and nothing is sent; at 3 the request
    // goes out.
    if (qxdata::ScoreLevel().getCountBylevel(tabKind(), levelId).value_or(0) < needed) {
        return helper::CommonTip::show(
            fmt::format("Trong ngày vượt ải{}lần, sẽ mở tính năng quét ải tương ứng", needed));
    }
    sendMessage(ScoreLevelFightSweep{levelId}, onSwept, {.ownAnswer = true});
}

// Redraws just the score and the fights left, from the shared state, so that state must be up to
// date before the call. List rows are filled through initData instead.
void IntegralActivityLayer::updateLeft() {
    textAt("center.text_score")->setString(qxdata::ScoreLevel().getMyScore());
    textAt("center.text_left")->setString(qxdata::ScoreLevel().getFightTimes());
}

void IntegralActivityLayer::updateRed() {
    updateBtnRewardRed();
    updateBtnchallengeRed();
}

void IntegralActivityLayer::updateBtnRewardRed() {
    addBadge(*buttonAt("center.btn_reward"), checkScorelevelRewardRed());
}

void IntegralActivityLayer::updateBtnchallengeRed() {
    addBadge(*buttonAt(fmt::format("center.btn_tab_{}", CHALLENGE_LEVEL)), checkDailychallengeTodayRed());
}

IntegralRewradLayer::IntegralRewradLayer() : Screen(common::res::integral_reward_layer, {.name = REWARD_NAME}) {
    initRewaradList();
    closeOnTap("center.btn_close");
}

// Run by the constructor and again after the server's table of taken boxes has been stored, so it
// must be able to redraw a list that is already filled.
void IntegralRewradLayer::initRewaradList() {
    const std::int64_t score = qxdata::ScoreLevel().getMyScore();
    const std::vector<int> taken = qxdata::ScoreLevel().getRewardTable();
    auto isTaken = [&](const ScoreLevelReward& box) { return std::ranges::find(taken, box.reward_id) != taken.end(); };
    // A copy, because the sort below must not reorder the shared table.
    std::vector<ScoreLevelReward> boxes = getScoreLevelRewardInfo();
    std::ranges::stable_sort(boxes, [&](const ScoreLevelReward& a, const ScoreLevelReward& b) {
        // Boxes not yet taken come first, and within each group the smaller id leads: ids 1, 2, 3
        // with 1 taken are listed as 2, 3, 1.
        return isTaken(a) != isTaken(b) ? !isTaken(a) : a.reward_id < b.reward_id;
    });
    at<ListView>("center.list")->setItems(boxes, [&, this](Widget& row, const ScoreLevelReward& box) {
        row.setName(fmt::format("box_{}", box.reward_id));
        row.textAt("text")->setString(fmt::format("Điểm đạt{}Nhận ({}/{})", box.target, score, box.target));
        for (HeadIcon* icon : showItemRow(row.at("rewards"), box.rewards)) {
            icon->showLevel(false);
            icon->showStar(false);
        }
        Button* claim = row.buttonAt("btn_get");
        claim->setTag(box.reward_id);
        const bool done = isTaken(box);
        claim->setString(done ? "Đã nhận" : "Nhận");
        helper::GrayManager::setGray(claim, done);
        // The button stays touchable below the target, so a tap can explain why nothing is given:
        // at score 300 of 500 the row has no effect, and getReward shows the tip.
        claim->setTouchEnabled(!done);
        // Removed by name before it may be added, so a row filled again holds at most one effect
        // and loses it once the box is taken.
        claim->removeChildByName(CLAIM_EFFECT);
        if (!done && score >= box.target) addEffectToBtn(claim, CLAIM_EFFECT);
        claim->setCallback([this, id = box.reward_id] { getReward(id); }, feedback::click);
    });
}

void IntegralRewradLayer::getReward(int rewardId) {
    // The box is looked up by id and the score read at the time of the tap, so points gained since
    // the list was drawn count. An id no longer in the table is ignored.
    const auto& boxes = getScoreLevelRewardInfo();
    const auto box = std::ranges::find(boxes, rewardId, &ScoreLevelReward::reward_id);
    if (box == boxes.end()) return;
    if (qxdata::ScoreLevel().getMyScore() < box->target) return helper::CommonTip::show("Chưa đủ điều kiện");
    // No callback is passed here: the handler registered for this message adds and shows the
    // rewards, and the taken mark follows with the reward-table notice.
    sendMessage(ScoreLevelGetBoxReward{rewardId});
}

void routes::festival::openScoreEvent(int tab) { openScreen<IntegralActivityLayer>(tab); }

void routes::festival::updateLeft() {
    if (auto* screen = getDialog<IntegralActivityLayer>()) screen->updateLeft();
}

/*
 * Builds two activity pages from task groups: the bounty and the promotion of one hero. Both clone
 * a hidden "item" row for each task, name it "task" plus its number from 1, and find it again by
 * that name when drawing. The bounty page reads the task store on each draw, so a claim only sends
 * its message and the row changes at the next updateItem. The promotion page keeps its button
 * states in a list, which the claim's answer changes directly. In both constructors the rows must
 * be built before they are first drawn.
 */
#include <fmt/format.h>

#include "base/server_time.h"
#include "engine/layout/layout_loader.h"
#include "engine/node_timers.h"
#include "features/activity/panel_factory.h"
#include "features/activity/task_pages.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/calendar.h"
#include "player/events/open_activities.h"
#include "player/item_lists.h"
#include "player/item_rules.h"
#include "protocol/activity_tasks.h"
#include "protocol/jump_ids.h"
#include "routes/hero_extras.h"
#include "routes/skill_preview.h"
#include "rules/badges/activities.h"
#include "rules/seen_marks.h"
#include "tables/activity/catalogue.h"
#include "ui/game_color.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "ui/navigation.h"
#include "ui/poster.h"
#include "ui/small_effects.h"
#include "widgets/head_icon.h"
#include "widgets/reward_box.h"

namespace {

constexpr int COUNTDOWN_TAG = 2120, PROMOTED_HERO = 31;
constexpr int FIRST_WITHOUT_GO = 7;  // the bounty's last two tasks are done where the others are
constexpr double ICON_SCALE = 0.8;
constexpr double BOOK_BELOW_TOP = 8;  // the comic button's floating book, from its upper edge
constexpr const char* BOUNTY_GLOW = "effect_433";
constexpr const char* PROMOTION_GLOW = "effect_359";

// Puts a reward's icon, scaled and centred, into the row's "reward" widget. The amount is left to
// the caller, which gets the icon back for that.
HeadIcon* addRewardIcon(Widget& row, const ItemTriple& reward) {
    auto* icon = row.at("reward")->add<HeadIcon>(true);
    icon->init_custom2();
    icon->setCardId(reward.type, reward.id);
    icon->setScale(ICON_SCALE);
    icon->setAnchorPoint({0.5, 0.5});
    icon->setPosition(row.at("reward")->getContentSize().center());
    icon->showPressTip();
    return icon;
}

// Splits seconds into days, hours, minutes and seconds, each from the remainder of the larger
// unit: 93784 gives 1, 2, 3 and 4. It does not clamp, so the caller must pass no negative value.
void showCountdown(Text& text, std::int64_t seconds) {
    text.setKey("activity5_text_7", seconds / 86400, seconds % 86400 / 3600, seconds % 3600 / 60, seconds % 60);
}

// The eight bounty tasks of the open group: their progress, their claim, and the way to where they are done.
class ActivityMultiTask : public ActivityPanel {
public:
    ActivityMultiTask() : ActivityPanel(common::res::actitity_node_multi_task_csb, LayoutWidth::Stretches) {
        qxdata::Base().addSystemVisited("MultiTask");
        setActivityNew("MultiTask", getActivityMultiTaskOpen());
        startCountdown();
        // The template stays in the layout for cloning and must not show as a row of its own.
        at("item")->setVisible(false);
        createItem();
        updateItem();
    }

    bool setHost(ActivityLayer&) override { return true; }

    // Reads the task store again: no group open leaves the rows as they are.
    void updateItem() override {
        const auto group = getActivityMultiTaskInfo(getActivityMultiTaskOpen());
        // Tasks count from 1 and the vector from 0, hence the minus one. The test of the group
        // comes first in the condition, so no missing group is read.
        for (int task = 1; group && task <= std::ssize(group->task); ++task) drawTask(task, group->task[task - 1]);
        updateHubBadges();
    }

private:
    void startCountdown() {
        const auto group = getActivityMultiTaskInfo(getActivityMultiTaskOpen());
        // The rest time is read once and then counted down locally. The pointer is shared so that
        // the count outlives this method and lasts from tick to tick. Without an open group it
        // starts at 0.
        auto left = std::make_shared<std::int64_t>(group ? getCommonRestTime(group->desc) : 0);
        Text* time = textAt("time");
        safeTimer(
            time, 1,
            [time, left] {
                // The count drops before it is shown. At zero or below it is set to 0 and the
                // timer stops, so the label ends on zeros and never shows a negative time.
                if (--*left <= 0) {
                    *left = 0;
                    time->stopActionByTag(COUNTDOWN_TAG);
                }
                showCountdown(*time, *left);
            },
            COUNTDOWN_TAG);
    }

    void createItem() {
        const auto group = getActivityMultiTaskInfo(getActivityMultiTaskOpen());
        for (int task = 1; group && task <= std::ssize(group->task); ++task) {
            const CountedTask& row = group->task[task - 1];
            auto* item = static_cast<Widget*>(at("item")->clone());
            // drawTask finds the row by this name, so the two formats must stay equal.
            item->setName(fmt::format("task{}", task));
            // The template was hidden before cloning, so the copy is shown explicitly.
            item->setVisible(true);
            static_cast<ImageView*>(item)->setImage("ui_main/Activity/ActivityMultiTask/" + row.image);
            item->textAt("target")->setString(row.title);
            // The buttons capture the task's number and not its row, so a tap looks up the data
            // that is current then.
            item->buttonAt("get")->setCallback([this, task] { getReward(task); }, feedback::click);
            item->buttonAt("jump")->setCallback([this, task] { jumptotask(task); }, feedback::click);
            // A task without rewards keeps an empty reward place; front() on an empty vector would
            // be undefined.
            if (!row.rewards.empty()) {
                addRewardIcon(*item, row.rewards.front())->setNumber(row.rewards.front().amount);
            }
            list_->pushBackCustomItem(item);
        }
    }

    // Draws one row in two steps. It first sets the buttons as for an unfinished task, then a
    // taken or claimable task overrides that through showGet and returns early. The taken state is
    // tested before the claimable one, so a task already paid out is not offered again.
    void drawTask(int task, const CountedTask& row) {
        auto* item = list_->getChildByName<Widget>(fmt::format("task{}", task));
        if (!item) return;
        const auto record = qxdata::Base().getActivityTasksDataByID(ACTIVITY_MULTI_TASK, task);
        Button* get = item->buttonAt("get");
        Button* jump = item->buttonAt("jump");
        Text* progress = item->textAt("targetnum");
        // updateItem can run many times on the same row, so the last draw's glow goes first.
        // Otherwise glows would pile up, or stay on a button that is already claimed.
        get->removeChildByName(BOUNTY_GLOW);
        // Tasks 1 to 6 show the jump button while unfinished; from task 7 on the claim button
        // stands there instead.
        const bool hasGo = task < FIRST_WITHOUT_GO;
        get->setVisible(!hasGo);
        jump->setVisible(hasGo);
        // No record counts as zero progress.
        progress->setString(taskProgressText(row, record ? record->m_iProgress : 0, "({}/{})"));
        if (record && record->m_iState == 1) {
            showGet(*get, *jump, "ui_main/common_btn/got-m.png", false);
            return GameColor::FormatNotice(progress, true);
        }
        if (checkActivityMultiTaskReward(task)) {
            showGet(*get, *jump, "ui_main/common_btn/getreward-m.png", true);
            addEffectToBtn(weak(get), BOUNTY_GLOW, 1.0);
            return GameColor::FormatNotice(progress, true);
        }
        // Reached by unfinished tasks only. The grey picture is visible from task 7 on, since
        // earlier tasks hide this button behind their jump.
        get->setImages("ui_main/common_btn/getgray-m.png");
        get->setTouchEnabled(false);
        GameColor::FormatBrown(progress);
    }

    // Puts the claim button in the jump button's place. The taken picture comes with touch off,
    // the claimable one with touch on.
    static void showGet(Button& get, Button& jump, const char* image, bool touchable) {
        get.setImages(image);
        get.setVisible(true);
        get.setTouchEnabled(touchable);
        jump.setVisible(false);
    }

    // The reply's handler adds the items; the rows change with the task's push.
    void getReward(int task) { sendMessage(AwardActivityMultiTask{task}); }

    // Reads the open group again at the tap. If the group has closed or has no such task, the tap
    // does nothing.
    void jumptotask(int task) {
        const auto group = getActivityMultiTaskInfo(getActivityMultiTaskOpen());
        const auto row = group ? atPosition(group->task, task) : nullptr;
        if (row) dealJump(row->jump_id);
    }

    Weak<ListView> list_ = widget("ListView_1");
};

// The hero promotion: monthly cards and the stars of the featured hero, each with one reward. On a wide page the hero's
// picture takes the room that the page gains, and the list keeps to the right.
class ActivityZhouYu : public ActivityPanel {
public:
    ActivityZhouYu() : ActivityPanel(common::res::actitity_node_zhouyu_csb, LayoutWidth::Stretches) {
        setActivityNew("ZhouYu", getServerTime());
        onTap("view", [] { routes::skill_preview::openBattleShow(PROMOTED_HERO); });
        onTap("comics", [] { routes::hero_extras::openComics(PROMOTED_HERO); });
        // The book floats over the button's upper edge, clear of its caption.
        Node* book = addEffectToBtn(widget("comics"), "effect_fanshu", 1);
        book->setPositionY(at("comics")->getContentSize().height - BOOK_BELOW_TOP);
        startCountdown();
        at("item")->setVisible(false);
        buildRows();
        updateRewardList();
    }

    // Rebuilds the state of every task, in task order. With a target of 5, progress 5 gives CLAIM
    // and progress 4 gives GO; a record marked taken gives TAKEN whatever its progress. Without
    // the group the list stays empty.
    void updateBtnState() {
        states_.clear();
        const auto group = getActivityMessyTaskInfo(HERO_PROMOTION_ID);
        for (int task = 1; group && task <= std::ssize(group->task); ++task) {
            const auto record = qxdata::Base().getActivityTasksDataByID(ACTIVITY_HERO_PROMOTION, task);
            if (!record) {
                states_.push_back(GO);
            } else if (record->m_iState == 1) {
                states_.push_back(TAKEN);
            } else {
                states_.push_back(record->m_iProgress >= group->task[task - 1].target_amount ? CLAIM : GO);
            }
        }
    }

    void updateRewardList() {
        // The states must be rebuilt first, because drawButton reads them and the loop runs to
        // their count.
        updateBtnState();
        for (int task = 1; task <= std::ssize(states_); ++task) drawButton(task);
    }

    // With a layout width of 900 and a page of 1000, the picture becomes 300 + 1000 - 900 = 400
    // wide.
    void onResized() override {
        ActivityPanel::onResized();
        // The page is resized before its parts follow it: the picture gains all that the page gains.
        drawPosterAtWidth(*imageAt("hero"), HERO_WIDTH + getContentSize().width - layoutWidthOf(*this));
    }

private:
    static constexpr double HERO_WIDTH = 300;  // the picture's width in the layout

    // The values index PICTURES in drawButton, so the two must change together.
    enum State { CLAIM = 1, GO = 2, TAKEN = 3 };

    void startCountdown() {
        Text* time = textAt("lefttime");
        safeTimer(
            time, 1,
            [time] {
                // Asks for the rest time on every tick, unlike the bounty's countdown, which
                // counts its own copy down. The floor of 0 keeps a time already past from showing
                // as negative.
                const std::int64_t left = std::max<std::int64_t>(getMessyActivityRestTime(HERO_PROMOTION_ID), 0);
                const auto two = [](std::int64_t value) { return fmt::format("{:02}", value); };
                time->setString(fmt::format("{} ngày {} giờ {} phút{} giây", two(left / 86400),
                                            two(left % 86400 / 3600), two(left % 3600 / 60), two(left % 60)));
                if (left <= 0) time->stopActionByTag(COUNTDOWN_TAG);
            },
            COUNTDOWN_TAG);
    }

    void buildRows() {
        const auto group = getActivityMessyTaskInfo(HERO_PROMOTION_ID);
        for (int task = 1; group && task <= std::ssize(group->task); ++task) {
            const CountedTask& row = group->task[task - 1];
            auto* item = static_cast<Widget*>(at("item")->clone());
            item->setName(fmt::format("task{}", task));
            item->setVisible(true);
            item->textAt("title")->setString(row.title);
            // The first reward is the one drawn here and the one that btnCallback adds and shows
            // after a claim.
            if (!row.rewards.empty()) {
                HeadIcon* icon = addRewardIcon(*item, row.rewards.front());
                icon->setNumber(row.rewards.front().amount);
            }
            Button* button = item->buttonAt("btn");
            // Off until drawButton has a state for this task and turns it on.
            button->setTouchEnabled(false);
            button->setCallback([this, task] { btnCallback(task); }, feedback::click);
            list_->pushBackCustomItem(item);
        }
    }

    // Null when the list has no row of that name; drawButton then skips the task.
    Button* buttonOf(int task) const {
        auto* item = list_->getChildByName<Widget>(fmt::format("task{}", task));
        return item ? item->buttonAt("btn") : nullptr;
    }

    void drawButton(int task) {
        Button* button = buttonOf(task);
        if (!button) return;
        const State state = states_[task - 1];
        // Indexed by State. The empty first entry fills index 0, because the states start at 1.
        constexpr const char* PICTURES[] = {"", "lingqu", "image (3)", "yilingqu_hui"};
        // Removed before each draw, so a button that leaves CLAIM loses its glow and one that
        // stays there does not get a second.
        button->removeChildByName(PROMOTION_GLOW);
        button->setImages(fmt::format("ui_main/common_btn/{}.png", PICTURES[state]));
        // GO stays touchable too, since its tap leads to goTo.
        button->setTouchEnabled(state != TAKEN);
        if (state == CLAIM) addEffectToBtn(weak(button), PROMOTION_GLOW, 0.7);
    }

    void btnCallback(int task) {
        // The list can be shorter than the rows if the group was missing when the states were
        // rebuilt.
        if (task > std::ssize(states_)) return;
        if (states_[task - 1] == GO) return goTo(task);
        if (states_[task - 1] != CLAIM) return;
        sendMessage(GetActivityTaskAward{ACTIVITY_HERO_PROMOTION, HERO_PROMOTION_ID, task},
                    [self = weak(this), task] {
                        // The reward is looked up again when the answer comes, by task number, so
                        // nothing from the time of the tap has to be kept alive.
                        const auto group = getActivityMessyTaskInfo(HERO_PROMOTION_ID);
                        const auto row = group ? atPosition(group->task, task) : nullptr;
                        if (row && !row->rewards.empty()) {
                            AddPropData({row->rewards.front()}, true);
                            showRewardBox(ItemTriples{row->rewards.front()});
                        }
                        updateHubBadges();
                        // The items, the reward box and the badges are handled even if the page
                        // has closed meanwhile. Only the button needs the page, so the check
                        // stands here and not at the top.
                        if (!self) return;
                        // Set without waiting for a new record: drawButton then turns touch off,
                        // and btnCallback sends no further claim for this task.
                        self->states_[task - 1] = TAKEN;
                        self->drawButton(task);
                    },
                    {.ownAnswer = true});
    }

    // Tasks 1 to 3 lead to the pay layer. From task 4 on the way is the hero's upgrade screen,
    // which needs the hero; a player without him gets a notice instead.
    void goTo(int task) {
        constexpr int FIRST_STAR_TASK = 4;
        if (task < FIRST_STAR_TASK) return jumpToUI(JUMP_TYPE_PAY_LAYER);
        if (!isHaveHeroByCardID(PROMOTED_HERO)) return GameNotice::ShowTextNotice("Chưa nhận Tướng");
        jumpToUI(JUMP_TYPE_UPGRADE, {.hero_id = PROMOTED_HERO});
    }

    // One state for each task, at index task - 1.
    std::vector<State> states_;
    Weak<ListView> list_ = widget("list");
};

}  // namespace

ActivityPanel* makeMultiTaskPage() { return make<ActivityMultiTask>(); }
// The id is ignored, because the page looks up the open group itself.
ActivityPanel* makeMultiTaskForActivity(int) { return make<ActivityMultiTask>(); }
ActivityPanel* makeZhouYuPage() { return make<ActivityZhouYu>(); }

/*
 * Draws the carnival page, where gifts stand in magic circles, one circle per series, and a second
 * screen that lists the tasks earning the score. The page builds its circles, icons and buttons
 * once, giving them names made of series and gift numbers; updateItem() later finds them by those
 * names and only changes their looks. Score and bought gifts live in qxdata::Base(). A purchase
 * just sends a request: the reply brings the items, and the server's carnival news stores the new
 * state and calls updateItem().
 */
#include <fmt/format.h>

#include "engine/action.h"
#include "engine/node_timers.h"
#include "engine/sound.h"
#include "features/activity/panel_factory.h"
#include "features/activity/task_pages.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/calendar.h"
#include "player/events/open_activities.h"
#include "protocol/activity_tasks.h"
#include "rules/badges/activities.h"
#include "rules/seen_marks.h"
#include "tables/activity/catalogue.h"
#include "tables/activity/task_runs.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "ui/navigation.h"
#include "ui/screen.h"
#include "ui/ui_manager.h"
#include "widgets/head_icon.h"

namespace {

constexpr double CIRCLE_MIDDLE = 210, CENTRE_SCALE = 0.6, RING_SCALE = 0.55;
constexpr double BUTTON_GAP = 2;  // between a gift's icon and its button under it
// The first place is the centre; the other six lie about 150 from it, counterclockwise from the
// top. Their number also caps the gifts that a circle shows.
constexpr Vec2 PLACES[] = {{210, 210}, {210, 360}, {80, 285}, {80, 135}, {210, 60}, {340, 135}, {340, 285}};
constexpr const char* GLOW = "effect_451";
constexpr const char* SCORE_NAME = "actitity_revelry_score";

// Asks for the open period anew on each call; the result is empty when none is open, so callers
// test it first.
Record<TaskRun> openPeriod() { return getActivityRevelryInfo(getActivityRevelryOpen()); }

bool isBought(int series, int gift) { return qxdata::Base().getActivityRevelryStatusByIndex(series, gift) == 1; }

std::string circlePicture(int series, const char* file) {
    return fmt::format("ui_main/Activity/ActivityRevelry/fazhen/{}/{}", series, file);
}

// One round takes 4 seconds: 2 growing to 2.4 times the size while fading out, 2 of pause, then a
// jump back to full opacity and size 1, which hides the restart because the picture was invisible.
Action pulse() {
    return act::repeatForever(act::sequence({act::spawn({act::fadeOut(2), act::easeSineOut(act::scaleTo(2, 2.4))}),
                                             act::delay(2), act::spawn({act::fadeTo(0, 255), act::scaleTo(0, 1)})}));
}

// One round turns the ring by `turn` degrees in `seconds`; the callers pass 360 or -360, so each
// round ends where it began and the loop shows no jump.
void addRing(Node& circle, int series, int ring, double seconds, double turn) {
    auto* image = circle.add<ImageView>(circlePicture(series, fmt::format("c{}.png", ring).c_str()));
    image->setName(fmt::format("ring{}", ring));
    image->setAnchorPoint({0.5, 0.5});
    image->setPosition(CIRCLE_MIDDLE, CIRCLE_MIDDLE);
    image->setLocalZOrder(0);  // over the circle's own picture, under the gifts and their buttons
    image->runAction(act::repeatForever(act::rotateBy(seconds, turn)));
}

// The tasks that earn carnival score.
class ActivityRevelryScore : public Screen {
public:
    // Rows are built once from the progress known at opening; without an open period the list
    // stays empty.
    ActivityRevelryScore()
        : Screen(common::res::actitity_node_revelry_score_csb,
                 {.name = SCORE_NAME, .order = HIGHER_THAN_BACK_LAYER_ORDER}) {
        onTap(
            "center.normalbg.close", [this] { close(); }, feedback::back);
        at("center.normalbg.item")->setVisible(false);
        if (const auto period = openPeriod()) buildRows(*period);
    }

private:
    void buildRows(const TaskRun& period) {
        auto* list = at<ListView>("center.normalbg.ListView_1");
        // Tasks count from 1 in the server's records but from 0 in the table, hence the task - 1
        // below.
        for (int task = 1; task <= std::ssize(period.task); ++task) {
            const CountedTask& row = period.task[task - 1];
            const auto record = qxdata::Base().getActivityTasksDataByID(ACTIVITY_REVELRY, task);
            // A task the server has sent no record for counts as not begun.
            const std::int64_t progress = record ? record->m_iProgress : 0;
            auto* line = static_cast<Widget*>(at("center.normalbg.item")->clone());
            line->setVisible(true);
            line->textAt("target")->setString(row.title);
            line->textAt("targetnum")->setString(taskProgressText(row, progress, "{}/{}"));
            line->textAt("scorenum")->setString(row.bonus_score);
            // The finished mark and the jump button exclude each other. For a target of 5,
            // progress 4 shows the jump and 5 shows the mark.
            const bool done = progress >= row.target_amount;
            line->at("status")->setVisible(done);
            line->at("jump")->setVisible(!done);
            line->buttonAt("jump")->setCallback([jump = row.jump_id] { dealJump(jump); }, feedback::click);
            list->pushBackCustomItem(line);
        }
    }
};

// The carnival: gifts in circles of seven, bought with the score of the day's tasks.
class ActivityRevelry : public ActivityPanel {
public:
    // The order matters: addSeries() makes the circles that addGifts() fills, and updateItem()
    // needs the icons and buttons in place. Without an open period the count is 0, so the loops
    // that read the period never run.
    ActivityRevelry() : ActivityPanel(common::res::actitity_node_revelry_csb, LayoutWidth::Stretches) {
        qxdata::Base().addSystemVisited("Revelry");
        setActivityNew("Revelry", getActivityRevelryOpen());
        const auto period = openPeriod();
        const int seriesCount = period ? static_cast<int>(period->gifts.size()) : 0;
        for (int series = 1; series <= seriesCount; ++series) addSeries(series);
        at("series")->setVisible(false);
        at("clonebtn")->setVisible(false);
        onTap("getscore", [] { make<ActivityRevelryScore>()->show(); });
        // Any scroll event but reaching the bottom brings the arrow back.
        list_->onScroll([this](ScrollEvent event) { at("tiparrow")->setVisible(event != ScrollEvent::Bottom); });
        startCountdown(period);
        for (int series = 1; series <= seriesCount; ++series) addGifts(series, period->gifts[series - 1]);
        updateItem();
        startTipArrow();
    }

    bool setHost(ActivityLayer&) override { return true; }

    // Safe to call with no period open: the score is still written and the gifts are skipped.
    void updateItem() override {
        textAt("scorebg.score")->setString(qxdata::Base().getActivityRevelryScore());
        const auto period = openPeriod();
        for (int series = 1; period && series <= std::ssize(period->gifts); ++series) {
            const auto& gifts = period->gifts[series - 1];
            for (int gift = 1; gift <= std::ssize(gifts); ++gift) drawGift(series, gift, gifts[gift - 1]);
        }
        updateHubBadges();
    }

private:
    // Null when no row has that number, which can happen on a redraw if the period has changed
    // since the rows were built.
    Widget* circleOf(int series) const {
        const auto* row = list_->getChildByName<Widget>(fmt::format("series{}", series));
        return row ? row->at("colorbg") : nullptr;
    }

    void addSeries(int series) {
        auto* row = static_cast<Widget*>(at("series")->clone());
        row->setName(fmt::format("series{}", series));
        row->setVisible(true);
        auto* circle = row->imageAt("colorbg");
        circle->setImage(circlePicture(series, "fazhen.png"));
        row->imageAt("colorbg.eff1")->setImage(circlePicture(series, "1.png"));
        row->imageAt("colorbg.eff2")->setImage(circlePicture(series, "2.png"));
        for (const char* effect : {"colorbg.eff1", "colorbg.eff2"}) row->at(effect)->runAction(pulse());
        addRing(*circle, series, 1, 24, 360);
        // Earlier series look richer: the first has three rings, the second two, the rest one. The
        // middle ring turns against the other two.
        if (series <= 2) addRing(*circle, series, 2, 30, -360);
        if (series == 1) addRing(*circle, series, 3, 36, 360);
        list_->pushBackCustomItem(row);
    }

    void addGifts(int series, const std::vector<RevelryGift>& gifts) {
        Widget* circle = circleOf(series);
        // Gifts past the seventh get no icon or button; drawGift() then finds neither and returns.
        for (int gift = 1; gift <= std::ssize(gifts) && gift <= std::ssize(PLACES); ++gift) {
            const ItemTriple& item = gifts[gift - 1].item;
            auto* icon = circle->add<HeadIcon>(true);
            icon->setLocalZOrder(1);  // its count reads over the glow of the button under it
            icon->init_custom2();
            icon->setCardId(item.type, item.id);
            icon->setNumber(item.amount);
            icon->showPressTip();
            icon->setName(fmt::format("gift{}", gift));
            icon->setScale(gift == 1 ? CENTRE_SCALE : RING_SCALE);
            icon->setAnchorPoint({0.5, 0.5});
            icon->setPosition(PLACES[gift - 1]);
            // The template is hidden by now, so each copy has to be made visible itself.
            auto* button = static_cast<Button*>(at("clonebtn")->clone());
            // One digit each: a period has at most nine series of nine gifts.
            button->setName(fmt::format("{}{}", series, gift));
            button->setVisible(true);
            button->setAnchorPoint({0.5, 0.5});
            // Both are anchored at their middles, so the distance is half of each height plus the
            // gap. An icon box 60 high over a button 30 high gives 45 + 2 = 47, which puts the
            // centre gift's button at y 163.
            const double drop = (icon->getBoundingBox().height + button->getContentSize().height) / 2 + BUTTON_GAP;
            button->setPosition(PLACES[gift - 1] - Vec2(0, drop));
            button->setCallback([this, button] { buy(*button); }, feedback::click);
            circle->addChild(button);
        }
    }

    // An ordinary gift stays pressable until bought, even when the score is too low, so that a
    // press can explain itself with a notice. A final gift shows no price and is pressable only
    // while it can be claimed.
    void drawGift(int series, int gift, const RevelryGift& row) {
        Widget* circle = circleOf(series);
        if (!circle) return;
        auto* icon = circle->getChildByName<HeadIcon>(fmt::format("gift{}", gift));
        auto* button = circle->getChildByName<Button>(fmt::format("{}{}", series, gift));
        if (!icon || !button) return;
        // Removed before the state is judged, so that repeated redraws neither stack the glow nor
        // leave it on a bought gift.
        GameEffect::RemoveEffect(GLOW, weak(button));
        const bool bought = isBought(series, gift), claimable = checkActivityRevelryReward(series, gift);
        helper::GrayManager::setGray(icon, bought);
        icon->setTouchEnabled(!bought);
        const bool buttonOn = !bought && (!row.is_final || claimable);
        helper::GrayManager::setGray(button, !buttonOn);
        button->setTouchEnabled(buttonOn);
        button->setString(bought ? "Đã nhận" : row.is_final ? "Nhận" : fmt::format("{}Varenth", row.cost_score));
        if (!bought && claimable) GameEffect::SetEffect(GLOW, weak(button));
    }

    // Series and gift are read back from the button's name: "37" is gift 7 of series 3. The name
    // format in addGifts() and this reading must change together.
    void buy(const Button& button) {
        const std::string& name = button.getName();
        if (name.size() != 2) return;
        const int series = name[0] - '0', gift = name[1] - '0';
        // Checked against the stored state at the moment of the press, which may have changed
        // since the button was drawn.
        if (!checkActivityRevelryReward(series, gift)) {
            return GameNotice::ShowTextNotice(textByKey("activityrevelry_text_1"));
        }
        // Nothing is redrawn here; the button keeps its looks until the server's news arrives.
        sendMessage(BuyActivityRevelry{series, gift});
    }

    // With no period open the countdown gets 0 seconds.
    void startCountdown(const Record<TaskRun>& period) {
        countDownToEnd(*textAt("timebg.time"), period ? getCommonRestTime(period->desc) : 0);
    }

    // Two loops run side by side: a 2 second bob, whose moves of -15 and 15 cancel out so the
    // arrow doesn't drift, and a 6 second round of waiting, fading out and fading in.
    void startTipArrow() {
        Node* arrow = at("tiparrow");
        arrow->runAction(act::repeatForever(act::sequence({act::moveBy(1, {0, -15}), act::moveBy(1, {0, 15})})));
        arrow->runAction(act::repeatForever(act::sequence({act::delay(2), act::fadeOut(2), act::fadeIn(2)})));
    }

    Weak<ListView> list_ = widget("ListView_1");
};

}  // namespace

ActivityPanel* makeRevelryPage() { return make<ActivityRevelry>(); }
ActivityPanel* makeRevelryForActivity(int) { return make<ActivityRevelry>(); }

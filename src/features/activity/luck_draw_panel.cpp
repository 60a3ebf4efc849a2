/*
 * Runs the magic box page: it shows up to sixteen prizes, takes keys for one draw or ten, and lets
 * a light run over the grid before the winnings are shown. A draw goes from the key check to the
 * request; a handler registered apart from the page changes the bag, and the page then stores the
 * winnings and starts the light. The light schedules its own next step until it reaches the last
 * prize, then opens the reward popup, whose confirm clears the glows through a route. A separate
 * dialog lists the achievements and reaches the page by its registered name to update the red
 * points.
 */
#include <fmt/format.h>

#include "base/found.h"
#include "base/game_text.h"
#include "base/text.h"
#include "engine/action.h"
#include "engine/effect.h"
#include "features/activity/panel_factory.h"
#include "net/reply_handlers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "protocol/activity_panels.h"
#include "routes/lottery.h"
#include "rules/seen_marks.h"
#include "tables/activity/catalogue.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/markers.h"
#include "ui/screen.h"
#include "ui/small_effects.h"
#include "widgets/card_info_tip.h"
#include "widgets/head_icon.h"
#include "widgets/item_gain_texts.h"
#include "widgets/reward_box.h"

namespace {

// Ten draws cost nine keys. The grid holds at most 16 prizes in rows of 4.
constexpr int LUCK_DRAW_ITEM_NUM = 16, COLUMNS = 4, TEN = 10, KEYS_FOR_TEN = 9;
constexpr double CELL_WIDTH = 106, CELL_HEIGHT = 103, ROW_HEIGHT = 105;
// An item's frame is drawn 110 points across: so scaled it fills its cell, clear of the next row's.
constexpr double ITEM_SCALE = 0.93;
// Seconds between two steps of the light, and what each of the last SLOW_STEPS steps adds to them.
constexpr double FIRST_DELAY = 0.08, SLOWING = 0.025;
constexpr int SLOW_STEPS = 6, LIGHT_TAG = 2113, COUNTDOWN_TAG = 2114;
constexpr const char* BUSY = "Đang mở Hộp Ma";
// The name under which a glow hangs on its cell: glow() uses it to avoid a second one,
// unselectList() to take it off.
constexpr const char* GLOW = "glow";
constexpr const char* LAYER_NAME = "LuckDraw_Layer";
constexpr const char* ACHIEVE_NAME = "LuckDrawAchieve_Layer";

ItemTriple keyOf(int activityId) {
    const ActivityCommodity& draw = getLuckDrawConsume(activityId);
    // The amount stays 0, as the triple names the kind of key and not a number of them.
    return {draw.buy_item_type, draw.buy_item, 0};
}

BagRows prizesOf(int activityId) {
    const auto bag = getLuckDrawItems(activityId);
    BagRows rows = bag ? *bag : BagRows{};
    // Cuts the list to what the grid can show: of 20 rows the first 16 stay. Without a bag the
    // list is empty, which lightStep() allows for.
    if (std::ssize(rows) > LUCK_DRAW_ITEM_NUM) rows.resize(LUCK_DRAW_ITEM_NUM);
    return rows;
}

// A missing record reads as nothing reached and no progress.
ActivityRecord recordOf(int activityId) {
    const auto held = qxdata::Base().findActivityInfo(activityId);
    return held ? *held : ActivityRecord{.m_iActiveID = activityId};
}

// The achievements: claimable ones first, then those not reached, then those taken, each in tier order.
class LuckDrawAchieve : public Screen {
public:
    explicit LuckDrawAchieve(int activityId)
        : Screen("ui_main/Activity/ActivityLuckDraw/LuckDrawAchieve", {.name = ACHIEVE_NAME}), activityId_(activityId) {
        onTap(
            "center.m_BtnClose", [this] { setVisible(false); }, feedback::back);
    }

    static LuckDrawAchieve* find() { return getDialog<LuckDrawAchieve>(ACHIEVE_NAME); }
    int GetActivityID() const { return activityId_; }

    void UpdateLuckDraw() { UpdateLuckDrawAchieveList(); }

private:
    void UpdateLuckDrawAchieveList() {
        const ActivityRecord record = recordOf(activityId_);
        const std::vector<TierState> states = readTierStates(record.m_strActiveBitmap, record.m_strCompleteBitmap);
        ActivityTiers rows = getLuckDrawAchieves(activityId_);
        // The stable sort keeps the table's order within a group: with tier 1 taken, 2 not reached
        // and 3 claimable, the list reads 3, 2, 1.
        std::ranges::stable_sort(rows, {},
                                 [&](const ActivityTier& tier) { return groupOf(stateOfTier(states, tier.order)); });
        list_->removeAllChildren();
        // Never less than the view's own height, so that a short list still begins at the top: two
        // rows in a view of 400 lie at 295 and 190, not at 105 and 0.
        const double height = std::max(ROW_HEIGHT * std::ssize(rows), scroll_->getContentSize().height);
        list_->setContentSize({list_->getContentSize().width, height});
        scroll_->setInnerContainerSize({scroll_->getContentSize().width, height});
        for (int line = 0; line < std::ssize(rows); ++line) {
            addRow(rows[line], stateOfTier(states, rows[line].order), record.m_iTargetNum,
                   height - ROW_HEIGHT * (line + 1));
        }
        scroll_->jumpToTop();
    }

    static int groupOf(TierState state) {
        return state == TierState::Claimable ? 0 : state == TierState::NotReached ? 1 : 2;
    }

    void addRow(const ActivityTier& tier, TierState state, std::int64_t progress, double y) {
        auto* row = list_->add<View>("ui_main/Activity/ActivityLuckDraw/LuckDrawAchieveItem");
        row->setName(fmt::format("achieve{}", tier.order));
        row->setPosition(0, y);
        row->textAt("m_TextTitle")->setString(tier.title);
        row->textAt("m_TextProcess")->setString(fmt::format("{}/{}", progress, tier.count));
        if (!tier.rewards.empty()) {
            auto* icon = row->at("m_PlItem")->add<HeadIcon>(true);
            icon->init_custom2();
            icon->setCardId(tier.rewards.front().type, tier.rewards.front().id);
            icon->setNumber(tier.rewards.front().amount);
            icon->setScale(0.86);
            icon->setAnchorPoint({0.5, 0.5});
            icon->setPosition(row->at("m_PlItem")->getContentSize().width / 2,
                              row->at("m_PlItem")->getContentSize().height / 2);
            icon->showPressTip();
        }
        auto* get = row->buttonAt("m_BtnGet");
        // An unreached tier keeps its button enabled, so that a press reaches the warning in
        // onGet().
        get->setEnabled(state != TierState::Taken);
        if (state == TierState::Claimable) addEffectToBtn(weak(get), "effect_359", 0.85);
        // The state is captured as drawn; UpdateLuckDrawAchieveList() makes new buttons with the
        // new states after a claim.
        get->setCallback([this, order = tier.order, state] { onGet(order, state); }, feedback::click);
    }

    void onGet(int order, TierState state) {
        if (state != TierState::Claimable) return GameNotice::ShowTextWarn("Chưa đủ điều kiện nhận");
        sendMessage(ReceiveActiveBonus{activityId_, order},
                    [self = weak(this)](const ReceiveActiveBonus::Reply& reply) {
                        // Done even when the dialog has gone; the popup and the new list need the
                        // dialog and a reply for its own activity.
                        updateHubBadges();
                        if (self && reply.activityId == self->activityId_) self->RewardCallback(reply);
                    });
    }

    // The popup instead of gain tips; the claimed row moves among the taken ones.
    void RewardCallback(const ReceiveActiveBonus::Reply& reply) {
        showRewardBox(reply.rewards);
        UpdateRedPoint();
        UpdateLuckDrawAchieveList();
    }

    // Defined below ActivityLuckDraw, because it needs that class to be complete.
    void UpdateRedPoint();

    int activityId_;
    Weak<ScrollView> scroll_ = widget("center.m_SbAchieve");
    Weak<Widget> list_ = widget("center.m_SbAchieve.m_PlAchieveList");
};

// The magic box: a grid of prizes that a running light stops on, keys, rules, achievements and the time left.
class ActivityLuckDraw : public PosterPage {
public:
    explicit ActivityLuckDraw(int activityId)
        : PosterPage("ui_main/Activity/ActivityLuckDraw/LuckDrawLayer", "poster"), activityId_(activityId) {
        // Lets find() return the open page to the achievements dialog and to the route that clears
        // the glows.
        helper::UIManager::registerLayer(LAYER_NAME, this);
        setActivityNew("ActivityLuckDraw", activityId);
        onTap(
            "m_BtnOne", [this] { onDraw(false); }, feedback::click);
        onTap(
            "m_BtnTen", [this] { onDraw(true); }, feedback::click);
        onTap(
            "m_BtnBuyKey", [this] { quickBuy(1); }, feedback::click);
        onTap(
            "btn_tip", [this] { CardInfoTip::showText(textByKey("luck_draw_tip"), *at("btn_tip")); }, feedback::click);
        // While the light runs, a press only gives the busy notice.
        onTap(
            "m_BtnAchieve", [this] { IsInAnim() ? GameNotice::ShowTextNotice(BUSY) : ShowAchieve(); }, feedback::click);
        UpdateLuckDraw();
    }

    static ActivityLuckDraw* find() { return getDialog<ActivityLuckDraw>(LAYER_NAME); }

    bool setHost(ActivityLayer&) override { return true; }
    int GetActivityID() const { return activityId_; }

    void UpdateRedPoint() {
        CheckAchieveLight();
        updateHubBadges();
    }

private:
    void UpdateLuckDraw() {
        UpdateLuckDrawList();
        UpdateLuckDrawInfo();
        CheckAchieveLight();
        startCountdown();
    }

    // Runs on building, after keys are bought and after a draw's reply, the moments at which the
    // key count may have changed.
    void UpdateLuckDrawInfo() {
        const ItemTriple key = keyOf(activityId_);
        imageAt("key_icon")->setImage(GameItem::getItemModel(key.type, key.id).icon);
        keys_->setString(std::to_string(getPropNumber(key)));
    }

    void UpdateLuckDrawList() {
        // Kept as a member because the light works by index into it; the names given below, such
        // as cell5, lead from an index back to its icon.
        prizes_ = prizesOf(activityId_);
        grid_->removeAllChildren();
        for (int cell = 0; cell < std::ssize(prizes_); ++cell) {
            const BagRow& prize = prizes_[cell];
            auto* icon = grid_->add<HeadIcon>(true);
            icon->init_custom2();
            icon->setCardId(prize.item_type, prize.card_id);
            icon->setNumber(prize.num);
            icon->setName(fmt::format("cell{}", cell));
            icon->setAnchorPoint({0.5, 0.5});
            // 110 * 0.93 = 102.3, just under the cell height of 103.
            icon->setScale(ITEM_SCALE);
            // The whole-number division gives the row, and 0.5 moves to the cell's middle: cell 5
            // is column 1 of row 1, at x = 106 * 1.5 = 159 and 154.5 below the top.
            icon->setPosition(CELL_WIDTH * (cell % COLUMNS + 0.5),
                              grid_->getContentSize().height - CELL_HEIGHT * (cell / COLUMNS + 0.5));
            icon->showPressTip();
        }
    }

    // The red dot and two turning rays while an achievement waits.
    void CheckAchieveLight() {
        const auto record = qxdata::Base().findActivityInfo(activityId_);
        if (!record) return;
        // Cleared before the flag is tested, so that the rays and the point go away once nothing
        // waits, and do not double when something still does.
        rays_->removeAllChildren();
        achieve_->removeChildByName(RED_POINT_NAME);
        if (!record->m_bRed) return;
        Node* point = createRedPoint();
        point->setPosition(achieve_->getContentSize().width - 10, achieve_->getContentSize().height - 10);
        achieve_->addChild(point, 2);
        for (const auto& [picture, turn] :
             {std::pair{"ui_main/guangmang01.png", 180.0}, std::pair{"ui_main/guangmang03.png", -180.0}}) {
            auto* ray = rays_->add<ImageView>(picture);
            ray->setAnchorPoint({0.5, 0.5});
            ray->setPosition(rays_->getContentSize().width / 2, rays_->getContentSize().height / 2);
            ray->setOpacity(204);
            // Half a turn in five seconds without end; the opposite signs make the two rays turn
            // against each other.
            ray->runAction(act::repeatForever(act::rotateBy(5, turn)));
        }
    }

    void startCountdown() {
        // Guards against a second timer, which would make the time run twice as fast.
        if (countdownStarted_) return;
        countdownStarted_ = true;
        rest_ = getActivityRestTime(activityId_);
        if (rest_ <= 0) return time_->setString("00:00:00");
        // The call comes before the delay, so the text is filled at once: with 3 seconds left it
        // reads 2, then 1 and 0 a second apart.
        time_->runAction(
            act::repeatForever(act::sequence({act::call([this] { tick(); }), act::delay(1)})).withTag(COUNTDOWN_TAG));
    }

    void tick() {
        rest_ = std::max<std::int64_t>(rest_ - 1, 0);
        time_->setString(GameText::GetClockText(rest_));
        // Stops after the text has been written, so 00:00:00 or its like stays on screen.
        if (rest_ == 0) time_->stopActionByTag(COUNTDOWN_TAG);
    }

    bool IsInAnim() const { return running_; }

public:
    // The reward popup's confirm takes the glows off.
    void unselectList() {
        for (Node* cell : grid_->getChildren()) cell->removeChildByName(GLOW);
    }

private:
    void quickBuy(int count) {
        const ItemTriple key = keyOf(activityId_);
        GameNotice::ShowQuickBuy({.type = key.type,
                                  .id = key.id,
                                  .onBought = ifOpen([this] { UpdateLuckDrawInfo(); }),
                                  .defaultCount = count});
    }

    // Too few keys offer keys instead; either way the records are asked for again.
    void onDraw(bool ten) {
        const std::int64_t keys = getPropNumber(keyOf(activityId_));
        const std::int64_t needed = ten ? KEYS_FOR_TEN : 1;
        // With 4 keys, a tenfold draw needs 9 and offers the missing 5.
        keys < needed ? quickBuy(static_cast<int>(needed - keys)) : StartLuckDraw(ten);
        qxdata::Base().refreshAllActivity(ifOpen([this] { UpdateRedPoint(); }));
    }

    void StartLuckDraw(bool ten) {
        if (IsInAnim()) return GameNotice::ShowTextNotice(BUSY);
        // Clears the last draw's glows and resets the step and delay, so that the light can start
        // as soon as the reply arrives.
        unselectList();
        step_ = 0;
        delay_ = FIRST_DELAY;
        sendMessage(LuckyBoxLottery{activityId_, ten ? TEN : 1},
                    [self = weak(this)](const LuckyBoxLottery::Reply& reply) {
                        if (!self) return;
                        // Must be set before the light starts, since each step compares the prizes
                        // with it.
                        self->won_ = reply.won;
                        self->ShowRepeatMovie();
                        self->UpdateLuckDrawInfo();
                    });
    }

    // A prize row is one that some won item equals in type, id and amount.
    bool GetLightItem(int cell) const {
        // The amount counts too, so a win of 10 does not light a cell that offers 5 of the same
        // item. Cells with equal prizes light together.
        const BagRow& prize = prizes_.at(cell);
        return std::ranges::any_of(won_, [&](const ItemTriple& item) {
            return item.type == prize.item_type && item.id == prize.card_id && item.amount == prize.num;
        });
    }

    void ShowRepeatMovie() {
        running_ = true;
        grid_->runAction(act::sequence({act::delay(delay_), act::call([this] { lightStep(); })}).withTag(LIGHT_TAG));
    }

    // One lap in which every cell flashes, then a second pass that lights the prizes and ends on the last one.
    void lightStep() {
        const int cells = static_cast<int>(std::ssize(prizes_));
        // Without prizes there is no cell to light, and step_ % cells would divide by zero.
        if (cells == 0) return finishLight();
        int highest = 0;
        for (int row = 1; row <= cells; ++row) {
            // Counts from 1, so that 0 can mean that no cell matches; the run then ends with the
            // first lap.
            if (GetLightItem(row - 1)) highest = row;
        }
        const int last = cells + highest - 1;
        // In that example steps 20 to 25 slow down, and the wait before the last one has grown
        // from 0.08 to 0.205 seconds.
        if (step_ > last - SLOW_STEPS) delay_ += SLOWING;
        const int cell = step_ % cells;
        if (step_ < last) {
            step_ < cells || !GetLightItem(cell) ? flash(cell) : glow(cell);
            ++step_;
            // Each step schedules just one more, so a changed delay_ takes effect on the very next
            // wait.
            grid_->runAction(
                act::sequence({act::delay(delay_), act::call([this] { lightStep(); })}).withTag(LIGHT_TAG));
            return;
        }
        glow(cell);
        ++step_;
        finishLight();
    }

    void flash(int cell) {
        Node* icon = grid_->getChildByName(fmt::format("cell{}", cell));
        auto* effect = icon->add<FrameEffect>("effect_449");
        effect->setScale(1.2);
        effect->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
        // The flash removes itself, unlike a glow, which loops until unselectList() takes it off.
        effect->playOnceAndRemove();
        GameSound::PlaySound("sound_fight_get_jade");
    }

    void glow(int cell) {
        Node* icon = grid_->getChildByName(fmt::format("cell{}", cell));
        // A cell that already glows is left alone, without a second effect or sound.
        if (icon->getChildByName(GLOW)) return;
        auto* effect = icon->add<FrameEffect>("effect_283");
        effect->setName(GLOW);
        effect->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
        effect->loop();
        GameSound::PlaySound("sound_fight_get_ball");
    }

    void finishLight() {
        // Lets the next draw and the achievements button through again. The popup takes the
        // reply's whole list, whether or not each item matched a cell.
        running_ = false;
        showRewardBox(won_);
        ShowPropDataText(won_);
    }

    void ShowAchieve() {
        LuckDrawAchieve* dialog = LuckDrawAchieve::find();
        if (!dialog) {
            dialog = make<LuckDrawAchieve>(activityId_);
            // Stays hidden until the fetched record has filled the list, so the player does not
            // see an empty or outdated one.
            dialog->setVisible(false);
            dialog->show();
        }
        qxdata::Base().fetchActivityRecord(activityId_, [dialog = weak(dialog)](const ActivityRow&) {
            if (!dialog) return;
            dialog->UpdateLuckDraw();
            dialog->setVisible(true);
        });
    }

    int activityId_;
    BagRows prizes_;
    ItemTriples won_;
    bool running_ = false, countdownStarted_ = false;
    // Counts on through both passes; the cell is the remainder by the number of prizes.
    int step_ = 0;
    double delay_ = FIRST_DELAY;
    std::int64_t rest_ = 0;
    Weak<Widget> grid_ = widget("m_PlDrawList"), rays_ = widget("m_PlAchieve");
    Weak<Button> achieve_ = widget("m_BtnAchieve");
    Weak<Text> keys_ = widget("m_TextKeyNum"), time_ = widget("m_TextTime");
};

void LuckDrawAchieve::UpdateRedPoint() {
    // The page updates its own light and the hub badges; with the page closed, the badges alone
    // are left to update.
    if (auto* screen = ActivityLuckDraw::find()) return screen->UpdateRedPoint();
    updateHubBadges();
}

}  // namespace

// The keys leave the bag and the prizes come in before the screen runs its light.
void registerLuckDrawReplies(ReplyHandlers& handlers) {
    // Belongs to no page, so the bag is brought up to date even when the player has left before
    // the reply.
    handlers.on<LuckyBoxLottery>([](const LuckyBoxLottery::Reply& reply) {
        ConsumeData({reply.consumed});
        AddPropData(reply.won, true);
    });
}

void routes::lottery::unselectLuckDrawPrize() {
    // Does nothing if the page has been closed before the popup is confirmed.
    if (auto* screen = ActivityLuckDraw::find()) screen->unselectList();
}

ActivityPanel* makeLuckDraw(int activityId) { return make<ActivityLuckDraw>(activityId); }

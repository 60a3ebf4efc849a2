/*
 * Builds the hub pages that give rewards for team levels: a list with a single reward per row,
 * used for the growth fund and an older activity, and a list of level gifts with several rewards
 * per row. Both read tier states from the two bitmaps of the held activity record, send a claim
 * with the tier's number and refresh from the record when the reply comes. The first list builds
 * its rows once and then only switches their widgets; the second is rebuilt on each refresh,
 * because its order depends on what has been taken.
 */
#include <fmt/format.h>

#include "base/text.h"
#include "features/activity/panel_factory.h"
#include "features/activity/reward_strip.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "protocol/activity_panels.h"
#include "rules/badges/activities.h"
#include "tables/activity/catalogue.h"
#include "ui/color_text.h"
#include "ui/common_tip.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"
#include "ui/small_effects.h"
#include "widgets/reward_box.h"

namespace {

// The id whose record the older list reads; its table comes from the id that the hub gives.
constexpr int RETIRED_GIFTS_ID = 7;
constexpr double TITLE_FONT = 24;
constexpr Size TITLE_BOX{420, 28};

// A missing record reads as nothing reached, nothing taken and nothing bought.
ActivityRecord recordOf(int activityId) {
    const auto held = qxdata::Base().findActivityInfo(activityId);
    // A copy either way, so callers may keep it while the held record changes.
    return held ? *held : ActivityRecord{.m_iActiveID = activityId};
}

// The states are looked up by a tier's number through stateOfTier(), not by its place in a list.
std::vector<TierState> statesOf(int activityId) {
    const ActivityRecord record = recordOf(activityId);
    return readTierStates(record.m_strActiveBitmap, record.m_strCompleteBitmap);
}

// The looks of one of the two single-reward lists.
struct FundLook {
    common::res::Path layout;
    const char* gain;
    // Shown while the button is disabled, which is the case for a tier not yet reached.
    const char* gainDisabled;
    const char* line;
};

// FundPanel keeps only a reference to its look, so the looks are constants that outlive the
// panels.
constexpr FundLook FUND{common::res::actitity_node_6_csb, "ui_main/common_btn/get-m.png",
                        "ui_main/common_btn/getgray-m.png", "ui_main/common_item/grow_up_fund_02.png"};
constexpr FundLook RETIRED_GIFTS{common::res::actitity_node_7_csb, "ui_main/Activity/activity6/grow_up_fund_03.png",
                                 "ui_main/Activity/activity6/grow_up_fund_04.png",
                                 "ui_main/Activity/activity7/leve_acer_01_line.png"};

// A list of team levels, each with one reward: the growth fund, which is bought first, and an older list like it.
class FundPanel : public ActivityPanel {
public:
    // The table's id, and the record's, which is the fund's own for the fund.
    FundPanel(int tableId, int recordId, const FundLook& look)
        : ActivityPanel(look.layout, LayoutWidth::Stretches), tableId_(tableId), recordId_(recordId), look_(look) {
        // Only the fund has these two widgets. They start hidden, and showPurchase() decides which
        // one appears.
        if (buy_) {
            buy_->setVisible(false);
            bought_->setVisible(false);
            buy_->setCallback([this] { buyFund(); }, feedback::soundOnly);
        }
        // The rows must exist before refresh(), which finds them by name.
        buildRows();
        list_->jumpToTop();
        refresh();
    }

    bool setHost(ActivityLayer&) override { return true; }

private:
    bool isFund() const { return recordId_ == GROWTH_FUND_ACTIVITY_ID; }
    const ActivityTiers& tiers() const { return get_activity_info(tableId_)->tiers(); }

    void buildRows() {
        for (const ActivityTier& tier : tiers()) {
            auto* row = make<View>("ui_main/Activity/activity6/FundRow", LayoutWidth::Stretches);
            row->setName(fmt::format("row{}", tier.order));
            // A row has room for one reward, so only the first is shown; a tier without rewards
            // falls back to an empty triple.
            const ItemTriple reward = tier.rewards.empty() ? ItemTriple{} : tier.rewards.front();
            row->imageAt("icon")->setImage(GameItem::getItemModel(reward.type, reward.id).icon);
            row->textAt("amount")->setString(fmt::format("x{}", reward.amount));
            row->textAt("level")->setString(fmt::format("Đội đạt Lv{}", tier.count));
            row->imageAt("line")->setImage(look_.line);
            row->at("got")->setVisible(false);
            auto* gain = row->buttonAt("gain");
            gain->setImages(look_.gain, {}, look_.gainDisabled);
            // Disabled until refresh() finds the tier claimable. The row's name and the captured
            // number both come from tier.order, so the button and its state stay matched.
            gain->setEnabled(false);
            gain->setCallback([this, order = tier.order] { claim(order); }, feedback::soundOnly);
            list_->pushBackCustomItem(row);
        }
    }

    // Changes the existing rows in place. A taken tier shows its mark instead of the button, a
    // claimable one an enabled button, and an unreached one a disabled button.
    void refresh() {
        const std::vector<TierState> states = statesOf(recordId_);
        for (const ActivityTier& tier : tiers()) {
            Widget* row = list_->getChildByName<Widget>(fmt::format("row{}", tier.order));
            if (!row) continue;
            const TierState state = stateOfTier(states, tier.order);
            row->at("got")->setVisible(state == TierState::Taken);
            auto* gain = row->buttonAt("gain");
            gain->setVisible(state != TierState::Taken);
            gain->setEnabled(state == TierState::Claimable);
        }
        if (isFund()) showPurchase();
    }

    void showPurchase() {
        // Taken off first, so that repeated refreshes do not stack points and a bought fund keeps
        // none.
        buy_->removeChildByName(RED_POINT_NAME);
        const std::int64_t bought = recordOf(GROWTH_FUND_ACTIVITY_ID).m_iTargetNum;
        // Only 0 (not bought) and 1 (bought) are known here. Other values leave both widgets as
        // they were, which is hidden on a new panel.
        if (bought != 0 && bought != 1) return;
        buy_->setVisible(bought == 0);
        bought_->setVisible(bought == 1);
        if (bought == 0 && checkActivityFoundationRedPoint()) {
            Node* point = createRedPoint();
            point->setPosition(buy_->getContentSize().width - 12, buy_->getContentSize().height - 10);
            buy_->addChild(point, 2);
        }
    }

    void claim(int order) {
        // The claim goes out under the table's id, while refresh() reads the record's id; the two
        // differ for the older list. The badges are updated before the check, so they follow the
        // reply even when the panel has closed.
        sendMessage(ReceiveActiveBonus{tableId_, order}, [self = weak(this)](const ReceiveActiveBonus::Reply& reply) {
            updateHubBadges();
            if (!self || reply.activityId != self->tableId_) return;
            showGainTips(reply.rewards);
            self->refresh();
        });
    }

    // The server checks the VIP level and the diamonds; the record takes the purchase even when the panel has gone.
    void buyFund() {
        sendMessage(BuyFoundation{GROWTH_FUND_ACTIVITY_ID},
                    [self = weak(this)](const BuyFoundation::Reply& reply) {
                        // Written before the badges and the refresh, since both depend on the
                        // record. The last award time is read back from the held record, so the
                        // purchase does not change it.
                        qxdata::Base().setVecActivityByData(
                            {.id = GROWTH_FUND_ACTIVITY_ID,
                             .lastAwardTime = recordOf(GROWTH_FUND_ACTIVITY_ID).m_iLastReceiveAwardTime,
                             .taken = reply.taken,
                             .complete = reply.complete,
                             .progress = reply.bought});
                        updateHubBadges();
                        if (self) self->refresh();
                    },
                    {.ownAnswer = true});
    }

    // Has to stay above buy_ and bought_: their initializers call isFund(), which reads recordId_.
    int tableId_, recordId_;
    const FundLook& look_;
    Weak<ListView> list_ = widget("ListView_1");
    Weak<Button> buy_ = isFund() ? Weak<Button>(widget("Button_6")) : Weak<Button>();
    Weak<Text> bought_ = isFund() ? Weak<Text>(widget("Text_2")) : Weak<Text>();
};

// The gifts of the team levels, the taken ones at the bottom.
class Activity11 : public ActivityPanel {
public:
    Activity11() : ActivityPanel(common::res::actitity_node_11_csb, LayoutWidth::Stretches) {
        // The list jumps to its top only here, on opening, and not after a claim.
        refresh();
        list_->jumpToTop();
    }

    bool setHost(ActivityLayer&) override { return true; }

private:
    static const ActivityTiers& tiers() { return get_activity_info(LEVEL_GIFT_ACTIVITY_ID)->tiers(); }

    // Untaken before taken, each by its number; claimable and unreached ones are not told apart.
    static ActivityTiers sorted(const std::vector<TierState>& states) {
        // Sorts a copy, as the table itself must keep its order.
        ActivityTiers rows = tiers();
        std::ranges::stable_sort(rows, {}, [&](const ActivityTier& tier) {
            // False sorts before true, so the untaken tiers lead: of tiers 1 to 4 with 1 and 3
            // taken, the order is 2, 4, 1, 3.
            return std::pair{stateOfTier(states, tier.order) == TierState::Taken, tier.order};
        });
        return rows;
    }

    void refresh() {
        // Read once and used for both the order and the looks, so a row's place cannot disagree
        // with its button.
        const std::vector<TierState> states = statesOf(LEVEL_GIFT_ACTIVITY_ID);
        list_->removeAllItems();
        for (const ActivityTier& tier : sorted(states)) addRow(tier, stateOfTier(states, tier.order));
    }

    void addRow(const ActivityTier& tier, TierState state) {
        auto* row = make<View>("ui_main/Activity/ActivityTierRow", LayoutWidth::Stretches);
        row->setName(fmt::format("row{}", tier.order));
        fillRewardStrip(*row->at("strip"), tier.rewards);
        auto* title =
            createColorText(textByKey("activity_text_12", tier.count), TITLE_FONT, TITLE_BOX, Color::rgb(0x512f1e));
        title->setName("title");
        // Anchored by its top left corner, the title hangs from 6 points below the row's top edge
        // and grows downwards.
        title->setAnchorPoint({0, 1});
        title->setPosition(16, row->getContentSize().height - 6);
        row->addChild(title);
        row->at("tip")->setVisible(state == TierState::Taken);
        auto* button = row->buttonAt("button");
        button->setVisible(state != TierState::Taken);
        // An unreached tier gets no effect, but its button stays enabled so that a press can
        // explain why nothing is given.
        if (state == TierState::Claimable) addEffectToBtn(weak(button), "effect_359", 0.85);
        // The captured state is the one the row was built with; it stays in step because a claim's
        // reply rebuilds the rows. The button has no feedback of its own, as onPress() picks the
        // sound.
        button->setCallback([this, order = tier.order, state] { onPress(order, state); }, feedback::none);
        list_->pushBackCustomItem(row);
    }

    void onPress(int order, TierState state) {
        if (state != TierState::Claimable) {
            helper::CommonTip::show(textByKey("activity_text_17"));
            return GameSound::PlaySound("sound_ui_return");
        }
        GameSound::PlaySound("sound_ui_button01");
        sendMessage(ReceiveActiveBonus{LEVEL_GIFT_ACTIVITY_ID, order},
                    [self = weak(this)](const ReceiveActiveBonus::Reply& reply) {
                        updateHubBadges();
                        // A reply for another activity must not open the popup or rebuild this
                        // list.
                        if (!self || reply.activityId != LEVEL_GIFT_ACTIVITY_ID) return;
                        showRewardBox(reply.rewards);
                        self->refresh();
                    });
    }

    Weak<ListView> list_ = widget("ListView_1");
};

}  // namespace

ActivityPanel* makeGrowthFund(int) { return make<FundPanel>(GROWTH_FUND_ACTIVITY_ID, GROWTH_FUND_ACTIVITY_ID, FUND); }
ActivityPanel* makeLevelGifts(int) { return make<Activity11>(); }
ActivityPanel* makeRetiredLevelGifts(int activityId) {
    // The hub's id picks the table and goes into the claim, while the states come from the fixed
    // record id.
    return make<FundPanel>(activityId, RETIRED_GIFTS_ID, RETIRED_GIFTS);
}

/*
 * Builds a panel with one row per tier of a top-up activity and lets the player claim the tiers
 * reached. The constructor clones the rows with their rewards, then asks for the activity's row;
 * the reply sets total_ and states_, and from these two the titles and buttons are redrawn. A
 * claim sends the tier, and its reply replaces states_ and redraws the same way. Two factories
 * share the class and differ only in the TopUpKind they pass.
 */
#include <fmt/format.h>

#include "base/text.h"
#include "features/activity/panel_factory.h"
#include "features/activity/reward_strip.h"
#include "net/send_message.h"
#include "tables/activity/catalogue.h"
#include "ui/color_text.h"
#include "ui/common_tip.h"
#include "ui/layout_paths.h"
#include "ui/ui_manager.h"

namespace {

// 100 units a slot, 5 before the first.
constexpr StripLook TOP_UP_STRIP{.scale = 0.7, .slot = 100, .firstGlows = true, .heroFrame = true};
constexpr double TITLE_FONT = 24;
constexpr Size TITLE_BOX{603, 26};
constexpr const char* DAILY_REGISTRY_NAME = "activity_32_layer";

struct TopUpKind {
    const char* titleKey;
    const char* banner;  // empty: the layout's own
    bool registers;
};

constexpr TopUpKind CUMULATIVE{"activity_text_14", "", false};
constexpr TopUpKind DAILY{"activity_text_27", "ui_main/Activity/activity4/banner_meirileijichongzhi.png", true};

// The tiers reached by topping up, during the activity or today, each with its claim.
class TopUpPanel : public ActivityPanel {
public:
    TopUpPanel(int activityId, const TopUpKind& kind)
        : ActivityPanel(common::res::actitity_node_4_csb, LayoutWidth::Stretches),
          activityId_(activityId),
          kind_(kind) {
        // Registered before requestRow() runs, because the reply for a registering kind looks the
        // panel up by this name.
        if (kind.registers) helper::UIManager::registerLayer(DAILY_REGISTRY_NAME, this);
        if (*kind.banner) imageAt("Image_banner")->setImage(kind.banner);
        _initRewards();
        requestRow();
    }

    bool setHost(ActivityLayer&) override { return true; }

private:
    const ActivityTiers& tiers() const { return get_activity_info(activityId_)->tiers(); }

    void _initRewards() {
        at("image_copy")->setVisible(false);
        for (int tier = 1; tier <= std::ssize(tiers()); ++tier) _initOneReward(tier);
    }

    // Clones the hidden template and shows the copy under the name that rowOf() searches for, so
    // the two formats must stay alike. Tiers count from 1 and the vector from 0: tier 3 reads
    // tiers()[2] and becomes "reward3".
    void _initOneReward(int tier) {
        auto* row = static_cast<Widget*>(at("image_copy")->clone());
        row->setName(fmt::format("reward{}", tier));
        row->setVisible(true);
        row->at("Text_1")->setVisible(false);
        const ItemTriples& rewards = tiers()[tier - 1].rewards;
        fillRewardStrip(*row->at("Image_3"), rewards, TOP_UP_STRIP);
        row->buttonAt("Button_1")->setCallback([this, tier] { onClaim(tier); }, feedback::click);
        list_->pushBackCustomItem(row);
    }

    Widget* rowOf(int tier) const { return list_->getChildByName<Widget>(fmt::format("reward{}", tier)); }

    // A reply for another activity answered an earlier request; this panel asks again for its own.
    void requestRow() {
        // kind is copied into the callback because the asking panel may be gone when the reply
        // comes. A registering kind then updates whichever panel holds the name at that time; the
        // other kind updates the asking panel or nothing.
        sendMessage(GetActiveInfo{activityId_}, [self = weak(this), kind = kind_](const ActivityRow& row) {
            TopUpPanel* panel = kind.registers ? getDialog<TopUpPanel>(DAILY_REGISTRY_NAME) : self.lock();
            if (!panel) return;
            if (row.id != panel->activityId_) return panel->requestRow();
            panel->_covertData(row);
            panel->_updateRewardStatus();
        });
    }

    void _covertData(const ActivityRow& row) {
        total_ = row.progress;
        states_ = readTierStates(row.taken, row.complete);
    }

    void _updateRewardStatus() {
        for (int tier = 1; tier <= std::ssize(tiers()); ++tier) {
            Widget* row = rowOf(tier);
            if (!row) continue;
            const TierState state = stateOfTier(states_, tier);
            _createTitle(*row, tiers()[tier - 1].count, state);
            showClaimButton(*row->buttonAt("Button_1"), state);
        }
    }

    // Replaces the old title by name, so repeated updates do not pile up titles. Its top left
    // corner sits 6 below the top of the row: in a row 150 high, at y 144.
    void _createTitle(Widget& row, std::int64_t needed, TierState state) {
        row.removeChildByName("title");
        const std::string text =
            withReachedCount(textByKey(kind_.titleKey, needed, total_, needed), total_, needed, state);
        auto* title = createColorText(text, TITLE_FONT, TITLE_BOX, Color::rgb(0x512f1e));
        title->setName("title");
        title->setAnchorPoint({0, 1});
        title->setPosition(16, row.getContentSize().height - 6);
        row.addChild(title);
    }

    void onClaim(int tier) {
        if (refuseWhenEnded(countdown_)) return;
        const Widget* row = rowOf(tier);
        // The claim is judged by the button's tag, which has to hold the row's TierState as a
        // number; a missing row or another tag ends in the tip and sends nothing.
        if (!row || row->buttonAt("Button_1")->getTag() != static_cast<int>(TierState::Claimable)) {
            return helper::CommonTip::show(textByKey("activity_text_17"));
        }
        sendMessage(ReceiveActiveBonus{activityId_, tier}, [self = weak(this)](const ReceiveActiveBonus::Reply& claim) {
            updateHubBadges();
            if (self && claim.activityId == self->activityId_) self->_msgRewardCallback(claim);
        });
    }

    // Takes only the states from the reply; total_ keeps the figure of the last ActivityRow.
    void _msgRewardCallback(const ReceiveActiveBonus::Reply& claim) {
        states_ = readTierStates(claim.taken, claim.complete);
        showGainTips(claim.rewards);
        _updateRewardStatus();
    }

    int activityId_;
    // A reference, so the kind must outlive the panel; CUMULATIVE and DAILY are constants that
    // last for the whole run.
    const TopUpKind& kind_;
    std::int64_t total_ = 0;
    std::vector<TierState> states_ = readTierStates("", "");
    Weak<ListView> list_ = widget("ListView_1");
    ActivityCountdown countdown_{
        *this, activityId_, ActivityCountdown::Form::DayHourMinute, {widget("day"), widget("hour"), widget("min")}};
};

}  // namespace

ActivityPanel* makeCumulativeTopUp(int activityId) { return make<TopUpPanel>(activityId, CUMULATIVE); }
ActivityPanel* makeDailyTopUp(int activityId) { return make<TopUpPanel>(activityId, DAILY); }

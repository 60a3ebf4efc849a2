/*
 * Draws two pages: a single reward for reaching a player level, and a rebate whose tiers open as
 * the player's top-up total grows. The total is the progress of the first tier's record, and the
 * tiers' targets are measured against it. A claim goes out as a message; its reply restores the
 * record, adds the rewards and refreshes the page if it is still open. When a new total is pushed,
 * the rebate page redraws its bar and the chosen tier without changing the choice.
 */
#include <fmt/format.h>

#include "engine/director.h"
#include "features/festival/merge_pages.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/events/festivals.h"
#include "player/item_lists.h"
#include "protocol/festival_events.h"
#include "protocol/jump_ids.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"
#include "ui/navigation.h"
#include "ui/small_effects.h"
#include "ui/ui_manager.h"
#include "widgets/icon_spots.h"

namespace {

constexpr const char* CLAIM_GLOW = "effect_359";
constexpr const char* BADGE_NAME = "red";
constexpr std::int64_t FULL_BAR_TOTAL = 50000;
constexpr std::size_t MOST_TIER_REWARDS = 6;
constexpr double WELFARE_ICON_GAP = 78, TIER_ICON_GAP = 82, ICON_SIZE = 54;

bool isTaken(int taskId) {
    const auto record = qxdata::Merge().getMergeDataByID(taskId);
    return record && record->taken == 1;
}

// Icons in a row, `step` apart and centred in the holder.
void showRewards(Node& holder, const ItemTriples& rewards, double step) {
    holder.removeAllChildren();
    // Each icon is centred in a slot as wide as step: 3 rewards at 78 in a holder of 400 start at
    // 83 and stand at 122, 200 and 278.
    const double left = (holder.getContentSize().width - step * static_cast<double>(rewards.size())) / 2;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        auto* spot = holder.add<Widget>();
        spot->setContentSize({ICON_SIZE, ICON_SIZE});
        spot->setAnchorPoint(0.5, 0.5);
        spot->setPosition(left + step * (static_cast<double>(i) + 0.5), holder.getContentSize().height / 2);
        showItemIcon(spot, rewards[i]);
    }
}

class MergeReward : public MergeActivityPage {
public:
    explicit MergeReward(int index) : MergeActivityPage(common::res::merge_reward_layer, "merge_reward_layer", index) {
        const auto all = rows();
        // Without rows the page stops here: pack_.row stays null and the button gets no callback.
        if (all.empty()) return;
        pack_ = all.front();
        textAt("title")->setString(pack_.row->desc);
        showRewards(*at("reward_panel"), pack_.row->rewards, WELFARE_ICON_GAP);
        _updateBtnStatus();
        onTap("Button_3", [taskId = pack_.index] { claim(taskId); });
    }

    // Three states: below the level the button gives way to Image_4; at the level it shows with a
    // glow; once the reward is taken it stays visible but disabled.
    void _updateBtnStatus() {
        Button& button = *buttonAt("Button_3");
        // Removed first, so that a refresh neither stacks glows nor leaves one on a reward already
        // taken.
        button.removeChildByName(CLAIM_GLOW);
        const bool reached = qxdata::Base().getLevel() >= pack_.row->target_amount;
        at("Image_4")->setVisible(!reached);
        button.setVisible(reached);
        if (!reached) return;
        button.setEnabled(!isTaken(pack_.index));
        if (!isTaken(pack_.index)) addEffectToBtn(&button, CLAIM_GLOW, 0.87);
    }

private:
    static void claim(int taskId) {
        sendMessage(MergeActivityTaskAward{taskId},
                    [](const MergeActivityTaskAward::Reply& reply) {
                        // Restored before the button is refreshed, because the button's state is
                        // read from that record.
                        restoreChangedMergeRecord();
                        AddPropData(reply.rewards);
                        if (auto* page = dynamic_cast<MergeReward*>(helper::UIManager::getLayer("merge_reward_layer")))
                            page->_updateBtnStatus();
                    },
                    {.ownAnswer = true});
    }

    Row pack_;
};

class MergePay : public MergeActivityPage {
public:
    explicit MergePay(int index)
        : MergeActivityPage(common::res::merge_pay_layer, "merge_pay_layer", index), tiers_(rows()) {
        // The marker model and both buttons start hidden; without tiers they stay so.
        at("showItem")->setVisible(false);
        textAt("Text_3")->setString("");
        at("btn_get")->setVisible(false);
        at("btn_pay")->setVisible(false);
        if (tiers_.empty()) return;
        selected_ = tiers_.front().index;
        // The order matters: selectFirst and updateItemRed look markers up by tag, and selectFirst
        // compares the tiers with total_, which _updateFinishPrice sets.
        placeMarkers();
        _updateFinishPrice();
        selectFirst();
        updateItemRed();
        onTap("btn_pay", [] { jumpToUI(JUMP_TYPE_PAY_LAYER); });
        onTap("btn_get", [this] { claim(selected_); });
    }

    int getCurIndex() const { return selected_; }

    void _updateFinishPrice() {
        const auto total = mergeProgress(firstTier());
        total_ = total.value_or(0);
        textAt("Text_3")->setString(total ? fmt::format("{}KNB", *total) : "0 KNB");
        std::vector<std::int64_t> targets;
        for (const Row& tier : tiers_) targets.push_back(tier.row->target_amount);
        at<LoadingBar>("bar.LoadingBar_2")->setPercent(mergePayPercent(total_, targets));
    }

    void showItemInfo(int taskId) {
        const auto tier = std::ranges::find(tiers_, taskId, &Row::index);
        if (tier == tiers_.end()) return;
        Button& claimButton = *buttonAt("btn_get");
        claimButton.removeChildByName(CLAIM_GLOW);
        if (isClaimable(*tier)) addEffectToBtn(&claimButton, CLAIM_GLOW, 0.87);
        const std::int64_t target = tier->row->target_amount;
        // A high enough total is not sufficient: the tier also needs a record of its own.
        const bool reached = total_ >= target && mergeProgress(taskId);
        at("tipTxt.pay_txt")->setVisible(!reached);
        at("tipTxt.get_txt")->setVisible(reached);
        at("btn_pay")->setVisible(!reached);
        claimButton.setVisible(reached);
        if (reached) {
            textAt("tipTxt.get_txt")->setString(isTaken(taskId) ? "Đã Nhận thưởng" : "Nhận thưởng");
            claimButton.setEnabled(!isTaken(taskId));
        } else {
            // A target of 1000 with a total of 600 shows 400. The floor of 0 covers a total that
            // is high enough while the tier's own record is missing.
            textAt("tipTxt.pay_txt.pay_num")
                ->setString(fmt::format("{}KNB nhận thưởng", std::max<std::int64_t>(target - total_, 0)));
        }
        // A copy, so cutting it to six leaves the tier's own list whole.
        ItemTriples rewards = tier->row->rewards;
        if (rewards.size() > MOST_TIER_REWARDS) rewards.resize(MOST_TIER_REWARDS);
        showRewards(*at("reward_panel"), rewards, TIER_ICON_GAP);
    }

    void updateItemRed() {
        for (const Row& tier : tiers_) {
            Node* marker = at("bar")->getChildByTag(tier.index);
            if (!marker) continue;
            marker->removeChildByName(BADGE_NAME);
            if (!isClaimable(tier)) continue;
            Node* badge = createRedPoint(0.8);
            badge->setName(BADGE_NAME);
            badge->setPosition(marker->getContentSize().width - 10, marker->getContentSize().height - 10);
            marker->addChild(badge);
        }
    }

private:
    int firstTier() const { return tiers_.front().index; }

    // A missing record, of the first tier or of this one, rules a claim out. For the tier itself
    // only the record's presence counts, not its progress, since the target is compared with the
    // first tier's.
    bool isClaimable(const Row& tier) const {
        const auto first = mergeProgress(firstTier());
        return first && mergeProgress(tier.index) && tier.row->target_amount <= *first && !isTaken(tier.index);
    }

    void placeMarkers() {
        const Widget& model = *at<Widget>("showItem");
        for (std::size_t i = 0; i < tiers_.size(); ++i) {
            auto* marker = dynamic_cast<Widget*>(model.clone());
            marker->setVisible(true);
            marker->setTag(tiers_[i].index);
            // Named by position from 1 for spreadMarkers, tagged by task id for the selection and
            // the badges.
            marker->setName(fmt::format("tier{}", i + 1));
            marker->textAt("Text_1")->setString(fmt::format("{}KNB", tiers_[i].row->target_amount));
            marker->at("select")->setVisible(false);
            marker->setAnchorPoint(0.5, 0);
            marker->setTouchEnabled(true);
            marker->setCallback([this, taskId = tiers_[i].index] { select(taskId); }, feedback::none);
            at("bar")->addChild(marker);
        }
        spreadMarkers();
        director::onVisibleSizeChanged(this, [this] { spreadMarkers(); });
    }

    // Evenly along the bar, which a wide window lengthens.
    void spreadMarkers() {
        const Node& bar = *at("bar.LoadingBar_2");
        const double start = bar.getBoundingBox().x, length = bar.getContentSize().width;
        // Four tiers on a bar 500 long stand 100, 200, 300 and 400 from its start. mergePayPercent
        // uses the same equal shares, so the fill reaches a marker just as the total reaches its
        // target.
        const double count = static_cast<double>(tiers_.size());
        for (std::size_t i = 0; i < tiers_.size(); ++i) {
            at(fmt::format("bar.tier{}", i + 1))
                ->setPosition(start + length * static_cast<double>(i + 1) / (count + 1), 0);
        }
    }

    // Picks the next goal: the first tier above the total, or the last once its target is reached.
    // With targets 100, 500 and 1000, a total of 500 picks 1000, as an equal target counts as
    // reached. Without a record the first tier is picked.
    void selectFirst() {
        const auto first = mergeProgress(firstTier());
        int chosen = firstTier();
        if (first && *first >= tiers_.back().row->target_amount) {
            chosen = tiers_.back().index;
        } else if (first) {
            const auto above =
                std::ranges::find_if(tiers_, [&](const Row& tier) { return tier.row->target_amount > total_; });
            if (above != tiers_.end()) chosen = above->index;
        }
        select(chosen);
    }

    void select(int taskId) {
        selected_ = taskId;
        showItemInfo(taskId);
        for (const Row& tier : tiers_) {
            Node* marker = at("bar")->getChildByTag(tier.index);
            if (Node* mark = marker ? marker->getChildByName("select") : nullptr)
                mark->setVisible(tier.index == taskId);
        }
    }

    static void claim(int taskId) {
        sendMessage(MergeActivityTaskAward{taskId},
                    [](const MergeActivityTaskAward::Reply& reply) {
                        restoreChangedMergeRecord();
                        AddPropData(reply.rewards);
                        if (auto* page = dynamic_cast<MergePay*>(helper::UIManager::getLayer("merge_pay_layer"))) {
                            // Draws the tier selected now, which may no longer be the one that was
                            // claimed.
                            page->showItemInfo(page->getCurIndex());
                            page->updateItemRed();
                        }
                    },
                    {.ownAnswer = true});
    }

    std::vector<Row> tiers_;
    int selected_ = 0;
    std::int64_t total_ = 0;
};

}  // namespace

// Targets must rise. For 1000, 5000 and 10000 a share is 25: a total of 500 gives 12.5, 3000 gives
// 25 + 25 * 2000 / 4000 = 37.5, and 30000 gives 75 + 25 * 20000 / 40000 = 87.5.
double mergePayPercent(std::int64_t total, const std::vector<std::int64_t>& targets) {
    if (total <= 0 || targets.empty()) return 0;
    const double share = 100.0 / static_cast<double>(targets.size() + 1);
    // A span of zero or less counts as filled, which avoids a division by zero, for instance when
    // the last target is itself 50000.
    const auto part = [](double done, double whole) { return whole > 0 ? done / whole : 1.0; };
    if (total <= targets.front()) return share * part(static_cast<double>(total), static_cast<double>(targets.front()));
    const auto last = static_cast<double>(targets.back());
    if (total > targets.back()) {
        const double past = share * part(static_cast<double>(total) - last, FULL_BAR_TOTAL - last);
        return std::min(static_cast<double>(targets.size()) * share + past, 100.0);
    }
    // Here the total lies above the first target and no higher than the last, so there are at
    // least two targets and targets[i + 1] exists when the loop ends.
    std::size_t i = 0;
    while (i + 1 < targets.size() && total > targets[i + 1]) ++i;
    const auto from = static_cast<double>(targets[i]), to = static_cast<double>(targets[i + 1]);
    return static_cast<double>(i + 1) * share + share * part(static_cast<double>(total) - from, to - from);
}

MergeActivityPage* makeMergeReward(int index) { return make<MergeReward>(index); }
MergeActivityPage* makeMergePay(int index) { return make<MergePay>(index); }

// The push of a changed top-up total redraws an open rebate page.
void updateMergePayTotal() {
    if (auto* page = dynamic_cast<MergePay*>(helper::UIManager::getLayer("merge_pay_layer"))) {
        // The total goes first, because showItemInfo reads total_.
        page->_updateFinishPrice();
        page->showItemInfo(page->getCurIndex());
    }
}

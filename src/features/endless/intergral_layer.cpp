/*
 * Shows the score tiers of the endless levels in two tabs and lets the player claim those reached.
 * On opening, the popup builds one entry list per tab from the tier table, the claim bitmap and
 * the score; rows, buttons and red dots are drawn from these entries. A tap on a claim button only
 * sends the request. The reply comes back through onClaimed, which hands out the rewards, updates
 * an open popup and stores the new bitmap for the next opening.
 */
#include "features/endless/intergral_layer.h"

#include "base/bitmap.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/item_lists.h"
#include "rules/badges/challenges.h"
#include "tables/challenges.h"
#include "ui/game_effect.h"
#include "ui/screen.h"
#include "widgets/icon_spots.h"

namespace {

enum class TierState { Below = 1, Claimable = 2, Claimed = 3 };
enum class Tab { Today, History };

constexpr double RED_DOT_SCALE = 0.9;

struct TierEntry {
    int index = 0;
    std::int64_t limitScore = 0;
    ItemTriples awards;
    TierState type = TierState::Below;
};

TierState stateOf(std::string_view bits, int tier, std::int64_t score, std::int64_t need) {
    // The claimed bit is tested before the score, so a claimed tier does not turn claimable again.
    // With the bit unset, a need of 1000 gives Below at 999 and Claimable at 1000.
    if (isEndlessTierClaimed(bits, tier)) return TierState::Claimed;
    return score >= need ? TierState::Claimable : TierState::Below;
}

std::vector<TierEntry> entriesOf(const std::vector<EndlessScoreTier>& tiers, std::string_view bits,
                                 std::int64_t score) {
    std::vector<TierEntry> entries;
    // Tiers are numbered from 1; the same number picks the claim bit, names the row and goes out
    // in the claim request.
    for (int tier = 1; tier <= std::ssize(tiers); ++tier) {
        const EndlessScoreTier& row = tiers[tier - 1];
        entries.push_back({tier, row.need_total_score, row.awards, stateOf(bits, tier, score, row.need_total_score)});
    }
    return entries;
}

bool anyClaimable(const std::vector<TierEntry>& entries) {
    return std::ranges::any_of(entries, [](const TierEntry& entry) { return entry.type == TierState::Claimable; });
}

class IntergralPopup : public UIFrame {
public:
    explicit IntergralPopup(std::function<void()> onClosed)
        : UIFrame({.json = "ui_main/InfiniteLevel/IntergralLayer", .order = SPECIAL_LAYER_ORDER, .cover = 102}),
          onClosed_(std::move(onClosed)) {
        const BaseData& player = qxdata::Base();
        // Both lists must be filled before switchTo, which draws the rows and dots from them. They
        // are not rebuilt while the popup is open; only claimed() changes them.
        data_ = entriesOf(getUnlimitDailyReward(), player.getUnlimitLevelPhaseBonus(),
                          player.getUnlimitLevelTotalScoreToday());
        history_data_ = entriesOf(unlimit_level_xml_data().max_phase_reward, player.getUnlimitLevelHistoryPhaseBonus(),
                                  player.getUnlimitScore());
        onTap(
            "btn_close", [this] { close(); }, feedback::effectOnly);
        onTap("btn_today", [this] { switchTo(Tab::Today); });
        onTap("btn_history", [this] { switchTo(Tab::History); });
        switchTo(Tab::Today);
    }

    void close() override {
        // Called before the frame closes, while the popup and its members are certain to exist.
        if (onClosed_) onClosed_();
        UIFrame::close();
    }

    // Marks the tier claimed, and redraws the list when it shows that set.
    void claimed(Tab set, int tier) {
        std::vector<TierEntry>& entries = set == Tab::Today ? data_ : history_data_;
        // The lists stay in tier order, so tier n sits at n - 1; a number outside the list changes
        // nothing.
        if (tier >= 1 && tier <= std::ssize(entries)) entries[tier - 1].type = TierState::Claimed;
        if (set == mode_) fillList();
    }

    void updateRedDots() {
        // Each dot depends on its own list and not on the open tab, so the tab in the background
        // can show one too.
        GameEffect::ShowCircle(at("btn_today"), anyClaimable(data_), std::nullopt, RED_DOT_SCALE);
        GameEffect::ShowCircle(at("btn_history"), anyClaimable(history_data_), std::nullopt, RED_DOT_SCALE);
    }

private:
    void switchTo(Tab tab) {
        // Set first, because fillList and the rows it fills go by mode_.
        mode_ = tab;
        buttonAt("btn_today")->setLight(tab == Tab::Today);
        buttonAt("btn_history")->setLight(tab == Tab::History);
        const BaseData& player = qxdata::Base();
        if (tab == Tab::Today)
            textAt("score")->setKey("infinite_level_view_4", player.getUnlimitLevelTotalScoreToday());
        if (tab == Tab::History) textAt("score")->setKey("infinite_level_view_5", player.getUnlimitScore());
        fillList();
        updateRedDots();
    }

    // Claimed tiers go last; the others keep their order.
    void fillList() {
        auto* list = at<ListView>("list");
        list->removeAllItems();
        // A copy is reordered, since claimed() finds entries by position. With tier 1 of three
        // claimed, the rows run 2, 3, 1 while the list itself stays 1, 2, 3.
        std::vector<TierEntry> shown = mode_ == Tab::Today ? data_ : history_data_;
        std::ranges::stable_partition(shown, [](const TierEntry& entry) { return entry.type != TierState::Claimed; });
        for (const TierEntry& entry : shown) fillRow(*list->addItem(), entry);
    }

    void fillRow(Widget& row, const TierEntry& entry) {
        row.setName("tier_" + std::to_string(entry.index));
        row.textAt("target")->setKey(mode_ == Tab::Today ? "infinite_level_view_2" : "infinite_level_view_3",
                                     entry.limitScore);
        for (int slot = 1; slot <= 3; ++slot) {
            // A slot is hidden when the tier has fewer awards than slots, or when the award's type
            // is 0.
            const bool has = slot <= std::ssize(entry.awards) && entry.awards[slot - 1].type != 0;
            Widget* spot = row.at("award" + std::to_string(slot));
            spot->setVisible(has);
            if (has) showItemIcon(spot, entry.awards[slot - 1]);
        }
        showClaimButton(*row.buttonAt("getreward"), entry);
    }

    void showClaimButton(Button& button, const TierEntry& entry) {
        // The effect is taken off whatever the state, so only a claimable button ends up with it.
        GameEffect::RemoveEffect("effect_433", &button);
        const bool claimable = entry.type == TierState::Claimable;
        button.setImages(claimable                        ? "ui_main/common_btn/get-m.png"
                         : entry.type == TierState::Below ? "ui_main/common_btn/getgray-m.png"
                                                          : "ui_main/common_item/infi_42.png");
        button.setTouchEnabled(claimable);
        if (!claimable) return;
        GameEffect::SetEffect("effect_433", &button);
        // The set and tier are copied, so the request names the row as it was drawn. Sending
        // changes nothing here; the button changes once the reply reaches claimed().
        button.setCallback(
            [set = mode_, tier = entry.index] {
                if (set == Tab::Today) return sendMessage(GetUnlimitLevelStageBonus{tier});
                sendMessage(GetUnlimitLevelHistoryBonus{tier});
            },
            feedback::click);
    }

    std::function<void()> onClosed_;
    std::vector<TierEntry> data_, history_data_;
    Tab mode_ = Tab::Today;
};

void onClaimed(Tab set, const EndlessBonusReply& reply) {
    // The rewards and the bitmap are taken in even when the popup has been closed since the
    // request.
    AddPropData(reply.rewards);
    IntergralPopup* popup = getDialog<IntergralPopup>();
    if (popup) popup->claimed(set, reply.tier);
    // The next popup reads this bitmap in its constructor to tell which tiers are claimed.
    if (set == Tab::Today) qxdata::Base().setUnlimitLevelPhaseBonus(reply.bitmap);
    if (set == Tab::History) qxdata::Base().setUnlimitLevelHistoryPhaseBonus(reply.bitmap);
    // Must come after claimed(), since the dots are worked out from the entries it changes.
    if (popup) popup->updateRedDots();
}

}  // namespace

void InfiniteIntergralLayer::show(std::function<void()> onClosed) {
    // A call while the popup is open does nothing, and its onClosed is dropped.
    if (getDialog<IntergralPopup>()) return;
    make<IntergralPopup>(std::move(onClosed))->show();
}

void InfiniteIntergralLayer::close() {
    // Goes through the popup's own close(), so onClosed runs here too.
    if (auto* popup = getDialog<IntergralPopup>()) popup->close();
}

// Both claims are answered with the same reply type, so the handler that is called is what tells
// the set.
void InfiniteIntergralLayer::getRankingScore(const EndlessBonusReply& reply) { onClaimed(Tab::Today, reply); }
void InfiniteIntergralLayer::getHistoryScore(const EndlessBonusReply& reply) { onClaimed(Tab::History, reply); }

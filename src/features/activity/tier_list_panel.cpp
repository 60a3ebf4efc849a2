/*
 * Shows an activity's tiers as a list of rows, one class serving seven activity pages. A constant
 * TierListKind picks the layout, the test for a reached tier, the title and what the button does.
 * The constructor builds the rows once; after that _updateRewardGet redraws titles, tips and
 * buttons from the held record, at opening, after a claim and after a fetch. Rows are tied to
 * tiers by the name "row" plus the tier's order.
 */
#include <fmt/format.h>

#include "base/bitmap.h"
#include "base/text.h"
#include "features/activity/panel_factory.h"
#include "features/activity/reward_strip.h"
#include "net/send_message.h"
#include "player/base.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "tables/activity/catalogue.h"
#include "ui/color_text.h"
#include "ui/layout_paths.h"
#include "ui/small_effects.h"

namespace {

constexpr double TITLE_FONT = 24;
constexpr Size TITLE_BOX{560, 28};
constexpr Color TITLE_COLOR = Color::rgb(0x512f1e);
constexpr const char* TIER_ROW = "ui_main/Activity/ActivityTierRow";

// When a tier counts as reached: by the login days the player holds, or by the server's complete flag.
enum class Reached { ByLoginDays, ByCompleteFlag };
// LoginDays titles are written once when the rows are built; the others carry progress and are
// written again at each redraw.
enum class Title { LoginDays, Draws, CappedSpending, Spending, SingleTopUp };
// What the button of a tier not yet reached does.
enum class Unreached { ClaimAnyway, GoSummon, GoPay };

// The makers at the end of the file pass these constants by reference and the panel keeps the
// reference, so a kind must outlive its panels. A local or temporary one would dangle.
struct TierListKind {
    common::res::Path layout;
    Reached reached;
    Title title;
    Unreached unreached;
    bool timed;
    bool fetchesFirst;    // asks for its record before it shows any state
    bool redrawsOnTopUp;  // asks again after a completed top-up
    // The size of the glow on a reached tier's button; the second login page sets its own.
    double glowScale = 0.85;
};

// Reached by the login days alone, so the complete flags do not decide its button.
constexpr TierListKind SERVER_LOGIN_DAYS{common::res::actitity_node_2_csb,
                                         Reached::ByLoginDays,
                                         Title::LoginDays,
                                         Unreached::ClaimAnyway,
                                         false,
                                         false,
                                         false};
constexpr TierListKind SECOND_LOGIN_DAYS{common::res::actitity_node_10_csb,
                                         Reached::ByLoginDays,
                                         Title::LoginDays,
                                         Unreached::ClaimAnyway,
                                         false,
                                         false,
                                         false,
                                         0.88};
constexpr TierListKind TIMED_LOGIN_DAYS{common::res::actitity_node_15_csb,
                                        Reached::ByCompleteFlag,
                                        Title::LoginDays,
                                        Unreached::ClaimAnyway,
                                        true,
                                        false,
                                        false};
constexpr TierListKind DRAWS{
    common::res::actitity_node_31_csb, Reached::ByCompleteFlag, Title::Draws, Unreached::GoSummon, true, false, false};
// Its record is fetched before the first state is drawn; until the answer comes the rows show
// plain titles and no buttons.
constexpr TierListKind SPENDING{common::res::actitity_node_14_csb,
                                Reached::ByCompleteFlag,
                                Title::CappedSpending,
                                Unreached::GoPay,
                                true,
                                true,
                                true};
constexpr TierListKind SINGLE_TOP_UP{common::res::actitity_node_14_csb,
                                     Reached::ByCompleteFlag,
                                     Title::SingleTopUp,
                                     Unreached::GoPay,
                                     true,
                                     false,
                                     true};
// Differs from SPENDING in two ways: it draws at once from the held record, and its progress may
// run past the tier's count.
constexpr TierListKind DAILY_SPENDING{
    common::res::actitity_node_14_csb, Reached::ByCompleteFlag, Title::Spending, Unreached::GoPay, true, false, true};

// Every tier of an activity in a row, with its condition, its rewards and its claim.
class TierListPanel : public ActivityPanel {
public:
    TierListPanel(int activityId, const TierListKind& kind)
        : ActivityPanel(kind.layout, LayoutWidth::Stretches), activityId_(activityId), kind_(kind) {
        // Not every layout has a banner title, so a missing one is passed over.
        if (auto* banner = getChildByName<Text>("banner_title"))
            banner->setString(activity_xml_common_data(activityId).activity_name);
        // The rows must exist before any redraw, since _updateRewardGet looks them up by name and
        // skips those it can't find.
        _initReward();
        if (kind.timed) _initTimer();
        kind.fetchesFirst ? fetchAndRefresh(false) : _updateRewardGet();
    }

    bool setHost(ActivityLayer&) override { return true; }

    // A completed top-up changes the server's record, so it is fetched again and not guessed here.
    // Kinds without the flag ignore the call.
    void BuySuccess() override {
        if (kind_.redrawsOnTopUp) fetchAndRefresh(true);
    }

private:
    const ActivityTiers& tiers() const { return get_activity_info(activityId_)->tiers(); }

    // A missing record reads as nothing reached, nothing taken and no progress.
    ActivityRecord record() const {
        const auto held = qxdata::Base().findActivityInfo(activityId_);
        return held ? *held : ActivityRecord{.m_iActiveID = activityId_};
    }

    void _initReward() {
        for (const ActivityTier& tier : tiers()) {
            auto* row = make<View>(TIER_ROW, LayoutWidth::Stretches);
            // The name comes from the tier's order and not from its place in the list, and
            // _updateRewardGet uses the same format.
            row->setName(fmt::format("row{}", tier.order));
            row->setTag(tier.order);
            fillRewardStrip(*row->at("strip"), tier.rewards, {}, tier.rewardSlots);
            // Button and tip stay hidden until a state is known; otherwise a page that fetches
            // first would show a button with nothing behind it.
            row->at("button")->setVisible(false);
            row->at("tip")->setVisible(false);
            if (kind_.title == Title::LoginDays) addLoginDayTitle(*row, tier);
            // Gives spending rows a title before their progress is known. The first redraw
            // replaces it with one that has the numbers.
            if (kind_.title == Title::CappedSpending || kind_.title == Title::Spending) setTitle(*row, tier.title);
            list_->pushBackCustomItem(row);
        }
    }

    void _initTimer() {
        countdown_.emplace(*this, activityId_, ActivityCountdown::Form::OneText, std::vector<Weak<Text>>{timer_});
    }

    // The tier's tip, if it has one, follows the day count in green on the same line.
    static void addLoginDayTitle(Widget& row, const ActivityTier& tier) {
        std::string markup = textByKey("activity_text_11", tier.count);
        if (!tier.tip.empty()) markup += fmt::format(" <color:#009f1a>{}</color>", tier.tip);
        setTitle(row, markup);
    }

    static void setTitle(Widget& row, const std::string& markup) {
        // Titles are replaced and not edited, so the old one must go first or the two would
        // overlap.
        row.removeChildByName("title");
        auto* title = createColorText(markup, TITLE_FONT, TITLE_BOX, TITLE_COLOR);
        title->setName("title");
        // Anchored at its upper left corner, so the offsets below put it 16 from the row's left
        // and 6 under its top.
        title->setAnchorPoint({0, 1});
        title->setPosition(16, row.getContentSize().height - 6);
        row.addChild(title);
    }

    // The same adjusted progress goes into the text and into withReachedCount, so both work with
    // one number.
    std::string titleOf(const ActivityTier& tier, std::int64_t progress, TierState state) const {
        const std::int64_t shown = shownProgress(tier, progress, state);
        return withReachedCount(plainTitleOf(tier, shown), shown, tier.count, state);
    }

    // A single top-up shows its own amount as the progress once it is reached.
    std::int64_t shownProgress(const ActivityTier& tier, std::int64_t progress, TierState state) const {
        // For a tier of 500, a single top-up shows 0 until it is reached and 500 after. Capped
        // spending of 800 shows 500, while plain spending and draws show the 800 as it is.
        switch (kind_.title) {
            case Title::SingleTopUp: return state == TierState::NotReached ? 0 : tier.count;
            case Title::CappedSpending: return std::min(progress, tier.count);
            default: return progress;
        }
    }

    std::string plainTitleOf(const ActivityTier& tier, std::int64_t shown) const {
        switch (kind_.title) {
            case Title::SingleTopUp: return textByKey("activity_text_13", tier.count, shown, tier.count);
            case Title::Draws:
                return tier.tip.empty() ? textByKey("activity_text_16", tier.count, shown, tier.count)
                                        : textByKey("activity_text_15", tier.count, shown, tier.count, tier.tip);
            case Title::CappedSpending:
            case Title::Spending: return tier.title + textByKey("activity_text_18", shown, tier.count);
            // Login titles hold no progress and _updateRewardGet skips them, so this case only
            // completes the switch.
            case Title::LoginDays: break;
        }
        return {};
    }

    // Login kinds compare the player's total with the tier's count, so 7 days reach a tier of 7.
    // The others read the tier's bit, by its order, from the record's complete bitmap.
    bool isReached(const ActivityRecord& held, const ActivityTier& tier) const {
        if (kind_.reached == Reached::ByLoginDays) return qxdata::Base().getAddUpLoginDay() >= tier.count;
        return isTierSet(fixStringToChar64(held.m_strCompleteBitmap), tier.order);
    }

    // Redraws every row from one copy of the record, so all rows agree with each other. A taken
    // tier shows its tip and no button; any other shows a button whose look and action depend on
    // whether it is reached.
    void _updateRewardGet() {
        const ActivityRecord held = record();
        const std::vector<TierState> states = readTierStates(held.m_strActiveBitmap, held.m_strCompleteBitmap);
        for (const ActivityTier& tier : tiers()) {
            Widget* row = list_->getChildByName<Widget>(fmt::format("row{}", tier.order));
            if (!row) continue;
            const TierState state = stateOfTier(states, tier.order);
            if (kind_.title != Title::LoginDays) setTitle(*row, titleOf(tier, held.m_iTargetNum, state));
            const bool isTaken = state == TierState::Taken;
            row->at("tip")->setVisible(isTaken);
            auto* button = row->buttonAt("button");
            button->setVisible(!isTaken);
            if (!isTaken) showButton(*button, tier.order, isReached(held, tier));
        }
    }

    // An unreached tier leads to another screen for most kinds. Login kinds keep the claim picture
    // and still send the claim, leaving the answer to the server.
    void showButton(Button& button, int tier, bool reached) {
        // Takes off the last draw's glow before a new one may be added.
        button.removeAllChildren();
        const bool goes = !reached && kind_.unreached != Unreached::ClaimAnyway;
        button.setImages(goes ? "ui_main/common_btn/qianwang_l.png" : "ui_main/common_btn/get-l.png");
        if (reached) addEffectToBtn(weak(&button), "effect_359", kind_.glowScale);
        // Set again at each draw, because the same button may lead elsewhere now and claim once
        // its tier is reached.
        button.setCallback([this, tier, goes] { goes ? goElsewhere() : claim(tier); }, feedback::click);
    }

    void goElsewhere() const {
        routes::city::jumpToUI(kind_.unreached == Unreached::GoSummon ? JUMP_TYPE_CALL : JUMP_TYPE_PAY_LAYER);
    }

    // Changes nothing on the page by itself; the rows are redrawn when the reply arrives. A reply
    // that comes after the page has closed, or that names another activity, still refreshes the
    // hub's badges.
    void claim(int tier) {
        sendMessage(ReceiveActiveBonus{activityId_, tier}, [self = weak(this)](const ReceiveActiveBonus::Reply& reply) {
            if (!self || reply.activityId != self->activityId_) return updateHubBadges();
            self->_msgRewardCallback(reply);
        });
    }

    // The record has taken the claim already; the tips come first, then the badges and the rows.
    void _msgRewardCallback(const ReceiveActiveBonus::Reply& reply) {
        showGainTips(reply.rewards);
        updateHubBadges();
        _updateRewardGet();
    }

    // The record is kept and the rows drawn again; the hub's badges follow a purchase's answer, not the opening one's.
    void fetchAndRefresh(bool redrawsBadges) {
        // The page may close before the answer comes, hence the weak reference and the check
        // before anything is drawn.
        qxdata::Base().fetchActivityRecord(activityId_, [self = weak(this), redrawsBadges](const ActivityRow&) {
            if (!self) return;
            if (redrawsBadges) updateHubBadges();
            self->_updateRewardGet();
        });
    }

    int activityId_;
    const TierListKind& kind_;
    Weak<ListView> list_ = widget("ListView_1");
    // Untimed kinds do not look the label up at all. The initialiser reads kind_, so kind_ must
    // stay declared above it.
    Weak<Text> timer_ = kind_.timed ? Weak<Text>(widget("text_timer")) : Weak<Text>();
    // Empty for untimed kinds; _initTimer fills it.
    std::optional<ActivityCountdown> countdown_;
};

}  // namespace

ActivityPanel* makeServerLoginDays(int activityId) { return make<TierListPanel>(activityId, SERVER_LOGIN_DAYS); }
ActivityPanel* makeSecondLoginDays(int activityId) {
    // An id of 0 stands for the activity's fixed id, so the page can be opened without one.
    return make<TierListPanel>(activityId == 0 ? SECOND_LOGIN_DAYS_ACTIVITY_ID : activityId, SECOND_LOGIN_DAYS);
}
ActivityPanel* makeTimedLoginDays(int activityId) { return make<TierListPanel>(activityId, TIMED_LOGIN_DAYS); }
ActivityPanel* makeDrawCount(int activityId) { return make<TierListPanel>(activityId, DRAWS); }
ActivityPanel* makeSpending(int activityId) { return make<TierListPanel>(activityId, SPENDING); }
ActivityPanel* makeSingleTopUp(int activityId) { return make<TierListPanel>(activityId, SINGLE_TOP_UP); }
ActivityPanel* makeDailySpending(int activityId) { return make<TierListPanel>(activityId, DAILY_SPENDING); }

/*
 * Builds the activity page that lists the heroes to gain, one row per entry of the reward table,
 * and counts down to its end. The rows keep no state of their own: each draw reads the held
 * activity record again, so a claim or a fetched record shows up once the row is redrawn. The page
 * draws at once from what is held and again when the fetched record arrives. A claim redraws its
 * own row only. On a resize the page recomputes the width and lays the rows out anew.
 */
#include <fmt/format.h>

#include "base/game_clock.h"
#include "base/item_type.h"
#include "engine/layout/layout_loader.h"
#include "engine/node_timers.h"
#include "features/activity/panel_factory.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/calendar.h"
#include "player/game_item.h"
#include "tables/activity/catalogue.h"
#include "ui/navigation.h"
#include "ui/small_effects.h"
#include "widgets/head_icon.h"
#include "widgets/item_cells.h"

namespace {

constexpr double ROW_HEIGHT = 161, HERO_SCALE = 0.7;
constexpr double LIST_PADDING = 8;  // between the inset's edge and its rows
constexpr int HERO_FRAME_COLOR = 14, COUNTDOWN_TAG = 2114;
constexpr const char* CLAIM_EFFECT = "effect_359";

// The state of a row, from the held record of the collection; none held reads as nothing reached.
TierState rowState(int tier) {
    const auto record = qxdata::Base().findActivityInfo(HERO_RECRUIT_ACTIVITY_ID);
    if (!record) return TierState::NotReached;
    return stateOfTier(readTierStates(record->m_strActiveBitmap, record->m_strCompleteBitmap), tier);
}

// One hero to gain, its reward, and its claim or the way to recruit it.
class HeroAchieveListItem : public View {
public:
    // Tiers count from 1 and the table from 0, so tier 3 reads entry 2.
    explicit HeroAchieveListItem(int tier)
        : View("ui_main/Activity/activity9/HeroAchieve", LayoutWidth::Stretches), tier_(tier) {
        setName(fmt::format("row{}", tier));
        m_BtnReceive->setCallback([this] { OnReceiveBtn(); }, feedback::click);
        m_BtnRecruit->setCallback([this] { OnRecruitBtn(); }, feedback::click);
    }

    // Runs on building, when the fetched record arrives and after a claim, so it clears the old
    // hero, reward and effect before it adds new ones; otherwise they would pile up.
    void draw() {
        const HeroRecruitReward& row = hero_achieve_xml_data().at(tier_ - 1);
        m_TxtName->setString(GameItem::getItemModel(ITEM_HERO, row.card_id).name);
        m_TxtDesc->setString(row.desc);
        m_TxtFrom->setString(row.fromdesc);
        m_PlHero->removeAllChildren();
        auto* hero = m_PlHero->add<HeadIcon>(true);
        hero->setCardId(ITEM_HERO, row.card_id);
        hero->setScale(HERO_SCALE);
        hero->setAnchorPoint({0.5, 0.5});
        hero->setPosition(m_PlHero->getContentSize().center());
        hero->setIconColor(HERO_FRAME_COLOR);
        hero->showPressTip();
        m_PlProp->removeAllChildren();
        auto* reward = m_PlProp->add<PackageItem>();
        reward->UpdateItem(row.reward);
        reward->ShowPressTip();
        m_BtnReceive->removeChildByName(CLAIM_EFFECT);
        const TierState state = rowState(tier_);
        // Each of the three widgets answers to one state, so at most one of them shows.
        m_BtnReceive->setVisible(state == TierState::Claimable);
        m_ImgReceived->setVisible(state == TierState::Taken);
        m_BtnRecruit->setVisible(state == TierState::NotReached);
        if (state == TierState::Claimable) addEffectToBtn(m_BtnReceive, CLAIM_EFFECT, 0.85);
    }

private:
    void OnReceiveBtn() {
        // The reply can come after the page has closed, hence the weak reference. The badges lie
        // outside the row and are brought up to date in either case; the tips and the redraw need
        // the row.
        sendMessage(ReceiveActiveBonus{HERO_RECRUIT_ACTIVITY_ID, tier_},
                    [self = weak(this)](const ReceiveActiveBonus::Reply& claim) {
                        // The record took the claim in the reply's handler.
                        updateHubBadges();
                        if (!self) return;
                        showGainTips(claim.rewards);
                        self->draw();
                    });
    }

    void OnRecruitBtn() {
        const HeroRecruitReward& row = hero_achieve_xml_data().at(tier_ - 1);
        dealJump(row.recruit, {.number = row.param});
    }

    int tier_;
    Weak<Text> m_TxtName = widget("m_TxtName");
    Weak<Text> m_TxtDesc = widget("m_TxtDesc");
    Weak<Text> m_TxtFrom = widget("m_TxtFrom");
    Weak<Widget> m_PlHero = widget("m_PlHero");
    Weak<Widget> m_PlProp = widget("m_PlProp");
    Weak<Button> m_BtnReceive = widget("m_BtnReceive");
    Weak<Button> m_BtnRecruit = widget("m_BtnRecruit");
    Weak<ImageView> m_ImgReceived = widget("m_ImgReceived");
};

// The heroes to gain for activity 9, whatever id the hub gives, with a countdown to its last day.
class HeroAchieveLayer : public ActivityPanel {
public:
    HeroAchieveLayer() : ActivityPanel("ui_main/Activity/activity9/Activity9", LayoutWidth::Stretches) {
        const int rows = static_cast<int>(hero_achieve_xml_data().size());
        m_PlAchieveList->setContentSize({m_PlAchieveList->getContentSize().width, ROW_HEIGHT * rows});
        m_SbAchieveList->setInnerContainerSize(m_PlAchieveList->getContentSize());
        m_PlAchieveList->setPosition(0, 0);
        for (int tier = 1; tier <= rows; ++tier) {
            auto* row = m_PlAchieveList->add<HeroAchieveListItem>(tier);
            // Positions count from the bottom, so the first tier gets the highest one: with 5
            // rows, tier 1 lies at 161 * 4 = 644 and tier 5 at 0.
            row->setPosition(0, ROW_HEIGHT * (rows - tier));
            rows_.push_back(weak(row));
        }
        m_SbAchieveList->jumpToTop();
        UpdateHeroAchieveList();
        startCountdown();
        qxdata::Base().fetchActivityRecord(HERO_RECRUIT_ACTIVITY_ID, [self = weak(this)](const ActivityRow&) {
            if (self) self->UpdateHeroAchieveList();
        });
    }

    bool setHost(ActivityLayer&) override { return true; }

    // The hub lays the page out at its area's width, and again when the window changes: the rows follow it.
    void onResized() override {
        // Comes first because widenRows() works from the page's new content size.
        ActivityPanel::onResized();
        widenRows();
    }

    void UpdateHeroAchieveList() {
        for (const Weak<HeroAchieveListItem>& row : rows_) {
            if (row) row->draw();
        }
    }

private:
    void widenRows() {
        // A page that was 640 wide with a scroll view of 600 has a margin of 40; laid out at 800,
        // its rows get 800 - 40 - 16 = 744.
        const double width = getContentSize().width - listMargin_ - 2 * LIST_PADDING;
        m_PlAchieveList->setContentSize({width, m_PlAchieveList->getContentSize().height});
        m_PlAchieveList->setPosition(LIST_PADDING, 0);
        for (const Weak<HeroAchieveListItem>& row : rows_) {
            if (row) layOutAtWidth(*row, width);
        }
        // The inner size follows the widened list, and the list starts from its top again after a
        // resize.
        m_SbAchieveList->setInnerContainerSize(m_PlAchieveList->getContentSize());
        m_SbAchieveList->jumpToTop();
    }

    void startCountdown() {
        const ActivityDesc& desc = activity_xml_common_data(HERO_RECRUIT_ACTIVITY_ID);
        // The callback shares ownership of the count, which lives on between ticks without a
        // member of the page. Missing days read as 0.
        auto left = std::make_shared<std::int64_t>(
            getRestTimeBetweenDays(desc.end_day.value_or(0), desc.start_day.value_or(0), desc.time_type).left);
        Text* text = m_TxtCutDown.get();
        safeTimer(
            text, 1,
            [text, left] {
                // Tested before the count goes down, so 0 is still written: from 2 the ticks write
                // 1 and 0, and the third one stops the timer. If nothing is left at the start, the
                // text is not touched.
                if (*left <= 0) return text->stopActionByTag(COUNTDOWN_TAG);
                --*left;
                text->setString(GameClock::FromatClockTime(*left));
            },
            COUNTDOWN_TAG);
    }

    std::vector<Weak<HeroAchieveListItem>> rows_;
    // Has to stay above listMargin_, whose initializer reads this view's width.
    Weak<ScrollView> m_SbAchieveList = widget("m_SbAchieveList");
    Weak<Widget> m_PlAchieveList = widget("m_SbAchieveList.m_PlAchieveList");
    Weak<Text> m_TxtCutDown = widget("m_TxtCutDown");
    // What the page keeps beside its list, however wide it is laid out.
    double listMargin_ = getContentSize().width - m_SbAchieveList->getContentSize().width;
};

}  // namespace

ActivityPanel* makeHeroCollection(int) { return make<HeroAchieveLayer>(); }

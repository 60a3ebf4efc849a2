/*
 * Drives the single draw and the ten-draw of a summon panel. The base class binds both buttons,
 * shows costs and badges and sends the draw, while its subclasses choose the draw ids and replace
 * some texts through virtual methods. Constructing a tab fills in neither costs nor countdown, so
 * UpdateOnce and UpdateTen must run before the panel shows current numbers. A press runs through
 * buy, which locks the button for a moment and hands sendDraw a way to repeat the purchase.
 */
#include "features/summon/summon_tabs.h"

#include <fmt/format.h>

#include "base/text.h"
#include "engine/sound.h"
#include "features/summon/draw_preview.h"
#include "features/summon/draws.h"
#include "player/events/open_activities.h"
#include "player/models/recruit_model.h"
#include "tables/activity/task_runs.h"
#include "ui/markers.h"
#include "ui/navigation.h"

namespace {

constexpr double BADGE_SCALE = 0.9;
constexpr double PRESS_LOCK_SECONDS = 0.5;

// Measured in the button's own coordinates, because the badge becomes its child: a button of 200
// by 80 gives (192, 74).
Vec2 badgePlace(const Weak<Widget>& button) {
    const Size size = button->getContentSize();
    return {size.width - 8, size.height - 6};
}

void previewOnTap(Widget* panel, void (DrawPreviewController::*goToMode)()) {
    panel->onTap("m_BtnPreView", [goToMode] {
        DrawPreviewController controller;
        controller.show();
        (controller.*goToMode)();
    });
}

}  // namespace

SummonTab::SummonTab(Widget* panel, SummonId one, SummonId ten)
    : panel_(panel), one_(one), ten_(ten), m_BtnOnce(panel->at("m_BtnOnce")), m_BtnTen(panel->at("m_BtnTen")) {
    // This badge is made once and later only shown or hidden, unlike the ten-draw's, which
    // UpdateTen builds anew.
    onceBadge_ = createCircle(m_BtnOnce, badgePlace(m_BtnOnce));
    onceBadge_->setScale(BADGE_SCALE);
    InitSummonBtn();
}

void SummonTab::InitSummonBtn() {
    m_BtnOnce->setCallback([this] { BuyOne(); }, feedback::effectOnly);
    m_BtnTen->setCallback([this] { BuyTen(); }, feedback::effectOnly);
}

void SummonTab::buy(SummonId id, const Weak<Widget>& button) {
    // The lock goes by time and not by the reply: a quick second tap sends nothing, but after half
    // a second the button works again even if the draw is still unanswered.
    button->setTouchEnabled(false);
    const auto unlock = [button] { button->setTouchEnabled(true); };
    button->runAction(act::sequence({act::delay(PRESS_LOCK_SECONDS), act::call(unlock)}));
    // A repeat goes through the whole of buy, so it locks the button again and asks cheapestDraw
    // afresh. The weak self turns it into nothing once the tab is gone.
    sendDraw(cheapestDraw(id), [self = weak(this), id, button] {
        if (self) self->buy(id, button);
    });
    sound::playEffect("sound_ui_button01");
}

void SummonTab::showCost(std::string_view holder, std::string_view label, const std::string& icon,
                         const std::string& text) {
    panel_->at(holder)->imageAt("icon")->setImage(icon);
    panel_->textAt(label)->setString(text);
}

void SummonTab::UpdateOnce() {
    const bool isFree = isFreeDraw(one_);
    onceBadge_->setVisible(isFree || holdsDrawTokens(one_));
    panel_->textAt("m_TxtCountdown")->setString(isFree ? freeText() : waitText());
    // The rest is for a free draw, which shows a fixed text in place of a price.
    if (!isFree) return showCost("m_PlConsumeOnce", "m_TextOnce", drawCostIcon(one_), drawCostText(one_));
    showCost("m_PlConsumeOnce", "m_TextOnce", drawCurrencyIcon(one_), textByKey("call_tips_3"));
    routes::city::updateCall();
}

void SummonTab::UpdateTen() {
    showCost("m_PlConsumeTen", "m_TextTen", drawCostIcon(ten_), drawCostText(ten_));
    // Updates can come many times, so the old badge goes first; otherwise badges would pile up on
    // the button.
    safeRemoveRedPoint(m_BtnTen);
    if (!holdsDrawTokens(ten_)) return;
    Node* badge = createRedPoint(BADGE_SCALE);
    badge->setPosition(badgePlace(m_BtnTen));
    m_BtnTen->addChild(badge);
}

std::string SummonTab::freeText() const { return textByKey("call_tips_11"); }
// The time left is worked out once per call, so the countdown moves on only when UpdateOnce runs
// again.
std::string SummonTab::waitText() const { return dateFormate(secondsUntilFree(one_)) + textByKey("call_tips_5"); }

void SummonTab::showGuarantee(int gap, std::string_view nowKey, std::string_view laterKey) {
    // A gap of 1 has its own wording without a number; a gap of 4 puts 4 into the later text.
    panel_->textAt("m_TxtDesc")->setString(gap == 1 ? textByKey(nowKey) : textByKey(laterKey, gap));
}

SummonCoin::SummonCoin(Widget* panel) : SummonTab(panel, SUMMON_GOLD_ONE, SUMMON_GOLD_TEN) {
    previewOnTap(panel, &DrawPreviewController::goToCoinMode);
}

std::string SummonCoin::freeText() const {
    // With 2 of 5 free draws left this ends in ":2/5".
    return fmt::format("{}:{}/{}", textByKey("call_tips_4"), freeGoldDrawsLeft(),
                       tables::_mall(SUMMON_GOLD_ONE)->max_free_times_per_day);
}

std::string SummonCoin::waitText() const {
    // Free draws may be left today while the next one is still cooling down; only then is there a
    // time to count.
    return freeGoldDrawsLeft() > 0 ? SummonTab::waitText() : textByKey("call_tips_6");
}

SummonMoney::SummonMoney(Widget* panel) : SummonTab(panel, SUMMON_DIAMOND_ONE, SUMMON_DIAMOND_TEN) {
    previewOnTap(panel, &DrawPreviewController::goToYuanbaoMode);
}

void SummonMoney::UpdateOnce() {
    SummonTab::UpdateOnce();
    showGuarantee(RecruitModel().getGapOfYuanbaoTime(), "call_tips_7", "call_tips_8");
}

void SummonMoney::UpdateTen() {
    SummonTab::UpdateTen();
    panel_->textAt("m_TenDesc")->setKey(RecruitModel().getTenTotalBuyTime() == 0 ? "call_tips_12" : "call_tips_13");
}

void SummonAmulet::UpdateOnce() {
    SummonTab::UpdateOnce();
    showGuarantee(RecruitModel().getGapOfAmuletTime(), "call_tips_17", "call_tips_18");
}

void SummonAmulet::UpdateTen() {
    SummonTab::UpdateTen();
    const bool isFirst = RecruitModel().getTenAmuletTotalBuyTime() == 0;
    panel_->textAt("m_TenDesc")->setKey(isFirst ? "call_tips_15" : "call_tips_16");
}

SummonZhaoMu::SummonZhaoMu(Widget* panel) {
    // Checked only while the banner is built, so an activity that opens later does not reveal it.
    panel->at("zhouyu")->setVisible(getActivityMessyTaskOpen(HERO_PROMOTION_ID));
    panel->onTap("zhouyu", [] { jumpToUI(JUMP_TYPE_ACTIVITY, {.page = RECRUITMENT_TASKS_PAGE}); });
}

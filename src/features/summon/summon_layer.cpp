#include "features/summon/summon_layer.h"

#include <fmt/format.h>
#include <algorithm>

#include "base/text.h"
#include "engine/node_timers.h"
#include "host/review_mode.h"
#include "routes/city.h"
#include "rules/badges/activities.h"
#include "rules/badges/strengthen.h"
#include "widgets/card_info_tip.h"

namespace {

constexpr std::array TAB_PANELS{"m_PlCoin", "m_PlMoney", "m_newPlAmulet", "m_newPlCoin", "m_newPlMoney"};
constexpr int TABS_IN_USE = 2;

void reskinButton(Button* button, std::string_view image) { button->setImages(image, image); }

// Shrinks a widget from its home, keeping its right edge, until it stands clear of what ends at `clearFrom`; one
// that would be too small to read stays away.
void shrinkBeside(Widget& widget, double homeX, double clearFrom, bool wanted) {
    constexpr double smallest = 0.6;
    widget.setScale(1);
    widget.setPositionX(homeX);
    const Rect box = widget.worldBox();
    const double scale = std::min(1.0, (box.right() - clearFrom) / box.width);
    widget.setVisible(wanted && scale >= smallest);
    if (scale >= 1 || scale < smallest) return;
    const double worldPerPoint = box.width / widget.getContentSize().width;
    widget.setScale(scale);
    widget.setPositionX(homeX + box.width * (1 - scale) * (1 - widget.getAnchorPoint().x) / worldPerPoint);
}

}  // namespace

SummonLayer::SummonLayer()
    : ZEKDialogBase(
          "ui_main/SummonLayer/SummonLayer.csb",
          {.name = "Summon_Layer", .order = COMMON_LAYER_ORDER, .tag = CALL_LAYER_TAG, .insetOnWideWindows = true}) {
    OnComponentCompelete();
    standHostBesideTheTabs();
    director::onVisibleSizeChanged(this, [this] { standHostBesideTheTabs(); });
}

// The hero, his banner and the rates stay in the middle of the room right of the tabs, as the two tabs leave it, so
// that a wide window leaves no sky between the tabs and the hero. Beside the three tabs of a narrow window, the hero
// stays away and the banner shrinks to the room.
void SummonLayer::standHostBesideTheTabs() {
    Widget* right = at("right");
    const double designRoom = right->getContentSize().width - m_PlMoney->getBoundingBox().right();
    const double tabsEnd = lastTab_->worldBox().right();
    const double room = (right->worldBox().right() - tabsEnd) / right->getScale();
    right->setPositionX(right->getPositionX() - std::max(0.0, room - designRoom) / 2 * right->getScale());
    Widget* host = right->at("host");
    host->setVisible(host->worldBox().x >= tabsEnd);
    shrinkBeside(*m_ZhaoMu, bannerHomeX_, tabsEnd, hasBanner_);
}

void SummonLayer::OnComponentCompelete() {
    const bool isInReview = sdk::GetIOSDebug();
    bannerHomeX_ = m_ZhaoMu->getPositionX();
    hasBanner_ = !isInReview && !activityIsNoValue(RECRUITMENT_TASKS_PAGE);
    m_ZhaoMu->setVisible(hasBanner_);
    if (hasBanner_) m_ZhaoMu->add<SummonZhaoMu>(m_ZhaoMu.lock());
    if (isInReview) takeReviewLook();
    at("debugrate")->setVisible(isInReview);
    onTap("debugrate", [this] { CardInfoTip::showText(textByKey("rule_debugrate"), *at("debugrate")); });

    buildTabs();
    routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_zhaohuan.png");
    safeTimer(this, 1, [this] { UpdateOnce(); });
    UpdateLayer();
}

// The coin and diamond draws stand in two tabs; once amulets are open, the amulet draw joins them as a third, and the
// two stand where the three-tab form places them.
void SummonLayer::buildTabs() {
    for (const char* name : TAB_PANELS) at(name)->setVisible(false);
    Widget* coin = m_PlCoin.get();
    Widget* money = m_PlMoney.get();
    m_SummonCoin = coin->add<SummonCoin>(coin);
    m_SummonMoney = money->add<SummonMoney>(money);
    lastTab_ = money;
    // The review's look keeps the two tabs, which leave the rates their room.
    if (checkAmuletOpen() && !sdk::GetIOSDebug()) {
        coin->setPosition(at("m_newPlCoin")->getPosition());
        money->setPosition(at("m_newPlMoney")->getPosition());
        Widget* amulet = at("m_newPlAmulet");
        m_SummonAmulet = amulet->add<SummonAmulet>(amulet);
        lastTab_ = amulet;
    }
    for (Widget* shown : {coin, money, lastTab_.get()}) shown->setVisible(true);
}

void SummonLayer::takeReviewLook() {
    for (int i = 0; i < std::ssize(TAB_PANELS); ++i) {
        Widget* panel = at(TAB_PANELS[i]);
        panel->imageAt("bg")->setImage(fmt::format("ui_main/iosonly/summonbg{}.png", i + 1));
        if (i < TABS_IN_USE) continue;
        reskinButton(panel->buttonAt("m_BtnOnce"), "ui_main/iosonly/summonbtn1.png");
        reskinButton(panel->buttonAt("m_BtnTen"), "ui_main/iosonly/summonbtn2.png");
    }
}

void SummonLayer::UpdateLayer() {
    UpdateOnce();
    UpdateTen();
}

void SummonLayer::UpdateOnce() {
    m_SummonCoin->UpdateOnce();
    m_SummonMoney->UpdateOnce();
    if (m_SummonAmulet) m_SummonAmulet->UpdateOnce();
}

void SummonLayer::UpdateTen() {
    m_SummonCoin->UpdateTen();
    m_SummonMoney->UpdateTen();
    if (m_SummonAmulet) m_SummonAmulet->UpdateTen();
}

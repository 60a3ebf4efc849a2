/*
 * Runs the summon screen with its coin and diamond tabs. The constructor builds both tabs before
 * anything updates them, since the update methods reach them through members that are set only
 * then. A timer refreshes the single draws each second, while the ten draws change only through
 * UpdateLayer, which applyRecruitCounters also calls when new counters arrive.
 */
#include "features/summon/summon_layer.h"

#include <fmt/format.h>
#include <algorithm>

#include "base/text.h"
#include "engine/node_timers.h"
#include "host/review_mode.h"
#include "routes/city.h"
#include "rules/badges/activities.h"
#include "widgets/card_info_tip.h"

namespace {

constexpr std::array TAB_PANELS{"m_PlCoin", "m_PlMoney", "m_newPlAmulet", "m_newPlCoin", "m_newPlMoney"};
// The first two panels are the ones this screen fills with tabs; takeReviewLook leaves their
// buttons alone.
constexpr int TABS_IN_USE = 2;

void reskinButton(Button* button, std::string_view image) { button->setImages(image, image); }

}  // namespace

SummonLayer::SummonLayer()
    : ZEKDialogBase(
          "ui_main/SummonLayer/SummonLayer.csb",
          {.name = "Summon_Layer", .order = COMMON_LAYER_ORDER, .tag = CALL_LAYER_TAG, .insetOnWideWindows = true}) {
    OnComponentCompelete();
    standHostBesideTheTabs();
    director::onVisibleSizeChanged(this, [this] { standHostBesideTheTabs(); });
}

// The hero, his banner and the rates stay in the middle of the room right of the tabs, so that a wide window leaves
// no sky between the tabs and the hero.
void SummonLayer::standHostBesideTheTabs() {
    Widget* right = at("right");
    // The room that the layout itself leaves right of the tabs, as the measure for what a wider
    // window adds.
    const double designRoom = right->getContentSize().width - m_PlMoney->getBoundingBox().right();
    const double room = (right->worldBox().right() - m_PlMoney->worldBox().right()) / right->getScale();
    // Moves left by half of the extra room: 100 more at scale 1 shifts the panel by 50. The scale
    // converts between window and panel units, and the lower bound of 0 keeps a narrow window from
    // pushing it right.
    right->setPositionX(right->getPositionX() - std::max(0.0, room - designRoom) / 2 * right->getScale());
}

void SummonLayer::OnComponentCompelete() {
    const bool isInReview = sdk::GetIOSDebug();
    // The banner needs a running recruitment activity and is left out in review.
    const bool hasBanner = !isInReview && !activityIsNoValue(RECRUITMENT_TASKS_PAGE);
    m_ZhaoMu->setVisible(hasBanner);
    if (hasBanner) m_ZhaoMu->add<SummonZhaoMu>(m_ZhaoMu.lock());
    if (isInReview) takeReviewLook();
    at("debugrate")->setVisible(isInReview);
    onTap("debugrate", [this] { CardInfoTip::showText(textByKey("rule_debugrate"), *at("debugrate")); });

    m_SummonCoin = m_PlCoin->add<SummonCoin>(m_PlCoin.lock());
    m_SummonMoney = m_PlMoney->add<SummonMoney>(m_PlMoney.lock());
    routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_zhaohuan.png");
    // Must follow the creation of both tabs, because each tick calls into them.
    safeTimer(this, 1, [this] { UpdateOnce(); });
    UpdateLayer();
}

void SummonLayer::takeReviewLook() {
    for (int i = 0; i < std::ssize(TAB_PANELS); ++i) {
        Widget* panel = at(TAB_PANELS[i]);
        // Image numbers start at 1, so the first panel takes summonbg1.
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
}

void SummonLayer::UpdateTen() {
    m_SummonCoin->UpdateTen();
    m_SummonMoney->UpdateTen();
}

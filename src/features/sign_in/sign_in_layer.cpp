/*
 * Draws the month's sign-in calendar and the luxury reward panel, and turns taps into requests. A
 * day's panel works out its state when it is built; a redraw removes it and builds another.
 * Tapping a day only sends a request: the reward is added in handleRewardMsg, which then has the
 * calendar, if open, rebuild that day. Panels, counters and buttons all read the stored sign-in
 * data, so that data must be up to date before a redraw is asked for.
 */
#include "features/sign_in/sign_in_layer.h"

#include "base/item_type.h"
#include "base/server_time.h"
#include "engine/audit.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/calendar.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/sign_in.h"
#include "protocol/sign_in.h"
#include "rules/seen_marks.h"
#include "tables/guidance.h"
#include "tables/tasks.h"
#include "ui/common_tip.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "ui/navigation.h"
#include "ui/small_effects.h"
#include "widgets/diamonds_held.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int COLUMNS = 5;
constexpr Size CELL{135, 125};
constexpr double ANCHOR_Y = 0.55;  // a day's place stands 68 above the foot of its row, so it fits in the row
constexpr int HERO_CARD_COLOR = 7;
constexpr TapFeedback SIGN_FEEDBACK{.sound = "sound_ui_army_levelup"};
constexpr const char* RULES_SEEN = "signinlayer";
constexpr const char* RULES_GLOW = "effect_rule";
constexpr const char* LUXURY_GLOW = "effect_359";

const std::vector<SignInDay>& daysOfMonth() { return *daily_sign_xml_data(qxdata::SignIn().getMonth()); }
// Rows count from 1 and the division rounds up: day 5 gives 9 / 5 = 1, day 6 gives 10 / 5 = 2.
int rowOf(int day) { return (day + COLUMNS - 1) / COLUMNS; }

// Its reply's handler grants the day.
void sign(int month, int day) {
    // A calendar left open past the month's end would sign, and pay for, a day of the new month.
    if (month != qxdata::SignIn().getMonth()) return closeScreen<SignInLayer>();
    // Days count from 1 on screen and from 0 in the request, so day 1 goes out as 0.
    sendMessage(GetDailySignBonus{day - 1});
}

// The month is the one held since the day's panel was built, so sign() can still notice a month
// that ended while the dialog waited for an answer.
void offerLateSign(int month, int day) {
    GameNotice::ShowDialogSure(fmt::format("Tiêu {} KC để ký bù?", LATE_SIGN_PRICE), [=] { sign(month, day); });
}

}  // namespace

void handleRewardMsg(int day) {
    const auto row = atPosition(daysOfMonth(), day);
    if (!row) return;
    // The VIP level is read at grant time, so this can differ from the plain reward on the day's
    // icon.
    const ItemTriple reward = row->rewardAt(qxdata::Base().getVipLevel());
    const std::string name = reward.type == ITEM_LEAD_SOUL ? GetPropName(ITEM_HERO, qxdata::Heros().getMainID())
                                                           : GetPropName(reward.type, reward.id);
    helper::CommonTip::show(fmt::format("Nhận{}x{}", name, reward.amount));
    addPropNumber(reward);
    // The reward counts even with the calendar closed. The new panel reads the signed mark from
    // the stored data, which is not set here, so it must be stored before this call.
    if (auto* screen = getDialog<SignInLayer>()) screen->updatePanel(day);
}

namespace {

HeadIcon* showDayIcon(IconSpot spot, const ItemTriple& reward) {
    auto* icon = addFitted<HeadIcon>(spot, true);
    icon->init_custom2();
    icon->setCardId(reward.type, reward.id);
    icon->setNumber(reward.amount);
    if (reward.type == ITEM_HERO) icon->setIconColor(HERO_CARD_COLOR);
    return icon;
}

// One cell of the calendar, its look and its tap fixed on construction by how the day stands to
// today. With today 10: an unsigned day 9 is missed and offers a late sign, an unsigned day 10
// glows and signs at once, a signed day gets no tap handler, and day 11 has only its icon's tip.
class DayPanel : public View {
public:
    explicit DayPanel(int day) : View("ui_main/SignIn/SigninDay") {
        // The row is not tested, so the day must lie in the month's table: buildCalendar keeps to
        // the table's size, and handleRewardMsg looks the day up before asking for a redraw.
        const SignInDay& row = *atPosition(daysOfMonth(), day);
        const int month = qxdata::SignIn().getMonth(), today = qxdata::SignIn().today();
        const bool isSigned = day <= today && qxdata::SignIn().isSigned(day), isMissed = day < today && !isSigned;
        setName(fmt::format("day_{}", day));
        setAnchorPoint(0.5, ANCHOR_Y);
        textAt("number")->setKey("sign_in_day", day);
        HeadIcon* icon = showDayIcon(at("icon"), row.reward);
        at("vip")->setVisible(row.double_sign_viplevel.has_value());
        textAt("vip.text")->setString(fmt::format(" V{} x2", row.double_sign_viplevel.value_or(0)));
        at("shade")->setVisible(isSigned || isMissed);
        at("tick")->setVisible(isSigned);
        at("late")->setVisible(isMissed);
        if (day > today) {
            icon->showClickTip();
        } else if (isMissed) {
            setCallbackScroll([=] { offerLateSign(month, day); }, SIGN_FEEDBACK);
        } else if (!isSigned) {
            // The glow frames the cell; the day's name reads over it.
            const Node* glow = addEffectToBtn(this, "effect_283", 1.1);
            textAt("number")->setLocalZOrder(glow->getLocalZOrder() + 1);
            setCallbackScroll([=] { sign(month, day); }, SIGN_FEEDBACK);
        }
    }
};

// The rules; a tap anywhere closes them.
class SignInTip : public UIFrame {
public:
    explicit SignInTip(const Widget& opener)
        : UIFrame({.json = common::res::signin_tip_json_res, .order = HIGHER_THAN_BACK_LAYER_ORDER}) {
        // Stores the mark that setUpRulesButton checks before it makes the button glow.
        setActivityNew(RULES_SEEN, getServerTime());
        std::string rules;
        for (const RuleLine& line : signin_tip_xml_data()) rules += (rules.empty() ? "" : "\n\n") + line.word;
        panel_tipBG->textAt("rules")->setString(rules);
        panel_tipBG->runAction(commonBang(1.2, 0.9));
        onTap(
            "cover", [this] { shrinkAway(); }, feedback::none);
        auditAsRulesOver(*panel_tipBG, opener);
    }

private:
    void shrinkAway() {
        // The cover goes first, so a second tap cannot start the animation again; the frame closes
        // only once the panel has shrunk to nothing.
        at("cover")->setVisible(false);
        panel_tipBG->runAction(
            act::sequence({act::scaleTo(0.1, 1.2), act::scaleTo(0.15, 0), act::call([this] { close(); })}));
    }

    Weak<Widget> panel_tipBG = widget("center.Panel_10");
};

}  // namespace

SignInLayer::SignInLayer() : Screen(common::res::signin_layer_json_res, {.name = "signin_layer"}) {
    onTap(
        "center.Button_4", [this] { closeSign(); }, feedback::back);
    showDiamondsHeld(*at("center.held"));
    buildCalendar();
    label_title->setString(qxdata::SignIn().getMonth());
    label_signin_day->setString(qxdata::SignIn().getSignDay());
    setUpRulesButton();
    updateLuxurySign();
    // A reward's gain line stands in the strip above the luxury panel, off its edge.
    helper::CommonTip::keepRoomFor(*at("center.luxury"));
}

void SignInLayer::buildCalendar() {
    const int days = static_cast<int>(daysOfMonth().size()), todaysRow = rowOf(qxdata::SignIn().today());
    // addPanel measures down from the inner height, so this must be set before the first panel. A
    // month of 31 days takes 7 rows: 7 * 125 = 875.
    scrollview->setInnerContainerSize({scrollview->getContentSize().width, rowOf(days) * CELL.height});
    for (int day = 1; day <= days; ++day) addPanel(day);
    // Rows 1 and 2 open at the top. From day 11 on the jump is in proportion: day 18 of 31 is row
    // 4 of 7, about 57 percent.
    if (todaysRow >= 3) scrollview->jumpToPercentVertical(100.0 * todaysRow / rowOf(days));
}

void SignInLayer::addPanel(int day) {
    const int column = (day - 1) % COLUMNS + 1;
    auto* panel = make<DayPanel>(day);
    // With a height of 875, day 7 is column 2 of row 2: x = 2 * 135 - 63 = 207, y = 875 - 250 + 68
    // = 693.
    panel->setPosition(column * CELL.width - 63,
                       scrollview->getInnerContainerSize().height - rowOf(day) * CELL.height + 68);
    // Earlier days draw over later ones. The tag is the day, by which updatePanel finds the panel
    // to remove.
    scrollview->addChild(panel, SIGN_STATUS_LENGTH - day, day);
}

void SignInLayer::updatePanel(int day) {
    scrollview->removeChildByTag(day);
    addPanel(day);
    label_signin_day->setString(qxdata::SignIn().getSignDay());
}

void SignInLayer::setUpRulesButton() {
    if (checkActivityNew(RULES_SEEN) == 0) addEffectToBtn(button_show, RULES_GLOW, 1.02);
    onTap("center.Button_6", [this] {
        findOrOpenScreen<SignInTip>(*button_show);
        button_show->removeChildByName(RULES_GLOW);
    });
}

void SignInLayer::updateLuxurySign() {
    updateSignBtn();
    if (const auto row = luxurySignInOf(getCreateDay(), timestampToServerDateTime().wday - 1)) {
        luxuryscrollview->setItems(row->rewards, [](Widget& place, const ItemTriple& reward, int index) {
            showItemIcon(&place, reward)->setName(fmt::format("bonus_item{}", index + 1));
        });
    }
    onTap("center.luxury.qiandao", [this] {
        close();
        jumpToUI(JUMP_TYPE_PAY_LAYER);
    });
    onTap("center.luxury.get", [this] { showLuxuryReward(); });
}

// The reply's handler grants it and redraws the button.
void SignInLayer::showLuxuryReward() {
    // The glow goes before any answer comes. If the request fails while the screen is open,
    // updateSignBtn brings it back as long as the reward still waits.
    button_reward->removeChildByName(LUXURY_GLOW);
    sendMessage(GetDailyRechargeSignBonus{}, {.onError = ifOpen([this] { updateSignBtn(); })});
}

void SignInLayer::closeSign() { close(); }

// Three cases share two buttons: Closed shows the one that leads to payment, Waiting shows the
// reward button glowing and tappable, and any other state shows it gray with the taken text.
void SignInLayer::updateSignBtn() {
    const LuxurySign state = qxdata::SignIn().getDailySignState();
    const bool isWaiting = state == LuxurySign::Waiting;
    button_sign->setVisible(state == LuxurySign::Closed);
    button_reward->setVisible(state != LuxurySign::Closed);
    button_reward->setTouchEnabled(isWaiting);
    text_sign->setString(isWaiting ? "Nhận thưởng" : "Đã nhận");
    // Removed on each call, so that repeated updates while the reward waits do not stack glows.
    button_reward->removeChildByName(LUXURY_GLOW);
    helper::GrayManager::setGray(button_reward, !isWaiting);
    if (isWaiting) addEffectToBtn(button_reward, LUXURY_GLOW, 0.75);
}

/*
 * Shows the deposit reward popup in one of two forms, for the first deposit ever or for the day's
 * first. The state read at construction picks the layout, the reward table, the extra hero buttons
 * and the message a claim sends. The player sees either a pay button, which swaps this popup for
 * the pay layer, or a claim button, whose reply updates the bonus marks, closes the popup and
 * refreshes the city's button.
 */
#include "base/item_type.h"
#include "engine/action.h"
#include "engine/font.h"
#include "host/game_procedure.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/item_lists.h"
#include "player/pay_state.h"
#include "protocol/pay.h"
#include "routes/city.h"
#include "routes/hero_extras.h"
#include "routes/pay.h"
#include "routes/skill_preview.h"
#include "tables/pay.h"
#include "ui/game_effect.h"
#include "ui/layout_paths.h"
#include "ui/screen.h"
#include "ui/small_effects.h"
#include "widgets/head_icon.h"

namespace {

// The hero that the comic and preview buttons of the first offer open.
constexpr int OFFER_HERO = 35;
constexpr double ICON_SCALE = 0.6, ICON_STEP = 95, NAME_GAP = 6;

// Neighbouring names keep a gap between them, since the icons stand close: a long one takes a second line.
void fitName(Text* name) {
    // The first line stays where the single line was: the anchor moves to the top edge, and
    // raising that edge by half a line puts the line's middle back at the old position.
    const double line = name->getFontSize() * font::lineHeight;
    const Vec2 middle = name->getPosition();
    name->setAnchorPoint(0.5, 1);
    name->setPosition(middle.x, middle.y + line / 2);
    name->setKeepsNameWhole(true);
    // The name sits inside an icon that is scaled down, so the room of 95 - 6 = 89 is divided by
    // 0.6, giving a width of about 148 in the icon's own units.
    name->setTextAreaSize({(ICON_STEP - NAME_GAP) / ICON_SCALE, 2 * line});
    name->setTextHorizontalAlignment(TextAlign::Center);
    name->setTextVerticalAlignment(VerticalAlign::Top);
}

bool isFirstOffer(FirstPayState state) {
    return state == FirstPayState::NeverPaid || state == FirstPayState::FirstBonusWaiting;
}

// The popup of the first deposit's reward, and once that is taken, of the day's first deposit.
class FirstPayLayer : public Screen {
public:
    // The base class is built before pay_type is set, so the layout choice has to ask
    // getFirstPayState() itself instead of using the field.
    FirstPayLayer()
        : Screen(isFirstOffer(getFirstPayState()) ? common::res::first_pay_layer_csb
                                                  : common::res::daily_pay_layer_csb),
          pay_type(getFirstPayState()) {
        closeOnTap("center.btn_close");
        onTap("center.btn_pay", [this] { pay(); });
        onTap(
            "center.btn_get", [this] { claim(); }, feedback::effectOnly);
        showRewards();
        if (getIsFirst()) addFirstOfferButtons();
        update_btns();
    }

    bool getIsFirst() const { return isFirstOffer(pay_type); }

    void update_btns() {
        Button* claimButton = buttonAt("center.btn_get");
        // Drops the glow of an earlier call, so that repeated updates do not stack several of
        // them.
        claimButton->removeAllChildren();
        const bool claimable =
            pay_type == FirstPayState::FirstBonusWaiting || pay_type == FirstPayState::DailyBonusWaiting;
        claimButton->setVisible(claimable);
        // Exactly one of the two buttons shows: NeverPaid, for example, gives the pay button and
        // FirstBonusWaiting the claim button.
        at("center.btn_pay")->setVisible(!claimable);
        if (claimable) addEffectToBtn(claimButton, "effect_359", 0.72);
    }

private:
    void showRewards() {
        const auto& rows = getIsFirst() ? first_deposit_xml_data() : daily_deposit_xml_data();
        Widget* holder = at("center.rewards");
        for (int index = 0; const FirstPayReward& row : rows) {
            const ItemTriple& shown = row.shown();
            auto* icon = holder->add<HeadIcon>(true);
            icon->init_custom4();
            icon->setCardId(shown.type, shown.id);
            icon->setNumber(shown.amount);
            fitName(icon->textAt("item_name"));
            if (shown.type == ITEM_HERO) icon->setCardIconColorByQuality();
            icon->setScale(ICON_SCALE);
            // The index moves on here, at its single use, which puts the icons at 0, 95, 190 and
            // so on.
            icon->setPosition(ICON_STEP * index++, 0);
            icon->showPressTip();
            icon->showMaskEffect();
        }
    }

    void addFirstOfferButtons() {
        GameEffect::SetEffectElastic(at("center.btn_comic"));
        GameEffect::SetEffect("effect_fanshu", at("center.btn_comic"), 1, Vec2{54, 70});
        onTap("center.btn_comic", [] { routes::hero_extras::openComics(OFFER_HERO); });
        GameEffect::SetEffectElastic(at("center.btn_preview"));
        onTap(
            "center.btn_preview", [] { routes::skill_preview::openBattleShow(OFFER_HERO); }, feedback::effectOnly);
    }

    void pay() {
        ProfileMgr().enter("ui_open_pay_layer");
        ProfileMgr().enter("ui_open_a_pay_layer_step1");
        setVisible(false);
        // The popup is hidden at once but removed by an action 0.02 s later, so it is not
        // destroyed in the middle of its own tap handler.
        runAction(act::sequence({act::delay(0.02), act::removeSelf()}));
        ProfileMgr().leave("ui_open_a_pay_layer_step1");
        ProfileMgr().enter("ui_open_b_pay_layer_step2");
        // A pay layer that is already open is kept, not opened a second time.
        if (!isLayerExist(PAY_LAYER_TAG)) routes::pay::openPayLayer();
        ProfileMgr().leave("ui_open_b_pay_layer_step2");
        ProfileMgr().leave("ui_open_pay_layer");
    }

    void claim() {
        // The reply can come after the popup is gone. The weak pointer guards only the close; the
        // bonus marks and the city's button are updated either way. Both marks are set whichever
        // bonus was claimed.
        const auto claimed = [self = weak(this)] {
            qxdata::Base().setFirstDepositBonus(1);
            qxdata::Base().setDailyDepositBonus(1);
            if (self) self->close();
            routes::city::updateFirstPayBtn();
        };
        if (getIsFirst()) return sendMessage(GetFristDepositBonus{}, claimed);
        sendMessage(GetDailyDepositBonus{}, claimed);
    }

    // Fixed for the popup's life, so the layout and the message sent by claim() cannot drift apart
    // if the player's state changes meanwhile.
    FirstPayState pay_type;
};

}  // namespace

void routes::pay::openFirstPay() {
    auto* popup = make<FirstPayLayer>();
    // The popup is built before this profiling span begins, so the span covers show() alone.
    ProfileMgr().enter("ui_open_firstpay_layer");
    popup->show();
    ProfileMgr().leave("ui_open_firstpay_layer");
}

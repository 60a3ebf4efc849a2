/*
 * Runs the insurance window, where one tab at a time is shown with its price, its purchase and its
 * claimable tiers. Choosing a tab sets the type and activity id together and fetches that
 * activity's record; the reply redraws the page and then the marks on the tabs. A purchase or a
 * claimed tier ends in the same two redraws. Tabs not on offer are hidden at the start, and later
 * steps skip them through tabOf.
 */
#include "features/pay/insurance_layer.h"

#include <fmt/format.h>

#include "base/server_time.h"
#include "engine/audit.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/events/activity_tiers.h"
#include "player/models/pay_model.h"
#include "protocol/activity.h"
#include "routes/city.h"
#include "rules/badges/activities.h"
#include "rules/seen_marks.h"
#include "tables/activity/catalogue.h"
#include "tables/pay.h"
#include "ui/game_effect.h"
#include "ui/game_sound.h"
#include "ui/small_effects.h"
#include "widgets/head_icon.h"
#include "widgets/purchases.h"
#include "widgets/reward_box.h"

namespace {

// One row per insurance. tab is the button's name under center.chooselist, and seenMark is the key
// under which the tab counts as new or seen.
struct InsuranceTab {
    int type;
    const char* tab;
    const char* seenMark;
    const char* title;
    const char* background;
};

constexpr std::array KINDS{
    InsuranceTab{insurance_type_diet, "diet", "Diet", "Mua Mạo Hiểm Ẩm Thực", "ui_main/Insurance/dietbg.png"},
    InsuranceTab{insurance_type_partner, "partner", "Partner", "Mua Mạo Hiểm Tướng", "ui_main/Insurance/partnerbg.png"},
    InsuranceTab{insurance_type_surroundings, "surroundings", "Surroundings", "Mua Mạo Hiểm",
                 "ui_main/Insurance/surroundingsbg.png"},
    InsuranceTab{insurance_type_pet, "pet", "Pet", "Mua Mạo Hiểm Linh Sủng", "ui_main/Insurance/petbg.png"}};

constexpr double ICON_SCALE = 0.55, ICON_STEP = 85, ICON_LEFT = 50;
constexpr double NEW_SCALE = 0.6, RED_SCALE = 0.9, GLOW_SCALE = 1;

enum class TierState { Claimable, Claimed, NotComplete };

// Claimed is tested first, because a tier that was taken may still count as reached and would
// otherwise be offered again.
TierState stateOf(int activityId, int order) {
    if (getActivityGet(activityId, order)) return TierState::Claimed;
    return getActivityReach(activityId, order) ? TierState::Claimable : TierState::NotComplete;
}

// Tiers not taken come first, each group by order.
ActivityTiers sortedTiers(int activityId) {
    ActivityTiers tiers = get_activity_info(activityId)->tiers();
    // With tiers 1, 2 and 3 of which 1 is taken, the order becomes 2, 3, 1. The comparison settles
    // on order when both are taken or both are not.
    std::ranges::stable_sort(tiers, [activityId](const ActivityTier& a, const ActivityTier& b) {
        const bool takenA = getActivityGet(activityId, a.order), takenB = getActivityGet(activityId, b.order);
        return takenA != takenB ? !takenA : a.order < b.order;
    });
    return tiers;
}

// The cast cuts the fraction off and does not round: a price_multiple of 5.5 is shown as 5, while
// its return ratio, multiplied by 100 before the cut, is shown as 550%.
std::string wholeText(double value) { return fmt::format("{}", static_cast<std::int64_t>(value)); }

}  // namespace

InsuranceLayer::InsuranceLayer() : Screen("ui_main/Insurance/InsuranceLayer", {.name = "insurance_layer"}) {
    auditAsOverTopBar(*this);  // it fills the window above the back button
    init();
}

void InsuranceLayer::init() {
    setActivityID(insurance_type_diet);
    requestRecord();
    for (const InsuranceTab& kind : KINDS) {
        onTap(std::string("center.chooselist.") + kind.tab, [this, type = kind.type] { chooseCallback(type); });
    }
    onTap("center.btn_buy", [this] { buyInsurance(); });
    // Both ways out use no tap feedback, since close() plays the return sound itself.
    onTap(
        "center.mengban", [this] { close(); }, feedback::none);
    onTap(
        "center.btn_x", [this] { close(); }, feedback::none);
    // Buying stays locked until updateItem has stored a product id in the button's tag, which is
    // what buyInsurance reads.
    btn_buy->setEnabled(false);
    // Blanks the values that updateItem fills in once the record is there.
    for (const char* text : {"text_multiple", "text_insurancename", "text_price", "text_returnratio", "btn_buy.price"})
        textAt(std::string("center.") + text)->setString("");
    checkOpenSurroundings();
    checkOpenPet();
}

// The two fields must change together: updateItem takes the tab's look from type_ and its figures
// and tiers from activityId_.
void InsuranceLayer::setActivityID(int type) {
    type_ = type;
    activityId_ = getActivityIDByType(type);
}

void InsuranceLayer::requestRecord() {
    // The callback reads the current fields and not the ones the request was sent with. If the
    // player changes tabs before the reply, it redraws the tab chosen by then. The weak pointer
    // covers a window closed in the meantime.
    qxdata::Base().fetchActivityRecord(activityId_, [self = weak(this)](const ActivityRow&) {
        if (!self) return;
        self->updateItem();
        self->updataRedPoint();
    });
}

// The page does not change at the tap itself but when the record's reply reaches updateItem.
void InsuranceLayer::chooseCallback(int type) {
    setActivityID(type);
    requestRecord();
}

void InsuranceLayer::buySuccess() { requestRecord(); }

void InsuranceLayer::updateItem() {
    // The search has to succeed because its result is dereferenced. It does, since type_ is only
    // set to the diet type or to a type out of KINDS.
    const InsuranceTab& kind = *std::ranges::find(KINDS, type_, &InsuranceTab::type);
    for (const InsuranceTab& tab : KINDS) {
        if (Button* button = tabOf(tab.type))
            button->setImages(tab.type == type_ ? "ui_main/Insurance/curchoose.png" : "ui_main/Insurance/unchoose.png");
    }
    imageAt("center.img_bg")->setImage(kind.background);
    textAt("center.text_insurancename")->setString(kind.title);
    // Showing a tab marks it as seen. This has to come before updataRedPoint, which draws the new
    // mark for a tab whose check still gives 0, so callers run the two in this order.
    setActivityNew(kind.seenMark, getServerTime());
    qxdata::Base().addSystemVisited("insurance" + std::to_string(type_));

    const InsuranceInfo& info = activity_info_xml_data(activityId_);
    textAt("center.text_multiple")->setString(wholeText(info.price_multiple));
    textAt("center.text_price")->setString(std::to_string(info.total_value));
    textAt("center.text_returnratio")->setString(fmt::format("{}%", wholeText(info.price_multiple * 100)));
    showBuyButton(info);
    showTiers();
}

void InsuranceLayer::showBuyButton(const InsuranceInfo& info) {
    // A type without a stored time is treated like time 0, meaning not bought.
    const bool bought = qxdata::Base().getInsuranceTimeByType(type_).value_or(0) != 0;
    const auto product = lookup(deposit_xml_data(), info.deposit_id);
    if (bought) {
        text_buy_price->setKey("activity_text_24");
    } else {
        text_buy_price->setKey("activity_text_23", product ? product->price : 0);
    }
    // A product missing from the deposit table locks the button and shows a price of 0. Brightness
    // follows only the bought state, so the button is not dimmed in that case.
    btn_buy->setEnabled(!bought && product);
    btn_buy->setBright(!bought);
    btn_buy->setTag(info.deposit_id);
}

void InsuranceLayer::showTiers() {
    const auto record = qxdata::Base().findActivityInfo(activityId_);
    // Without a record the tiers are still listed, with a progress of 0.
    const std::int64_t progress = record ? record->m_iTargetNum : 0;
    list_reward->setItems(sortedTiers(activityId_), [this, progress](Widget& row, const ActivityTier& tier) {
        row.setName(fmt::format("tier_{}", tier.order));
        row.textAt("title")->setString(tier.title);
        // Progress is capped at the tier's target: 7 towards a target of 5 reads 5/5.
        row.textAt("target")->setString(fmt::format("{}/{}", std::min(progress, tier.count), tier.count));
        Widget* rewards = row.at("rewards");
        // The row has room for two rewards, centred at 50 and 135; further ones are left out, and
        // a shorter list gives fewer icons.
        for (int place = 0; place < std::min<int>(2, std::ssize(tier.rewards)); ++place) {
            const ItemTriple& reward = tier.rewards[place];
            auto* icon = rewards->add<HeadIcon>(true);
            icon->init_custom2();
            icon->setCardId(reward.type, reward.id);
            icon->setNumber(reward.amount);
            icon->setScale(ICON_SCALE);
            icon->setAnchorPoint({0.5, 0.5});
            icon->setPosition(ICON_STEP * place + ICON_LEFT, rewards->getContentSize().height / 2);
            icon->showPressTip();
        }
        showClaimButton(*row.buttonAt("btn_get"), tier.order);
    });
}

void InsuranceLayer::showClaimButton(Button& button, int order) {
    const TierState state = stateOf(activityId_, order);
    // The glow is taken off before the state is looked at, so a tier that has just been claimed
    // loses it and one drawn again does not get a second.
    GameEffect::RemoveEffect("effect_433", &button);
    if (state == TierState::Claimable) {
        button.setImages("ui_main/common_btn/get-m.png");
        GameEffect::SetEffect("effect_433", &button, GLOW_SCALE);
    } else {
        button.setImages(state == TierState::Claimed ? "ui_main/common_item/seal_got2.png"
                                                     : "ui_main/common_btn/getgray-m.png");
    }
    button.setCallback([this, order] { getReward(order); }, feedback::click);
    // The callback is attached in each state, so this line is what keeps tiers already claimed or
    // not yet reached from sending a request.
    button.setEnabled(state == TierState::Claimable);
}

void InsuranceLayer::getReward(int order) {
    // The rewards are shown even if the window was closed before the reply; only the redraw needs
    // the window.
    sendMessage(ReceiveActiveBonus{activityId_, order}, [self = weak(this)](const ReceiveActiveBonus::Reply& reply) {
        showRewardBox(reply.rewards);
        if (self) self->receiveBonus();
    });
}

// The record was written by the reply's handler.
void InsuranceLayer::receiveBonus() {
    updateItem();
    updataRedPoint();
}

void InsuranceLayer::updataRedPoint() {
    for (const InsuranceTab& kind : KINDS) {
        Button* tab = tabOf(kind.type);
        if (!tab) continue;
        tab->removeChildByName("new");
        // A tab not seen yet shows the new word instead of the red circle, never both: the circle
        // is switched off and the loop moves on before the red check.
        if (checkActivityNew(kind.seenMark) == 0) {
            GameEffect::ShowCircle(tab, false);
            auto* mark = tab->add<ImageView>("ui_main/common_item/new_word.png");
            mark->setName("new");
            mark->setScale(NEW_SCALE);
            mark->setPosition(tab->getContentSize().width - 20, tab->getContentSize().height - 8);
            continue;
        }
        GameEffect::ShowCircle(tab, getInsuranceNeedRed(kind.type), {}, RED_SCALE);
    }
}

// Visibility is the test for a tab being on offer, so callers must check for null before they
// touch the button.
Button* InsuranceLayer::tabOf(int type) const {
    const InsuranceTab& kind = *std::ranges::find(KINDS, type, &InsuranceTab::type);
    Button* tab = buttonAt(std::string("center.chooselist.") + kind.tab);
    return tab->isVisible() ? tab : nullptr;
}

void InsuranceLayer::checkOpenSurroundings() {
    // Hiding is enough to take the tab out of use: tabOf then returns null, and neither images nor
    // marks are set on it.
    if (!isInsuranceOffered(insurance_type_surroundings)) buttonAt("center.chooselist.surroundings")->setVisible(false);
}

void InsuranceLayer::checkOpenPet() {
    if (!isInsuranceOffered(insurance_type_pet)) buttonAt("center.chooselist.pet")->setVisible(false);
}

void InsuranceLayer::buyInsurance() { checkSdkBuy(btn_buy->getTag()); }

// Each close ends with a refresh of the city's activity entries, run after the window itself has
// been closed.
void InsuranceLayer::close() {
    GameSound::PlaySound("sound_ui_return");
    Screen::close();
    routes::city::refreshActivityEntries();
}

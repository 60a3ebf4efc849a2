/*
 * Shows what a draw gave, what the pool holds and what a score box pays. The result screen starts
 * with its buttons hidden and waits for showCallProps(); from there showProps() and showItem()
 * call each other, one item per round, until the items run out and the buttons return. The pool
 * preview and the free-draw count read the open activity's settings, while a box reads two bitmaps
 * in the player's record to choose between claiming, claimed and merely closing. A claim goes to
 * the server and its reply brings the rewards.
 */
#include "features/lottery/god_draw_rewards.h"

#include <algorithm>

#include "base/bitmap.h"
#include "engine/action.h"
#include "engine/effect.h"
#include "engine/sound.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "protocol/activity.h"
#include "tables/activity/catalogue.h"
#include "ui/game_effect.h"
#include "ui/layout_paths.h"
#include "ui/turning_light.h"
#include "widgets/celebrations.h"
#include "widgets/icon_spots.h"
#include "widgets/quality_color.h"
#include "widgets/reward_box.h"

namespace timelimitgodwill {
namespace {

constexpr Vec2 TITLE{480, 565};
constexpr double COLUMN = 140;
constexpr double ITEM_WIDTH = 115;
constexpr double ROW_WIDTH = 518;
constexpr int MOST_BOX_REWARDS = 10;
constexpr double RESTING_SCALE = 0.6;

// Takes the count in the player's base data from the daily allowance: 3 a day with a count of 1
// leaves 2. With no open activity there are none.
int freeDrawsLeft() {
    const int id = getActivityOpenByType(ACTIVITY_LIMITED_GOD);
    if (id == 0) return 0;
    return getActivityTimeLimitGodWillInfoData(id).daily_free_count - qxdata::Base().getCountDownHero();
}

}  // namespace

GainPropLayer::GainPropLayer(DrawResult result)
    : Screen(common::res::gain_prop_json_res, {.order = HIGHER_THAN_BACK_LAYER_ORDER}), recruit(std::move(result)) {
    imageAt("Image_17.currency")->setImage(recruit.icon);
    const bool isFree = freeDrawsLeft() > 0 && recruit.kind == 1;
    textAt("Image_17.Label_5")->setString(isFree ? "Miễn phí" : std::to_string(recruit.price));
    GameEffect::ShowCircle(at("Button_8"), isFree);
    showButtons(false);
    for (const char* name : {"bonus_title", "Label_4"}) at(name)->setVisible(false);
    closeOnTap("Button_9", feedback::click);
    onTap(
        "Button_8",
        [this] {
            // The callback is moved out before it runs, so a second tap finds it empty and cannot
            // buy twice.
            if (const auto again = std::exchange(recruit.buyAgain, {})) again();
            close();
        },
        feedback::effectOnly);
}

void GainPropLayer::showButtons(bool visible) {
    for (const char* name : {"Button_8", "Button_9", "Image_17"}) at(name)->setVisible(visible);
}

void GainPropLayer::buildBackground() {
    // The flag turns false on the first call, so the lights are added once although every item
    // shown comes through here.
    if (!std::exchange(isPlayerEmitter, false)) return;
    Widget* effects = at("Panel_1");
    effects->addChild(create_bg_star_effect());
    addVictoryLights(effects, TITLE);
    effects->add<Particles>("xing")->setPosition(TITLE);
}

// Each call moves on by one item. With ten places the columns start at 480 - 2 * 140 = 200, so the
// seventh item has c = 2 and lands at x 340 in the lower row, y 258. The eleventh call ends the
// reveal; a single draw ends on the second.
void GainPropLayer::showProps(int places) {
    ++index;
    const bool isDone = recruit.kind == 1 ? index > 1 : index > places;
    // An empty or short list ends here too, which keeps front() and items[index - 1] within
    // bounds.
    if (isDone || index > std::ssize(recruit.items)) return showButtons(true);
    if (recruit.kind == 1) return showItem(recruit.items.front(), {480, 340}, places);
    const int c = index <= places / 2 ? index : index - places / 2;
    const double x = 480 - (places / 4) * COLUMN + (c - 1) * COLUMN;
    showItem(recruit.items[index - 1], {x, index <= places / 2 ? 398.0 : 258.0}, places);
}

void GainPropLayer::showItem(const ItemTriple& item, Vec2 place, int places) {
    buildBackground();
    auto* prize = at("center")->add<View>("ui_main/SummonLayer/GainPropItem");
    prize->setAnchorPoint({0.5, 0.5});
    prize->setPosition(place);
    showItemIcon(prize->at("spot"), {item.type, item.id, 0});
    Text* name = prize->textAt("name");
    name->setString(prizeLine(GameItem::getName(item.type, item.id), std::to_string(item.amount)));
    name->setFontSize(18);
    GameColor::FormatItemName(item.type, item.id, name);
    sound::playEffect("sound_ui_end_levelup");
    sound::playEffect("sound_ui_card");
    Widget* spot = prize->at("spot");
    // The spot is drawn at the icon's resting size of 0.6: twice the size, 0.5, then 0.6.
    spot->setScale(2 / RESTING_SCALE);
    const auto burst = [prize] { prize->at("burst")->runAction(createAnimateByAttr("effect_231", 10, 30)); };
    spot->runAction(act::sequence({act::scaleTo(0.13, 0.5 / RESTING_SCALE), act::call(burst), act::scaleTo(0.1, 1),
                                   act::delay(0.1), act::call([this, places] { showProps(places); })}));
}

RewardView::RewardView() : Screen("ui_main/TimeLimitGodWill/RewardViewLayer.csb") {
    closeOnTap("cover");
    closeOnTap("btn_close");
    const int id = getActivityOpenByType(ACTIVITY_LIMITED_GOD);
    const auto pool = id != 0 ? tables::_cardbag(getActivityTimeLimitGodWillInfoData(id).buy_mall_bag_1) : nullptr;
    if (!pool) return;
    at<ListView>("list")->setItems(*pool, [](Widget& cell, const BagRow& entry) {
        showItemIcon(cell.at("icon"), {entry.item_type, entry.card_id, 0});
    });
}

ShowBoxReward::ShowBoxReward(int activityId, int box)
    : Screen("ui_main/TimeLimitGodWill/ShowBoxRewardLayer.csb"), activityId_(activityId), box_(box) {
    closeOnTap("cover");
    const ActivityTiers& boxes = activity_desc_xml_data(activityId);
    // Boxes count from 1, the table from 0. A box outside the table shows a score of 0 and no
    // rewards.
    const ActivityTier* tier = box >= 1 && box <= std::ssize(boxes) ? &boxes[box - 1] : nullptr;
    textAt("panel.score")->setString(tier ? tier->count : 0);
    ItemTriples rewards = tier ? tier->rewards : ItemTriples{};
    if (rewards.size() > MOST_BOX_REWARDS) rewards.resize(MOST_BOX_REWARDS);
    const double width = ITEM_WIDTH * static_cast<double>(rewards.size());
    Widget* row = at("panel.rewards");
    // Centres a short row: three rewards are 345 wide and move right by (518 - 345) / 2 = 86.5.
    // Five are 575, wider than the row, and stay at the left.
    row->setPosition({row->getPosition().x + std::max(0.0, (ROW_WIDTH - width) / 2), row->getPosition().y});
    showItemRow(row, rewards, {.gap = ITEM_WIDTH - 106});

    const auto record = qxdata::Base().findActivityInfo(activityId);
    // Claimed wins over complete. With no record both are false, and the button only closes the
    // screen.
    const bool taken = record && isTierSet(record->m_strActiveBitmap, box);
    const bool claimable = record && !taken && isTierSet(record->m_strCompleteBitmap, box);
    Button* button = buttonAt("panel.btn");
    button->setImages(claimable ? "ui_main/common_btn/get-l.png"
                      : taken   ? "ui_main/common_btn/got-l.png"
                                : "ui_main/common_btn/confirm.png");
    button->setEnabled(!taken);
    if (claimable) GameEffect::SetEffect("effect_433", button);
    onTap("panel.btn", [this, claimable] { claimable ? claim() : close(); });
}

void ShowBoxReward::claim() {
    sendMessage(ReceiveActiveBonus{activityId_, box_}, [self = weak(this)](const ReceiveActiveBonus::Reply& reply) {
        showRewardBox(reply.rewards);
        // The rewards are shown even if the screen has gone; only the host's callback and the
        // closing need it.
        if (!self) return;
        if (self->host_) self->host_();
        self->close();
    });
}

}  // namespace timelimitgodwill

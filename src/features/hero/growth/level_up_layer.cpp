/*
 * Feeds drinks to a hero in two ways. A press works on displayData, a local copy of the hero's
 * level, experience and drink counts, and update_ui redraws from that copy, so the result shows
 * before any reply. The quick button skips the local feeding and sends a computed choice. Both end
 * in send(), and an error there makes set_card_id read the stores again, which drops what was only
 * shown.
 */
#include "features/hero/growth/level_up_layer.h"

#include "base/game_constants.h"
#include "base/item_type.h"
#include "base/number.h"
#include "net/send_message.h"
#include "player/items.h"
#include "protocol/hero_growth.h"
#include "ui/common_tip.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int KINDS = EXP_DRINKS.size();
constexpr double LONG_PRESS_SECONDS = 0.5;
constexpr double REPEAT_PAUSE_SECONDS = 0.05;

// Grows and shrinks back, so it lasts twice the time given: bounce(0.1) takes 0.2 seconds.
Action bounce(double halfSeconds) {
    return act::sequence({act::scaleTo(halfSeconds, 1.12), act::scaleTo(halfSeconds, 1)});
}

void showTip(std::string_view key) { helper::CommonTip::show(textByKey(key)); }

}  // namespace

UpgradeLevelUpLayer::UpgradeLevelUpLayer(int heroId) : View(common::res::upgrade_levelup_csb, LayoutWidth::Stretches) {
    setName("levelup_layer");  // the tutorial points at its buttons
    onTap("btn_quick_levelup", [this] { quickLevelUp(); });
    init_items();
    set_card_id(heroId);
}

// Kinds count from 0 and the layout's items from 1, so kind 0 fills item_1.
void UpgradeLevelUpLayer::init_items() {
    for (int kind = 0; kind < KINDS; ++kind) {
        const Widget& item = *at("item_" + std::to_string(kind + 1));
        item.textAt("caption")->setKey("upgrade_layer_text_1", EXP_DRINKS[kind].caption);
        Drink& drink = drinks_[kind];
        drink.cell = item.at("drink");
        drink.icon = addFitted<HeadIcon>(drink.cell, true);
        drink.icon->init_custom2();
        drink.icon->setCardId(ITEM_EXP_DRINK, EXP_DRINKS[kind].itemId);
        drink.icon->getJumptoTip();
        // Two callbacks share this handler. Should both run for one press, the second sends
        // nothing, as release() has set the count back to 0.
        const auto letGo = [this, kind] { release(kind); };
        drink.cell->setCallbackTotal([this, kind] { press(kind); }, {}, letGo, letGo);
    }
}

void UpgradeLevelUpLayer::set_card_id(int heroId) {
    current_card_id = heroId;
    displayData = ExpFeeding::fromStores(heroId);
    update_ui();
}

void UpgradeLevelUpLayer::update_ui() {
    update_ui_labels();
    update_ui_items();
    at<LoadingBar>("loadingbar_exp")
        ->setPercent(safeDivide(100.0 * displayData.client_card_exp_value, displayData.client_card_exp_limit()));
}

void UpgradeLevelUpLayer::update_ui_labels() {
    // Both numbers stop one short of the limit: with a limit of 100, a value of 100 reads 99/99.
    // The outer max keeps the clamp's range valid when the limit is 0.
    const std::int64_t most = std::max<std::int64_t>(displayData.client_card_exp_limit() - 1, 0);
    const std::int64_t exp = std::clamp<std::int64_t>(displayData.client_card_exp_value, 0, most);
    textAt("loadingbar_exp.label_exp")->setString(formatText("%d/%d", exp, most));
    textAt("label_level")->setString(formatText("Lv.%d", displayData.client_card_level));
    textAt("team_level")->setString(formatText("Lv.%d", displayData.teamLevel));
}

void UpgradeLevelUpLayer::update_ui_items() {
    for (int kind = 0; kind < KINDS; ++kind) {
        HeadIcon& icon = *drinks_[kind].icon;
        icon.setStock(displayData.client_exp_cnt_tbl[kind]);
        // Only with none in the bag does the icon answer too, by telling where to get some.
        icon.setEnabled(qxdata::Items().getCount(EXP_DRINKS[kind].itemId) == 0);
    }
}

void UpgradeLevelUpLayer::press(int kind) {
    if (displayData.client_exp_cnt_tbl[kind] <= 0) return;
    if (displayData.util_exp_is_full_flag()) return showTip("upgrade_layer_text_3");

    Drink& drink = drinks_[kind];
    // Taken before the first drink is fed, because drink_exp_cnt counts that one too: with a
    // maximum of 5, holding on adds four more.
    drink.drink_exp_cnt_max = displayData.util_get_max_drink_cnt(kind);
    feedOne(kind);
    // A press during the last bounce still feeds one drink, but starts neither a second bounce nor
    // the long-press timer. The bounce carries no tag, so release() leaves it to finish and set
    // the flag again.
    if (!std::exchange(drink.beganable_flag, false)) return;
    drink.cell->runAction(act::sequence({bounce(0.1), act::call([&drink] { drink.beganable_flag = true; })}));
    drink.cell->runAction(
        act::sequence({act::delay(LONG_PRESS_SECONDS), act::call([this, kind] { startRepeat(kind); })})
            .withTag(long_pressed_action_tag));
}

// Feeds one drink about every 0.17 seconds: 0.12 of bounce and 0.05 of pause. Reaching the maximum
// does not end the loop; release() does.
void UpgradeLevelUpLayer::startRepeat(int kind) {
    const auto feedMore = [this, kind] {
        const Drink& drink = drinks_[kind];
        const bool mayFeed = drink.drink_exp_cnt < drink.drink_exp_cnt_max && displayData.client_exp_cnt_tbl[kind] > 0;
        mayFeed ? feedOne(kind) : showTip("upgrade_layer_text_2");
    };
    drinks_[kind].cell->runAction(
        act::repeatForever(act::sequence({bounce(0.06), act::call(feedMore), act::delay(REPEAT_PAUSE_SECONDS)}))
            .withTag(repeatforever_action_tag));
}

// Checks nothing itself, so callers must first make sure that a drink is left and that the hero
// can take it.
void UpgradeLevelUpLayer::feedOne(int kind) {
    ++drinks_[kind].drink_exp_cnt;
    displayData.local_eat_exp_item(kind);
    update_ui();
}

void UpgradeLevelUpLayer::release(int kind) {
    Drink& drink = drinks_[kind];
    drink.cell->stopActionByTag(long_pressed_action_tag);
    drink.cell->stopActionByTag(repeatforever_action_tag);
    // The repeat may have been stopped in mid-bounce, with the cell still enlarged.
    drink.cell->setScale(1);
    if (drink.drink_exp_cnt > 0) send({{EXP_DRINKS[kind].itemId, std::exchange(drink.drink_exp_cnt, 0)}});
}

void UpgradeLevelUpLayer::quickLevelUp() {
    if (!displayData.hasDrinks()) return showTip("upgrade_layer_text_2");
    if (displayData.client_card_level >= displayData.teamLevel) return showTip("upgrade_layer_text_4");
    // An empty choice sends nothing and shows no tip.
    if (auto picked = displayData.util_compute_exp_tbl(); !picked.empty()) send(std::move(picked));
}

void UpgradeLevelUpLayer::send(std::map<int, std::int64_t> drinks) {
    sendMessage(UpgradeCardLevel{current_card_id, std::move(drinks)},
                SendOptions{.onError = ifOpen([this] { set_card_id(current_card_id); })});
}

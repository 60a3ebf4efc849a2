/*
 * Runs the sweep dialog: it sends one or many sweeps of the target level, then shows the rewards,
 * the team's growth and the stock of a wanted material. The mode is read from the stage context
 * once, when the dialog is built, and decides whether entries are counted. Replies come through
 * handle_srv_rsp after the player's data has changed, so heroes and amounts are simply read again.
 * The count of entries left is redrawn separately, on FightTimesChanged.
 */
#include "features/stage/sweep_layer.h"

#include <fmt/format.h>

#include "base/number.h"

#include "base/events.h"
#include "base/game_constants.h"
#include "base/item_type.h"
#include "features/stage/sweep.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "player/levels.h"
#include "player/modes/mode_rules.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "player/teams.h"
#include "protocol/stage_rewards.h"
#include "tables/hero_training.h"
#include "tables/heroes.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/item_source.h"

namespace {

// How many sweeps one tap asks for where entries are not limited.
constexpr int PLAIN_BATCH = 10;

// Nothing when the hero's next step does not take that material.
std::optional<std::int64_t> amountNeeded(const HeroInfo& hero, int itemId, bool forMystery) {
    // Mystery steps list their costs as items, colour steps as slots. Either way a step that
    // cannot be found gives the same empty result as a material that the step does not use.
    if (forMystery) {
        const auto mystery = getHeroMysteryData(hero.getID());
        const auto step = mystery ? atPosition(mystery->final, hero.getMysteryFinalLevel()) : nullptr;
        const auto cost = step ? findFirst(step->cost_items, [&](auto& each) { return each.id == itemId; }) : nullptr;
        return cost ? std::optional(cost->amount) : std::nullopt;
    }
    const auto step = evolution_xml_data(hero.getType(), hero.getColor());
    const auto slot = step ? findFirst(step->slots, [&](auto& each) { return each.color_item_id == itemId; }) : nullptr;
    return slot ? std::optional<std::int64_t>(slot->color_item_num) : std::nullopt;
}

}  // namespace

SweepLayer::SweepLayer(const SweepTarget& target)
    : Screen(common::res::sweep_layer_json_res, {.name = "SweepLayer", .tag = SWEEP_LAYER_TAG}),
      target_(target),
      mode_(g_stageData().mode) {
    closeOnTap("center.btn_close", feedback::click);
    onTap("center.btn_sweep_1", [this] { sweepOnce(); });
    sweepMany_->setCallback([this] { sweepMany(); }, feedback::click);
    showTotals(false);
    showHeroes();
    show_need();
    at("center.remainingtimes")->setVisible(isLimited());
    // Modes without a limit need neither the count nor the listener that keeps it up to date.
    if (!isLimited()) return;

    showRemaining();
    helper::EventDispatcher().addEventListener<FightTimesChanged>(this, [this](const FightTimesChanged& event) {
        if (event.level_id == target_.level) updateStageTimes();
    });
}

bool SweepLayer::isLimited() const {
    return mode_ == STAGE_MODE_ELITE || mode_ == STAGE_MODE_CHALLENGE || mode_ == chapter_climb_pvp_type;
}

// Territory has one count of its own; in the other modes the count belongs to the target level.
int SweepLayer::remaining() const {
    return mode_ == chapter_climb_pvp_type ? getRealTerritoryCount()
                                           : qxdata::Stage().getStage(target_.level).getRestTimes();
}

void SweepLayer::sweepOnce() {
    // A role trial offers no further entries to buy, so it is refused here with a notice and no
    // request goes out.
    if (isRoleTrial(target_.level) && remaining() <= 0) return GameNotice::ShowTextNotice("Không đủ lượt");
    sendSweep(target_, 1);
}

// With no entry left it asks for one, so that the refusal offers to buy more.
void SweepLayer::sweepMany() { sendSweep(target_, isLimited() ? std::max(remaining(), 1) : PLAIN_BATCH); }

void SweepLayer::updateStageTimes() {
    showRemaining();
    // A count back at the level's full allowance is taken as a renewal, and the old results are
    // cleared. With enter_times at 3, a change from 0 to 3 clears them and one from 3 to 2 does
    // not.
    const bool renewed = mode_ != chapter_climb_pvp_type && remaining() == level_xml_data(target_.level)->enter_times;
    if (!renewed) return;
    showTotals(false);
    results_->removeAllItems();
}

void SweepLayer::showRemaining() {
    const bool exhausted = remaining() <= 0;
    const bool canBuyMore = mode_ != chapter_climb_pvp_type && !isRoleTrial(target_.level);
    textAt("center.remainingtimes")->setString(fmt::format("Lượt quét còn: {}", remaining()));
    // With no entries left the button changes its picture where more can be bought, and stays
    // enabled so that sweepMany can ask for one. Where none can be bought it keeps the picture and
    // is disabled.
    sweepMany_->setImages(exhausted && canBuyMore ? "ui_main/common_btn/chongxinzhi.png" : "ui_main/Sweep/quansao.png");
    sweepMany_->setEnabled(!exhausted || canBuyMore);
}

void SweepLayer::showHeroes() {
    const LineUp team = teamOfLevel(target_.level);
    for (int place = 1; place <= TEAM_SIZE; ++place) {
        Widget* anchor = at(fmt::format("center.hero_{}", place));
        // Widgets are numbered from 1 and the team from 0, so hero_1 shows team[0]. A place
        // without a hero hides its whole anchor.
        const auto hero = qxdata::Heros().getHero(team[place - 1]);
        anchor->setVisible(static_cast<bool>(hero));
        if (!hero) continue;
        showHeroIcon(anchor->at("icon"), hero->getID());
        anchor->at<LoadingBar>("exp")->setPercent(100 * safeDivide(hero->getExp(), getHeroMaxExp(hero->getLevel())));
    }
}

void SweepLayer::show_need() {
    const auto hero = qxdata::Heros().getHero(target_.goalHero.value_or(0));
    // It takes a mode without limits, a goal hero that is found and a goal item. The needed amount
    // can still be empty then, and only the owned amount is shown.
    const bool shown = !isLimited() && hero && target_.goalItem;
    const auto needed = shown ? amountNeeded(*hero, *target_.goalItem, target_.mysteryMode) : std::nullopt;
    at("center.getreward")->setVisible(shown);
    at("center.getreward_have")->setVisible(shown);
    at("center.getreward_need")->setVisible(needed.has_value());
    if (!shown) return;

    const std::int64_t owned = getPropNumber(ITEM_COLOR_MATERIAL, *target_.goalItem);
    textAt("center.getreward")->setString(GetPropName(ITEM_COLOR_MATERIAL, *target_.goalItem) + ":");
    textAt("center.getreward_have")->setString(owned);
    // Red while short, green once enough: 3 of 5 is red, 5 of 5 green. Without a needed amount the
    // threshold is 0, which gives green.
    textAt("center.getreward_have")->setTextColor(Color::rgb(owned < needed.value_or(0) ? 0xc8330b : 0x1a7821));
    textAt("center.getreward_need")->setString(fmt::format("/{}", needed.value_or(0)));
}

void SweepLayer::handle_srv_rsp(const SweepRsp& reply) {
    ItemTriples items;
    // The results of all sweeps are joined before RemoveItemRepeat, so that repeats are caught
    // across sweeps and not just within one.
    for (const ItemTriples& result : reply.m_stBonusListVec) items.insert(items.end(), result.begin(), result.end());
    showResults(RemoveItemRepeat(items));
    // The number comes from the results received, not from the number asked for.
    textAt("center.Text_2")->setString(fmt::format("Quét {} lần", reply.m_stBonusListVec.size()));
    textAt("center.addexp")->setString(reply.m_iBonusTeamExp);
    showTotals(true);
    // The sweep may have raised the heroes' levels and the stock of the material, so both parts
    // are drawn again.
    showHeroes();
    show_need();
}

void SweepLayer::showResults(const ItemTriples& items) {
    constexpr double widthPerItem = 85;
    results_->removeAllItems();
    auto* row = make<View>(common::res::component_sweep_item);
    // The row is as wide as its items need, 6 of them making 510, and keeps the layout's height.
    row->setContentSize(widthPerItem * std::ssize(items), row->getContentSize().height);
    SweepItemComponent::init_data(*row, items);
    results_->pushBackCustomItem(row);
    // The fade from partial to full opacity makes a new result visible even when it brings the
    // same items as the last.
    row->setOpacity(150);
    row->runAction(act::fadeTo(0.5, 255));
}

void SweepLayer::showTotals(bool shown) {
    for (const char* path : {"center.addexp", "center.EXP_2", "center.Text_2"}) at(path)->setVisible(shown);
}

/*
 * Plays the result of an endless run and books its rewards. The constructor copies what it will
 * show into display_, lays out hidden reward icons and schedules the steps: heroes and lights, the
 * icons one after another, the climbing gold and score, and last the buttons. The player's data is
 * changed at once, without waiting for these steps. The timed steps read display_ and not the
 * reply, which therefore need not outlive the constructor.
 */
#include "features/endless/unlimit_end_layer.h"

#include "base/item_type.h"
#include "engine/action.h"
#include "engine/node_timers.h"
#include "engine/sound.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/data_mgr.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/levels.h"
#include "player/replay.h"
#include "player/stage_context.h"
#include "player/teams.h"
#include "protocol/login_follow_ups.h"
#include "routes/battle.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"

namespace {

constexpr double REWARD_SCALE = 0.6;
constexpr double REWARD_STEP = 90;
constexpr double HERO_SCALE = 0.58;
constexpr double HERO_STEP = 88;
// HEROES_AT and REWARDS_AT are seconds from the opening; REWARD_EACH is the time given to each
// icon, and the two AFTER values are gaps added to the step before.
constexpr double HEROES_AT = 0.13;
constexpr double REWARDS_AT = 0.57;
constexpr double REWARD_EACH = 0.1;
constexpr double COUNT_UP_AFTER = 0.3;
constexpr double BUTTONS_AFTER = 0.5;
constexpr double COUNT_STEP_SECONDS = 0.02;
constexpr int COUNT_STEPS = 50;
constexpr int LIGHT_OPACITY = 204;
constexpr double SPOT_SIDE = 110;

// Shows the whole part of a number that climbs to `total` in fifty steps.
void countTo(Text* label, std::int64_t total, std::string prefix) {
    // Shared, because the sum has to last from tick to tick and the callback cannot change its own
    // captures.
    auto value = std::make_shared<double>(0);
    const double step = static_cast<double>(total) / COUNT_STEPS;
    safeTimer(
        label, COUNT_STEP_SECONDS,
        [label = weak(label), value, step, total, prefix] {
            if (!label) return;
            *value += step;
            // The last tick writes the total itself, so rounding in the sum does not show. For 120
            // the step is 2.4: the label reads 2, 4, 7 and so on, and ends on 120 after about a
            // second. A total of 0 is done on the first tick.
            const bool done = *value >= static_cast<double>(total);
            label->setString(prefix + std::to_string(done ? total : static_cast<std::int64_t>(*value)));
            if (done) label->stopActionByTag(1);
        },
        1);
}

Node* turningLight(std::string_view path, double scale, double turn) {
    auto* light = make<ImageView>(path);
    light->setScale(scale);
    light->setOpacity(LIGHT_OPACITY);
    light->setStacked(true);
    // The sign of the turn sets the direction: -180 goes on to -360, a full turn in ten seconds.
    light->runAction(act::repeatForever(act::sequence({act::rotateTo(5, turn), act::rotateTo(5, 2 * turn)})));
    return light;
}

}  // namespace

UnLimitEndLayer::UnLimitEndLayer(const EndlessResult::Reply& result)
    : UIFrame({.json = common::res::unlimit_layer_json_res, .order = COMMON_LAYER_ORDER, .cover = 102}),
      display_(displayOf(result)) {
    sound::playMusic("sound_ui_end_win", false);
    textAt("reward_panel.gold")->setString("+0");
    textAt("reward_panel.score")->setString("0");
    for (const char* panel : {"head_panel", "reward_panel", "button_panel"}) at(panel)->setVisible(false);
    onTap("button_panel.btn_exit", [this] {
        // Only the first tap leaves the battle; a later one finds leaving_ already set.
        if (std::exchange(leaving_, true)) return;
        at("button_panel.btn_exit")->setTouchEnabled(false);
        routes::battle::fightingOver(true);
    });
    onTap("button_panel.btn_replay", [] {
        // Set before the send, so that whatever the send sets off finds the flag in place.
        g_stageData().restart_fight_flag = true;
        RePlay::send();
    });
    // The icons must exist before REWARDS_AT, when showRewards looks them up by name.
    addRewardIcons();
    const double rewards = static_cast<double>(display_.rewards.size()) * REWARD_EACH;
    excuteFunction(this, HEROES_AT, [this] {
        showHeroes();
        showLights();
    });
    excuteFunction(this, REWARDS_AT, [this] { showRewards(); });
    // Allows 0.1 seconds per icon: three icons put the count at 0.57 + 0.3 + 0.3 = 1.17 seconds
    // and the buttons at 1.67. The count runs for about a second, so the buttons appear while it
    // is still climbing.
    const double countUpAt = REWARDS_AT + rewards + COUNT_UP_AFTER;
    excuteFunction(this, countUpAt, [this] { countUp(); });
    excuteFunction(this, countUpAt + BUTTONS_AFTER, [this] { at("button_panel")->setVisible(true); });
    applyRewards(result);
    // The callback touches only the player's data, so the answer may come after this layer is
    // gone.
    sendMessage(GetChallengeUIInfo{},
                [](const GetChallengeUIInfoRsp& info) { qxdata::DataMgr().challenge_sync_data(info); });
}

UnlimitEndDisplay UnLimitEndLayer::displayOf(const EndlessResult::Reply& result) {
    UnlimitEndDisplay display{.score = result.score, .coinNum = result.gold};
    for (const ItemTriple& item : result.bonusList) {
        // Bonus gold joins the coin total and gets no icon: 100 gold with a bonus of 50 counts up
        // to 150.
        if (item.type == ITEM_GOLD)
            display.coinNum += item.amount;
        else
            display.rewards.push_back(item);
    }
    for (const int card : qxdata::Teams().getLand()) {
        // Card 0 is an empty place in the team. It is skipped, as is a card without a hero, so the
        // row of heroes has no gaps.
        const auto hero = card == 0 ? nullptr : qxdata::Heros().getHero(card);
        if (hero) display.myheros.push_back({card, hero->getLevel(), hero->getExp()});
    }
    return display;
}

void UnLimitEndLayer::addRewardIcons() {
    Widget* panel = at("reward_panel");
    const Vec2 middle = at("reward_panel.reward_pos")->getPosition();
    // Spreads the icons evenly about reward_pos: with the middle at 300, three stand at 210, 300
    // and 390, and a single one at 300.
    const double first = middle.x - REWARD_STEP * (static_cast<double>(display_.rewards.size()) - 1) / 2;
    for (int i = 1; i <= std::ssize(display_.rewards); ++i) {
        auto* spot = panel->add<Panel>(::Size{SPOT_SIDE, SPOT_SIDE});
        // showRewards finds the icon by this name, counted from 1.
        spot->setName("reward" + std::to_string(i));
        spot->setAnchorPoint(0.5, 0.5);
        spot->setPosition(first + (i - 1) * REWARD_STEP, middle.y);
        spot->setScale(REWARD_SCALE);
        spot->setLocalZOrder(1);
        spot->setVisible(false);
        showItemIcon(spot, display_.rewards[i - 1]);
    }
}

void UnLimitEndLayer::showHeroes() {
    Widget* panel = at("head_panel");
    const double width = panel->getContentSize().width;
    // Centred in the same way: five heroes in a panel 640 wide start at 320 - 176 = 144.
    const double first = width / 2 - HERO_STEP * (static_cast<double>(display_.myheros.size()) - 1) / 2;
    for (int i = 0; i < std::ssize(display_.myheros); ++i) {
        const UnlimitEndDisplay::Hero& hero = display_.myheros[i];
        auto* spot = panel->add<Panel>(::Size{SPOT_SIDE, SPOT_SIDE});
        spot->setAnchorPoint(0.5, 0.5);
        spot->setScale(HERO_SCALE);
        spot->setPosition(first + i * HERO_STEP, panel->getContentSize().height / 2);
        HeadIcon* icon = showHeroIcon(spot, hero.cardID);
        const int needed = getHeroMaxExp(hero.level);
        icon->_init_progress_bar();
        icon->showExpBar(true);
        // 750 of 1000 gives 75 percent; where the level needs 0, the bar stays empty and nothing
        // is divided by zero.
        icon->setPercent(needed > 0 ? static_cast<double>(hero.exp) / needed * 100 : 0);
    }
    panel->setVisible(true);
    panel->setOpacity(0);
    panel->runAction(act::fadeIn(0.2));
}

void UnLimitEndLayer::showLights() {
    Node* effect = at("effect");
    // The two lights turn against each other, as their turns have opposite signs.
    effect->addChild(turningLight("ui_main/xiacengguang.png", 2.8, -180));
    effect->addChild(turningLight("ui_main/shangcengguang.png", 2.5, 180));
}

void UnLimitEndLayer::showRewards() {
    at("reward_panel")->setVisible(true);
    for (int i = 1; i <= std::ssize(display_.rewards); ++i) {
        Node* icon = at("reward_panel.reward" + std::to_string(i));
        // Each icon starts 0.1 seconds after the one before, swells to 0.72, dips to 0.54 and
        // settles on 0.6, the scale it was laid out with.
        icon->runAction(act::sequence({act::delay((i - 1) * REWARD_EACH), act::show(), act::scaleTo(0.1, 0.72),
                                       act::scaleTo(0.1, 0.54), act::scaleTo(0.1, 0.6)}));
    }
}

void UnLimitEndLayer::countUp() {
    // The prefix matches the "+0" that the constructor put there.
    countTo(textAt("reward_panel.gold"), display_.coinNum, "+");
    countTo(textAt("reward_panel.score"), display_.score, "");
}

// The gold comes with the reply's base block.
void UnLimitEndLayer::applyRewards(const EndlessResult::Reply& result) {
    // displayOf has already taken the gold out of these rewards, so it is not added a second time
    // here.
    for (const ItemTriple& reward : display_.rewards) addPropNumber(reward);
    // The stored score only rises: 1200 stays 1200 after a run of 900.
    qxdata::Base().setUnlimitScore(std::max(qxdata::Base().getUnlimitScore(), result.score));
}

/*
 * Offers to continue, replay or leave a paused battle. Continuing hides the dialog and counts 3,
 * 2, 1 over the battle, each digit starting the next by a timer; at 0 the battle runs on and the
 * screen closes.
 */
#include "features/battle/pause_layer.h"

#include "engine/node_timers.h"
#include "features/battle/fight_context.h"
#include "host/battle.h"
#include "player/replay.h"
#include "routes/battle.h"
#include "ui/small_effects.h"

namespace {

// Matches the digit's animation below: 0.1 + 0.1 + 0.3 + 0.4 seconds. Change both together, or
// digits will overlap or leave a gap.
constexpr double SECONDS_A_DIGIT = 0.9;

ImageView* addCountdownPicture(Node* parent, const std::string& name) {
    auto* picture = parent->add<ImageView>("ui_main/fight/pvp_countdown/" + name + ".png");
    picture->setPosition(parent->contentBox().center());
    return picture;
}

}  // namespace

PauseLayer::PauseLayer() : OverBattleScreen("ui_main/Fighting/PauseLayer.csb") {
    at("center.dialog")->runAction(commonBang(1.2, 0.9));
    at("dialog.bt_replay")->setVisible(canFightAgain());
    onTap("dialog.bt_continue", [this] { resume(); });
    onTap("dialog.bt_replay", [] { RePlay::send(); });
    onLeavingTap("dialog.bt_exit", [this] {
        at("dialog")->setVisible(false);
        routes::battle::game_fighting_exit();
    });
}

void PauseLayer::resume() {
    at("dialog")->setVisible(false);
    at("cover")->setOpacity(0);
    countDown(3);
}

void PauseLayer::countDown(int digit) {
    // Reached about 2.7 seconds after the tap, as three digits take 0.9 seconds each.
    if (digit == 0) {
        NativeBattleConfig().fightingContinue();
        return close();
    }
    Node* center = at("center");
    // Two copies of the same picture grow to different sizes while they fade, which makes a double
    // ripple behind the digit.
    for (const double growth : {1.4, 1.9}) {
        addCountdownPicture(center, "pause_play")
            ->runAction(act::spawn({act::fadeOut(0.5), act::scaleTo(0.5, growth)}));
    }
    addCountdownPicture(center, "pause_play_0" + std::to_string(digit))
        ->runAction(act::sequence({act::scaleTo(0.1, 1.1), act::scaleTo(0.1, 1), act::delay(0.3),
                                   act::spawn({act::fadeOut(0.4), act::scaleTo(0.4, 0.3)})}));
    excuteFunction(this, SECONDS_A_DIGIT, [this, digit] { countDown(digit - 1); });
}

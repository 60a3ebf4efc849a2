/*
 * Sells a coin draw over up to ten prize places and plays a running highlight before showing the
 * reward. The constructor lays out the places from the activity's prize bag, and setinfo supplies
 * the coin balance. A draw sets playing, checks the balance and asks the server; the reply books
 * the reward, finds the won place for get and starts the animation. playing stays set until the
 * animation's last step, or until the request fails, so draws cannot overlap.
 */
#include "features/lottery/lottery_layer.h"

#include "engine/action.h"
#include "engine/sound.h"
#include "features/lottery/monopoly_layer.h"
#include "net/send_message.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "protocol/dice_board.h"
#include "tables/activity/catalogue.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "widgets/icon_spots.h"
#include "widgets/reward_box.h"

namespace {

constexpr double STEP_SECONDS = 0.1;
constexpr double REST_SECONDS = 1;
constexpr const char* WIN_EFFECT = "effect_283";

// Places 1 to 5 form the upper row and 6 to 10 the lower: place 1 lies at (57, 140), place 5 at
// (445, 140) and place 6 at (57, 45).
Vec2 placeOf(int k) { return k <= 5 ? Vec2{97.0 * k - 40, 140} : Vec2{97.0 * (k - 5) - 40, 45}; }

}  // namespace

LotteryLayer::LotteryLayer() : Screen("ui_main/Monopoly/LotteryLayer.csb") {
    // prizes() looks the bag up by this id, so it is set before the grid is built.
    activityid = getActivityOpenByType(ACTIVITY_DICE_BOARD);
    const DiceBoard& board = activity_desc_xml_data<DiceBoard>(activityid);
    textAt("text")->setString(board.info.text);
    textAt("cost")->setString("x" + std::to_string(board.info.coin_item_num));
    imageAt("cost_icon")->setImage("ui_main/Monopoly/lucky_coin.png");
    const BagRows& bag = prizes();
    for (int k = 1; k <= std::min<int>(PLACES, std::ssize(bag)); ++k) {
        auto* spot = grid_->add<Panel>();
        spot->setName("prize_" + std::to_string(k));
        spot->setTag(k);
        spot->setContentSize({84, 84});
        spot->setAnchorPoint({0.5, 0.5});
        spot->setPosition(placeOf(k));
        showItemIcon(spot, bag[k - 1].item());
    }
    closeOnTap("btn_close");
    onTap("btn_draw", [this] { draw(); });
}

const BagRows& LotteryLayer::prizes() const {
    // A static empty list outlives the call, so the returned reference stays valid when no bag is
    // found and callers simply see zero rows.
    static const BagRows none;
    const auto bag = getLuckCoinItems(activityid);
    return bag ? *bag : none;
}

Widget* LotteryLayer::entry(int k) const { return grid_->at("prize_" + std::to_string(k)); }

void LotteryLayer::setinfo(std::int64_t coins) {
    luckycoinnum = coins;
    showCoins();
}

void LotteryLayer::showCoins() { textAt("coins")->setString(luckycoinnum); }

void LotteryLayer::draw() {
    if (playing) return GameNotice::ShowTextNotice("Đang phát hình động");
    playing = true;
    if (luckycoinnum < activity_desc_xml_data<DiceBoard>(activityid).info.coin_item_num) {
        GameNotice::ShowTextNotice("Không đủ đạo cụ");
        playing = false;
        return;
    }
    sendMessage(XunBaoLuckDraw{activityid},
                [self = weak(this)](const XunBaoLuckDraw::Reply& reply) {
                    // The winnings are added before the check for the popup, so closing it during
                    // the request does not lose them from the local data.
                    AddPropData(reply.won, true);
                    if (!self) return;
                    LotteryLayer& popup = *self;
                    popup.rewards = reply.won;
                    popup.luckycoinnum -= reply.coinsSpent;
                    popup.get = 0;
                    const BagRows& bag = popup.prizes();
                    const int shown = std::min<int>(PLACES, std::ssize(bag));
                    // Only the first won item is compared. If the bag holds it at places 3 and 7,
                    // get ends as 7; with no match or no winnings it stays 0.
                    for (int k = 1; k <= shown && !reply.won.empty(); ++k) {
                        if (bag[k - 1].item() == reply.won.front()) popup.get = k;
                    }
                    popup.showCoins();
                    if (MonopolyLayer* board = MonopolyLayer::find()) {
                        board->updatauibyluckycoin(popup.luckycoinnum);
                        board->updataluckycoinred();
                    }
                    popup.ShowRepeatMovie();
                },
                {.onError =
                     [self = weak(this)] {
                         if (self) self->playing = false;
                     },
                 .ownAnswer = true});
}

// Two passes of the highlight over the prizes; the second stops its light on the won one.
void LotteryLayer::ShowRepeatMovie() {
    const int n = std::min<int>(PLACES, std::ssize(prizes()));
    std::vector<Action> steps;
    for (int pass = 1; pass <= 2; ++pass) {
        for (int k = 1; k <= n; ++k) {
            if (!steps.empty()) steps.push_back(act::delay(STEP_SECONDS));
            steps.push_back(act::call([this, pass, k] {
                // The return skips just the ordinary flash of this one step; the pass still runs
                // on to the last place. With get at 0 no place is ever marked as won.
                if (pass == 2 && k == get) {
                    GameEffect::SetEffect(WIN_EFFECT, entry(k));
                    sound::playEffect("sound_fight_get_ball");
                    return;
                }
                GameEffect::SetEffect("effect_449", entry(k));
                sound::playEffect("sound_fight_get_jade");
            }));
        }
    }
    // With ten places there are 20 flashes and 19 gaps of 0.1 seconds, so the reward comes 1.9 +
    // 1.1 = 3 seconds after the start.
    steps.push_back(act::delay(STEP_SECONDS + REST_SECONDS));
    steps.push_back(act::call([this] {
        // Places count from 1, so at 0 there is no spot to take the effect from.
        if (get != 0) GameEffect::RemoveEffect(WIN_EFFECT, entry(get));
        showRewardBox(rewards);
        playing = false;
    }));
    runAction(act::sequence(std::move(steps)));
}

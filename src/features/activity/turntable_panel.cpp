/*
 * Runs the wheel page and the popup for its score boxes. A turn checks the keys, sets turning_ and
 * sends the request; the reply redraws the page and starts the spin, and finishTurn(), the last
 * step of the wheel's sequence, shows the rewards and clears turning_. Meanwhile the turn buttons
 * are hidden and the rule, key and box buttons answer with a notice. updateItem() is the common
 * redraw after turns, purchases and box claims and reads its figures from the player data. Replies
 * reach the page through find() or a weak pointer, as it may have closed by then.
 */
#include <fmt/format.h>

#include "base/bitmap.h"
#include "base/item_type.h"
#include "base/random.h"
#include "engine/action.h"
#include "engine/node_timers.h"
#include "engine/sound.h"
#include "features/activity/panel_factory.h"
#include "features/activity/turntable.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "protocol/turntable.h"
#include "rules/seen_marks.h"
#include "tables/activity/catalogue.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"
#include "ui/small_effects.h"
#include "ui/ui_manager.h"
#include "widgets/card_info_tip.h"
#include "widgets/head_icon.h"
#include "widgets/reward_box.h"

namespace {

// IDLE_TAG marks the endless slow rotation, so that a spin can stop that action by itself.
constexpr int PRIZES = 8, BOXES = 6, IDLE_TAG = 2115;
constexpr double RING_RADIUS = 140, PRIZE_SCALE = 0.7, BOX_SLOT = 115, BOX_VIEW = 518;
constexpr const char* REGISTRY_NAME = "activity_luck_turntable";
constexpr const char* POPUP_NAME = "actitity_turntable_reward";
constexpr const char* BUSY = "activity_text_20";
constexpr const char* WIN_FLASH = "effect_449";
constexpr const char* WIN_GLOW = "effect_283";
constexpr const char* RULE_SEEN = "ActivityLuckTurntable_wenhao";
constexpr const char* WIN_SOUND = "sound_fight_get_jade";
constexpr const char* BOX_LIGHT = "box_light";

Action idleRotation() { return act::repeatForever(act::rotateBy(30, 360)).withTag(IDLE_TAG); }

HeadIcon* addPrizeIcon(Node& parent, const ItemTriple& prize) {
    auto* icon = parent.add<HeadIcon>(true);
    icon->init_custom2();
    icon->setCardId(prize.type, prize.id);
    icon->setNumber(prize.amount);
    icon->showPressTip();
    if (prize.type == ITEM_HERO) icon->setCardIconColorByQuality();
    icon->setAnchorPoint({0.5, 0.5});
    return icon;
}

// Reads the stored record anew, so the popup shows the state at the moment it is built; without a
// record the box counts as not reached.
TierState boxState(int activityId, int box) {
    const auto record = qxdata::Base().findActivityInfo(activityId);
    if (!record) return TierState::NotReached;
    return stateOfTier(readTierStates(record->m_strActiveBitmap, record->m_strCompleteBitmap), box);
}

}  // namespace

int prizePlace(const BagRows& prizes, const ItemTriple& result) {
    // Both limits matter: a table shorter than eight ends the search early, and rows past the
    // eighth have no place on the wheel.
    for (int place = 1; place <= PRIZES && place <= std::ssize(prizes); ++place) {
        if (prizes[place - 1].item() == result) return place;
    }
    return 1;
}

// The 20 undoes the wind-back of 20 degrees that showTurnAnimation() plays first. From rotation
// 100 to place 3 with jitter 0: 360 - 100 - 90 + 20 = 190; the spin then adds -20 + 1080 + 190 =
// 1250 and ends at 1350, which is 270 within a turn. Place 3 sits at 90 degrees, and 90 + 270 =
// 360 puts it at the top.
double restingTurn(double rotation, int place, int jitter) {
    return (360 - std::fmod(rotation, 360)) - 45.0 * (place - 1) + 20 + jitter;
}

// The highest box reached decides, whether its reward is taken or not: box 4 gives (4 - 1) * 20 =
// 60. With none reached the sum would be -20, so it is held at 0.
int turntableBarPercent(const std::vector<TierState>& boxes) {
    int highest = 0;
    for (int box = 1; box <= BOXES; ++box) {
        if (stateOfTier(boxes, box) != TierState::NotReached) highest = box;
    }
    return std::max(0, (highest - 1) * 20);
}

namespace {

// The contents of one score box, and its claim.
class ActivityTurntableReward : public Screen {
public:
    // The host is held weakly and used only after a claim, so the popup does not depend on the
    // page staying open. box counts from 1 and must exist in the table.
    ActivityTurntableReward(int activityId, int box, Weak<ActivityLuckTurntable> host)
        : Screen(common::res::actitity_turntable_reward_csb,
                 {.name = POPUP_NAME, .order = HIGHER_THAN_BACK_LAYER_ORDER}),
          activityId_(activityId),
          box_(box),
          host_(std::move(host)) {
        onTap(
            "center.mask", [this] { close(); }, feedback::none);
        const ActivityTier& tier = getLuckDrawAchieves(activityId).at(box - 1);
        textAt("center.normalbg.score")->setString(tier.count);
        showRewards(tier.rewards);
        drawButton();
    }

    void close() override {
        sound::playEffect("sound_ui_return");
        removeFromParent();
    }

private:
    void showRewards(const ItemTriples& rewards) {
        auto* strip = at<ScrollView>("center.normalbg.ScrollView_1");
        // At most ten rewards are shown. Three take 3 * 115 = 345 of the 518, so they move right
        // by (518 - 345) / 2 = 86.5 and the first centre is at 57.5 + 86.5 = 144. From five on,
        // 575 is wider than the view and the shift is 0.
        const int count = static_cast<int>(std::min<std::size_t>(rewards.size(), 10));
        strip->setInnerContainerSize({BOX_SLOT * count, 118});
        const double shift = BOX_SLOT * count < BOX_VIEW ? (BOX_VIEW - BOX_SLOT * count) / 2 : 0;
        for (int at = 0; at < count; ++at) {
            addPrizeIcon(*strip, rewards[at])->setPosition(BOX_SLOT * at + 57.5 + shift, 59);
        }
    }

    void drawButton() {
        Button* button = buttonAt("center.normalbg.button");
        const TierState state = boxState(activityId_, box_);
        const char* image = state == TierState::Claimable ? "ui_main/common_btn/get-l.png"
                            : state == TierState::Taken   ? "ui_main/common_btn/got-l.png"
                                                          : "ui_main/common_btn/confirm.png";
        button->setImages(image);
        button->setEnabled(state != TierState::Taken);
        if (state == TierState::Claimable) addEffectToBtn(weak(button), "effect_433");
        // The state is captured when the button is drawn, so a tap does what the picture says:
        // claim for a claimable box, close for one not reached.
        button->setCallback([this, state] { state == TierState::Claimable ? claim() : close(); }, feedback::click);
    }

    void claim() {
        sendMessage(ReceiveActiveBonus{activityId_, box_}, [self = weak(this)](const ReceiveActiveBonus::Reply& reply) {
            showRewardBox(reply.rewards);
            updateHubBadges();
            if (!self) return;
            if (self->host_) self->host_->updateItem();
            self->close();
        });
    }

    int activityId_, box_;
    Weak<ActivityLuckTurntable> host_;
};

}  // namespace

ActivityLuckTurntable::ActivityLuckTurntable(int activityId)
    : PosterPage(common::res::actitity_node_luck_turntable_csb, "bg"), activityId_(activityId) {
    helper::UIManager::registerLayer(REGISTRY_NAME, this);
    setActivityNew("ActivityLuckTurntable", activityId);
    bindControls();
    placePrizes();
    wheel_->runAction(idleRotation());
    startCountdown();
    const ActivityCommodity& wheel = getLuckDrawConsume(activityId_);
    const ActivityTiers& boxes = getLuckDrawAchieves(activityId_);
    // Stops at the shorter of the six boxes and the tiers in the table; a box without a tier keeps
    // the layout's own text.
    for (int box = 1; box <= BOXES && box <= std::ssize(boxes); ++box) {
        textAt(fmt::format("achievementbg.box{}.score", box))->setString(boxes[box - 1].count);
    }
    textAt("scorebg.score2")->setString(wheel.count_score);
    imageAt("keybg.icon")->setImage(GameItem::getItemModel(wheel.buy_item_type, wheel.buy_item).icon);
    updateItem();
    GameEffect::ShowUnseenHelp(rule_, RULE_SEEN);
}

ActivityLuckTurntable* ActivityLuckTurntable::find() { return getDialog<ActivityLuckTurntable>(REGISTRY_NAME); }

void ActivityLuckTurntable::bindControls() {
    rule_->setCallback([this] { showRule(); }, feedback::click);
    buttonAt("keybg.add")->setCallback([this] { buyKeys(1); }, feedback::click);
    buttonAt("freeturn")->setCallback([this] { turn(1, true); }, feedback::click);
    buttonAt("turnone")->setCallback([this] { turn(1, false); }, feedback::click);
    buttonAt("turnten")->setCallback([this] { turn(10, false); }, feedback::click);
    for (int box = 1; box <= BOXES; ++box) {
        buttonAt(fmt::format("achievementbg.box{}", box))->setCallback([this, box] { openBox(box); }, feedback::click);
    }
    textAt("keybg.num")->setString("");
    textAt("scorebg.score")->setString("");
}

// Place 1 sits at the top and the others follow clockwise every 45 degrees. The angle is measured
// from the top, so sine gives x and cosine y: place 3 is at 90 and lands 140 right of the centre.
// Each icon is turned by its own angle, so that it stands upright once the wheel has brought it to
// the top.
void ActivityLuckTurntable::placePrizes() {
    const auto prizes = getLuckDrawItems(activityId_);
    const Vec2 middle = wheel_->getContentSize().center();
    for (int place = 1; place <= PRIZES && prizes && place <= std::ssize(*prizes); ++place) {
        HeadIcon* icon = addPrizeIcon(*wheel_, (*prizes)[place - 1].item());
        const double angle = 45.0 * (place - 1) * std::numbers::pi / 180;
        icon->setName(fmt::format("prize{}", place));
        icon->setScale(PRIZE_SCALE);
        icon->setRotation(45.0 * (place - 1));
        icon->setPosition(middle.x + RING_RADIUS * std::sin(angle), middle.y + RING_RADIUS * std::cos(angle));
    }
}

void ActivityLuckTurntable::startCountdown() {
    countDownToEnd(*textAt("timebg.time"), getActivityRestTime(activityId_));
}

int ActivityLuckTurntable::freeTurnsLeft() const {
    return getLuckDrawConsume(activityId_).daily_free_count - qxdata::Base().getLuckTurntableFreeCount();
}

std::int64_t ActivityLuckTurntable::keys() const {
    const ActivityCommodity& wheel = getLuckDrawConsume(activityId_);
    return getPropNumber(wheel.buy_item_type, wheel.buy_item);
}

// Draws the page from the stored data and turning_. During a turn only "turnshow" is visible;
// otherwise it is either the free button or the two paid ones. It also takes WIN_GLOW off the
// prizes, which is how the glow of a finished turn ends.
void ActivityLuckTurntable::updateItem() {
    const auto record = qxdata::Base().findActivityInfo(activityId_);
    textAt("keybg.num")->setString(keys());
    textAt("scorebg.score")->setString(record ? record->m_iTargetNum : 0);
    const bool free = freeTurnsLeft() > 0;
    at("turnshow")->setVisible(turning_);
    at("freeturn")->setVisible(!turning_ && free);
    at("turnone")->setVisible(!turning_ && !free);
    at("turnten")->setVisible(!turning_ && !free);
    textAt("freeturn.numbg.num")->setString(freeTurnsLeft());
    drawBoxes();
    for (int place = 1; place <= PRIZES; ++place) {
        if (Node* prize = wheel_->getChildByName(fmt::format("prize{}", place))) {
            GameEffect::RemoveEffect(WIN_GLOW, weak(prize));
        }
    }
    updateHubBadges();
}

void ActivityLuckTurntable::drawBoxes() {
    const auto record = qxdata::Base().findActivityInfo(activityId_);
    const std::vector<TierState> states =
        record ? readTierStates(record->m_strActiveBitmap, record->m_strCompleteBitmap) : readTierStates("", "");
    for (int box = 1; box <= BOXES; ++box) {
        Button* button = buttonAt(fmt::format("achievementbg.box{}", box));
        // Both decorations go first, because they are added again below for a claimable box and
        // would otherwise pile up or stay on a box already claimed.
        button->removeChildByName(RED_POINT_NAME);
        button->removeChildByName(BOX_LIGHT);
        const TierState state = stateOfTier(states, box);
        button->setImages(state == TierState::Taken ? "ui_main/Activity/ActivityLuckTurntable/box_open.png"
                                                    : "ui_main/Activity/ActivityLuckTurntable/box_close.png");
        if (state != TierState::Claimable) continue;
        Node* point = createRedPoint(0.7);
        point->setPosition(button->getContentSize().width - 6, button->getContentSize().height - 6);
        button->addChild(point, 2);
        auto* light = button->add<ImageView>("images/manual/light_1.png");
        light->setName(BOX_LIGHT);
        light->setLocalZOrder(-1);
        light->setAnchorPoint({0.5, 0.5});
        light->setPosition(button->getContentSize().center());
        light->runAction(act::repeatForever(act::sequence({act::rotateTo(5, 180), act::rotateTo(5, 360)})));
    }
    at<LoadingBar>("achievementbg.bar")->setPercent(turntableBarPercent(states));
}

bool ActivityLuckTurntable::refuseWhileTurning() const {
    if (turning_) GameNotice::ShowTextNotice(textByKey(BUSY));
    return turning_;
}

void ActivityLuckTurntable::showRule() {
    if (refuseWhileTurning()) return;
    CardInfoTip::showText(textByKey("rule_turntable1"), *rule_);
    GameEffect::MarkHelpSeen(rule_, RULE_SEEN);
}

// Only the add button's single key needs the check here; turn() has made it before calling with
// the number of keys missing.
void ActivityLuckTurntable::buyKeys(int count) {
    if (count == 1 && refuseWhileTurning()) return;
    const ActivityCommodity& wheel = getLuckDrawConsume(activityId_);
    GameNotice::ShowQuickBuy({.type = wheel.buy_item_type,
                              .id = wheel.buy_item,
                              .onBought = ifOpen([this] { updateItem(); }),
                              .defaultCount = count});
}

void ActivityLuckTurntable::openBox(int box) {
    if (refuseWhileTurning()) return;
    make<ActivityTurntableReward>(activityId_, box, weak(this))->show();
}

// Ten turns cost 9 keys and one turn costs 1. With 4 keys for ten turns, 9 - 4 = 5 are offered for
// purchase and no turn is sent. A free turn skips the key check.
void ActivityLuckTurntable::turn(int count, bool free) {
    if (refuseWhileTurning()) return;
    if (!free) {
        const std::int64_t needed = count == 1 ? 1 : 9;
        if (keys() < needed) {
            buyKeys(static_cast<int>(needed - keys()));
            const ActivityCommodity& wheel = getLuckDrawConsume(activityId_);
            GameNotice::ShowTextNotice(fmt::format("Không đủ {}", GetPropName(wheel.buy_item_type, wheel.buy_item)));
            return;
        }
    }
    // Set before sending, so a second tap is refused while the reply is on its way. It is cleared
    // by finishTurn() after the animation or by onError.
    turning_ = true;
    // Copied because the reply does not rely on this page: find() gives the one open at that time,
    // and the record is fetched again even with none open.
    const int id = activityId_;
    sendMessage(TurnTableLottery{id, count},
                [id](const TurnTableLottery::Reply& reply) {
                    if (auto* panel = find()) {
                        panel->updateItem();
                        panel->showTurnAnimation(reply.won);
                    }
                    qxdata::Base().fetchActivityRecord(id, [](const ActivityRow&) {
                        if (auto* panel = find()) panel->updateItem();
                    });
                },
                // A refused turn leaves nothing spinning: the controls answer again.
                {.onError = [self = weak(this)] {
                    if (!self) return;
                    self->turning_ = false;
                    self->updateItem();
                }});
}

// Spins to the first prize won. The wheel winds back for 1 second, waits 0.5 and turns for 6, so
// it rests at 7.5 seconds, which is when markWins() flashes that prize; finishTurn() follows at
// 9.5. An empty result goes straight to finishTurn(), which clears turning_.
void ActivityLuckTurntable::showTurnAnimation(const ItemTriples& won) {
    if (won.empty()) return finishTurn(won);
    const auto prizes = getLuckDrawItems(activityId_);
    const BagRows none;
    const BagRows& rows = prizes ? *prizes : none;
    const int place = prizePlace(rows, won.front());
    at("turnshow")->setVisible(true);
    for (const char* button : {"freeturn", "turnone", "turnten"}) at(button)->setVisible(false);

    // The idle rotation has to stop before the angle is read below, or both would turn the wheel
    // and it would rest off its place.
    wheel_->stopActionByTag(IDLE_TAG);
    // A place is 45 degrees wide, so 20 to either side of its centre stays inside the 22.5 that
    // belong to the prize.
    const int jitter = gameRandom().between(-20, 20);
    const double rest = restingTurn(wheel_->getRotation(), place, jitter);
    wheel_->runAction(act::sequence({act::easeSineOut(act::rotateBy(1.0, -20)), act::delay(0.5),
                                     act::easeExponentialOut(act::rotateBy(6.0, 1080 + rest)), act::delay(2.0),
                                     act::call([this, won] { finishTurn(won); })}));
    std::vector<Action> swings{act::delay(1.5)};
    // Each pair swings the pointer out and back by the same angle, so it ends where it began. Five
    // pairs of 1 second after the delay of 1.5 end at 6.5 seconds, before the wheel rests.
    for (const double swing : {20, 15, 10, 5, 2}) {
        swings.push_back(act::easeSineIn(act::rotateBy(0.5, swing)));
        swings.push_back(act::easeSineOut(act::rotateBy(0.5, -swing)));
    }
    pointer_->runAction(act::sequence(std::move(swings)));
    markWins(rows, won, place);
}

void ActivityLuckTurntable::markWins(const BagRows& prizes, const ItemTriples& won, int firstPlace) {
    const auto flash = [this](int place) {
        Node* prize = wheel_->getChildByName(fmt::format("prize{}", place));
        if (!prize) return;
        GameEffect::SetEffect(WIN_FLASH, weak(prize));
        sound::playEffect(WIN_SOUND);
    };
    if (won.size() == 1) {
        excuteFunction(this, 7.5, [this, flash, firstPlace] {
            flash(firstPlace);
            glow(firstPlace);
        });
        return;
    }
    // Several prizes are flashed from last to first, half a second apart. For ten, step 1 shows
    // won[9] at 3 seconds and step 10 shows won[0] at 2.5 + 5 = 7.5, just as the wheel rests on
    // it. The shared list outlives this call and collects the places, so that the last step can
    // make them glow together.
    auto noted = std::make_shared<std::vector<int>>();
    const int steps = static_cast<int>(std::min<std::size_t>(won.size(), 10));
    for (int step = 1; step <= steps; ++step) {
        const int place = prizePlace(prizes, won[steps - step]);
        excuteFunction(this, 2.5 + 0.5 * step, [this, flash, noted, place, step, steps] {
            flash(place);
            noted->push_back(place);
            if (step < steps) return;
            for (const int marked : *noted) glow(marked);
        });
    }
}

void ActivityLuckTurntable::glow(int place) {
    if (Node* prize = wheel_->getChildByName(fmt::format("prize{}", place))) {
        GameEffect::SetEffect(WIN_GLOW, weak(prize));
    }
}

// The rotation is brought back within one turn, which looks the same: 1350 becomes 270. turning_
// is cleared before updateItem(), which chooses the visible buttons by it.
void ActivityLuckTurntable::finishTurn(const ItemTriples& won) {
    showRewardBox(won);
    wheel_->setRotation(std::fmod(wheel_->getRotation(), 360));
    wheel_->runAction(idleRotation());
    turning_ = false;
    updateItem();
}

ActivityPanel* makeLuckTurntable(int activityId) { return make<ActivityLuckTurntable>(activityId); }

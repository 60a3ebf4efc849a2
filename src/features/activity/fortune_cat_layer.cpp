/*
 * Runs the fortune cat: a paid use is sent to the server, and its answer is played as a run of
 * lights and five rolling digit reels before the numbers on the screen change. show clears the
 * texts and fetches the record, from which onRecord fills the screen. fortune sends a use, onUse
 * plays the timed show, and finishUse brings the screen back to rest through setUseState. The idle
 * blink, the light run and the show's sequence all run as actions on machine_, so stopping its
 * actions ends the three together.
 */
#include "features/activity/fortune_cat_layer.h"

#include <fmt/format.h>

#include "base/lists.h"
#include "base/server_time.h"
#include "base/state.h"
#include "engine/action.h"
#include "engine/audit.h"
#include "engine/node_timers.h"
#include "engine/sound.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/events/open_activities.h"
#include "routes/city.h"
#include "rules/seen_marks.h"
#include "tables/activity/catalogue.h"
#include "ui/game_effect.h"
#include "ui/layout_paths.h"
#include "widgets/item_dialogs.h"
#include "widgets/reward_box.h"

namespace {

// The step counts are used twice, by lightRunFrames to build the frames and by runLights to time
// them, so both have to keep the same order and number of frames.
constexpr int USES = 8, LIGHTS = 26, WINDOW = 5, FILL_STEPS = 5, FAST_STEPS = 329, SLOW_STEPS = 80, FIRST_LIT = 2;
constexpr int TIP_TAG = 2118, COUNTDOWN_TAG = 2119;
// The wrap moves a strip by 995 - 95 = 900, which is ten cells of 90, a full round of digits. The
// picture in the window is therefore the same before and after the jump.
constexpr double WRAP_FROM = 95, WRAP_TO = 995, CELL = 90, WINDOW_MIDDLE = 44;
constexpr const char* LIGHT_ON = "ui_main/Activity/FortuneCat/light_on.png";
constexpr const char* LIGHT_OFF = "ui_main/Activity/FortuneCat/light_off.png";
constexpr const char* REELS[] = {"wan", "qian", "bai", "shi", "ge"};  // ten-thousands first
constexpr const char* STEP_SOUND = "sound_character_choose";

using Frame = std::array<bool, LIGHTS>;

// The latest wins: one list for every opening of the screen, until a reply replaces it.
struct LuckyCatHistory {
    static constexpr Scope scope = Scope::Player;
    std::vector<GetLuckyCatHistory::Win> wins;
};

// A missing set of extras and a missing name both read as 0.
std::int64_t extraOf(const std::optional<ActivityExtras>& extras, const char* name) {
    if (!extras) return 0;
    const auto value = lookup(*extras, name);
    return value ? *value : 0;
}

// Keeps light numbers in 1 to 26: 26 stays 26 and 27 becomes 1.
int loopLight(int light) { return (light - 1) % LIGHTS + 1; }

// Lights five neighbours and closes the ring: from 24 on these are 24, 25, 26, 1 and 2.
Frame windowAt(int first) {
    Frame frame{};
    for (int k = 0; k < WINDOW; ++k) frame[loopLight(first + k) - 1] = true;
    return frame;
}

void wrap(Node& strip) {
    if (static_cast<int>(strip.getPositionY()) == static_cast<int>(WRAP_FROM)) strip.setPositionY(WRAP_TO);
}

// Sets positions from the step's own start and end, not from where the strip happens to be, so it
// must be fed the steps in order.
Action reelAction(const ReelStep& step) {
    Action move = act::tween(step.seconds, [from = step.from, to = step.to](Node& strip, double progress) {
        // The end is set exactly, because wrap compares whole numbers: a rounding error that left
        // 94.999 would be cut to 94 and miss the jump at 95.
        strip.setPositionY(progress >= 1 ? to : from + (to - from) * progress);
    });
    if (step.ease == ReelStep::Ease::SineIn) move = act::easeSineIn(move);
    if (step.ease == ReelStep::Ease::SineOut) move = act::easeSineOut(move);
    return move;
}

void fillStrip(Node& strip) {
    // The reels are filled once; a strip that already has its digits is left alone.
    if (strip.getChildrenCount() > 0) return;
    // Eleven cells, with 0 at both ends. At a strip height of 995 cell 0 stands in the window's
    // middle, 44, and at 95 it is cell 10, which also shows 0. Digit d is in the middle at 995 -
    // 90 * d.
    for (int cell = 0; cell <= 10; ++cell) {
        auto* digit = strip.add<Text>();
        digit->setStyle("digits");
        digit->setString(cell % 10);
        digit->setAnchorPoint({0.5, 0.5});
        digit->setPosition(33, WINDOW_MIDDLE - WRAP_TO + CELL * cell);
    }
}

}  // namespace

// Works out the whole roll as numbers, without touching a node: a soft start, full turns, then a
// slowing landing on the digit. It begins at REEL_REST_OFFSET, so the strip must be at rest there
// before the steps are played.
std::vector<ReelStep> reelRoll(int digit, int spin) {
    std::vector<ReelStep> steps;
    double offset = REEL_REST_OFFSET;
    const auto move = [&](double seconds, double down, ReelStep::Ease ease = ReelStep::Ease::None) {
        steps.push_back({seconds, offset, offset - down, ease});
        offset -= down;
        // The jump is applied to the running offset and not to the step just stored, so the next
        // step starts from 995. rollReels repeats the same jump on the node between steps.
        if (static_cast<int>(offset) == static_cast<int>(WRAP_FROM)) offset = WRAP_TO;
    };
    move(0.5, 91, ReelStep::Ease::SineIn);
    for (int turn = 0; turn < 15 + 15 * spin; ++turn) move(0.07, 10 * CELL);
    // The moves below add two more cells, so digit - 2 is what remains: counted from 995, digit 5
    // goes 3 + 2 cells down and ends at 545. For 0 and 1 that would be negative, so they go a full
    // round further, 8 + 2 and 9 + 2 cells.
    move(1, CELL * (digit == 0 ? 8 : digit == 1 ? 9 : digit - 2));
    move(1, CELL);
    move(0.8, CELL / 2);
    move(1.5, CELL / 2, ReelStep::Ease::SineOut);
    return steps;
}

// Lists the lights of each step: 5 frames of filling, 409 of the moving window, 5 of draining and
// 4 of flashing, 423 in all.
std::vector<Frame> lightRunFrames() {
    std::vector<Frame> frames;
    for (int lit = 1; lit <= FILL_STEPS; ++lit) {
        Frame frame{};
        for (int light = 1; light <= lit; ++light) frame[light - 1] = true;
        frames.push_back(frame);
    }
    // Light 2 follows on from the fill, which ended with 1 to 5 lit, so the first window of 2 to 6
    // looks like one more step.
    int first = FIRST_LIT;
    for (int step = 0; step < FAST_STEPS + SLOW_STEPS; ++step) {
        frames.push_back(windowAt(first));
        first = loopLight(first + 1);
    }
    // The last window is 20 to 24, which does not cross the end of the ring, so going through the
    // lights by number puts them out from the tail to the head. It gives one frame per lit light,
    // the last one dark.
    Frame drained = frames.back();
    for (bool& light : drained) {
        if (!light) continue;
        light = false;
        frames.push_back(drained);
    }
    for (int flash = 0; flash < 2; ++flash) {
        Frame all;
        all.fill(true);
        frames.push_back(all);
        frames.push_back(Frame{});
    }
    return frames;
}

FortuneCatUse fortuneCatUse(const FortuneCatPayments& rows, std::int64_t usesLeft, int vipLevel) {
    FortuneCatUse use;
    // Held within 0 to 8, whatever count of uses left comes in: 5 left means 3 done and the fourth
    // as the current one. After the eighth, current stays at 8.
    use.done = static_cast<int>(std::clamp<std::int64_t>(USES - usesLeft, 0, USES));
    use.current = std::min(use.done + 1, USES);
    for (int row = 0; row < USES && row < std::ssize(rows); ++row) {
        if (rows[row].vip_level <= vipLevel) ++use.allowed;
    }
    // Falls to 0 when the VIP level allows no further use, and below 0 when more uses are done
    // than the level allows, so callers test for <= 0.
    use.open = use.allowed - use.done;
    return use;
}

FortuneCatLayer::FortuneCatLayer()
    : Screen(common::res::fortune_cat_layer, {.name = REGISTRY_NAME, .order = HIGHER_THAN_BACK_LAYER_ORDER}) {
    auditAsOverTopBar(*this);  // it fills the window above the back button, and shows the diamonds held itself
    closeOnTap("cover", feedback::none);
    closeOnTap("center.mask", feedback::none);
    useButton_->setCallback([this] { fortune(); }, feedback::effectOnly);
}

void FortuneCatLayer::show() {
    Screen::show();
    setActivityNew("FortuneCat", getServerTime());
    qxdata::Base().addSystemVisited("luckycat");
    sound::playMusic("sound_luckycat_bg", true);
    activityId_ = getActivityOpenByType(ACTIVITY_FORTUNE_CAT);
    tipCounter_ = 1;
    for (const Weak<Text>& text : {bubbleText_, day_, countdown_, maxReward_, held_, cost_, activityTime_, profit_}) {
        text->setString("");
    }
    condition_->setVisible(false);
    overTip_->setVisible(false);
    historyRow_->setVisible(false);
    for (const char* reel : REELS) fillStrip(*machine_->at(fmt::format("{0}.{0}_num", reel)));
    // The reply is stored and not drawn here; onRecord draws the wins that are stored by the time
    // the record arrives.
    sendMessage(GetLuckyCatHistory{},
                [](const GetLuckyCatHistory::Reply& reply) { state<LuckyCatHistory>().wins = reply.wins; });
    qxdata::Base().fetchActivityRecord(activityId_, [self = weak(this)](const ActivityRow& row) {
        if (self) self->onRecord(row);
    });
}

void FortuneCatLayer::close() {
    helper::UIManager::closeLayer(REGISTRY_NAME);
    sound::playEffect("sound_ui_return");
    guarded([] { routes::city::updateWhenShow(); });  // the city's music comes back whatever the redraw meets
    sound::playMusic("music_bg_main01");
}

void FortuneCatLayer::onRecord(const ActivityRow& row) {
    leftTimes_ = extraOf(row.extras, "left_times");
    historyRow_->setVisible(false);
    profit_->setString(extraOf(row.extras, "profit_yuanbao"));
    // Hides the bubble until the first tip fades it in.
    bubble_->setOpacity(0);
    setUseState(leftTimes_);
    fillHistory();
    startTips();
    startCountdown();
}

// Brings the button, the prices and the diamonds held in line with the uses left. It also restarts
// the idle blink, which stops whatever runs on machine_, so it must not be called while a use is
// being shown.
void FortuneCatLayer::setUseState(std::int64_t left) {
    leftTimes_ = left;
    const FortuneCatPayments& rows = getFortuneCatData(activityId_);
    const int vip = qxdata::Base().getVipLevel();
    const FortuneCatUse use = fortuneCatUse(rows, left, vip);
    useButton_->setEnabled(true);
    startIdleBlink();
    const auto row = atPosition(rows, use.current);
    // Without a row for the current use nothing is needed, so running out of open uses then counts
    // as finished.
    const int needed = row ? row->vip_level : 0;
    maxReward_->setString(row ? row->rebate_max : 0);
    held_->setString(qxdata::Currency().getYuanBao());
    cost_->setString(row ? row->need_yuanbao : 0);
    // All eight spent, or as many as the highest VIP level allows.
    const bool finished = use.done >= USES || (use.open <= 0 && vip >= needed);
    // Shown when a higher VIP level would open another use: with 3 done, level 2 and a fourth row
    // that needs 4, the text asks for 4 and the button stays in sight.
    condition_->setVisible(!finished && use.open <= 0);
    condition_->setString(fmt::format("Cần:{}", needed));
    useButton_->setVisible(!finished);
    overTip_->setVisible(finished);
}

void FortuneCatLayer::fillHistory() {
    history_->removeAllItems();
    const auto& wins = state<LuckyCatHistory>().wins;
    // Goes from the last stored win to the first, so the end of the stored list comes out on top.
    for (auto win = wins.rbegin(); win != wins.rend(); ++win) {
        auto* row = static_cast<Widget*>(historyRow_->clone());
        row->setVisible(true);
        row->textAt("Text_14")->setString(win->name);
        row->textAt("reward")->setString(win->amount);
        history_->pushBackCustomItem(row);
    }
}

void FortuneCatLayer::startTips() {
    safeTimer(
        bubble_.get(), 5.5,
        [this] {
            // Turns through fortune_text_1 to fortune_text_3. The bubble's animation takes 0.2 +
            // 2.75 + 1 = 3.95 seconds, so it is over before the next tip after 5.5.
            if (tipCounter_ == 4) tipCounter_ = 1;
            bubbleText_->setKey(fmt::format("fortune_text_{}", tipCounter_++));
            bubble_->setScale(0.01);
            bubble_->runAction(act::sequence({act::spawn({act::fadeIn(0.2), act::scaleTo(0.1, 1)}), act::delay(2.75),
                                              act::spawn({act::fadeOut(0.2), act::scaleTo(1, 0.01)})}));
        },
        TIP_TAG);
}

void FortuneCatLayer::startCountdown() {
    safeTimer(
        countdown_.get(), 1,
        [this] {
            // The rest is asked for anew at each run, so the count follows the activity's own
            // time. 90061 gives 90060, shown as 1 day and 01:01:00.
            std::int64_t rest = getActivityRestTime(activityId_) - 1;
            if (rest <= 0) {
                rest = 0;
                countdown_->stopActionByTag(COUNTDOWN_TAG);
            }
            day_->setString(rest / 86400);
            countdown_->setString(fmt::format("{:02}:{:02}:{:02}", rest % 86400 / 3600, rest % 3600 / 60, rest % 60));
        },
        COUNTDOWN_TAG);
}

void FortuneCatLayer::setLights(const std::function<bool(int light)>& lit) {
    for (int light = 1; light <= LIGHTS; ++light) {
        machine_->imageAt(fmt::format("light_{}", light))->setImage(lit(light) ? LIGHT_ON : LIGHT_OFF);
    }
}

void FortuneCatLayer::startIdleBlink() {
    // Ends an earlier blink or light run, which would otherwise go on setting the same lights.
    machine_->stopAllActions();
    const auto lightOdd = [this](bool odd) {
        return act::call([this, odd] { setLights([odd](int light) { return (light % 2 == 1) == odd; }); });
    };
    machine_->runAction(
        act::repeatForever(act::sequence({act::delay(0.8), lightOdd(false), act::delay(0.8), lightOdd(true)})));
}

void FortuneCatLayer::restReels() {
    for (const char* reel : REELS) {
        Node* strip = machine_->at(fmt::format("{0}.{0}_num", reel));
        // The actions are stopped before the strip is placed, since a roll still running would
        // move it away again.
        strip->stopAllActions();
        strip->setPositionY(REEL_REST_OFFSET);
    }
}

void FortuneCatLayer::fortune() {
    machine_->stopAllActions();
    restReels();
    sendMessage(FeedFortuneCat{activityId_},
                [self = weak(this)](const FeedFortuneCat::Reply& reply) {
                    // The counts are the player's whether or not the show is still to be seen.
                    if (const auto record = qxdata::Base().findActivityInfo(reply.activityId); record && reply.extras) {
                        record->m_iLeftTime = reply.extras;
                        // Comes after the new counts are in the record, because the red mark is
                        // worked out from that record.
                        record->m_bRed = qxdata::Base().calHasRed(*record);
                    }
                    if (self) self->onUse(reply);
                },
                {.ownAnswer = true});
}

// Plays the answer in timed steps on machine_. The reels need up to 12.1 seconds and the lights
// about 13.3, counted from their start, and finishUse comes 14 seconds after it, so neither is cut
// short.
void FortuneCatLayer::onUse(const FeedFortuneCat::Reply& reply) {
    // Stays off during the whole show; setUseState turns it on again at the end.
    useButton_->setEnabled(false);
    const std::int64_t added = extraOf(reply.extras, "add_yuanbao");
    machine_->runAction(act::sequence({
        act::delay(0.1),
        act::call([this, added] { held_->setString(qxdata::Currency().getYuanBao() - added); }),
        act::delay(1.0),
        act::call([this, added] {
            runLights();
            rollReels(added);
        }),
        act::delay(12.0),
        act::call([this] {
            GameEffect::SetEffect("effect_luckycat", machine_);
            sound::playEffect("sound_luckycat_get_reward");
            sendMessage(GetLuckyCatHistory{}, [self = weak(this)](const GetLuckyCatHistory::Reply& history) {
                state<LuckyCatHistory>().wins = history.wins;
                if (self) self->fillHistory();
            });
        }),
        act::delay(1.0),
        act::call([this, reply] { showWin(reply); }),
        act::delay(1.0),
        act::call([this, reply] { finishUse(reply); }),
    }));
}

void FortuneCatLayer::runLights() {
    // One table shared by the several hundred callbacks instead of a copy in each.
    const auto frames = std::make_shared<const std::vector<Frame>>(lightRunFrames());
    const auto show = [this, frames](std::size_t frame, bool sound) {
        return act::call([this, frames, frame, sound] {
            setLights([&](int light) { return (*frames)[frame][light - 1]; });
            if (sound) sound::playEffect(STEP_SOUND);
        });
    };
    std::vector<Action> fill, fast, slow, drain, flash;
    // Runs on through all the groups below, so they must be built in the order in which
    // lightRunFrames lists its frames; the flashes take what is left.
    std::size_t frame = 0;
    for (int step = 0; step < FILL_STEPS; ++step) fill.insert(fill.end(), {act::delay(0.1), show(frame++, true)});
    for (int step = 0; step < FAST_STEPS; ++step) fast.insert(fast.end(), {act::delay(0.02), show(frame++, true)});
    for (int step = 0; step < SLOW_STEPS; ++step) slow.insert(slow.end(), {act::delay(0.05), show(frame++, true)});
    for (int step = 0; step < WINDOW; ++step) drain.insert(drain.end(), {act::delay(0.2), show(frame++, true)});
    while (frame < frames->size()) flash.insert(flash.end(), {act::delay(0.3), show(frame++, false)});
    setLights([](int) { return false; });
    machine_->runAction(
        act::sequence({act::easeSineIn(act::sequence(fill)), act::sequence(fast), act::easeSineOut(act::sequence(slow)),
                       act::sequence(drain), act::sequence(flash)}));
}

void FortuneCatLayer::rollReels(std::int64_t amount) {
    // Five reels can show 99999 at most, so a larger win is held there. 1234 is spread as 0, 1, 2,
    // 3 and 4.
    const std::int64_t shown = std::clamp<std::int64_t>(amount, 0, 99999);
    const int digits[] = {static_cast<int>(shown / 10000), static_cast<int>(shown / 1000 % 10),
                          static_cast<int>(shown / 100 % 10), static_cast<int>(shown / 10 % 10),
                          static_cast<int>(shown % 10)};
    for (int reel = 0; reel < std::ssize(REELS); ++reel) {
        Node* strip = machine_->at(fmt::format("{0}.{0}_num", REELS[reel]));
        // The spin falls from 5 on the first reel to 1 on the last, which means 90 full turns down
        // to 30. The ones therefore stop first and the ten-thousands last.
        const std::vector<ReelStep> steps = reelRoll(digits[reel], static_cast<int>(std::size(REELS)) - reel);
        std::vector<Action> moves{act::delay(1)};
        for (std::size_t at = 0; at < steps.size(); ++at) {
            moves.push_back(reelAction(steps[at]));
            // Puts the strip where the next step starts. The last step has none after it and may
            // end at 95, where 0 is in the window as well.
            if (at + 1 < steps.size()) moves.push_back(act::call([strip] { wrap(*strip); }));
        }
        strip->runAction(act::sequence(std::move(moves)));
    }
}

void FortuneCatLayer::showWin(const FeedFortuneCat::Reply& reply) {
    // A reply may come without an item: then there is nothing to show.
    if (reply.rewards.empty()) return;
    const ItemTriple& first = reply.rewards.front();
    // The amount in consume_yuanbao is added to the first reward, so 50 with 100 consumed appears
    // as 150 in both the tip and the box.
    const ItemTriple won{first.type, first.id, first.amount + extraOf(reply.extras, "consume_yuanbao")};
    helper::CommonTip::showItem(won.type, won.id, won.amount);
    showRewardBox(ItemTriples{won});
}

void FortuneCatLayer::finishUse(const FeedFortuneCat::Reply& reply) {
    // An answer without left_times reads as 0 uses left, which shows the screen as finished.
    setUseState(extraOf(reply.extras, "left_times"));
    profit_->setString(extraOf(reply.extras, "profit_yuanbao"));
    // Back to the offset from which the next roll is reckoned.
    restReels();
}

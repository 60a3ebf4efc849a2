/*
 * Holds the parts that activity panels share: tier states, claim buttons, gain tips, posters and
 * countdowns. Two bitmaps, one of taken tiers and one of completed tiers, are turned into a list
 * of states, from which a tier's state can be looked up and passed to the claim button or the
 * title. Countdowns run as repeating actions or timers on a node and stop themselves by tag at
 * zero.
 */
#include "features/activity/panel.h"

#include <fmt/format.h>

#include "base/bitmap.h"
#include "base/text.h"
#include "engine/action.h"
#include "engine/node_timers.h"
#include "engine/widgets/image_view.h"
#include "player/base.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "routes/activity.h"
#include "ui/common_tip.h"
#include "ui/game_notice.h"
#include "ui/poster.h"
#include "ui/small_effects.h"

namespace {

constexpr int MOST_TIERS = 64;
// ActivityCountdown objects on one owner would share this tag, and stopping by tag cannot tell
// them apart, so give each its own owner node.
constexpr int COUNTDOWN_TAG = 2101;
constexpr double CLAIM_EFFECT_SCALE = 0.85;
constexpr const char* CLAIM_EFFECT = "effect_359";
constexpr std::string_view REACHED_COUNT_COLOR = "#009f1a";  // the dark green of what is done

}  // namespace

PosterPage::PosterPage(std::string_view layout, std::string poster)
    : ActivityPanel(layout, LayoutWidth::Stretches), poster_(std::move(poster)) {}

void PosterPage::onResized() {
    // The base class goes first, so that the width read below is the new one.
    ActivityPanel::onResized();
    // The page is resized before its parts follow it: the poster spans the page.
    drawPosterAtWidth(*imageAt(poster_), getContentSize().width);
}

std::string entryText(const EntryId& id) {
    if (const int* number = std::get_if<int>(&id)) return std::to_string(*number);
    return std::get<std::string>(id);
}

// Returns 64 states whatever the input, with tier 1 at index 0. Taken is tested first, so a tier
// set in both bitmaps counts as Taken and not as Claimable.
std::vector<TierState> readTierStates(std::string_view taken, std::string_view complete) {
    const std::string takenBits = fixStringToChar64(taken), completeBits = fixStringToChar64(complete);
    std::vector<TierState> states(MOST_TIERS, TierState::NotReached);
    for (int tier = 1; tier <= MOST_TIERS; ++tier) {
        if (isTierSet(takenBits, tier)) {
            states[tier - 1] = TierState::Taken;
        } else if (isTierSet(completeBits, tier)) {
            states[tier - 1] = TierState::Claimable;
        }
    }
    return states;
}

// A tier outside the list, such as 0 or 65 in a list of 64, reads as NotReached.
TierState stateOfTier(const std::vector<TierState>& states, int tier) {
    return tier >= 1 && tier <= std::ssize(states) ? states[tier - 1] : TierState::NotReached;
}

void updateHubBadges() { routes::activity::updateRedPoint(); }

void showGainTips(const ItemTriples& items) {
    for (const ItemTriple& item : items) {
        helper::CommonTip::show(
            textByKey("activity_text_4", GameItem::getItemModel(item.type, item.id).name, item.amount));
    }
}

std::string withReachedCount(std::string title, std::int64_t progress, std::int64_t needed, TierState state) {
    const std::string count = fmt::format("({}/{})", progress, needed);
    // Searches from the end, so if the same count occurs twice only the last is coloured. With
    // progress 3 and needed 5 the title must contain exactly "(3/5)"; otherwise it is returned
    // unchanged.
    const std::size_t at = title.rfind(count);
    if (state == TierState::NotReached || at == std::string::npos) return title;
    return title.replace(at, count.size(), fmt::format("<color:{}>{}</color>", REACHED_COUNT_COLOR, count));
}

void showClaimButton(Button& button, TierState state) {
    // Removed on each call, so a button that was claimable before does not keep its effect in a
    // new state.
    button.removeChildByName(CLAIM_EFFECT);
    const char* image = state == TierState::Taken ? "ui_main/common_btn/got-l.png" : "ui_main/common_btn/get-l.png";
    button.setImages(image);
    // A tier not yet reached keeps a touchable button with the same image as a claimable one; the
    // tag set below lets a click handler tell them apart.
    button.setTouchEnabled(state != TierState::Taken);
    button.setTag(static_cast<int>(state));
    if (state == TierState::Claimable) addEffectToBtn(weak(&button), CLAIM_EFFECT, CLAIM_EFFECT_SCALE);
}

ActivityCountdown::ActivityCountdown(Node& owner, int activityId, Form form, std::vector<Weak<Text>> texts,
                                     const char* key)
    : ActivityCountdown(owner, Seconds{getActivityRestTime(activityId)}, form, std::move(texts), key) {}

ActivityCountdown::ActivityCountdown(Node& owner, Seconds rest, Form form, std::vector<Weak<Text>> texts,
                                     const char* key)
    : left_(rest.value), form_(form), key_(key), texts_(std::move(texts)), owner_(weak(&owner)) {
    // The action captures this object's address, so the countdown must stay in place and alive
    // while the action runs. The tick stands before the delay, so the texts are filled without
    // waiting a second.
    owner.runAction(
        act::repeatForever(act::sequence({act::call([this] { tick(); }), act::delay(1)})).withTag(COUNTDOWN_TAG));
}

void ActivityCountdown::tick() {
    // Counts down before drawing: a rest of 61 is first shown as 1 minute 0 seconds. A rest of
    // zero or less is clamped to 0, drawn once and stopped.
    if (--left_ <= 0) {
        left_ = 0;
        if (owner_) owner_->stopActionByTag(COUNTDOWN_TAG);
    }
    draw();
}

void ActivityCountdown::draw() {
    // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds. The separate texts show
    // "1", "02" and "03" without the seconds, and a shorter list of texts just shows fewer parts.
    const std::int64_t days = left_ / 86400, hours = left_ % 86400 / 3600, minutes = left_ % 3600 / 60;
    if (form_ == Form::OneText) {
        if (!texts_.empty() && texts_[0]) texts_[0]->setKey(key_, days, hours, minutes, left_ % 60);
        return;
    }
    const std::string shown[] = {std::to_string(days), fmt::format("{:02}", hours), fmt::format("{:02}", minutes)};
    for (std::size_t at = 0; at < texts_.size() && at < std::size(shown); ++at) {
        if (texts_[at]) texts_[at]->setString(shown[at]);
    }
}

// True means the notice has been shown and the caller should go no further.
bool refuseWhenEnded(const ActivityCountdown& countdown) {
    if (!countdown.hasEnded()) return false;
    GameNotice::ShowTextNotice("Sự kiện đã kết thúc");
    return true;
}

void countDownToEnd(Text& time, std::int64_t seconds) {
    // Hides the file's tag of the same name, so this timer and an ActivityCountdown on the same
    // node can be stopped separately.
    constexpr int COUNTDOWN_TAG = 2116;
    // Shared ownership keeps the count alive after this function returns, for as long as the
    // timer's callback exists.
    auto left = std::make_shared<std::int64_t>(seconds);
    safeTimer(
        &time, 1,
        [text = &time, left] {
            if (--*left <= 0) {
                text->stopActionByTag(COUNTDOWN_TAG);
                return text->setKey("activity_text_9");
            }
            const std::int64_t t = *left;
            text->setKey("fight_power_1", t / 86400, t % 86400 / 3600, t % 3600 / 60, t % 60);
        },
        COUNTDOWN_TAG);
}

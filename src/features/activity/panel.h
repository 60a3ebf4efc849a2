#pragma once

#include <string>
#include <variant>
#include <vector>

#include "protocol/activity.h"
#include "ui/view.h"

class ActivityLayer;

// An entry of the hub: a server activity's id, or the name of a page of the client's own.
using EntryId = std::variant<int, std::string>;
std::string entryText(const EntryId& id);

// What a panel offers the hub. `setHost` is false for a panel that keeps no hub, which then gets no node name;
// the other two do nothing unless the panel redraws on a purchase or on pushed data.
class ActivityPanel : public View {
public:
    using View::View;

    virtual bool setHost(ActivityLayer&) { return false; }
    virtual void BuySuccess() {}
    virtual void updateItem() {}
};

// A page over one poster of the game's art, which spans it. It takes the hub's width, and the poster, whose box
// stretches with it, is drawn again at that box's size: its frame meets the page's edges and its scene widens rather
// than stretching.
class PosterPage : public ActivityPanel {
public:
    PosterPage(std::string_view layout, std::string poster);

protected:
    void onResized() override;

private:
    std::string poster_;  // the name of the poster's picture in the layout
};

// Of one reward tier.
enum class TierState { NotReached = 0, Claimable = 1, Taken = 2 };

// The states of tiers 1 to 64, at positions 0 to 63; taken wins over complete.
std::vector<TierState> readTierStates(std::string_view taken, std::string_view complete);
TierState stateOfTier(const std::vector<TierState>& states, int tier);

// The hub, to redraw its badges; nothing when it is closed.
void updateHubBadges();

// One floating tip per item gained, in their order.
void showGainTips(const ItemTriples& items);

// A tier's title whose count reads "(3/8)": the count turns green once the tier is reached, and keeps the title's
// colour while it is still to do.
std::string withReachedCount(std::string title, std::int64_t progress, std::int64_t needed, TierState state);

// The looks of a claim button that every tier panel shares.
void showClaimButton(Button& button, TierState state);

// Counts the seconds down to the activity's end in the panel's own texts, and stops at 0.
class ActivityCountdown {
public:
    enum class Form { OneText, DayHourMinute };
    // A rest time of its own, for a page whose dates are not an activity's.
    struct Seconds {
        std::int64_t value = 0;
    };

    // The one-text form shows `key` with days, hours, minutes and seconds.
    ActivityCountdown(Node& owner, int activityId, Form form, std::vector<Weak<Text>> texts,
                      const char* key = DEFAULT_KEY);
    ActivityCountdown(Node& owner, Seconds rest, Form form, std::vector<Weak<Text>> texts,
                      const char* key = DEFAULT_KEY);
    ActivityCountdown(const ActivityCountdown&) = delete;
    ActivityCountdown& operator=(const ActivityCountdown&) = delete;
    std::int64_t secondsLeft() const { return left_; }
    bool hasEnded() const { return left_ <= 0; }

private:
    void tick();
    void draw();

    static constexpr const char* DEFAULT_KEY = "activity5_text_7";

    std::int64_t left_ = 0;
    Form form_;
    const char* key_;
    std::vector<Weak<Text>> texts_;
    Weak<Node> owner_;
};

// The notice that a claim pressed after the end gets; true when it was shown.
bool refuseWhenEnded(const ActivityCountdown& countdown);

// Counts `seconds` down on `time` each second in days, hours, minutes and seconds, then says the activity has ended.
void countDownToEnd(Text& time, std::int64_t seconds);

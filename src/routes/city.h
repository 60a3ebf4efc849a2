#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "protocol/jump_ids.h"
#include "routes/jump_params.h"

class Node;

// Whose homestead the top bar shows.
struct HomeOwner {
    std::string name;
    std::int64_t environment = 0;
    int avatarIcon = 0;
    std::optional<int> avatarBorder = {};
    bool isFriend = false;  // a visit hides the currencies
};

// The main city's entries, each with its rule of when it shows and of its marks.
enum class CityEntry {
    // the activity column
    FortuneCat,
    Huluwa,
    TimeLimitGodWill,
    FlowerLantern,
    XunBao,
    LuckMagicPot,
    GoldEgg,
    FightPower,
    Wishing,
    LimitGift,
    Silkbag,
    SevenDay,
    Activity,  // and the growth fund's badge after it
    GrowthFund,
    FoundationAndInsurance,
    FirstPay,
    Topic,  // the bottom menu's holiday button
    // the service buttons
    SignIn,
    Mail,
    Friends,
    // with looks of their own
    BlackMarket,
    RedBag,
    RedBagRain,
    Count  // not an entry: their number
};

namespace routes::city {

// Closes the screens above the main city and opens the jump's; does nothing for a jump that has none.
void jumpToUI(int jumpType, const JumpParams& parameters = {});
// The usual back step.
void jumpToMainCity();

// What a full screen does on opening: the small top bar with its title picture, and one more back step.
void enterFullScreen(const std::string& titleImage, std::function<void()> backStep = jumpToMainCity);

// What the back button does next. A step may outlive its screen: wrap one that captures `this` in `ifOpen`.
void pushBackStep(std::function<void()> step);
// Makes it the only step.
void restartBackSteps(std::function<void()> step = jumpToMainCity);
bool hasBackSteps();
// Runs the top step, as the back button does.
void popBackStep();
void clearBackSteps();
// The back button alone, leaving the steps as they are: hidden for a while, or with a red dot.
void setBackVisible(bool visible);
void setBackCircle(bool on);

// Makes a new main city and shows it.
void openMainCity();
// Reads what the main city and the screens that come with it are made from, while the login's reply is awaited.
void prepareMainCity();
// An open main city redraws itself on coming to the front.
void updateWhenShow(bool keepWalkers = false);

// The top bar in its small form, which hides the main city; with a title picture unless the path is empty.
void showSmallTopMenu(const std::string& titleImage);
// Its other forms: the city's; the homestead's, by default the player's own (with his frame as the homestead opens or
// names itself, with the plain frame as the screens above it are cleared away); that without its owner; the back
// button alone. All make the bar when there is none.
void showBigTopMenu();
void showHomeTopMenu(bool withFrame = false);
void showHomeTopMenu(const HomeOwner& owner);
void showBackOnlyTopMenu();
// Hides the currencies of the top bar and the entries of the city's menu and wall that a panel slid out over the
// window's left side cuts at that window position, so that none reads cut; without a position, shows them again.
// Tells where in the window those it hid stand.
std::vector<Rect> keepWholeBeside(std::optional<double> edge);

// An open top bar goes on following the currencies while another scene runs.
void addAllOtherListener();

// An open bottom menu redraws one badge: the tasks', the summons'.
void updateTask();
void updateCall();

// Makes the marquee when there is none.
void showMarquee();
// The marquee waits while `prompt`, a pop-up that a hub shows within itself, is shown, as it waits for a screen
// opened over the hub, and goes on once the prompt has gone.
void holdMarqueeWhile(const Node& prompt);

// An open main city redraws one entry.
void updateEntry(CityEntry entry);

// An open main city asks for the activity records, and then redraws the entries that depend on them.
void refreshActivityEntries();
// While an open main city waits for the activity records to draw its wall of activities from, or fades the wall in,
// the wall: its entries, and the bottom menu's buttons beside them, may yet come, go or move.
const Node* wallComingIn();

// The entries by their own names.
inline void _updateActivityRed() { updateEntry(CityEntry::Activity); }
inline void updateBlackMarket() { updateEntry(CityEntry::BlackMarket); }
inline void updateFightPowerBtn() { updateEntry(CityEntry::FightPower); }
inline void updateFirstPayBtn() { updateEntry(CityEntry::FirstPay); }
inline void removeFirstPayBtn() { updateEntry(CityEntry::FirstPay); }
inline void updateFortuneCat() { updateEntry(CityEntry::FortuneCat); }
inline void updateFlowerLantern() { updateEntry(CityEntry::FlowerLantern); }
inline void updateGoldEggBtn() { updateEntry(CityEntry::GoldEgg); }
inline void updateHuluwaBtn() { updateEntry(CityEntry::Huluwa); }
inline void updateLimitGift() { updateEntry(CityEntry::LimitGift); }
inline void updateLuckMagicPot() { updateEntry(CityEntry::LuckMagicPot); }
inline void updateMailCircle() { updateEntry(CityEntry::Mail); }
inline void updateRedBag() { updateEntry(CityEntry::RedBag); }
inline void updateRedBagRain() { updateEntry(CityEntry::RedBagRain); }
inline void _updateSevendayRed() { updateEntry(CityEntry::SevenDay); }
inline void updateSigninCircle() { updateEntry(CityEntry::SignIn); }
inline void updateSilkbagBtn() { updateEntry(CityEntry::Silkbag); }
inline void updateTimeLimitGodWill() { updateEntry(CityEntry::TimeLimitGodWill); }
inline void updateTopicBtn() { updateEntry(CityEntry::Topic); }
inline void _updateWishingRed() { updateEntry(CityEntry::Wishing); }
inline void updateXunBao() { updateEntry(CityEntry::XunBao); }
inline void updataFoundationAndInsurance() { updateEntry(CityEntry::FoundationAndInsurance); }
inline void CheckFriendCircle() { updateEntry(CityEntry::Friends); }

}  // namespace routes::city

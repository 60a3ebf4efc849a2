#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "protocol/jump_ids.h"
#include "routes/jump_params.h"

// Whose homestead the top bar shows.
struct HomeOwner {
    std::string name;
    std::int64_t environment = 0;
    int avatarIcon = 0;
    std::optional<int> avatarBorder = {};
    bool isFriend = false;  // a visit hides the currencies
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
// An open main city redraws itself on coming to the front.
void updateWhenShow(bool keepWalkers = false);

// The top bar in its small form, which hides the main city; with a title picture unless the path is empty.
void showSmallTopMenu(const std::string& titleImage);
// Its other forms: the city's; the homestead's, by default the player's own; that without its owner; the back button
// alone. All make the bar when there is none.
void showBigTopMenu();
void showHomeTopMenu();
void showHomeTopMenu(const HomeOwner& owner);
void showHomeBackTopMenu();
void showBackOnlyTopMenu();

// An open top bar shows the team level again.
void updateTopMenuLevel();
// An open top bar goes on following the currencies while another scene runs.
void addAllOtherListener();

// An open bottom menu redraws one badge: the tasks', the summons'.
void updateTaskBadge();
void updateCallBadge();

// Makes the marquee when there is none.
void showMarquee();

// An open main city asks for the activity records, and then redraws the entries that depend on them.
void refreshActivityEntries();
// It redraws one button.
void updateActivityRed();
void updateBlackMarket();
void updateFightPowerBtn();
void updateFirstPayBtn();
void updateGoldEggBtn();
void updateHuluwaBtn();
void updateLimitGift();
void updateLuckMagicPot();
void updateMailCircle();
void updateRedBag();
void updateRedBagRain();
void updateSevendayRed();
void updateSigninCircle();
void updateSilkbagBtn();
void updateTimeLimitGodWill();
void updateTopicBtn();
void updateWishingRed();
void showFriendCircle(bool show);

}  // namespace routes::city

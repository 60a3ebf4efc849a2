#pragma once

#include <functional>
#include <optional>
#include <string>

inline constexpr const char* CHALLENGE_HUB_NAME = "CHALLENGE_LAYER";

// What the bottom menu's entries do. The menu has checked their locks, and plays the click.
namespace ButtonCall {

void strengthenCallBack();
void heroCallBack();
void packageCallBack();
void taskCallBack();
void shopCallBack();
void callCallBack();
void guildCallBack();
void homeCallBack();
void challengeCallBack();
void playingCallBack();
void holidayCallBack();
void mergeCallBack();

// Takes the open stage map back to its stages, in that mode or else the remembered one.
void backToMode(std::optional<int> mode = {});
void storyCallback();
void eliteCallback();
void kingCallback();

}  // namespace ButtonCall

namespace PackageController {
// The bag under its title. The caller sets the back step.
void show();
}  // namespace PackageController

// Leaves one back step, which closes the screen of that name and returns to the city.
void backCloses(std::string screenName);

// Stores the entries left of every challenge, and then calls back.
void fetchChallengeInfo(std::function<void()> done = {});

// The device's mark that this run of a festival has been looked at.
std::string topicSeenKey(int topicTimes);

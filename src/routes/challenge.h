#pragma once

// The modes that open over the hub, each with a back step that closes it again.
enum class ChallengeMode { WineOffering, HorseRace, PassKill, Tower, Territory };

namespace routes::challenge {

// "CHALLENGE_LAYER". It sets the top bar, and leaves the back step to the caller: false when it showed nothing.
bool openChallengeHub(int tab = 1);

// Both do nothing while the hub is closed. A locked function shows its message instead; 0 is always open.
void enterMode(ChallengeMode mode, int functionId);
void UpdateChallengeLayer();
// An open hub shows that tab: the back steps of its modes.
void showChallengByType(int tab);

// An open "ChallengeMoreMode" redraws itself.
void updateMoreMode();

}  // namespace routes::challenge

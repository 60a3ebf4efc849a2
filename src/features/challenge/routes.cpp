/*
 * Passes challenge routes on to the ChallengeLayer found by getDialog. Only openChallengeHub makes
 * one; the other hall routes do nothing when none is found.
 */
#include "features/challenge/challenge_layer.h"
#include "routes/challenge.h"
#include "routes/stage.h"

namespace routes::challenge {

bool openChallengeHub(int tab) {
    // A hall already present changes its tab, so a second one is not stacked over it.
    if (auto* hall = getDialog<ChallengeLayer>()) {
        hall->showChallengByType(tab);
        return true;
    }
    make<ChallengeLayer>()->show(tab);
    return true;
}

void enterMode(ChallengeMode mode, int functionId) {
    if (auto* hall = getDialog<ChallengeLayer>()) hall->enterMode(mode, functionId);
}

void UpdateChallengeLayer() {
    if (auto* hall = getDialog<ChallengeLayer>()) hall->UpdateChallengeLayer();
}

void showChallengByType(int tab) {
    if (auto* hall = getDialog<ChallengeLayer>()) hall->showChallengByType(tab);
}

void updateMoreMode() { routes::stage::updateDifficultyPicker(); }

}  // namespace routes::challenge

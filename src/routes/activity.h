#pragma once

#include <string>

class Node;

namespace routes::activity {

// "ACTIVITY", at an activity or at a page of the client's own. Both leave the back step to the caller,
// and are false when they showed nothing.
bool openActivity(int activityId);
bool openActivityPage(const std::string& pageName);

void openFortuneCat();

// The hub at its first activity, and the lanterns: the same.
bool openDefaultActivity();
bool openFlowerLantern();

// A panel of a class that no running activity or page of the hub uses, made alone for the catalogue of retired
// screens: of that activity, or a page for 0. Null when the class has no such panel.
Node* makeUnusedPanel(const std::string& panelClass, int activityId);

// An open hub redraws the badges of its entries.
void updateRedPoint();
// An open hub tells its card page and its single top-up panel of a completed top-up.
void BuySuccess();

// The gifts for a new player's time online.
void openNewPlayerOnline();

// The featured hero of the seven-day event: a panel made on its first showing in the screen that holds `parent`, which
// its close button hides; and its count of the souls taken, when it has been made there.
void showSevendayHero(Node* parent);
void updateSevendayHeroSouls(Node* parent);

}  // namespace routes::activity

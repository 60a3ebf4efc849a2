#pragma once

#include <string>
#include <vector>

class BenchGame;

// A way to a screen from the main city: a jump, then perhaps a tap on a control of the screen it leads to.
struct Way {
    int jump = 0;
    std::string control;  // a target; empty for the jump alone
    std::string screen;   // the screen it opens, as `topScreen` names it
    double firstSeconds = 0;
};

// Finds a way to every screen that the city's controls, the jumps and one tap on a control of theirs lead to, and
// times the first opening of each. The city is shown again between any two.
std::vector<Way> tourEveryScreen(BenchGame& game);

// From the city along a way to its screen: the time of its last step, until the server is quiet. A tap comes on a
// screen that has stood for half a second.
double openAlong(BenchGame& game, const Way& way);

// The topmost screen but the city's own and the passing tips, by its class and layout; empty when there is none.
std::string topScreen();

#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Node;

// The screens shown anywhere in the tree, by the names of their classes.
void addShownScreens(const Node& root, std::set<std::string>& screens);

// A screen that the monkey cannot reach, and why.
struct OutOfReach {
    std::string_view screen, reason;
};

// What the monkey's runs have reached, against the list of every screen of the game that the build writes.
struct ScreenCoverage {
    static constexpr const char* LIST = "screens.json";

    std::set<std::string> reached;

    // The game's screens that were never reached, those that only the developer's harness opens aside.
    std::set<std::string> unreached() const;
    std::size_t screenCount() const;
    // A line of the reached, and one of the rest, each with the reason why no monkey reaches it, or "not explained".
    std::string report() const;
};

// The names of every screen of the game, the harness's included.
std::set<std::string> listedScreenNames();

// The screens that no monkey reaches, each with its reason.
std::span<const OutOfReach> outOfReach();

#pragma once

#include <set>
#include <string>

class Node;

// The screens shown anywhere in the tree, by the names of their classes.
void addShownScreens(const Node& root, std::set<std::string>& screens);

// What the monkey's runs have reached, against the list of every screen of the game that the build writes.
struct ScreenCoverage {
    static constexpr const char* LIST = "screens.json";

    std::set<std::string> reached;

    // The game's screens that were never reached, those that only the developer's harness opens aside.
    std::set<std::string> unreached() const;
    std::size_t screenCount() const;
    std::string report() const;  // one line of the reached and one of the rest
};

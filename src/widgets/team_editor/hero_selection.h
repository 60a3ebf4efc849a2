#pragma once

#include <optional>
#include <string>

class HeroInfo;

// Who may be chosen for a mode's team. What is left out admits everybody.
struct HeroSelection {
    static constexpr int LEAD_HERO_JOB = 4;

    int job = 0;       // the one card type admitted
    std::string jobs;  // or a digit for each card type in turn, of which "1" admits it
    std::optional<int> limit_sex;
    std::string tip;

    bool admits(const HeroInfo& hero) const;
};

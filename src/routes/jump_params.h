#pragma once

#include <functional>
#include <optional>
#include <string>

// What a jump may hand to the screen it opens. Each screen reads only its own members.
struct JumpParams {
    std::optional<int> number;  // the one plain value of some jumps: a tab, a VIP level, an activity, a stage
    std::string page;           // an activity page, by name
    std::optional<int> hero_id;
    std::optional<int> mode;         // a page of the hero screen, or a stage mode
    std::optional<int> level;        // a stage id
    std::optional<int> type;         // an adventure kind
    std::optional<int> index;        // a chapter within its mode
    bool bAuto = false;              // the stage map opens at its furthest chapter
    std::string back_mode;           // "upgrade": the back button returns to the hero
    std::function<void()> callback;  // run once the stage map is built
};

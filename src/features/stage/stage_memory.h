#pragma once

#include <map>
#include <optional>

#include "base/state.h"

// The mode that the stage map showed last, and the chapter that it showed in each mode.
class StageMemoryState {
public:
    static constexpr Scope scope = Scope::Player;

    void saveMode(int mode = 1) { mode_ = mode; }
    int getMode() const { return mode_; }

    void saveIndex(int mode, int chapterIndex) { indexes_[mode] = chapterIndex; }
    // A mode starts at the furthest chapter that the player has reached when it is first asked for.
    int getIndex(int mode) { return indexes_.try_emplace(mode, GetGIndex(mode)).first->second; }
    // The chapter of the highest level passed in a campaign mode.
    static int GetGIndex(int mode);

private:
    int mode_ = 1;
    std::map<int, int> indexes_;
};

inline StageMemoryState& StageMemory() { return state<StageMemoryState>(); }

// Remembers what is given, and sets the stage context from what is remembered.
void initStageMemory(std::optional<int> mode = {}, std::optional<int> chapterIndex = {});

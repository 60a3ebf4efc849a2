#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "protocol/wire.h"
#include "ui/view.h"

class HeadIcon;

// What the fair arena's screens share.

inline constexpr const char* FAIR_TITLE = "ui_main/common_btn/biaoti_tiaozhan.png";

// A hero as every side has it in the fair arena, in a spot of a layout.
HeadIcon* showFairHero(const Weak<Node>& spot, int cardId);

// A number in the large digits, replacing the one that stood at that point.
void showDigits(Node* point, int number, double scale);

// Over the challenge hall, a screen of the fair arena is the only back step, which closes it and shows the hall's
// second tab; without the hall the jump that opened it keeps its own steps.
void setFairBackStep(std::function<void()> close);

// Five card ids of a drafted line-up in its order, 0 for the slots that it leaves empty.
template <class Cards>
LineUp fairLineUp(const Cards& cards) {
    LineUp team{};
    std::copy_n(cards.begin(), std::min(cards.size(), team.size()), team.begin());
    return team;
}

// The stored line-up.
LineUp storedFairTeam();

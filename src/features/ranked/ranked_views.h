#pragma once

#include <array>
#include <string>

#include "base/item_triple.h"
#include "ui/view.h"

// What the ranked match's screens share.

// The four texts of a side: level and name, server, grade, record.
std::array<Text*, 4> sideTexts(const Widget& side);

std::string levelAndName(int level, std::string_view name);
std::string serverLabel(int showGroupId, std::string_view groupName);
// Matches, wins and the win rate with one decimal.
std::string recordText(int wins, int losses);
// The grade's division, as the grade panels show it.
std::string segmentText(int grade);

// Up to `most` of the heroes of those ids that a player may see, in a random order.
std::vector<int> drawShownHeroes(int firstId, int lastId, int most);

// A grade's daily reward shows its first two items.
ItemTriples firstTwo(const ItemTriples& items);
// Item icons with their counts and their tips while held, centred in a row of the list's template.
void showRewardIcons(ListView* row, const ItemTriples& items);

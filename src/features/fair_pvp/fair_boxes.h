#pragma once

#include <optional>
#include <string>

#include "tables/matches.h"
#include "ui/screen.h"

// The rows of the win boxes that the client lists, by win count, as the bonus period has them.
std::vector<std::pair<int, const FairPvpWinRow*>> listedWinRows();
// The listed row with the most wins not above these.
std::optional<std::pair<int, const FairPvpWinRow*>> reachedWinRow(int wins);
std::string boxPicture(const std::pair<int, const FairPvpWinRow*>& row);

// The boxes of the win counts, the reached one marked.
class FairBoxLayer : public Screen {
public:
    FairBoxLayer();
};

// Tells how many wins the run that just ended brought, with a celebration for any.
class FairPvpNotice : public Screen {
public:
    explicit FairPvpNotice(bool winning);
};

#pragma once

#include <optional>

#include "protocol/wire.h"
#include "ui/screen.h"

// The draft of the fair arena: five heroes of the dealt pool whose qualities fit the budget.
class FairChallengerLayer : public Screen {
public:
    FairChallengerLayer();

    // Starts the working team again from the stored one, and lists the pool by quality.
    void updateHeroList(const std::vector<int>& pool);

private:
    void showCounters();
    void showTokens();
    void pick(int cardId, CheckBox& check);
    bool addToTeam(int cardId);
    void confirm();
    void sendTeam();
    void refreshPool();

    LineUp team_{};
    int picked_ = 0;
    int budget_ = 0;  // left
    Weak<ListView> list_ = widget("center.list");
};

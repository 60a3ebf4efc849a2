#pragma once

#include "protocol/fight.h"
#include "ui/view.h"

class HeadIcon;

// A hero in the row of a result screen.
class ResultHead : public View {
public:
    explicit ResultHead(int cardId);

    HeadIcon& icon() { return *icon_; }
    void showExp(LevelAndExp standing);
    // Fills the bar level by level.
    void barAction(LevelAndExp from, LevelAndExp to, bool hasRisen = false);
    // In place of the experience: the name, and the hit points left after losing that percentage.
    void showHealth(std::string_view name, double usedHp);

private:
    void oneHeadLight();

    Weak<HeadIcon> icon_;
    Weak<LoadingBar> exp_ = widget("exp");
};

// A centred row of heads that fades in.
void fadeInHeads(ListView* row);

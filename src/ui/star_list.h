#pragma once

#include "engine/widgets/widget.h"

enum class StarKind { Equipment = 1, Hero, Strengthening };

// A row of stars, as wide as they are and anchored at its centre.
class StarList : public Widget {
public:
    explicit StarList(StarKind kind = StarKind::Hero, double gap = 0, double starScale = 1);

    void UpdateStarList(int stars);
    void Center();  // in its parent

private:
    StarKind kind_;
    double gap_, starScale_;
};

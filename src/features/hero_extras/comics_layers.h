#pragma once

#include "ui/screen.h"

class SkillIcon;

// A short comic of a hero, or the notice that it is still to come. Any hero, owned or not.
class ComicsLayer : public Screen {
public:
    explicit ComicsLayer(int heroId);
};

// A hero at a glance: its story, the teams it suits, its four skills and its attacks.
class QuickUnderstandingLayer : public Screen {
public:
    explicit QuickUnderstandingLayer(int heroId);

private:
    void init_ui();
    void setSkillView(int index);
    void placeDescription(bool besideIcon);
    void runFloat(int index);

    int heroId_;
    int specialSkillId_ = 0;
    std::string skillMin_, skillMax_;
    int selected_ = 0;  // 0 before the first
    std::array<Weak<SkillIcon>, 4> icons_;
    std::array<Vec2, 4> rests_{};
};

#pragma once

#include "ui/screen.h"

// The steps behind the game's one back button. Each undoes the opening of a screen.
class BackStack {
public:
    using Step = std::function<void()>;

    void push(Step step = {});
    void firstPush(Step step);
    void pop();
    void clear();
    bool empty() const { return steps_.empty(); }

private:
    std::vector<Step> steps_;  // the top is last
};

BackStack& BackManager();

// The back button, which shows while the stack holds a step.
class BackLayer : public Screen {
public:
    BackLayer();
    static BackLayer* find() { return findScreen<BackLayer>(screen_names::back); }

    void setBackVisible(bool visible) { button_back->setVisible(visible); }
    void SetCircle(bool on);

private:
    Weak<Button> button_back = widget("right_up.Button_27");
};

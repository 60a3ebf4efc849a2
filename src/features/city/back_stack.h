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

    // Runs `show`, which sets the back steps of a screen and then shows it. When it shows nothing, as a feature
    // still to come does, the steps are left as they were. Gives what `show` gave.
    bool keepIfShown(const std::function<bool()>& show);

private:
    std::vector<Step> steps_;  // the top is last
};

BackStack& BackManager();

// The back button, which shows while the stack holds a step.
class BackLayer : public Screen {
public:
    BackLayer();
    static BackLayer* find() { return getDialog<BackLayer>(screen_names::back); }

    // The city's top bar makes room for the button while it shows.
    void setBackVisible(bool visible);
    // In its corner panel, which lies where the top bar's does.
    Rect buttonBox() const { return button_back->getBoundingBox(); }
    void SetCircle(bool on);

private:
    Weak<Button> button_back = widget("right_up.Button_27");
};

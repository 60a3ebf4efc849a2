#pragma once

#include "ui/screen.h"

class Figure;
class VideoPlayer;

// A new player's first screen: the intro, then the choice of the lead hero and of a name.
class SelectLeadCardLayer : public Screen {
public:
    static constexpr std::string_view NAME = "SelectLeadCardLayer";

    SelectLeadCardLayer();

    // Ends the intro, if it is playing, and opens the choice.
    void stop_movie();

    // Needs no screen: the first battle has taken its scene by then.
    static void create_role_success_callback();

private:
    struct Lead {
        Weak<Widget> hero;
        Weak<Button> button;
        Vec2 start, place;
        std::string randomName;

        Figure* figure() const;
    };

    Lead& chosen() { return isMale_ ? male_ : female_; }
    std::string currentName() { return typedName_.value_or(chosen().randomName); }

    void bindTaps();
    void playMovie();
    void showChoice(bool shown);
    void openChoice();
    void bringInHeroes();
    void choose(bool male);
    void updateButtons();
    void drawNewName();
    void takeTypedName();
    void confirm();
    void onNameAccepted(const std::string& name);
    void strike();
    void handOff();

    Lead male_{widget("center.male"), widget("down.btn_male_16"), {140, 700}, {345, 360}};
    Lead female_{widget("center.female"), widget("down.btn_female_17"), {405, 640}, {638, 370}};
    Weak<EditBox> nameBox_ = widget("down.name");
    Weak<VideoPlayer> video_;
    std::optional<std::string> typedName_;
    bool isMale_ = true;
    bool accepted_ = false;
};

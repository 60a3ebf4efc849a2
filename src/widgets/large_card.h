#pragma once

#include "engine/widgets/image_view.h"

class Text;

// A hero as the player has it, drawn around the widget's position.
class LagerGeneralView : public Widget {
public:
    explicit LagerGeneralView(int cardId);

    void setID(int cardId);  // drops the name
    void updateBorder();
    void updateStar();
    void updateDefuatStar();  // the stars that the hero starts with
    void setVisibleStar(bool visible);
    void setVisibleSkill(bool visible);  // with no skills, the stars stand at the card's foot
    void setGray(bool grey);
    void ShowName();
    // Shows the skills that all heroes have in the fair arena.
    void setFairPvpMode();

private:
    void showSkills(const std::vector<int>& skillIds, int level);
    void showStars(int count);

    int cardId_ = 0;
    bool showsSkills_ = true, showsStars_ = false;
};

// The hero's name across the top of a card drawn around `card`'s origin, `top` above it.
Text* addCardName(Node* card, const std::string& name, double top);

// A hero as it comes out of a summon, drawn around the widget's position.
class SummonGeneralView : public Widget {
public:
    explicit SummonGeneralView(int cardId);

    void ShowName();
    void updateBorder();
    void updateStar();

private:
    int cardId_;
};

#pragma once

#include "ui/screen.h"

// Puts one of the player's pets into one slot of one hero.
class PetChooseLayer : public Screen {
public:
    enum class BackMode { Main, Equip };  // opened from a pet's screen, or from the hero's slots

    PetChooseLayer(int heroId, int slot, BackMode backMode);

    void close() override;

private:
    void addGroup(std::string_view headerKey, const std::vector<int>& petIds);
    void choosePet(int petId);
    void onChosen(int petId);
    void showSkillPreview(int petId);

    int heroId_, slot_;
    BackMode backMode_;
    Weak<ListView> list_ = widget("center.list");
    Weak<Panel> preview_ = widget("center.preview");
};

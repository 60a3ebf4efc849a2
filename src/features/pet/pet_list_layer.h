#pragma once

#include "ui/screen.h"

// Every pet, the player's own first, and the page of the training that strengthens them all.
class PetListLayer : public Screen {
public:
    static constexpr int TUTORIAL_PET = 8;

    PetListLayer();

    void showPet();
    void showTrain();
    void updatePetList();
    void updateTrain();
    void showAddLevelPower(double newpower);
    void showPetDetail(int petId = TUTORIAL_PET);

private:
    void showPage(bool training);
    void layOutPetList();
    void trainUpgrade();

    std::vector<int> ownedShown_, missingShown_;  // a hatched pet joins when its egg closes
    std::optional<double> train_power;            // of the line-up, before the last training request
    Weak<ListView> list_ = widget("center.pagelist.list");
    Weak<Panel> trainPage_ = widget("center.pagetrain");
    Weak<Button> petTab_ = widget("center.tablingchong"), trainTab_ = widget("center.tabxunshou");
};

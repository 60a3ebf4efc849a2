#pragma once

#include "ui/screen.h"

class PetLevelPage;

// One owned pet, and where it is raised.
class PetMainLayer : public Screen {
public:
    explicit PetMainLayer(int petId);

    void showBtn();  // hides the arrows
    void setCurrentPID(int petId) { pid = petId; }
    void updateCommon();
    int shownPet() const { return pid; }
    void showAddLevelPower(double newpower) const;
    void showAddStarPower(double newpower) const;

private:
    void wireButtons();
    void showPage(std::string_view page);
    void updatePageBasic();
    void updatePageStar();
    void showPowerGain(std::string_view headline, double newpower) const;
    void browse(int step);
    void showRecycle();
    void showChoose() const;

    int pid;
    double temp_power = 0;  // at the last full refresh
    Weak<PetLevelPage> levelPage_;
};

// Hides `opener` until the back button closes the pet's screen; then `redraw` runs, if the opener is still there.
PetMainLayer* openPetDetailOver(Screen& opener, int petId, std::function<void()> redraw);

// Does nothing while the screen is closed.
void updatePetDetail();

#pragma once

#include "ui/screen.h"
#include "widgets/pet_icon.h"

// What a pet is like at its start, and how to get it.
class PetInfoLayer : public Screen {
public:
    explicit PetInfoLayer(int petId);
};

// A pet's skill or specialty, now and at its next level; for a pet that is not owned, at its highest.
class PetSkillLayer : public Screen {
public:
    PetSkillLayer(int petId, PetIconKind kind);

private:
    void showSkill();
    void showSpecial();
    // Fills both halves, `describe` writing each half's description; false when there is no level to reach.
    bool showLevels(int level, int highest, const std::function<void(RichText*, int)>& describe);

    int petId_;
    PetIconKind kind_;
    Weak<Panel> bg_ = widget("center.bg");
};

class PetRenameLayer : public Screen {
public:
    explicit PetRenameLayer(int petId);

private:
    void confirmRename(int petId);
};

// Gives back, for a price, what was spent on a pet.
class PetRecycleLayer : public Screen {
public:
    explicit PetRecycleLayer(int petId);

private:
    void confirmRecycle(int petId);
};

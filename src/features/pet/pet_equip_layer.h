#pragma once

#include "ui/screen.h"

// A hero's three pet slots, and what their pets lend it.
class PetEquipLayer : public Screen {
public:
    explicit PetEquipLayer(int heroId);

    void updateInfo();
    void close() override;

private:
    int petIn(int slot) const;
    int openLevelOf(int slot) const;
    bool isLocked(int slot) const;
    void showSlot(int slot);
    void showChoose(int slot);

    int heroId_;
};

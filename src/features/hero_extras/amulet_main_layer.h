#pragma once

#include <array>

#include "ui/screen.h"

class AmuletDetailLayer;
class AmuletNode;

// A hero's four amulet slots, the attributes the worn amulets give and the skills they carry.
class AmuletMainLayer : public Screen {
public:
    explicit AmuletMainLayer(int heroId);

    void close() override;
    void updateInfo();
    void closeDetail();
    void equipSuccess();
    void upgradeSuccess();
    void changeLockSuccess();
    bool holdsDetail(const AmuletDetailLayer* panel) const { return detail_.lock() == panel; }

private:
    void showSlot(int slot, std::int64_t uniqueId, int heroColor);
    void showSkills(const std::map<int, int>& counts);
    void showDetail(Widget* frame);
    void refillDetail();
    void openRefinery();
    void openList(int slot);

    int heroId_;
    int chosenSlot_ = 0;
    Weak<AmuletDetailLayer> detail_;
    Weak<AmuletNode> chosen_;
    std::array<Weak<AmuletNode>, 4> nodes_;
};

// Pairs of a skill id and how many worn amulets carry it; the highest grade first.
using AmuletSkillCount = std::pair<int, int>;
void sortSkillList(std::vector<AmuletSkillCount>& skills);

#pragma once

#include <map>

#include "ui/screen.h"

// Raises an amulet one level for the items and gold of its level.
class AmuletUpgradeLayer : public Screen {
public:
    AmuletUpgradeLayer(int heroId, std::int64_t uniqueId);

    void close() override;
    void updateInfo();
    void upgradeSuccess(std::int64_t uniqueId);

private:
    void showSide(Widget& side, int level);
    void showCosts();
    void confirmUpgrade();

    int heroid;
    std::int64_t uniqueid;
    bool canUpgrade = false;
};

// Tells of a skill slot that a level has opened.
class AmuletUnlockSkillLayer : public Screen {
public:
    struct Data {
        std::map<int, double> old_data, new_data;  // by attribute code
        int new_skill = 0;
        std::int64_t uniqueid = 0;
    };

    explicit AmuletUnlockSkillLayer(const Data& data);

private:
    void okCallback();
};

#pragma once

#include <cstdint>
#include <string_view>

#include "ui/screen.h"

// Where the detail panel stands, which decides its buttons.
enum class AmuletMode { Main, List, Tip };

// One amulet with its attributes and skills, and what can be done with it for one slot of one hero.
class AmuletDetailLayer : public View {
public:
    explicit AmuletDetailLayer(bool popIn);

    void updateInfo(int heroId, int slot, std::int64_t uniqueId, AmuletMode mode, bool hideClose);
    void close();

private:
    void showAttributes(const struct OwnedAmulet& amulet);
    void showSkills(const OwnedAmulet& amulet);
    void showButtons(AmuletMode mode);
    void showUpgrade();
    void showChoose();
    void equip();
    void unequip();
    void changeLock();

    int heroId_ = 0;
    int slot_ = 0;
    std::int64_t uniqueId_ = 0;
};

// The detail panel, read-only, while an amulet is held down.
class AmuletTipLayer : public Screen {
public:
    AmuletTipLayer();

    void updateInfo(std::int64_t uniqueId);
    void close() override;

private:
    Weak<AmuletDetailLayer> detail_;
};

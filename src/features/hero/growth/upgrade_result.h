#pragma once

#include "tables/attributes.h"
#include "ui/screen.h"

class HeroInfo;
class UpgradeMainLayer;

// What the star-up or colour-up dialog predicts, and hands on to its success popup.
struct UpgradeDisplay {
    int main_id = 0;
    MainAttrs old_data, new_data;
    std::int64_t old_fight = 0;
    std::optional<int> new_skill;

    // The hero now, and after leaving the table row `from` for `to`.
    static UpgradeDisplay predict(HeroInfo& hero, const MainAttrs& from, const MainAttrs& to);
};

// A dialog that compares a hero's attributes before and after a step.
class UpgradeComparison : public Screen {
public:
    const UpgradeDisplay& getDisplayData() const { return display_; }

protected:
    UpgradeComparison(std::string_view layout, ScreenOptions options, const UpgradeDisplay& display);

    HeroInfo& hero() const;

    UpgradeDisplay display_;
};

// The popup after the step, with turning lights. Its button has the growth screen run `refresh`.
class UpgradeSuccess : public UpgradeComparison {
protected:
    using Refresh = void (UpgradeMainLayer::*)();
    UpgradeSuccess(std::string_view layout, std::string_view name, const UpgradeDisplay& display, Refresh refresh);

private:
    void okCallback(Refresh refresh);

    std::int64_t new_fight;
};

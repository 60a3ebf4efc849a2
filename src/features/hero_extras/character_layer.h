#pragma once

#include <optional>

#include "protocol/hero_blocks.h"
#include "ui/screen.h"

class HeroIcon;
class HeadIcon;

// What a wish changed: the last slot of each side whose pair of kind and grade the other side lacks.
struct CharacterChange {
    std::optional<CharacterSlot> gained, lost;
};
CharacterChange checkChangeID(const CharacterSlots& before, const CharacterSlots& after);

// Over the growth screen: a hero's five traits on the grid of all kinds, wished anew with a short draw.
class CharacterLayer : public Screen {
public:
    explicit CharacterLayer(int heroId);

    void updateItem();
    void wishSuccess(const CharacterSlots& slots);
    void close() override;

private:
    void createItem();
    void showDetail(int kind);
    void hideDetail();
    void setLock(int kind);
    void wish();
    void blink(int number, const CharacterChange& change);
    void fadeOutLost(int kind);

    Widget& tile(int kind) const;
    Widget* specialSlot(int kind) const;  // null for a kind that is not the hero's own
    void showGrade(Widget& place, int grade) const;
    int savedGrade(int kind) const;
    std::vector<int> lockedKinds() const;

    int heroId_;
    CharacterSlots saved_{};
    int previousKind_ = 0;
    Weak<HeadIcon> price_;
};

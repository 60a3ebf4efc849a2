#pragma once

#include <optional>

#include "base/item_triple.h"
#include "protocol/pvp_blocks.h"
#include "tables/challenges.h"
#include "ui/screen.h"

// The box of one stage: what opens it, and its claim.
class PassBoxLayer : public ZEKDialogBase {
public:
    PassBoxLayer();

    void SetData(const PassKillPass& row);
    void UpdateBoxLayer();

private:
    void BtnReceiveClick();
    void BtnClose() { Close(); }

    std::optional<PassKillPass> row_;
};

// Two rewards under a turning light. The screen keeps it hidden.
class BoxMoveLayer : public ZEKDialogBase {
public:
    BoxMoveLayer();

    void UpdateBoxMoveLayer(const ItemTriples& rewards);

private:
    void OnBtnSureClick() { Close(); }
};

// One defender hero with the HP that it has left.
class PassHeroListItem : public View {
public:
    PassHeroListItem();

    void UpdateItem(const OpponentHeroRow& hero);

private:
    void SetHeadDeaded(Node* icon, bool fallen);
};

// The defender heroes, side by side.
class PassHeroList {
public:
    explicit PassHeroList(Widget* panel) : panel_(panel) {}

    void UpdatePassHeroList(const std::vector<OpponentHeroRow>& heroes, int count);

private:
    Weak<Widget> panel_;
    std::vector<Weak<PassHeroListItem>> cells_;
};

// The defender of the current stage, and the way to the fight.
class PassDefenseTeam : public ZEKDialogBase {
public:
    PassDefenseTeam();

    void ShowTeam(const PassKillPass& row);
    const PassKillPass& GetData() const { return row_; }
    void UpdateIcon(int avatarIcon);

private:
    void OnAttack();
    void ReturnBtnClick() { Close(); }

    PassKillPass row_;
    PassHeroList heroes_;
};

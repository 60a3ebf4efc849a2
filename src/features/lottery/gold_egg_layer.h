#pragma once

#include "ui/screen.h"

// The golden-egg event: ten eggs broken one at a time, or all at once for diamonds or one hammer. The row of eggs
// lives in the player's base data, so it outlasts the dialog; a refresh makes all ten whole again.
class GoldEggLayer : public ZEKDialogBase {
public:
    GoldEggLayer();

    static GoldEggLayer* find();

    // The row as it stands, without animation, and its buttons.
    void showEggLayer();
    void UpdateButton();
    void Close() override;

private:
    void buildGrandPrizes();
    void buildEggs();
    void UpdateEggList(bool animate);
    void drawEgg(int index, bool animate);
    void askToBreak(int index);
    void askToBreakAll();
    void breakAll();
    void breakWithItem();
    void refresh();
    // Locks the button while the eggs break, and sets the buttons again after it.
    void lockWhileBreaking(Button& button);
    void drawHammers();

    Weak<Button> m_BtnFree = widget("m_BtnFree");
    Weak<Text> m_TxtFree = widget("m_TxtFree");
    Weak<Text> m_TxtCostItem = widget("m_TxtCostItem");
    Weak<Widget> m_PlItem = widget("m_PlItem");
    Weak<Button> m_BtnAll = widget("m_BtnAll");
    Weak<Text> m_TxtAll = widget("m_TxtAll");
    Weak<Text> m_TxtMoney = widget("m_TxtMoney");
    Weak<Button> m_BtnRefresh = widget("m_BtnRefresh");
    Weak<Text> m_TxtLeftTime = widget("m_TxtLeftTime");
    Weak<ScrollView> m_SbGrandPrix = widget("m_SbGrandPrix");
    Weak<Widget> m_PlEggList = widget("m_PlEggList");
    std::vector<Weak<View>> eggs_;
};

#pragma once

#include "protocol/collection_blocks.h"
#include "tables/summons.h"
#include "ui/screen.h"

// Reveals new amulets one at a time; they are in the amulet store already.
class ShowZHAmulet : public Screen {
public:
    enum class Form { Purchase, Use };  // only a purchase can be repeated

    // `count` is 1 or 10.
    ShowZHAmulet(int count, const std::vector<OwnedAmulet>& amulets, Form form);

private:
    void showForm();
    void present(const std::vector<OwnedAmulet>& amulets);
    void initData(const std::vector<OwnedAmulet>& amulets);
    void LoopPlayEffect();
    void revealCell(int index);
    void endReveal();
    void updateNeedCoin();
    void showDrawAgain(bool visible);

    void _buyAgain();
    bool IsEnoughMoney() const;
    void handleData();

    int count_;
    SummonId commodity_;
    Form form_;
    std::vector<Weak<Widget>> cells_;
    Weak<Panel> center_ = widget("center");
    Weak<Button> closeButton_ = widget("center.Button_9");
};

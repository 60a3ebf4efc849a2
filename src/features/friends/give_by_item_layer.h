#pragma once

#include <string>

#include "protocol/wire.h"
#include "ui/screen.h"

// The items that the player can give to one friend: one chosen, an amount, and the intimacy it earns.
class GiveByItemLayer : public Screen {
public:
    // `shownNick` names the player where the friend list does not, as for a stranger's card.
    explicit GiveByItemLayer(const PlayerKey& friendKey, std::string shownNick = {});
    static GiveByItemLayer* find();

    // Fills the grid afresh and chooses its first item; closes when nothing is left to give.
    void InitGiftList();
    void close() override;

private:
    void selectGift(Widget* cell, const ItemTriple& item);
    void cleanAllEffect();
    void UpdateUseNum();
    void OnSrSale();
    void give();
    void ConfirmGive();

    PlayerKey friend_;
    std::string shownNick_;
    int type_ = 0, id_ = 0;
    std::int64_t amount_ = 1;
    Weak<ListView> list_ = widget("center.list");
    Weak<Slider> slider_ = widget("center.slider");
};

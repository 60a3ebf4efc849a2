#pragma once

#include "routes/bag.h"
#include "ui/common_tip.h"
#include "ui/dialog.h"

// How a feature tells the player something short. Texts may carry colour runs.
namespace GameNotice {

// Floating tips: white, of a given colour, green and red.
void ShowTextNotice(std::string_view text);
void ShowAddText(std::string_view text, Color color);
void ShowTextGet(std::string_view text);
void ShowTextWarn(std::string_view text);

// Dialogs: one that fades by itself, one with a button, and a question.
void ShowOpenNotice(std::string_view text);
void ShowDialogNotice(std::string_view text);
void ShowDialogSure(std::string_view text, std::function<void()> onConfirm);

// Offers an item that the player lacks: `ShowQuickBuy({.type = type, .id = id, .onBought = ifOpen(...)})`.
void ShowQuickBuy(QuickBuyOffer offer);

}  // namespace GameNotice

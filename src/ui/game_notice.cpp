/*
 * Passes each message on to the shared tip, dialog or purchase helper and keeps no state of its
 * own; the green and red tips go through the coloured one.
 */
#include "ui/game_notice.h"

namespace GameNotice {

void ShowTextNotice(std::string_view text) { helper::CommonTip::show(text); }
// The alpha of the given colour is overridden, so a half transparent colour still gives an opaque
// tip.
void ShowAddText(std::string_view text, Color color) { helper::CommonTip::show(text, color.withAlpha(255)); }
void ShowTextGet(std::string_view text) { ShowAddText(text, {61, 255, 24}); }
void ShowTextWarn(std::string_view text) { ShowAddText(text, {231, 24, 24}); }

void ShowOpenNotice(std::string_view text) { helper::Dialog::ShowQuick(text); }
void ShowDialogNotice(std::string_view text) { helper::Dialog::ShowSingle(text); }
void ShowDialogSure(std::string_view text, std::function<void()> onConfirm) {
    helper::Dialog::ShowDouble(text, std::move(onConfirm));
}

void ShowQuickBuy(QuickBuyOffer offer) { routes::bag::ShowQuikBuy(std::move(offer)); }

}  // namespace GameNotice

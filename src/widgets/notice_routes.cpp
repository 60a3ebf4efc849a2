/*
 * Passes short texts on to GameNotice for callers in routes::widgets, and picks the colour of an
 * item's gain from its type and id.
 */
#include "base/item_type.h"
#include "routes/widgets.h"
#include "ui/game_notice.h"
#include "widgets/quality_color.h"

namespace {

Color gainColor(int type, int id) {
    // Lead souls are red here; GetItemColor would give them the quality colour of a card.
    if (type == ITEM_LEAD_SOUL) return GameColor::Red;
    return GameColor::GetItemColor(type, id);
}

}  // namespace

namespace routes::widgets {

void showItemGainText(const std::string& text, int itemType, int itemId) {
    GameNotice::ShowAddText(text, gainColor(itemType, itemId));
}

void showTextGet(const std::string& text) { GameNotice::ShowTextGet(text); }
void showQuickDialog(const std::string& text) { GameNotice::ShowOpenNotice(text); }

}  // namespace routes::widgets

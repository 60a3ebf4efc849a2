#include "player/game_item.h"
#include "routes/widgets.h"
#include "tables/heroes.h"
#include "ui/game_color.h"
#include "ui/game_notice.h"

namespace {

Color gainColor(int type, int id) {
    if (type == ITEM_LEAD_SOUL) return GameColor::Red;
    const auto record = GameItem::getData(type, id);
    if (!record) return GameColor::White;
    if (type == ITEM_HERO || type == ITEM_HERO_SOUL) return GameColor::cardQualityColor(get_tarethero_quality(id));
    return GameColor::itemNameColor(record->color);
}

}  // namespace

namespace routes::widgets {

void showItemGainText(const std::string& text, int itemType, int itemId) {
    GameNotice::ShowAddText(text, gainColor(itemType, itemId));
}

void showTextGet(const std::string& text) { GameNotice::ShowTextGet(text); }
void showQuickDialog(const std::string& text) { GameNotice::ShowOpenNotice(text); }

}  // namespace routes::widgets

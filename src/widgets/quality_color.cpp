/*
 * Finds name colours for items, heroes and war gods by id, and applies them to labels. Heroes and
 * their souls go by card quality, other items by the colour in their record; an item or card id
 * without a record gives white.
 */
#include "widgets/quality_color.h"

#include "player/game_item.h"
#include "player/heros.h"
#include "tables/heroes.h"
#include "tables/war_gods.h"

namespace GameColor {

Color GetItemColor(int type, int id) {
    if (type == ITEM_HERO || type == ITEM_HERO_SOUL) return GetCardQualityColor(id);
    // The id passed in plays no part for a lead soul: LEAD_MALE_CARD decides the colour.
    if (type == ITEM_LEAD_SOUL) return GetCardQualityColor(LEAD_MALE_CARD);
    const Record<ItemRecord> item = GameItem::getData(type, id);
    return item ? itemNameColor(item->color) : White;
}

Color GetCardQualityColor(int cardId) {
    const Record<CardMain> card = card_xml_data(cardId);
    return card ? cardQualityColor(card->quality) : White;
}

void FormatItemName(int type, int id, Label text) { FormatTextColor(text, GetItemColor(type, id)); }
void FormatCardQuality(int cardId, Label text) { FormatTextColor(text, GetCardQualityColor(cardId)); }

int FormatCardName(int cardId, Label text, std::optional<int> colorLevel) {
    // The player's hero is looked up only when no level is given; a given 0 counts as a level.
    return FormatCardNameAll(text, colorLevel ? *colorLevel : qxdata::Heros().getHero(cardId)->getColor());
}

void FormatWuShenName(int warGodId, Label text) { FormatTextColor(text, warGodNameColor(getGodData(warGodId)->color)); }

}  // namespace GameColor

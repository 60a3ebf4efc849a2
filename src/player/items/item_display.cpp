/*
 * Turns an item's type and id into what the screens show: name, icon, frame, colour, level and
 * star. Cards and souls are described by the player's own hero, found through heroOf, and other
 * items by their table record. getItemModel gathers these into one model, while the smaller
 * getters answer one question each and have a fallback for an item without a record.
 */
#include "base/lists.h"
#include "base/log.h"
#include "base/text.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/items/item_kinds.h"
#include "tables/fashions.h"
#include "tables/heroes.h"

namespace {

constexpr const char* SOUL_FRAME = "images/HeadIcon/common_item_29.png";
constexpr int BORDER_COLOR = 14;

// From the last to the first place in a drop list; every other type stands behind them.
constexpr int WEIGHTS[][2] = {
    {ITEM_EXP_DRINK, 1}, {ITEM_COLOR_MATERIAL, 2}, {ITEM_HERO_SOUL, 3}, {ITEM_LEAD_SOUL, 3}, {ITEM_HERO, 4}};
// Models of other plain items keep the default colour, whatever their record says.
constexpr int MODELS_IN_OWN_COLOR[] = {ITEM_EXP_DRINK, ITEM_COLOR_MATERIAL, ITEM_GOLD_BRICK};
// Here only the frame takes the record's colour; the model's own colour stays at its default.
constexpr int MODELS_FRAMED_IN_OWN_COLOR[] = {ITEM_UNIVERSAL_SOUL, ITEM_VITALITY, ITEM_GIFT_PACK};

// Souls of the lead may come with any id, so the lead's own id replaces it.
int heroIdOf(int type, int id) { return type == ITEM_LEAD_SOUL ? qxdata::Heros().getMainID() : id; }

// The player's hero of a card or of souls, or a fresh one; nothing for any other item.
Found<HeroInfo> heroOf(int type, int id) {
    // The record is looked up first, so that no hero is asked for under an id that the tables
    // lack.
    if (!isHeroItemType(type) || !GameItem::getData(type, id)) return nullptr;
    return qxdata::Heros().getHero(heroIdOf(type, id));
}

// Both numbers get a leading 1: hero 123 with look 2 gives images/card/100123/12.png.
std::string heroPicture(int heroId, int look) { return formatText("images/card/1%05d/1%d.png", heroId, look); }
std::string itemIcon(const std::string& name) { return "images/item/" + name + ".png"; }
// The colour must have a row in the frame table, as the result is dereferenced unchecked.
std::string frameOf(int color) { return "ui_main/" + card_frame_xml_data(color)->face_frame + ".png"; }

std::string heroItemName(int type, const HeroInfo& hero) {
    return isSoulItemType(type) ? textByKey("card_name_hun2", hero.getName()) : hero.getName();
}

void describeHero(ItemModel& model, const HeroInfo& hero) {
    model.name = heroItemName(model.type, hero);
    model.color = hero.getColor();
    model.level = hero.getLevel();
    model.star = hero.getStar();
    model.icon = heroPicture(hero.getID(), hero.getResState());
    // Goes through getKuang so that souls get their fixed frame and cards the frame of the hero's
    // present colour.
    model.kuang = GameItem::getKuang(model.type, model.id);
}

void describeItem(ItemModel& model, const ItemRecord& record) {
    model.name = record.name;
    // Must come before the frame is chosen, because frameOf may read the model's colour.
    if (contains(MODELS_IN_OWN_COLOR, model.type)) model.color = record.color;
    model.icon = GameItem::getIcon(model.type, model.id);
    model.kuang = frameOf(contains(MODELS_FRAMED_IN_OWN_COLOR, model.type) ? record.color : model.color);
}

}  // namespace

namespace GameItem {

ItemModel getItemModel(int type, int id) {
    ItemModel model{.type = type, .id = id};
    // These two types leave with only type and id filled in, and without main_data. An item with
    // no record leaves just below in the same state.
    if (type == ITEM_AVATAR_BORDER || type == ITEM_BENEFITS_CARD) return model;
    model.main_data = getData(type, id);
    if (!model.main_data) return model;

    if (const auto hero = heroOf(type, id)) {
        describeHero(model, *hero);
    } else {
        describeItem(model, *model.main_data);
    }
    // A type that is not in the table keeps the model's default weight.
    for (const auto& [weightedType, weight] : WEIGHTS) {
        if (weightedType == type) model.weight = weight;
    }
    return model;
}

ItemModel getItemModel(const ItemTriple& item) {
    ItemModel model = getItemModel(item.type, item.id);
    model.num = item.amount;
    return model;
}

std::string getName(int type, int id) {
    const auto record = getData(type, id);
    if (!record) return "";
    // Answered before the hero branch, which would name the souls after the lead.
    if (type == ITEM_LEAD_SOUL) return "Hồn Tướng nâng sao n.vật";
    // The early return for a missing record matters here: heroOf gives null without one, and its
    // result is dereferenced.
    return isHeroItemType(type) ? heroItemName(type, *heroOf(type, id)) : record->name;
}

std::string getPropDesc(int type, int id) {
    const auto record = getData(type, id);
    return record ? record->desc : "";
}

std::optional<int> getPropSell(int type, int id) {
    // An empty result means that the item has no price to show, which differs from a price of 0.
    if (isHeroItemType(type) || type == ITEM_AWAKE_STONE || type == ITEM_RANDOM_BOX) return {};
    const auto record = getData(type, id);
    return record ? std::optional(record->sell_price) : std::nullopt;
}

std::string getIcon(int type, int id) {
    const auto record = getData(type, id);
    if (!record) {
        vip_log("warning: no icon for item", type, id);
        return UNKNOWN_ITEM_ICON;
    }
    // Heroes are shown in look 1, whatever star the player's own hero has reached.
    if (isHeroItemType(type)) return heroPicture(heroIdOf(type, id), 1);
    // The border's record already holds the full value, so no item path is put around it.
    if (type == ITEM_AVATAR_BORDER) return record->icon;
    if (type != ITEM_FASHION) return itemIcon(record->icon);
    const FashionItem& fashion = *get_fashion_item(id);
    return itemIcon(qxdata::Base().getIsMale() ? fashion.icon_male : fashion.icon_female);
}

// Shows a hero in the look of its initial star, where getIcon uses look 1 and getMyHeroIcon the
// look that the player's hero has now. Other items, and heroes without a record, fall through to
// getIcon.
std::string getPropIcon(int type, int id) {
    if (!isHeroItemType(type) || !getData(type, id)) return getIcon(type, id);
    const int heroId = heroIdOf(type, id);
    return heroPicture(heroId, card_star_data(heroId, card_xml_data(heroId)->init_star)->bone_style_number);
}

std::string getMyHeroIcon(int type, int id) {
    const auto hero = heroOf(type, id);
    return hero ? heroPicture(hero->getID(), hero->getResState()) : "";
}

std::string getCustomHeroIcon(int heroId, int star) { return heroPicture(heroId, HeroInfo::GetSurface(star)); }

// Souls are tested first, so their hero's colour does not affect the frame.
std::string getKuang(int type, int id) { return isSoulItemType(type) ? SOUL_FRAME : frameOf(getColor(type, id)); }

int getColor(int type, int id) {
    // The player's hero goes before the record, so a hero whose colour was raised shows the raised
    // one.
    if (const auto hero = heroOf(type, id)) return hero->getColor();
    const auto record = getData(type, id);
    if (!record) return 1;
    return type == ITEM_AVATAR_BORDER ? BORDER_COLOR : record->color;
}

int getLevel(int type, int id) {
    const auto hero = heroOf(type, id);
    return hero ? hero->getLevel() : 1;
}

int getStar(int type, int id) {
    const auto hero = heroOf(type, id);
    return hero ? hero->getStar() : 1;
}

// Only a card has a type of its own; souls get 1 like any other item.
int getCardType(int type, int id) { return type == ITEM_HERO && getData(type, id) ? card_xml_data(id)->card_type : 1; }

}  // namespace GameItem

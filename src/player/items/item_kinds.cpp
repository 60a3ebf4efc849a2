#include "player/items/item_kinds.h"

#include "player/base.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/items.h"
#include "player/levels.h"
#include "player/social/chat.h"
#include "tables/avatars.h"
#include "tables/equipment.h"
#include "tables/fashions.h"
#include "tables/heroes.h"
#include "tables/home_items.h"
#include "tables/pets.h"

namespace {

using qxdata::Base;
using qxdata::Heros;

ItemRecord commonPart(const CardMain& card) { return {.name = card.card_name, .desc = card.card_des}; }
ItemRecord commonPart(const AvatarBorder& border) { return {.name = border.border_desc, .icon = border.border_img}; }
ItemRecord commonPart(const PetItem& pet) { return {pet.name, pet.icon, pet.desc, pet.color}; }
ItemRecord commonPart(const FashionItem& fashion) { return {fashion.name, "", fashion.desc, fashion.color}; }

// The common parts of the records that are no ItemRecords, by the address of their table row.
struct CommonParts {
    std::map<const void*, ItemRecord> byRow;
};

template <class Row>
Record<ItemRecord> asItemRecord(Record<Row> row) {
    if constexpr (std::derived_from<Row, ItemRecord>) {
        return row;
    } else {
        if (!row) return nullptr;
        const auto [entry, isNew] = state<CommonParts>().byRow.try_emplace(row.orNull());
        if (isNew) entry->second = commonPart(*row);
        return &entry->second;
    }
}

template <auto find>
Record<ItemRecord> rowOfId(int, int id) {
    return asItemRecord(find(id));
}

Record<ItemRecord> rowOfType(int type, int) { return game_item_xml_data(type); }
Record<ItemRecord> leadHeroRow(int, int) { return asItemRecord(card_xml_data(Heros().getMainID())); }

Record<ItemRecord> borderRow(int, int id) {
    return isChatBubbleId(id) ? asItemRecord(get_target_chat_qipao(id)) : asItemRecord(avatar_border_data_for_key(id));
}

std::int64_t countInBag(int id) { return qxdata::Items().getCount(id); }
void addToBag(int id, std::int64_t amount) { qxdata::Items().addCount(id, amount); }

void addHomeMaterial(int id, std::int64_t amount) {
    addToBag(id, amount);
    if (id == home_wood_id) qxdata::Currency().addWood(amount);
}

std::int64_t soulsOf(int id) {
    const auto hero = Heros().getHero(id);
    return hero ? hero->getSoul() : 0;
}

std::int64_t ownsBorder(int id) {
    return isChatBubbleId(id) ? qxdata::Chat().getQiPaoExist(id) : Base().getAvatarBorderExist(id);
}

void addBorder(int id, std::int64_t) {
    if (ownsBorder(id)) return;
    if (!isChatBubbleId(id)) return Base().addAvatarBorder(id);
    std::vector<int> bubbles = qxdata::Chat().getAllQiPaoList();
    bubbles.push_back(id);
    qxdata::Chat().setAllQiPaoList(std::move(bubbles));
}

void setVipLevel(int, std::int64_t level) {
    Base().setVipExp(0);
    Base().setVipLevel(static_cast<int>(level));
}

template <auto find>
constexpr ItemKind bagItem(int type) {
    return {type, rowOfId<find>, countInBag, addToBag};
}

// A balance that only the base block of a reply changes.
template <auto get>
constexpr ItemKind balance(int type) {
    return {type, rowOfType, [](int) -> std::int64_t { return (qxdata::Currency().*get)(); }};
}

template <auto get, auto add>
constexpr ItemKind currency(int type) {
    ItemKind kind = balance<get>(type);
    kind.add = [](int, std::int64_t amount) { (qxdata::Currency().*add)(amount); };
    return kind;
}

constexpr ItemKind ITEM_KINDS[] = {
    bagItem<exp_drink_xml_data>(ITEM_EXP_DRINK),
    bagItem<color_material_xml_data>(ITEM_COLOR_MATERIAL),
    bagItem<gold_brick_xml_data>(ITEM_GOLD_BRICK),
    bagItem<equip_star_item>(ITEM_EQUIP_STAR),
    bagItem<equip_color_item>(ITEM_EQUIP_COLOR),
    bagItem<chip_item>(ITEM_EQUIP_CHIP),
    bagItem<random_box_item>(ITEM_RANDOM_BOX),
    bagItem<get_exchange_item>(ITEM_EXCHANGE),
    bagItem<get_gem_Info>(ITEM_GEM),
    bagItem<get_gift_item>(ITEM_GIFT_PACK),
    bagItem<get_fashion_item>(ITEM_FASHION),
    bagItem<get_pet_item>(ITEM_PET_ITEM),
    {ITEM_HOME_MATERIAL, rowOfId<home_fur_qiwu>, countInBag, addHomeMaterial},
    {ITEM_FURNITURE, rowOfId<home_item_xml_data>},
    {ITEM_BENEFITS_CARD, rowOfId<benefits_card_xml_data>},

    balance<&CurrencyData::getGold>(ITEM_GOLD),
    balance<&CurrencyData::getEnergy>(ITEM_ENERGY),
    balance<&CurrencyData::getYuanBao>(ITEM_DIAMOND),
    currency<&CurrencyData::getFriendLove, &CurrencyData::addFriendLove>(ITEM_FRIEND_LOVE),
    currency<&CurrencyData::getHufu, &CurrencyData::addHufu>(ITEM_HUFU),
    currency<&CurrencyData::getBrand, &CurrencyData::addBrand>(ITEM_BRAND),
    currency<&CurrencyData::getSkillPoint, &CurrencyData::addSkillPoint>(ITEM_SKILL_POINT),
    currency<&CurrencyData::getSweepToken, &CurrencyData::addSweepToken>(ITEM_SWEEP_TOKEN),
    currency<&CurrencyData::GetAwakeStore, &CurrencyData::AddAwakeStore>(ITEM_AWAKE_STONE),
    currency<&CurrencyData::GetZhanjiangCoin, &CurrencyData::AddZhanjiangCoin>(ITEM_ZHANJIANG_COIN),
    currency<&CurrencyData::getYuxi, &CurrencyData::addYuxi>(ITEM_JADE_SEAL),
    currency<&CurrencyData::getUniversal, &CurrencyData::addUniversal>(ITEM_UNIVERSAL_SOUL),
    currency<&CurrencyData::getVitality, &CurrencyData::addVitality>(ITEM_VITALITY),
    currency<&CurrencyData::getGuildCoin, &CurrencyData::addGuildCoin>(ITEM_GUILD_COIN),
    currency<&CurrencyData::getTacticsCoin, &CurrencyData::addTacticsCoin>(ITEM_TACTICS_COIN),
    currency<&CurrencyData::getWarContribution, &CurrencyData::addWarContribution>(ITEM_WAR_CONTRIBUTION),

    {ITEM_HERO, rowOfId<card_xml_data>, nullptr, [](int id, std::int64_t cards) { Heros().addCard(id, cards); }},
    {ITEM_HERO_SOUL, rowOfId<card_xml_data>, soulsOf, [](int id, std::int64_t souls) { Heros().addSoul(id, souls); }},
    {ITEM_LEAD_SOUL, leadHeroRow, [](int) { return soulsOf(Heros().getMainID()); },
     [](int, std::int64_t souls) { Heros().addSoul(Heros().getMainID(), souls); }},
    {ITEM_TEAM_EXP, rowOfType, [](int) -> std::int64_t { return Base().getExp(); },
     [](int, std::int64_t amount) { changeExp(amount); }},
    // The war-god replies bring the count of pills; rewards add to it.
    {ITEM_WAR_GOD_PILL, rowOfType, [](int) { return qxdata::DataMgr().WuShenAllInfo.m_iWushenXianDanNum; },
     [](int, std::int64_t pills) { qxdata::DataMgr().WuShenAllInfo.m_iWushenXianDanNum += pills; }},
    {ITEM_AVATAR_BORDER, borderRow, ownsBorder, addBorder},
    {ITEM_VIP_EXP, rowOfType, [](int) -> std::int64_t { return Base().getVipExp(); },
     [](int, std::int64_t amount) { Base().addVipExp(amount); }},
    {ITEM_VIP_LEVEL, rowOfType, [](int) -> std::int64_t { return Base().getVipLevel(); }, setVipLevel},
};

}  // namespace

const ItemKind& itemKind(int type) {
    static constexpr ItemKind unknown;
    const auto kind = findFirst(ITEM_KINDS, [type](const ItemKind& row) { return row.type == type; });
    return kind ? *kind : unknown;
}

void addPropNumber(int type, int id, std::int64_t amount) {
    if (const auto add = itemKind(type).add) add(id, amount);
}

std::int64_t getPropNumber(int type, int id) {
    const auto owned = itemKind(type).owned;
    return owned ? owned(id) : 0;
}

Record<ItemRecord> GameItem::getData(int type, int id) {
    const auto record = itemKind(type).record;
    return record ? record(type, id) : nullptr;
}

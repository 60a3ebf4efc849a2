/*
 * Maps an item type to the place where its amount is kept, so that callers can read or change any
 * item through getPropNumber and addPropNumber. Both look up the type's row in ITEM_KINDS and call
 * its function, which forwards to the bag, the currencies, the heroes, the chat or the base data.
 * A null function makes reading give 0 and adding do nothing. A new type needs a row here before
 * either works for it.
 */
#include "player/items/item_kinds.h"

#include "player/base.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/items.h"
#include "player/levels.h"
#include "player/social/chat.h"
#include "tables/item_records.h"

namespace {

using qxdata::Base;
using qxdata::Heros;

std::int64_t countInBag(int id) { return qxdata::Items().getCount(id); }
void addToBag(int id, std::int64_t amount) { qxdata::Items().addCount(id, amount); }

// Wood is kept twice, in the bag and among the currencies, and both must move together. Reading
// the type asks only the bag.
void addHomeMaterial(int id, std::int64_t amount) {
    addToBag(id, amount);
    if (id == home_wood_id) qxdata::Currency().addWood(amount);
}

std::int64_t soulsOf(int id) {
    const auto hero = Heros().getHero(id);
    return hero ? hero->getSoul() : 0;
}

// Chat bubbles and avatar borders share one item type; the id decides which store is asked.
std::int64_t ownsBorder(int id) {
    return isChatBubbleId(id) ? qxdata::Chat().getQiPaoExist(id) : Base().getAvatarBorderExist(id);
}

// The amount is ignored, since a border is either owned or not. A second one changes nothing,
// which keeps the bubble list free of repeats.
void addBorder(int id, std::int64_t) {
    if (ownsBorder(id)) return;
    if (!isChatBubbleId(id)) return Base().addAvatarBorder(id);
    // The chat takes its list as a whole, so the new bubble is appended to a copy that is then
    // handed back.
    std::vector<int> bubbles = qxdata::Chat().getAllQiPaoList();
    bubbles.push_back(id);
    qxdata::Chat().setAllQiPaoList(std::move(bubbles));
}

// The amount is the new level and not an increase: 5 makes the player VIP 5, whatever the level
// was. The experience starts again from 0.
void setVipLevel(int, std::int64_t level) {
    Base().setVipExp(0);
    Base().setVipLevel(static_cast<int>(level));
}

constexpr ItemKind bagItem(int type) { return {type, countInBag, addToBag}; }

// A balance that only the base block of a reply changes.
template <auto get>
constexpr ItemKind balance(int type) {
    // The getter is a template argument, so the lambda captures nothing and can convert to the
    // plain function pointer that the row holds. The add function stays null, so rewards and costs
    // passed through addPropNumber leave such a balance alone.
    return {type, [](int) -> std::int64_t { return (qxdata::Currency().*get)(); }};
}

// Extends a readable balance with a way to add. The amount may be negative, as ConsumeData passes
// costs that way.
template <auto get, auto add>
constexpr ItemKind currency(int type) {
    ItemKind kind = balance<get>(type);
    kind.add = [](int, std::int64_t amount) { (qxdata::Currency().*add)(amount); };
    return kind;
}

// Keep one row a type, because the lookup stops at the first match. Gold, energy and diamonds can
// only be read here. Cards can only be added, so getPropNumber gives 0 for a hero;
// isHaveHeroByCardID answers whether one is owned.
constexpr ItemKind ITEM_KINDS[] = {
    bagItem(ITEM_EXP_DRINK),
    bagItem(ITEM_COLOR_MATERIAL),
    bagItem(ITEM_GOLD_BRICK),
    bagItem(ITEM_EQUIP_STAR),
    bagItem(ITEM_EQUIP_COLOR),
    bagItem(ITEM_EQUIP_CHIP),
    bagItem(ITEM_RANDOM_BOX),
    bagItem(ITEM_EXCHANGE),
    bagItem(ITEM_GEM),
    bagItem(ITEM_GIFT_PACK),
    bagItem(ITEM_FASHION),
    bagItem(ITEM_PET_ITEM),
    {ITEM_HOME_MATERIAL, countInBag, addHomeMaterial},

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

    {ITEM_HERO, nullptr, [](int id, std::int64_t cards) { Heros().addCard(id, cards); }},
    {ITEM_HERO_SOUL, soulsOf, [](int id, std::int64_t souls) { Heros().addSoul(id, souls); }},
    {ITEM_LEAD_SOUL, [](int) { return soulsOf(Heros().getMainID()); },
     [](int, std::int64_t souls) { Heros().addSoul(Heros().getMainID(), souls); }},
    {ITEM_TEAM_EXP, [](int) -> std::int64_t { return Base().getExp(); },
     [](int, std::int64_t amount) { changeExp(amount); }},
    // The war-god replies bring the count of pills; rewards add to it.
    {ITEM_WAR_GOD_PILL, [](int) { return qxdata::DataMgr().WuShenAllInfo.m_iWushenXianDanNum; },
     [](int, std::int64_t pills) { qxdata::DataMgr().WuShenAllInfo.m_iWushenXianDanNum += pills; }},
    {ITEM_AVATAR_BORDER, ownsBorder, addBorder},
    {ITEM_VIP_EXP, [](int) -> std::int64_t { return Base().getVipExp(); },
     [](int, std::int64_t amount) { Base().addVipExp(amount); }},
    {ITEM_VIP_LEVEL, [](int) -> std::int64_t { return Base().getVipLevel(); }, setVipLevel},
};

}  // namespace

const ItemKind& itemKind(int type) {
    // Static, because the function returns a reference that must outlive the call.
    static constexpr ItemKind unknown;
    const auto kind = findFirst(ITEM_KINDS, [type](const ItemKind& row) { return row.type == type; });
    return kind ? *kind : unknown;
}

// An unknown type, or one that cannot be added to, is passed over silently.
void addPropNumber(int type, int id, std::int64_t amount) {
    if (const auto add = itemKind(type).add) add(id, amount);
}

std::int64_t getPropNumber(int type, int id) {
    const auto owned = itemKind(type).owned;
    return owned ? owned(id) : 0;
}

// The lead's souls are described by the lead, whatever their id.
Record<ItemRecord> GameItem::getData(int type, int id) {
    // Asking for the lead's card record makes the souls follow whichever hero is the lead.
    return type == ITEM_LEAD_SOUL ? itemRecord(ITEM_HERO, Heros().getMainID()) : itemRecord(type, id);
}

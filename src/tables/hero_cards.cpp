/*
 * Gives a newly recruited hero its starting row and turns hero cards into souls, both worked out
 * from the card tables.
 */
#include "tables/hero_cards.h"

#include "base/globals.h"
#include "base/number.h"
#include "tables/heroes.h"

HeroRow initialHero(int cardId, std::int64_t now) {
    const CardMain& card = *card_xml_data(cardId);
    HeroRow hero;
    hero.m_iHeroCardID = cardId;
    hero.m_iLevel = card.init_level;
    hero.m_iColor = card.init_color;
    hero.m_iStar = card.init_star;
    hero.m_iCreateTime = now;
    hero.m_iEquipmentLevel.fill(1);
    hero.m_iEquipmentColor.fill(1);
    hero.m_iEquipmentStar.fill(1);
    // Slots count from 1 but the level array from 0. The colour must already be set, because it
    // decides which skills start at level 1.
    for (int slot = 1; slot <= HERO_SKILL_SLOTS; ++slot) {
        const auto skill = card_skill_data(cardId, slot);
        if (skill && hero.m_iColor >= skill->skill_unlock_color) hero.m_iCardSkillLevel[slot - 1] = 1;
    }
    return hero;
}

std::int64_t soulsFromCards(int cardId, std::int64_t cards, bool alreadyRecruited) {
    const int worth = soulsToRecruit(card_xml_data(cardId)->init_star);
    if (alreadyRecruited) return floorToInteger(static_cast<double>(cards * worth) * g_card_soul_factor);
    // Three cards worth 10 souls each give 2 * 10 = 20. The floor at 0 keeps zero cards from
    // giving a negative amount.
    return std::max<std::int64_t>(cards - 1, 0) * worth;
}

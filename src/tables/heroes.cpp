/*
 * Looks up hero cards, experience, souls, colour steps and frames in the loaded hero tables. Most
 * accessors for parts of a card go through a logging lookup, which reports an unknown id and still
 * returns an empty record. Lists are read by position and maps by key. At load time, both lead
 * cards are required to exist.
 */
#include "tables/heroes.h"

#include "base/item_type.h"
#include "base/log.h"
#include "tables/read_area.h"

namespace {

// Logging does not stop the caller, so the result must still be checked. Code that expects ids
// without a card can use tables::_card, which does not log.
Record<CardRecord> loggedCard(int id) {
    const auto card = tables::_card(id);
    if (!card) debug_log("------------read xml error!error card id =", id);
    return card;
}

// The member pointer picks which list of the card to read, so stars, colours and skills share one
// path. Only a missing card is logged here, not a position outside the list.
template <class Row>
Record<Row> cardRow(int id, std::vector<Row> CardRecord::*part, int position) {
    const auto card = loggedCard(id);
    return card ? atPosition((*card).*part, position) : Record<Row>(nullptr, id);
}

}  // namespace

void requireLeadCards(const std::map<int, CardRecord>& cards) {
    for (const int lead : {LEAD_MALE_CARD, LEAD_FEMALE_CARD}) {
        // Fails on the first lead that is missing, with its id in the message.
        if (!cards.contains(lead)) fail("card_data: [{}]: there is no card of this lead hero", lead);
    }
}

void tables::readHeroTables(TableSet& set) { readArea<HeroTables>(set); }
const HeroTables& heroTables() { return tables::area<HeroTables>(); }

bool CardMain::isSpecialCharacter(int characterId) const {
    // Unused special characters are stored as 0, so without the first test an id of 0 would match
    // any card that lacks one.
    return characterId != 0 && (characterId == special_character_1 || characterId == special_character_2);
}

int CardMain::petOpenLevel(int slot) const {
    // Every slot other than 1 and 2 gets the third level, including numbers outside 1 to 3.
    return slot == 1 ? pet1_open_level : slot == 2 ? pet2_open_level : pet3_open_level;
}

ItemTriple ColorSlot::material() const { return {ITEM_COLOR_MATERIAL, color_item_id, color_item_num}; }

Record<CardRecord> tables::_card(int id) { return lookup(card_xml_all_data(), id); }
const std::map<int, CardRecord>& card_xml_all_data() { return heroTables().card_xml.card_data; }

Record<CardMain> card_xml_data(int id) {
    const auto card = loggedCard(id);
    // Points at the part inside the stored card. The id goes along even when there is no card.
    return {card ? &card->main : nullptr, id};
}

Record<CardStar> card_star_data(int id, int star) { return cardRow(id, &CardRecord::star, star); }
Record<CardColor> card_color_data(int id, int color) { return cardRow(id, &CardRecord::color, color); }
Record<CardSkill> card_skill_data(int id, int slot) { return cardRow(id, &CardRecord::skill, slot); }

Record<CardWeaponState> card_personal_data(int id, int state) {
    const auto card = loggedCard(id);
    if (!card) return {};
    // Logged only when the card has no weapon states at all. A state missing from a filled map is
    // not logged.
    if (card->personal.empty()) debug_log("------------read xml error!error mode =", "personal");
    return lookup(card->personal, state);
}

// Dereferences the lookup directly, so the caller must pass an id that has a card.
int get_tarethero_quality(int id) { return tables::_card(id)->main.quality; }
const std::string& get_tarethero_name(int id) { return tables::_card(id)->main.card_name; }

int tables::_card_exp(int level) {
    const auto row = atPosition(heroTables().card_exp_xml.card_exp, level);
    return row ? row->card_exp : 0;
}

Record<UserExpRow> tables::_userExp(int level) { return atPosition(heroTables().user_exp_xml.user_exp, level); }
const std::map<int, CardSoulRow>& tables::_card_soul() { return heroTables().card_soul_xml.card_soul; }
Record<CardSoulRow> card_soul_xml_data(int star) { return lookup(tables::_card_soul(), star); }

int soulsToRecruit(int initStar) {
    int souls = 0;
    for (const auto& [star, step] : tables::_card_soul()) {
        // Each row is the step from its star to the next, so the starting star's own step is left
        // out. With steps of 10, 20 and 50 for stars 1 to 3, a hero starting at star 3 needs 10 +
        // 20 = 30.
        if (star < initStar) souls += step.card_soul;
    }
    return souls;
}

Record<ColorStep> evolution_xml_data(int iType, int color) {
    // The type must exist because the outer lookup is dereferenced; an unknown colour is left for
    // the caller to check.
    return lookup(*lookup(heroTables().hero_upgrade_color_xml.hero_upgrade_color, iType), color);
}

Record<CardFrame> card_frame_xml_data(int color) {
    return atPosition(heroTables().card_frame_xml.card_frame_data, color);
}

Record<RestoreCost> get_card_restore(int iIndex) { return lookup(heroTables().card_restore_xml.card_restore, iIndex); }

/*
 * Describes talents and the awards for score. A talent has a main part and two lists of steps, one
 * by star and one by colour, and its value at a given star and colour is the sum of one step from
 * each. Awards stand in a table of their own, as a score with up to ten items.
 */
#pragma once

#include <map>
#include <string>

#include "base/found.h"
#include "base/item_triple.h"

enum TalentValueKind : int { TALENT_PERCENT = 1, TALENT_FLAT = 2 };

struct TalentMain {
    std::string name, desc;
    int type = 0;             // an attribute code, or a TalentSpecialKind
    int hero_card_type = 0;   // a HeroKind
    // valueAt doesn't look at this: it returns a bare sum, so a caller must read the kind to know
    // whether 50 means 50 percent or 50 points.
    int talent_num_type = 0;  // a TalentValueKind
    int default_star = 1, default_color = 1;
    FIELDS(name, desc, type, hero_card_type, talent_num_type, default_star, default_color)
};

struct TalentStep {
    int talent_num = 0;
    int score_num = 0;  // the album score, in star rows
    FIELDS(talent_num, score_num)
};

struct TalentRecord {
    TalentMain main;
    std::vector<TalentStep> star, color;
    FIELDS(main, star, color)

    int valueAt(int heroStar, int heroColor) const;
};

struct TalentAward {
    int score_num = 0;
    ItemTriples bonus;
    FIELDS(score_num, columns(bonus, "bonus_item_type_#", "bonus_item_id_#", "bonus_item_num_#").upTo(10))
};

struct TalentTables {
    struct {
        std::map<int, TalentRecord> talent_data;
        FIELDS(talent_data)
    } talent_xml;
    struct {
        std::vector<TalentAward> talent_award;
        FIELDS(talent_award)
    } talent_award_xml;
    FIELDS(talent_xml, talent_award_xml)
};

const TalentTables& talentTables();

const std::map<int, TalentRecord>& gettalentdata();
const std::vector<TalentAward>& gettalentawarddata();

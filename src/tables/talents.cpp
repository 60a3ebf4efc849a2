/*
 * Fills the talent tables from a table set and hands out their rows. A talent's value is put
 * together here from two separate steps.
 */
#include "tables/talents.h"

#include "tables/read_area.h"

void tables::readTalentTables(TableSet& set) { readArea<TalentTables>(set); }
const TalentTables& talentTables() { return tables::area<TalentTables>(); }

// Star and colour count independently: a star step of 30 and a colour step of 20 give 50.
int TalentRecord::valueAt(int heroStar, int heroColor) const {
    return atPosition(star, heroStar)->talent_num + atPosition(color, heroColor)->talent_num;
}

const std::map<int, TalentRecord>& gettalentdata() { return talentTables().talent_xml.talent_data; }
const std::vector<TalentAward>& gettalentawarddata() { return talentTables().talent_award_xml.talent_award; }

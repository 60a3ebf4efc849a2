/*
 * Loads the challenge mode tables and answers lookups on them. Some tables are maps searched by
 * id, while tower floors and save road chapters are lists whose positions, from 1, serve as their
 * numbers. Every getter reads the same loaded area and hands out references, records or pointers
 * into it.
 */
#include "tables/challenges.h"

#include "base/log.h"
#include "tables/read_area.h"

void tables::readChallengeTables(TableSet& set) { readArea<ChallengeTables>(set); }
const ChallengeTables& challengeTables() { return tables::area<ChallengeTables>(); }

Record<ChallengeEntry> challenge_item(int number) {
    constexpr int FIRST_RESERVED = 13;
    constexpr int LAST_RESERVED = 16;
    // Numbers 13 to 16 count as absent even if the table has rows for them; the record still
    // carries the number asked for.
    if (number >= FIRST_RESERVED && number <= LAST_RESERVED) return {nullptr, number};
    return lookup(challengeTables().challenge_xml.challenge_data, number);
}

// Counts from 1 up to the first number that challenge_item doesn't find, so the result never
// exceeds 12 and a gap hides the entries after it.
int challenge_item_num() {
    int count = 0;
    while (challenge_item(count + 1)) ++count;
    return count;
}

int get_challenge_Index(std::string_view modeName) {
    // Searches the map itself rather than challenge_item, so a name in the reserved range is found
    // too.
    for (const auto& [number, entry] : challengeTables().challenge_xml.challenge_data) {
        if (entry.name == modeName) return number;
    }
    return 0;
}

Record<std::vector<StageRecord>> event_level_xml_data(int levelId) {
    return lookup(challengeTables().event_level_xml.event_level, levelId);
}

Record<ModeEntryRule> new_level_mode_xml_data(int levelId) {
    return lookup(challengeTables().new_level_mode_config_xml.event_level, levelId);
}

const TowerInfo& getClimbTowerInfo() { return challengeTables().climb_tower_xml.root.info; }
const std::vector<TowerReset>& getClimbResetCostList() { return challengeTables().climb_tower_xml.root.refresh; }
const std::vector<TowerFloor>& getTowerList() { return challengeTables().climb_tower_xml.root.list; }
Record<TowerFloor> getTowerInfo(int floor) { return atPosition(getTowerList(), floor); }

Record<PassKillPass> pass_kill_item(int pass) { return lookup(challengeTables().pass_kill_xml.pass_kill_data, pass); }

const std::vector<SaveRoadChapter>& save_road_data() { return challengeTables().save_road_xml.save_road; }
const std::vector<SaveRoadReward>& save_road_reward() { return challengeTables().redemption_road_xml.redemption_road; }

std::map<int, const SaveRoadChapter*> save_road_data_Type(int section) {
    std::map<int, const SaveRoadChapter*> chapters;
    for (int number = 0; const SaveRoadChapter& chapter : save_road_data()) {
        // Counts before the filter, so chapters keep their place in the whole table: if only the
        // first and third match, the keys are 1 and 3.
        ++number;
        if (chapter.desc.section == section) chapters[number] = &chapter;
    }
    return chapters;
}

const SaveRoadStep& get_save_road_data(int stepId) {
    // Step ids run on through the chapters. Step 7 gives 6 / 5 + 1 = 2 and 6 % 5 + 1 = 2, the
    // second step of chapter 2.
    const int chapter = (stepId - 1) / SaveRoadChapter::STEPS + 1;
    const int position = (stepId - 1) % SaveRoadChapter::STEPS + 1;
    debug_log(stepId, chapter, position);
    const SaveRoadStep& step = *atPosition(atPosition(save_road_data(), chapter)->data, position);
    if (step.id != stepId) fail("step {} of the save road carries the id {}", stepId, step.id);
    return step;
}

const EndlessMode& unlimit_level_xml_data() { return challengeTables().unlimit_level_xml.unlimit_level; }
const EndlessMode& unlimit_level_data() { return unlimit_level_xml_data(); }
const EndlessMode& unlimit_level1_data() { return challengeTables().unlimit_level1_xml.unlimit_level; }
const EndlessMode& unlimit_level2_data() { return challengeTables().unlimit_level2_xml.unlimit_level; }
const EndlessMode& unlimit_level3_data() { return challengeTables().unlimit_level3_xml.unlimit_level; }

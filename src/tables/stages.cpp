/*
 * Loads the stage tables and answers lookups of stages, chapters, enemies and drop bags. While the
 * tables are read, the hand-written decode methods gather numbered columns into lists, then the
 * afterDecode hooks tidy the rows and copy map keys into them. The lookups all read the shared
 * StageTables, so readStageTables has to run before them. Depending on the lookup, a miss comes
 * back as an empty Record, an empty list or 0, while helpers that dereference a missing chapter
 * throw.
 */
#include "tables/stages.h"

#include "base/game_constants.h"
#include "base/log.h"
#include "base/number.h"
#include "tables/read_area.h"

namespace {

constexpr int RETIRED_CHAPTER = 10000;
constexpr int SLOTS_PER_BOX = 4;
constexpr int MOST_STAR_BOXES = 3;

// A column that is read by hand still names itself in an error.
template <class T>
std::optional<T> column(const Value& record, const std::string& name) {
    return decode<std::optional<T>>(record[name], name);
}

// A slot counts when it is filled in whole and its id is not 0.
ItemTriples boxSlots(const Value& record, std::string_view prefix, std::string_view box) {
    ItemTriples items;
    for (int slot = 1; slot <= SLOTS_PER_BOX; ++slot) {
        // The box text goes between the part and the slot: with box "2_", slot 3 is read from the
        // columns ending in item_type_2_3, item_id_2_3 and item_num_2_3.
        const auto name = [&](const char* part) { return fmt::format("{}item_{}_{}{}", prefix, part, box, slot); };
        const auto type = column<int>(record, name("type"));
        if (!type) continue;
        // A missing id is read as 0, so the one test below drops both cases.
        const int id = column<int>(record, name("id")).value_or(0);
        const auto amount = column<std::int64_t>(record, name("num"));
        if (id != 0 && amount) items.push_back({*type, id, *amount});
    }
    return items;
}

Record<EnemyRecord> loggedEnemy(const ByName<EnemyRecord>& enemies, std::string_view id) {
    const auto enemy = lookup(enemies, id);
    // The miss is only logged; the empty record still goes back, and the caller has to test it.
    if (!enemy) debug_log("------------read xml error!error monster id =", id);
    return enemy;
}

}  // namespace

void tables::readStageTables(TableSet& set) { readArea<StageTables>(set); }
const StageTables& stageTables() { return tables::area<StageTables>(); }

void MapPoint::decode(const Value& value) {
    const std::string text = value.toText();
    // A lone "0" leaves both coordinates at 0, which StageRecord::afterDecode takes to mean that
    // there is no box position.
    if (text == "0") return;
    const auto comma = text.find(',');
    const auto first = parseNumber(text.substr(0, comma));
    // Without a comma the first part is the whole text, so the second is set empty here: "12"
    // fails, while "12,30" gives x 12 and y 30.
    const auto second = comma == std::string::npos ? std::nullopt : parseNumber(text.substr(comma + 1));
    if (!first || !second) value.failAs("a point \"x,y\"");
    *this = {*first, *second};
}

void StageBoxItems::decode(const Value& stage) { ItemTriples::operator=(boxSlots(stage, "bonus_", "")); }

void ChapterStarBoxes::decode(const Value& chapter) {
    for (int box = 1; box <= MOST_STAR_BOXES; ++box) {
        const auto limit = column<int>(chapter, fmt::format("star_limit_{}", box));
        // A box without a limit is skipped and leaves no gap: with limits for boxes 1 and 3 only,
        // box 3 stands at index 1.
        if (limit) push_back({*limit, boxSlots(chapter, "", fmt::format("{}_", box))});
    }
}

void StageRecord::afterDecode() {
    if (story == "0") story.clear();
    if (bonus_pos == MapPoint{}) bonus_pos.reset();
}

void StageTables::afterDecode() {
    // Erased before any lookup runs, so searches that walk every chapter can't find a stage in it.
    level_xml.level_list.erase(RETIRED_CHAPTER);
    for (auto& [chapterId, stages] : level_xml.level_list) {
        // The id isn't among the row's FIELDS, so it would stay 0 without this copy of the key.
        for (auto& [id, stage] : stages) stage.id = id;
    }
}

Record<ChapterStages> getLevelsByChapter(int chapterId) {
    return lookup(stageTables().level_xml.level_list, chapterId);
}

bool isFestivalStage(int levelId) {
    return std::ranges::any_of(std::array{FESTIVAL_DAILY_CHAPTER, FESTIVAL_CAMPAIGN_CHAPTER}, [levelId](int chapter) {
        // A chapter that is absent counts as not holding the stage, so the answer is false and
        // nothing is thrown.
        const auto stages = getLevelsByChapter(chapter);
        return stages && stages->contains(levelId);
    });
}

Record<StageRecord> tables::_level(int chapterId, int levelId) {
    return lookup(*getLevelsByChapter(chapterId), levelId);
}
Record<StageRecord> get_level_xml_data(int chapterId, int levelId) { return tables::_level(chapterId, levelId); }
Record<StageRecord> get_guildboss_level_data(int levelId) { return tables::_level(chapter_guild_boss_id, levelId); }
Record<StageRecord> get_entirewar_level_data(int levelId) { return tables::_level(chapter_entire_war_id, levelId); }
Record<StageRecord> get_huluwa_level_data(int levelId) { return tables::_level(FESTIVAL_CAMPAIGN_CHAPTER, levelId); }

// The chapters outside the numbering come first, as no arithmetic on the id leads to them. All
// three are reached through tables::_level and so must exist, whereas a missing numbered chapter
// is logged and gives an empty record.
Record<StageRecord> level_xml_data(int levelId) {
    for (const int outsideNumbering : {chapter_climb_id, chapter_guild_boss_id, chapter_entire_war_id}) {
        if (const auto stage = tables::_level(outsideNumbering, levelId)) return stage;
    }
    // For example, 10021 is place 21 in mode 2, which counts to chapter 1002.
    const int chapterId = chapterIDByCounting(levelId);
    const auto stages = getLevelsByChapter(chapterId);
    if (!stages) {
        debug_log("------------read xml error!error charpter id =", chapterId);
        return {nullptr, levelId};
    }
    const auto stage = lookup(*stages, levelId);
    if (!stage) debug_log("------------read xml error!error level =", levelId);
    return stage;
}

// Looks into the chapters in ascending id, so it also finds stages whose ids don't follow the
// numbering. If two chapters held the same stage id, the lower chapter would win.
int getChapterIDByLevel(int levelId) {
    for (const auto& [chapterId, stages] : stageTables().level_xml.level_list) {
        if (stages.contains(levelId)) return chapterId;
    }
    return 0;
}

int getPassChapterByLevel(int levelId) {
    const int chapterId = getChapterIDByLevel(levelId);
    // The map is sorted, so its last key is the highest stage id. In a chapter 3 that holds 41 to
    // 60, stage 45 gives 2 and stage 60 gives 3.
    const int lastStage = getLevelsByChapter(chapterId)->rbegin()->first;
    return levelId < lastStage ? chapterId - 1 : chapterId;
}

Record<ChapterRecord> tables::_chapter(int mode, int chapterId) { return lookup(*tables::_chapter2(mode), chapterId); }
Record<std::map<int, ChapterRecord>> tables::_chapter2(int mode) {
    return lookup(stageTables().chapter_xml.data_chapter, mode);
}

Record<EnemyRecord> monster_xml_data(std::string_view id) {
    return loggedEnemy(stageTables().monster_xml.monster_list, id);
}
Record<EnemyRecord> boss_xml_data(std::string_view id) { return loggedEnemy(stageTables().boss_xml.boss_list, id); }

const BagRows& level_drop_xml_data(std::string_view bagName) {
    // A static empty list gives the returned reference something lasting to point to when the bag
    // is unknown.
    static const BagRows none;
    const auto bag = lookup(stageTables().level_drop_xml.cardbag_data, bagName);
    return bag ? *bag : none;
}

BagRows getFirstDrop(int chapterId, int levelId) {
    // The single row is built from the stage's own bonus columns, not from a bag, hence the return
    // by value.
    const ItemTriple& bonus = tables::_level(chapterId, levelId)->firstBonus;
    return {{bonus.type, bonus.id, bonus.amount}};
}

const BagRows& getStarDrop(int chapterId, int levelId) {
    return level_drop_xml_data(tables::_level(chapterId, levelId)->perfect_bag_id);
}

/*
 * Decodes the festival stage event by hand and serves it together with the fight power event.
 * Rewards and stages come as numbered rows, some of which may lack their main column; `keyedRows`
 * drops those and writes the number into each row kept. The getters for rewards and stages all go
 * through `getScoreLevelActivityInfo`, which uses the first configured event and needs one to
 * exist.
 */
#include "tables/activity/score_events.h"

#include "base/found.h"
#include "tables/read_area.h"

namespace {

struct NumberedRows {
    std::map<int, Value> rows;
    FIELDS(rest(rows))
};

// The rows of a part that have the column `required`, each with its key in `id`.
template <class Row>
std::vector<Row> keyedRows(const Value& record, const char* part, const char* required, int Row::*id) {
    const Value& group = record[part];
    // A part written as a map goes through NumberedRows, any other shape straight to a map by
    // number. Both give an ordered map, so the rows come out by ascending key.
    const auto byKey =
        group.isMap() ? decode<NumberedRows>(group, part).rows : decode<std::map<int, Value>>(group, part);
    std::vector<Row> rows;
    for (const auto& [key, cells] : byKey) {
        // Tests that the column is there, not its value: a stage with `can_sweep` false is kept.
        // With keys 1, 2 and 5 where 2 lacks the column, the result holds ids 1 and 5, so a row's
        // position is not its id.
        if (cells.isMap() && cells[required].isAbsent()) continue;
        rows.push_back(decode<Row>(cells, fmt::format("{}: [{}]", part, key)));
        // The key is not among the row's decoded columns and would otherwise be lost.
        rows.back().*id = key;
    }
    return rows;
}

}  // namespace

void tables::readScoreEventTables(TableSet& set) { readArea<ScoreEventTables>(set); }

void ScoreLevelEvent::decode(const Value& record) {
    info = ::decode<Info>(record["info"], "info");
    score_reward = keyedRows(record, "score_reward", "target", &ScoreLevelReward::reward_id);
    score_level = keyedRows(record, "score_level", "can_sweep", &ScoreLevelStage::level_id);
    fight_level = keyedRows(record, "fight_level", "can_sweep", &ScoreLevelStage::level_id);
    buy_fightcount_cost = ::decode<std::vector<EventCostStep>>(record["buy_fightcount_cost"], "buy_fightcount_cost");
}

const FightPowerEvent& get_fight_power_rank_active_data() {
    return tables::area<ScoreEventTables>().fight_power_rank_active_xml.fight_power_rank_active;
}

const ScoreLevelEvent& getScoreLevelActivityInfo() {
    return *atPosition(tables::area<ScoreEventTables>().scorelevel_activity_xml.scorelevel_config, 1);
}

const std::vector<ScoreLevelReward>& getScoreLevelRewardInfo() { return getScoreLevelActivityInfo().score_reward; }
const std::vector<ScoreLevelStage>& getScoreLevelInfo() { return getScoreLevelActivityInfo().score_level; }
const std::vector<ScoreLevelStage>& getFightLevelInfo() { return getScoreLevelActivityInfo().fight_level; }

#pragma once

#include <functional>

#include "base/game_constants.h"
#include "protocol/fight.h"

class Node;

enum class RewardMark { None, Perfect, First };

struct MarkedReward {
    ItemTriple item;
    RewardMark mark = RewardMark::None;
};

enum class VictoryKind { Normal, Guild, EntireWar, TeamWar, MergeFight, QiYu, ScoreLevel, Huluwa };

// A won PVE battle. The victory screen writes it into the player's data.
struct FightWinRecord {
    VictoryKind kind = VictoryKind::Normal;
    std::array<int, 3> starList{1, 1, 1};
    std::optional<int> score;  // without it only the gold is counted up
    std::int64_t gold = 0;
    std::optional<GrowthAfterFight> growth;  // without it everything stays as it is
    std::vector<MarkedReward> bonusList;
    bool landTeam = false;  // whatever the level
    bool bRePlay = false;
    std::int64_t myScore = 0;  // a score level's points

    void addBonus(const ItemTriples& items, RewardMark mark = RewardMark::None) {
        for (const ItemTriple& item : items) bonusList.push_back({item, mark});
    }
};

namespace routes::battle {

// What the host's battle calls: exactly one end for each run, chosen by its kind.
void game_fighting_success();
void game_fighting_failed();
void game_pvp_success();
void game_pvp_failed();
void game_pass_kill_success();
void game_pass_kill_failed();
void game_pvp_territory_success();
void game_pvp_territory_failed();
void game_pvp_entirewar_success();
void game_pvp_entirewar_failed();
void game_fighting_pause();
void game_fighting_exit();

// The host's current story, ending in its `continueStory`; and one by id, between `onStartStory` and `onEndStory`.
void showStoryLayer();
void showStoryLayerById(int storyId);
// A story over the running scene. `onClosed` runs the moment it closes.
void playStory(int storyId, std::function<void()> onClosed);

// A hero's icon for the host's PVP scenes. The kind is "pvp", "cross", "territory" or "entirewar"; "left" is the
// player.
void createPvpHeroIcon(Node* parent, std::string_view pvpType, std::string_view leftOrRight, int heroId);

void showVictory(FightWinRecord record);
void showPvpVictory(SettlementType kind);
void showPvpDefeat(SettlementType kind);

// Returns from a finished battle to its mode's screen.
void fightingOver(bool toEndlessScreen = false);

}  // namespace routes::battle

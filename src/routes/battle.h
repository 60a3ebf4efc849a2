#pragma once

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

// Plays the host's current story, and then calls its `continueStory`.
void showStoryLayer();

}  // namespace routes::battle

#pragma once

#include <gtest/gtest.h>

#include "base/game_constants.h"
#include "driver/driver.h"
#include "driver/server_control.h"
#include "player/stage_context.h"
#include "protocol/jump_ids.h"
#include "protocol/teams.h"

// Presses the fight of a team editor and, while the team that it stores waits for its reply, goes to the stage map,
// which opens a stage of the campaign; then the reply comes, and the fight has a second to start.
inline void fightWithAStageOpenedMeanwhile(Driver& game, ServerControl& server) {
    server.holdReplies(CHANGE_LAND_TEAM_MEMBER);
    game.tap("button_fight");
    game.jump(JUMP_TYPE_STAGE);
    EXPECT_NE(g_stageData().chapter, chapter_climb_id) << "the stage map opens a stage of the campaign";
    server.release();
    game.wait(1);
}

/*
 * Starts the story from the constructor; its end runs a static callback that reads the name from
 * the login state, not the screen.
 */
#include "features/login/create_role_layer.h"

#include "host/native_functions.h"
#include "net/login_state.h"
#include "routes/battle.h"
#include "ui/layout_paths.h"

namespace {

constexpr int OPENING_STORY = 64;

}  // namespace

CreateRoleLayer::CreateRoleLayer() : Screen(common::res::create_role_json_res, {.order = 0}) {
    routes::battle::playStory(OPENING_STORY, storyOver);
}

void CreateRoleLayer::storyOver() { NativeFunctions().returnFromNameLayer(loginState().g_user_name_1); }

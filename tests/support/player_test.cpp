/*
 * Loads the account's login data straight from the local server, without the start scene.
 */
#include "support/player_test.h"

#include "localserver/server.h"
#include "player/login_load.h"
#include "ui/ui_manager.h"

void PlayerTest::loadPlayer() {
    helper::UIManager::getScene();
    Value login;
    server.edit([&](localserver::Session& s) { login = server.local().answer(s, GET_USER_INFO, Value::Array()); });
    loadUserInfo(decodeBody<GetUserInfo::Reply>(login, GET_USER_INFO));
    game.wait(0.2);
    while (!server.isQuiet()) game.wait(0.1);  // the pushes that follow the login
    // Forgotten last, so a test finds only the requests it causes itself.
    server.forgetRequests();
}

#pragma once

#include <string>

// What the host calls on the road from its start scene to the main city, in this order. See docs/host.md.

void enter_update_scene();
void set_server_name(const std::string& name);
void set_pid(const std::string& platformPlayerId);

// Only for an account without a role.
void add_select_lead_layer();
void add_name_layer();
void enter_create_role_school_field_scene();

// Loads the player's data and opens the main city.
void enter_school_field_scene();

// After replies were lost with the connection: the data is read again, and the city opens on it.
void readPlayerDataAgain();

// What the host calls at any time.

void enter_foreground();
void onLogoutSuccess();

// Offers to delete the downloaded resources.
void repairHotUpdate();
void repairHotUpdateConfirm();

// The ends of a login. Each first forgets the player and the screens.

void clearInfo();
void gameLogout();
void gameChangeServer();  // the account stays logged in
void checkUpdate();

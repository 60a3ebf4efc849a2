#pragma once

#include <string>
#include <vector>

class ServerControl;

// Where the client's currencies, bag, heroes, pets, amulets, war gods, progress, rewards taken and mail differ from the
// built-in server's account, a line each. What regains with time is left out.
std::vector<std::string> differencesFromServer(ServerControl& server);

#pragma once

#include <string>

// Loads the tables and connects a silent server. Gives the hex text of the veteran's login reply.
std::string prepareVeteranLogin();

void loadLoginPacket(const std::string& packet);

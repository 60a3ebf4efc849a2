#pragma once

#include <iosfwd>

class Driver;
class ServerControl;

// Runs one command a line; empty lines and those that start with "#" are skipped.
// Throws, naming the line, when a command fails or an error reaches the hook.
void runScript(Driver& driver, std::istream& script, std::ostream& out, ServerControl* server = nullptr);

#pragma once

#include <exception>
#include <functional>
#include <string>

// Starts the game; the host has set its socket and functions. Afterwards only callbacks run.
// An error is reported and then thrown on. `loadTables` lets tests put in tables that they have read once.
void startGame(const std::function<void()>& loadTables = {});

// After a hot update: starts all the game's state afresh, and reads texts, tables and layouts again.
void resetMainAddFile();

// Writes an error with its stack trace to the host's log and sends it as a report. Every guard ends here.
void script_error_hook(const std::exception& error);

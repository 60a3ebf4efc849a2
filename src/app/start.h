#pragma once

#include <exception>
#include <functional>
#include <string>

// Starts the game; the host has set its socket and functions. Afterwards only callbacks run.
// An error is reported and then thrown on. `loadTables` lets tests put in tables that they have read once.
void startGame(const std::function<void()>& loadTables = {});

// Tells the player of a table that the start could not read, by its file, record and field; false when there is none.
bool noticeUnreadableTables();

// The developer's start: the reply handlers and the tables under `hook`; no texts, reply poll, clock or SDKs yet.
void startDeveloperGame(const std::function<void(const std::exception&)>& hook,
                        const std::function<void()>& loadTables = {});
// What the developer's start left out, once, before its test login enters the game.
void finishDeveloperStart();

// After a hot update: starts all the game's state afresh, and reads texts, tables and layouts again.
void resetMainAddFile();

// Writes an error with its stack trace to the host's log and sends it as a report. Every guard ends here.
void script_error_hook(const std::exception& error);

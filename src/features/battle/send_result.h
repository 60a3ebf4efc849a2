#pragma once

#include "net/send_message.h"
#include "protocol/fight.h"

// The options of a result request. After a refusal the finished battle offers the way back to its mode's screen.
SendOptions resultOptions(double waitSeconds = DEFAULT_WAIT_SECONDS);

// Sends the finish of a won adventure fight. A reply that names a node the board does not know opens no result of its
// own, so the victory then shows here.
void sendAdventureFinish(const AdventureFinish& finish);

// The day's buff of a kind as it stood when the last stage result went out: the server weighs the drops by the day it
// settles the fight, so an answer read after the day turns keeps the buff of the day the fight was won.
double dailyBuffWhenResultSent(int kind);

// Returns to the screen of the PVP mode that was fought.
void leavePvpBattle(int settlementType);

// A best rank of 0 means that there was none yet.
constexpr int bestRankOrNone(int rank) { return rank == 0 ? 5001 : rank; }

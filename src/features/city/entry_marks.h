#pragma once

#include "base/server_time.h"

class Node;

// The marks on the main city's buttons. Each is added at most once.
void showRedPoint(Node& button, bool on, double scale);
void showNewMark(Node& button, bool on);
// The pop-up sign over the black market's stall.
void showStallMark(Node& stall, bool on);

// Whether the black market has restocked, or a new day has begun, since that visit.
bool isBlackMarketMarkDue(Timestamp lastVisit, Timestamp now);

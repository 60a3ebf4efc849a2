#pragma once

#include "widgets/icon_spots.h"

struct TeamWarCard;

// A member's hero as the rooms show it: portrait, frame and job, without level or stars.
HeadIcon* showMemberHead(IconSpot spot, const TeamWarCard& card);

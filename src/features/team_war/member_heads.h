#pragma once

#include "widgets/icon_spots.h"

struct TeamWarCard;

// A member's hero as the rooms show it: portrait, frame and job, without level or stars. The list of rooms picks the
// portrait by the colour, the room by the hero's own portrait grade.
HeadIcon* showMemberHead(IconSpot spot, const TeamWarCard& card, int portraitGrade);

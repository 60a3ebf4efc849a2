#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/fields.h"
#include "base/found.h"
#include "tables/stages.h"

// One step of a tutorial status. The designers write numbers and points as texts ("110", "530,78").
struct GuideStep {
    int type = 0;                     // 1 to 12
    std::optional<int> opacity;       // of the black cover, 0 to 255
    std::string panel;                // the frame's panel that holds a jump or an unlock
    double delay = 0;                 // seconds
    std::optional<MapPoint> tip_pos;  // of the tip's banner in the frame's center panel
    std::string banner, head;
    std::optional<MapPoint> head_pos;  // on the banner
    std::string word, word_pic;
    std::string dialog;              // a story id
    std::string icon_type;           // "arrow" or "finger"
    std::string button_name;         // "parent,widget"
    MapPoint arrow_pos;              // added to the pointer's place
    std::string check;               // "key,value"
    std::optional<int> protocol_id;  // the step ends on this command's next reply
    int card_id = 0;
    MapPoint pos;
    int jump_to = 0;  // a jump id
    std::string icon;
    MapPoint icon_pos;
    std::optional<double> per;  // percent
    FIELDS(type, opacity, panel, delay, tip_pos, banner, head, head_pos, word, word_pic, dialog, icon_type, button_name,
           arrow_pos, check, protocol_id, card_id, pos, jump_to, icon, icon_pos, per)
};

// A status's steps, the first at index 0.
using GuideScript = std::vector<GuideStep>;

// The scripts of every file in "guide/", read on first use. Each file maps statuses to their scripts:
// {"1": [{"type": "4", "delay": "2"}, ...], ...}. A status written in two files is an error.
const std::map<int, GuideScript>& ui_guide();

// Puts these scripts in place of the files' until the game's data is read again, for tests.
void setGuideScripts(std::map<int, GuideScript> scripts);

// Steps count from 1. An unknown status has no steps.
Record<GuideStep> ui_guide_step(int status, int step);
int ui_guide_length(int status);

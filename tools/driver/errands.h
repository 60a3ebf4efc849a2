#pragma once

#include <span>
#include <string>
#include <string_view>

class Driver;

// A way to a screen that a player takes on purpose and a random walk seldom finds: driver steps separated by ";",
// each "jump ID [NUMBER]", "tap TARGET", "hold TARGET SECONDS", "scroll TARGET", "drag TARGET DX DY" or
// "wait SECONDS", as in a script; "seek LIST ROW", which turns a list until a row that it makes only in view is there;
// "away HOURS", which puts the game away; or "until MOMENT", which puts it away until a mode opens: "team_war",
// "guild_war", "fair_pvp", "busy_lord", "themed_campaign", "themed_recharge" or "lanterns". A step that starts with
// "?" may be left out, as a guide that greets only the first visit.
struct Errand {
    std::string_view screen, steps;        // the class of the screen it leads to
    std::string_view account = "veteran";  // the account for which it leads there
};

std::span<const Errand> errands();
const Errand* errandTo(std::string_view screen);  // null when there is none

// Takes the steps in turn. A step that cannot be taken ends the errand there, and is returned with the reason.
std::string runErrand(Driver& game, const Errand& errand);

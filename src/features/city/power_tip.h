#pragma once

class Widget;

// Fills the top bar's tip with what the team's power is made of.
void ShowPowerTip(Widget& tip);

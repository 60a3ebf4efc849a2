#pragma once

class Widget;

// Fills a "ui_main/Common/DiamondsHeld" panel with the diamonds that the player holds, and keeps it current: the count
// that a window over the top bar shows where it asks for diamonds.
void showDiamondsHeld(Widget& panel);

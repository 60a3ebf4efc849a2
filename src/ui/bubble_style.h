#pragma once

// How a hint bubble looks and moves; times are seconds.
struct BubbleStyle {
    int font;
    double fadein;
    double show;
    double fadeout;
    double hide;  // a stage's bubble stays hidden this long; the others come again at this period
    double x, y;
};

inline constexpr BubbleStyle g_stage_bubble{
    .font = 18, .fadein = 0.2, .show = 7, .fadeout = 0.3, .hide = 1, .x = 40, .y = 10};
inline constexpr BubbleStyle g_hero_bubble{
    .font = 18, .fadein = 0.2, .show = 10, .fadeout = 0.3, .hide = 20, .x = 0, .y = 108};
inline constexpr BubbleStyle g_btn_bubble{
    .font = 18, .fadein = 0.2, .show = 6, .fadeout = 0.3, .hide = 10, .x = 71, .y = 120};

// Each half of a stage icon's float up and down, and its distance.
inline constexpr double g_stage_float_time = 0.75;
inline constexpr double g_stage_float_gap = 12;

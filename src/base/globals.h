#pragma once

// The size for which every layout is made, in points.
inline constexpr int BG_WIDTH = 960;
inline constexpr int BG_HEIGHT = 640;
inline constexpr const char* DEFAULT_FONT = "ui_main/DefaultFont.ttf";
inline constexpr const char* POPUP_LAYER_NAME = "popup_layer";

// A card of a hero who is already owned turns into this share of its worth in souls.
inline constexpr double g_card_soul_factor = 0.5;

namespace common {

struct FeatureFlags {
    bool guide_test = false;  // shows the tutorial's test overlay and logs the names of touched buttons
    bool lock_flag = true;    // without it every feature counts as open
};

FeatureFlags& config();

}  // namespace common

// The number of the day since the server opened, and the hour at which its day changes; both come with the login.
int& g_open_sever_day();
int& g_refresh_day_hour();

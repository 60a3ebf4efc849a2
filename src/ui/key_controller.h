#pragma once

#include "engine/widgets/button.h"

// Marks for the TV build's host, which moves a focus over the screen with the remote control.
namespace ZQKeyController {

inline constexpr int MASK_LAYER_TAG = 555;        // a full-screen mask
inline constexpr int MANUAL_SV_TAG = 556;         // a scroll view that arrow buttons scroll
inline constexpr int MANUAL_SV_ARROW_TAG = 557;   // such a button
inline constexpr int MASK_CLICK_LAYER_TAG = 558;  // a cover whose click closes or skips the screen
inline constexpr int CLICK_ITEM_TAG = 559;        // clickable though it is no button
inline constexpr int SKIP_ITEM_TAG = 600;         // never focused

inline constexpr const char* APP_TYPE_TV = "tv";
// Name prefixes that mean the same as the last two tags.
inline constexpr const char* CLICK_ITEM_NAME = "tv_click_";
inline constexpr const char* SKIP_ITEM_NAME = "tv_s_click_";

// An arrow that points left before its rotation, for the caller to add. It also answers a release beside it.
Button* createSVControllButton(Vec2 position, double rotation, const std::function<void()>& callback);

}  // namespace ZQKeyController

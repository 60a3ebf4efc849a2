#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "protocol/collection_blocks.h"

class ImageView;
class Widget;

// The frame of an amulet grade, and the picture of an owned amulet.
std::string amuletFrame(int grade);
std::string amuletIcon(const OwnedAmulet& amulet);

// Draws an owned amulet on `icon`; holding `touch` shows the amulet's tip, and a short tap calls back.
void drawAmulet(ImageView& icon, Widget& touch, const OwnedAmulet& amulet,
                std::function<void(std::int64_t uniqueId)> onTap = {});

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/node.h"

// Four fireworks around the node's origin, one after another.
void addCommonLihuaEffect(const Weak<Node>& node, double scale = 1);

// A new turning light, for the caller to put behind a prize.
Node* createRotateEffect();

// New layers of ten twinkling stars: over the design size, and along the top of a wider background.
Node* create_bg_star_effect();
Node* create_hlbg_star_effect();

// A prize's name and amount as "name x3", joined so that a long name wraps within itself and the amount ends its line.
std::string prizeLine(std::string_view name, std::string_view amount);

class Text;
// Lays a dark ground under a prize's name, as wide as its words, so that its quality colour reads on any backdrop.
// Call it again after the words change; `shown` false takes the ground away.
void groundPrizeName(Text& name, bool shown = true);

// The particles "ui_main/GiveByItem/<resName>_<1..resNum>.plist" that come with a gift of flowers.
struct GiftShow {
    std::string resName;
    int resNum = 0;
    double times = 0;  // seconds of emission
};
std::optional<GiftShow> GetEffecBySendItem(int type, int id);

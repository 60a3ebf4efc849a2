#pragma once

#include "engine/node.h"

class LoadingBar;

// What to draw of the named effect, for a child of `parent` at `scale`: a glow that marks a button (effect_359,
// effect_433) is drawn to the button's size, so that it rings the button's edge and leaves its caption clear.
std::string effectFor(std::string_view effect, const Node& parent, double scale);

// Loops the effect over the node's middle, in a child of the effect's name. The y scale follows the x scale.
Node* addEffectToBtn(const Weak<Node>& node, std::string_view effect, double scaleX = 1,
                     std::optional<double> scaleY = {});
// The same, hidden for `gap` seconds between plays.
Node* addEffectToNodeWithGap(const Weak<Node>& node, std::string_view effect, double gap = 1, double scaleX = 1,
                             std::optional<double> scaleY = {});

// A bounce through three scales, for the caller to run.
Action commonBang(double scale1, double scale2, double scale3 = 1, double seconds1 = 0, double seconds2 = 0.07,
                  double seconds3 = 0.04);

// Parts a cloud over a map: set at `from` at twice its size and fully opaque, it drifts `by` while it fades out
// over 2 seconds.
void partCloud(Node& cloud, Vec2 from, Vec2 by);

// Flashes a changed value red three times, then calls back.
void refreshBenifitAction(const Weak<Node>& node, std::function<void()> done = {});

// Fills the bar in steps from one percentage to another, then calls back.
void excuteBarAction(const Weak<LoadingBar>& bar, double from, double to, double seconds,
                     std::function<void()> done = {});

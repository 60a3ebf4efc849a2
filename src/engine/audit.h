#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

class Node;
class Widget;

// The name of a stacked node that holds floating notices: quick tips and gain lines. They may lie over nothing that
// `readableBoxes` returns.
inline constexpr std::string_view noticeLayerName = "tips";

// The name of a notice's dark ground whose ends fade out, beside its words.
inline constexpr std::string_view noticeGroundName = "ground";

// In world coordinates, what a notice darkens: its words and the grounds drawn under them beside them, but for the
// faint ends of a fading one.
Rect noticeBox(const Widget& words);

// What a player would see as broken in a scene, one line a fault: pictures without art, keys without a text, texts
// that leave their box or panel, controls and texts that are cut off or collide, notices over them, badges off their
// place, and, unless told not to, words that a later panel of their screen hides and words too close in lightness to
// what lies behind them, which take drawings of the scene. What lies under a cover is not judged, nor are the
// collisions of a node that is `stacked`.
std::vector<std::string> auditScene(const Node& scene, bool judgesContrast = true);

// Tells the audit that `copy` is laid over `original` in its place, as a copy of a button that takes its taps. A copy
// that lies away from what it copies, once both show, is a fault.
void auditAsCopyOf(const Node& copy, const Node& original);

// In world coordinates, outside stacked nodes: the words, worded pictures, icons and controls of the scene that a
// player reads or taps now, above its topmost cover, with the edges of a dialog's frames and of the bands across the
// window as lines, those that the cover dims too, and the words that this cover dims but lets show through. A word on a
// plate of its own, as a title on its band, counts as the whole plate.
struct ReadableBoxes {
    std::vector<Rect> shown, dimmed;
};
ReadableBoxes readableBoxes(const Node& scene);

// In world coordinates, what the notices shown outside `own` darken, so that one kind of notice keeps clear of another;
// those of screens that the drawing leaves under a full screen's ground are not seen.
std::vector<Rect> otherNotices(const Node& scene, const Node& own);

// What is wrong with the words that a node shows, read alone: a raw mark of markup or of formatting, a count of
// nothing. How the game joins its words, blanks or none, is its texts' own affair.
std::vector<std::string> auditWords(const Node& node);

// Only the pictures without art and the keys without a text, of hidden nodes too.
std::vector<std::string> auditResources(const Node& root);

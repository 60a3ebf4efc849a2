#pragma once

#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "engine/readable.h"

class Node;
class Widget;
struct GuideStep;

// Design points: the width at which a tip's words wrap, as the script draws it.
inline constexpr double TIP_WORDS_WIDTH = 265;
// Where the script puts a tip's portrait (unless the step says), its picture of words and its words, on the banner
// drawn at its natural size.
inline constexpr Vec2 TIP_HEAD_AT{80, 90}, TIP_WORD_PIC_AT{250, 70}, TIP_WORDS_AT{190, 45};
// Of the script's size, the sizes that a tip is drawn at: its own wherever a place at it covers nothing, and smaller
// only where none does; the last is the size at which the tip of the most crowded screen still finds its room.
inline constexpr double TIP_SCALES[] = {1, tipLargeScale, tipReadableScale, tipSmallestScale};
// Of the script's size, the size that a tip is drawn at where at the last of `TIP_SCALES` no place keeps all its room
// on one side of each axis, and at this size one does: before it is squeezed, or stands farther from its widget.
inline constexpr double TIP_SMALLEST_ROOMY_SCALE = 0.55;
// The name of the mark that a tip shows at its lower right corner while its step waits for a tap anywhere.
inline constexpr const char* TIP_CONTINUE_NAME = "guide_continue";

// How a tip is drawn: its words `wordsWidth` wide, on a banner of its natural size that grows to hold them, or,
// `tight`, drawn close about its portrait and its words, beside each other or, `stacked`, the portrait above the
// words; the whole at `scale`. A tight tip beside its portrait holds the continue mark at the end of its lines, or,
// `markUnder`, under them. A tight tip's portrait is drawn at `portrait` of its own size. Its lines keep a term of two
// syllables on one line where they can, or, `splitsTerms`, break where they fit best.
struct TipShape {
    double wordsWidth = TIP_WORDS_WIDTH;
    bool tight = false;
    double scale = 1;
    bool stacked = false;
    bool markUnder = false;
    double portrait = 1;
    bool splitsTerms = false;
};
// Of its own size, the size of a tight tip's portrait where a row too low for the tip with its portrait whole holds its
// words at a readable size: about two lines of them tall.
inline constexpr double TIP_SMALL_PORTRAIT = 2.0 / 3;

// A picture that a player reads as an item, a hero or an enemy: one marked so, or a square picture of an icon's size.
bool isIcon(const Widget& widget);

// Moves a step's tip to the nearest place where it covers no control, no icon and no words of the screens that the
// player sees under the frame: from the topmost screen with a cover up, or from the pointed widget's screen if that
// lies lower, save what lies on that widget, which stays in view with `pointedRoom` (in world coordinates, the room
// that it moves in). Where no place is clear of them, it keeps the words and the frames longest, then the hero that the
// screen shows large (a card, the ground that a figure walks on), then the controls and the titles; the words that a
// dialog's cover dims count as words. First of all it keeps the pictures that the screen shows in its panels. Where the
// tip as the script draws it finds no place, one drawn tight, or a narrower one whose words wrap in more lines (never
// in a column of a couple of words a line), may; a line of words is drawn tight about them, leaving no blank beside it.
// Of the places that keep as much in view, one beside the widget at `tipReadableScale` of the script's size or more
// (though where its words wrap there in a column of three short lines or more, one in the script's lines at
// `tipLargeScale` or more with all its room within `tipLargeReach` of the widget comes first), and then one at
// `tipLargeScale` or more within `tipLargeReach` of the widget, with a share of its room about it, and then one beside
// the widget at `tipReadableScale` or more across a line that parts a panel's rows, come before a smaller tip; then it
// takes one within `tipReach` of the widget, however cramped, before one away from it (save that one stacked over its
// words beside it in smaller print than the last of `TIP_SCALES` gives way to one at `tipReadableScale` or more within
// `tipStackedReach`), and away from it one nearer the widget by more than `tipReach` before a roomier one; of the
// places that stand as near, one that keeps `tipRoom` from all of them before one squeezed between them (a tip stacked
// over its words keeps its room where a place falls short of it by a hair). The tip stays where the script put it when
// that place is clear, or when no place is. What comes and goes, as a stage's bubble, is kept clear of at its clearest,
// what sways of itself, as a city's entry, as it rests upright, and what moves with the widget, in `pointedSweep` (in
// world coordinates, the room that the widget sways through of itself), all the way that it moves.
// Of the places that keep all in view, one where the tip's letters are as large as the smallest plain words around it
// (`tipLettersScale`), beside the widget, beside the pointer or within `tipLargeReach` of the widget, comes before one
// where they are smaller.
// A tip by a widget that comes to rest beside plain words on their line, nearer than a line's height to their end,
// where the two read as one crowded block, moves that far from them where a place with its room, or one squeezed beside
// the widget within `tipReach`, keeps all the rest as well, at its size or the next smaller one that is still readable;
// and a tip that points at nothing, outside a frame of words nearer to its edge than a line of them (`tipFrameRoomOf`),
// as pressed against it, alike.
void keepTipClear(Node& tip, const GuideStep& step, const Node& frame, const Widget* pointed = nullptr,
                  std::optional<Rect> pointedRoom = {}, std::optional<Rect> pointedSweep = {});

// The lowest of the scene's screens under the frame that the player sees: the topmost that holds a cover that shows,
// or else the lowest that a full screen above does not hide.
std::vector<Node*>::const_iterator firstSeenScreen(const Node& frame);

// A tip at `box` lies across `obstacle`, a box or a frame's edge as a line of no width or height, where the two share
// more than a border: a tip that only touches an edge stands beside it.
bool liesAcross(const Rect& box, const Rect& obstacle);

// Lays out what the tip's banner holds, as `commonTip` put it there: "guide_head", "guide_word_pic", "guide_word" and
// the continue mark.
void layOutTip(Node& tip, const GuideStep& step, TipShape shape);

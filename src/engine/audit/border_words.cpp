#include <algorithm>
#include <cmath>
#include <ranges>

#include "engine/art/art.h"
#include "engine/audit/ink.h"
#include "engine/audit/rules.h"
#include "engine/widgets/button.h"

namespace audit {

namespace {

constexpr double across = 0.5;  // design points that letters reach over a border line on each side, to stand on it

// Whether `ink` reaches over the line at `edge` by `reach` on both of its sides, from `low` to `high`.
bool crosses(double low, double high, double edge, double reach) { return low < edge - reach && high > edge + reach; }

// Whether the two coordinates name one line, as an edge that clipping leaves where the frame draws it.
bool same(double one, double other) { return std::abs(one - other) < 0.5; }

// Whether clipping cuts it on a side.
bool isCut(const Seen& seen) {
    const Rect &shown = seen.shown, &box = seen.box;
    return !same(shown.x, box.x) || !same(shown.y, box.y) || !same(shown.right(), box.right()) ||
           !same(shown.top(), box.top());
}

// A frame's lower and upper border lines, in world coordinates, as its art draws them: each from where its outline
// begins, at its box's edge or, where its art leaves that edge clear across its middle, above a bubble's tail, in to
// where its face begins.
struct BorderLines {
    double lowerOut, lowerIn, upperIn, upperOut;
};

BorderLines borderLines(const Seen& frame) {
    constexpr double thickest = 3;  // design points of an outline: a deeper border is a band of the frame's art
    const Rect& box = frame.box;
    const std::optional<Face> face = as<Panel>(frame.widget) ? panelFaceOf(*frame.widget) : faceOf(*frame.widget);
    if (!face) return {box.y, box.y, box.top(), box.top()};
    const Insets clear = clearRim(*face), drawn = drawnFrame(*face);
    const double lower = std::max(box.y, face->box.y + clear.bottom);
    const double upper = std::min(box.top(), face->box.top() - clear.top);
    const double outline = thickest * designScale();
    return {lower, std::clamp(face->box.y + drawn.bottom, lower, lower + outline),
            std::clamp(face->box.top() - drawn.top, upper - outline, upper), upper};
}

// Where the ink lies across the upper or the lower border line of the frame, the length of that line reaching under
// it: the stretch of that line under the ink; not across a line that a list's clipping draws, nor across both lines,
// as a value on a bar thinner than its words. Words across a side are those that run over their panel's edge or touch
// their frame's side. Words that the frame holds lie on its line where their letters reach into it from inside, as a
// bubble's words into its lower line when the bubble is too short for them.
std::optional<Rect> crossedBorder(const Rect& ink, const Seen& frame, double reach) {
    const Rect& box = frame.shown;
    const BorderLines lines = borderLines(frame);
    const bool along = ink.x < box.right() && ink.right() > box.x;
    const bool held = ink.y + ink.height / 2 > lines.lowerOut && ink.y + ink.height / 2 < lines.upperOut;
    const bool bottom = crosses(ink.y, ink.top(), lines.lowerOut, reach) || (held && ink.y < lines.lowerIn);
    const bool top = crosses(ink.y, ink.top(), lines.upperOut, reach) || (held && ink.top() > lines.upperIn);
    const bool drawnBottom = bottom && same(box.y, frame.box.y), drawnTop = top && same(box.top(), frame.box.top());
    if (!along || bottom == top || !(drawnBottom || drawnTop)) return std::nullopt;
    const double x = std::max(ink.x, box.x);
    const double from = drawnBottom ? lines.lowerOut : lines.upperIn, to = drawnBottom ? lines.lowerIn : lines.upperOut;
    return Rect{x, from - reach, std::min(ink.right(), box.right()) - x, to - from + 2 * reach};
}

// Whether a frame drawn over the words hides more of their height than their feet or their tops, as a help panel
// over a list: what it hides is a lid's business.
bool hidesMuchOf(const Rect& ink, const Rect& frame) {
    constexpr double feet = 1.0 / 3;  // of the letters' height
    return ink.intersection(frame).height > feet * ink.height;
}

// Whether another frame holds all of the ink, as a title's plate set on a border: not one that holds the whole frame
// too, as the board about a row.
bool standsOnPlate(std::span<const Seen> seen, const Seen& frame, const Rect& ink) {
    return std::ranges::any_of(seen, [&](const Seen& plate) {
        return &plate != &frame && isFramed(plate) && plate.shown.contains(ink) && !plate.shown.contains(frame.shown);
    });
}

// Words whose letters lie across the upper or lower border line of a frame, a panel's, a row's or a plate's, read as
// set on the wrong line: they stand inside the frame or clear of it, whether it is drawn under them or over their feet.
// Words on a plate that sits on a border, as a window's title on its plate, stand inside that plate; a frame of another
// screen drawn over them, as a drawer slid over the city, is a lid over what it covers.
void checkWordsOnBorders(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    const double reach = across * designScale();
    for (const Seen& words : seen) {
        // words that a list's clipping cuts are judged as cut, where they scroll
        if (!words.text || !isReadable(words) || isCut(words)) continue;
        const Rect ink = worldInk(*words.widget, words.text);
        for (const Seen& frame : seen) {
            const bool over = &frame > &words;
            const bool lid = over && (bandOf(*frame.widget) != bandOf(*words.widget) || hidesMuchOf(ink, frame.shown));
            if (lid || !isFramed(frame)) continue;
            const std::optional<Rect> line = crossedBorder(ink, frame, reach);
            // a panel drawn between them hides the line there, as a drawer's ground the screen that it slides over
            if (!line || (!over && isDrawnOver(std::span(&frame + 1, &words), *line))) continue;
            if (standsOnPlate(seen, frame, ink)) continue;
            faults("{} lies across the border of {}; set the words inside the frame or clear of it",
                   nameOf(*words.text), nameOf(*frame.widget));
        }
    }
}

constexpr Rule RULES[] = {
    {"words-on-border", Family::Words, false, checkWordsOnBorders},
};

}  // namespace

std::span<const Rule> borderWordRules() { return RULES; }

}  // namespace audit

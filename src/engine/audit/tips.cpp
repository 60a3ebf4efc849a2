#include <algorithm>

#include "base/state.h"
#include "base/weak.h"
#include "engine/audit.h"
#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/notice_place.h"
#include "engine/readable.h"

namespace audit {

namespace {

constexpr double wordsRoom = 6;  // design points between a tip's words and its edges

struct Tip {
    Weak<const Node> tip, frame, pointed;
    bool points = false;  // its step points at a widget
    bool waitsForTap = false;
};

struct Tips {
    std::vector<Tip> shown;
};

// The tips that show in the scene, with the frame that they lie in.
std::vector<const Tip*> tipsIn(const Scene& scene) {
    std::vector<const Tip*> tips;
    for (const Tip& each : state<Tips>().shown) {
        if (each.tip && each.frame && each.tip->isShown() && each.tip->isWithin(&scene.node)) tips.push_back(&each);
    }
    return tips;
}

// What the player reads of the screens under the frame, as they would show without it: their words, controls and
// icons from their topmost cover up, each with its name, and the words that that cover dims; and the edges of their
// frames.
struct Read {
    Rect box;
    std::string name;
};

std::vector<Read> readUnder(const Scene& scene, const Node& frame, std::vector<Rect>& edges) {
    const Survey under = surveyWithout(scene.node, frame);
    edges = under.frameEdges();
    std::vector<Read> read;
    for (const Seen& seen : under.seen) {
        if (isReadable(seen)) read.push_back({seen.read, nameOf(*seen.widget)});
    }
    for (const Rect& box : under.dimmed) read.push_back({box, "words that a cover dims"});
    return read;
}

// What the frame shows beside the tip, as the pointer that swings by the widget and the copy laid over it: no room
// for the tip either.
std::vector<Rect> marksBeside(const Node& frame, const Node& tip) {
    std::vector<Rect> marks;
    const Rect window = director::visibleRect();
    for (const Node* child : frame.children()) {
        const Rect box = child->worldBox();
        if (child->isShown() && !tip.isWithin(child) && !box.contains(window) && !child->shownPictures().empty())
            marks.push_back(box);
    }
    return marks;
}

void checkTipOver(Scene& scene, Faults& faults) {
    constexpr double step = 2;  // points
    for (const Tip* each : tipsIn(scene)) {
        if (each->points && !each->pointed) continue;  // its widget is made anew; the tip follows it
        const Rect tip = each->tip->worldBox();
        const Rect pointed = each->pointed ? each->pointed->worldBox() : Rect{};
        std::vector<Rect> edges;  // a tip stands inside a frame or outside it: no room across its edge
        std::vector<Read> read = readUnder(scene, *each->frame, edges);
        std::erase_if(read, [&](const Read& each) { return each.box.intersects(pointed); });
        std::vector<Rect> boxes = marksBeside(*each->frame, *each->tip);
        boxes.insert(boxes.end(), edges.begin(), edges.end());
        for (const Read& one : read) boxes.push_back(one.box);
        const auto room = clearMove(tip, boxes, director::visibleRect(), step);
        if (!room) continue;  // no room anywhere
        for (const Read& one : read) {
            if (liesOver(tip, one.box))
                faults(
                    "the tip {} lies over {}, which its step does not point at, where the window has room for it "
                    "clear of all it reads {:.0f},{:.0f} points away",
                    nameOf(*each->tip), one.name, room->x, room->y);
        }
    }
}

void eachWords(const Node& node, const auto& call) {
    if (!node.isVisible()) return;
    if (const auto* words = as<Text>(&node); words && !words->getString().empty()) call(*words);
    for (const Node* child : node.children()) eachWords(*child, call);
}

// A tip's lines read as lines, and stand clear of its edges.
void checkTipWords(Scene& scene, Faults& faults) {
    for (const Tip* each : tipsIn(scene)) {
        const Rect tip = each->tip->worldBox();
        eachWords(*each->tip, [&](const Text& words) {
            if (wrapsNarrowly(words))
                faults("{} wraps in lines of a word alone; give the tip room to be wider", nameOf(words));
            const double room = wordsRoom * std::abs(words.toWorld().d);
            if (!tip.inset(room).contains(worldInk(words, &words)))
                faults("{} runs to the edge of its tip; leave room about the words", nameOf(words));
        });
    }
}

// A mark that moves, as a bobbing arrow, inside the tip.
bool showsMovingMark(const Node& node, const Rect& tip) {
    for (const Node* child : node.children()) {
        if (!child->isShown()) continue;
        const bool moves =
            child->getNumberOfRunningActions() > 0 && !child->shownPictures().empty() && !as<Text>(child);
        if ((moves && tip.contains(child->worldBox().center())) || showsMovingMark(*child, tip)) return true;
    }
    return false;
}

void checkContinueMark(Scene& scene, Faults& faults) {
    for (const Tip* each : tipsIn(scene)) {
        if (each->waitsForTap && !showsMovingMark(*each->tip, each->tip->worldBox()))
            faults("the tip {} waits for a tap anywhere but shows no mark that asks for it; show the continue mark",
                   nameOf(*each->tip));
    }
}

constexpr Rule RULES[] = {
    {"tip-over", Family::Tips, false, checkTipOver},
    {"tip-words", Family::Tips, false, checkTipWords},
    {"tip-continue-mark", Family::Tips, false, checkContinueMark},
};

}  // namespace

std::span<const Rule> tipRules() { return RULES; }

}  // namespace audit

void auditAsTip(const Node& tip, const Node& frame, const Node* pointed, bool waitsForTap) {
    auto& shown = state<audit::Tips>().shown;
    std::erase_if(shown, [&](const audit::Tip& each) { return !each.tip || each.tip == &tip; });
    shown.push_back({&tip, &frame, pointed, pointed != nullptr, waitsForTap});
}

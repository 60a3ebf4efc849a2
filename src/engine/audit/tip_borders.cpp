#include <algorithm>

#include "engine/audit/rules.h"
#include "engine/audit/tips.h"
#include "engine/director.h"
#include "engine/readable.h"

namespace audit {

namespace {

constexpr double slack = 1;  // design points, that a tip may stand nearer than its room, as points round

// A tip stands inside a frame or beside it by `tipBorderRoom` from the border that its art draws, and keeps
// `tipWindowRoom` from the window's edge: one that touches either reads as cut off by it or pressed against it. It may
// stand on a border that the widget its step points at stands on or against, and across a frame's top beside its title
// on its plate, as the placing of tips lets it.
void checkTipBorders(Scene& scene, Faults& faults) {
    const double points = designScale();
    const Rect window = director::visibleRect();
    for (const ShownTip& each : tipsShownIn(scene)) {
        const auto& [tip, frame, pointed] = each;
        const Rect box = tip->worldBox();
        if (box.isEmpty()) continue;  // a step that waits shows an empty tip
        const double fromWindow =
            std::min({box.x - window.x, window.right() - box.right(), box.y - window.y, window.top() - box.top()});
        if (fromWindow < (tipWindowRoom - slack) * points)
            faults("the tip {} stands {:.0f} points from the window's edge; keep it {:.0f} points off", nameOf(*tip),
                   fromWindow / points, tipWindowRoom);
        const double room = (tipBorderRoom - slack) * points;
        for (const FrameBorder& border :
             tipBordersUnder(surveyWithout(scene.node, *frame), room, tipBandRoom * points)) {
            const bool beside = pointed && standsOnBorder(pointed->worldBox(), border.strip);
            if (box.intersects(border.strip) && !beside && !(border.top && liesAcrossHeader(scene, each, border.box)))
                faults(
                    "the tip {} stands on the border of {}; set it inside the frame or beside it, {:g} points from "
                    "its border",
                    nameOf(*tip), nameOf(*border.frame), border.band ? tipBandRoom : tipBorderRoom);
        }
    }
}

constexpr Rule RULES[] = {
    {"tip-border", Family::Tips, false, checkTipBorders},
};

}  // namespace

std::span<const Rule> tipBorderRules() { return RULES; }

}  // namespace audit

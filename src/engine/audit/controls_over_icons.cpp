#include <algorithm>

#include "engine/audit/rules.h"
#include "engine/widgets/bars.h"
#include "engine/widgets/button.h"

namespace audit {

namespace {

// A control that a player taps or drags, drawn on the screen: a button, a check box or a slider.
bool isShownControl(const Seen& seen) {
    const Widget& widget = *seen.widget;
    const bool control =
        as<Button>(&widget) || dynamic_cast<const CheckBox*>(&widget) || dynamic_cast<const Slider*>(&widget);
    return control && isDrawn(widget) && !seen.stack && isJudged(seen) && !seen.shown.isEmpty() && !isNotice(seen);
}

// A control small beside the icon and centred on it, as a delete mark on a head's corner, is set on it by design.
bool isCornerMark(const Seen& control, const Seen& icon) {
    constexpr double share = 0.5;  // of the icon's side, that a mark's side keeps within
    const Rect& box = control.shown;
    return box.width <= share * icon.shown.width && box.height <= share * icon.shown.height &&
           icon.shown.inset(-tolerance).contains(box.center());
}

// The icon is the control's own: it holds the control or lies within it, or the control is drawn whole on the icon by
// design, as a "+" on an empty slot, or as a mark on its corner, or the icon whole on the control, as a button's face.
bool isOwnIcon(const Seen& control, const Seen& icon) {
    return control.widget->isWithin(icon.widget) || icon.widget->isWithin(control.widget) ||
           icon.shown.inset(-tolerance).contains(control.shown) ||
           control.shown.inset(-tolerance).contains(icon.shown) || isCornerMark(control, icon);
}

// A control keeps off the item and hero icons that are not its own: a button half over a token's picture hides the
// picture and reads as a part of it. An icon that a panel drawn between them hides, as a chat that slides over
// the city, is none that a player sees.
void checkControlsOverIcons(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (std::size_t index = 0; index < seen.size(); ++index) {
        const Seen& control = seen[index];
        if (!isShownControl(control)) continue;
        for (std::size_t at = 0; at < index; ++at) {  // an icon drawn above the control hides it instead
            const Seen& icon = seen[at];
            if (icon.stack || !isIcon(icon) || icon.shown.isEmpty() || isOwnIcon(control, icon) ||
                scrollsUnder(icon, control) || scrollsUnder(control, icon))
                continue;
            const Rect common = control.shown.intersection(icon.shown);
            const std::span<const Seen> between = std::span(seen).subspan(at + 1, index - at - 1);
            if (common.width <= tolerance || common.height <= tolerance || isScreenedOff(between, common)) continue;
            faults("{} lies over {}, which is not its own; keep the control clear of the icon", nameOf(*control.widget),
                   nameOf(*icon.widget));
            break;
        }
    }
}

constexpr Rule RULES[] = {
    {"control-over-icon", Family::Geometry, false, checkControlsOverIcons},
};

}  // namespace

std::span<const Rule> controlOverIconRules() { return RULES; }

}  // namespace audit

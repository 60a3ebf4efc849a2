/*
 * Shows the player's vitality as text and bar, and lets a widget reveal a tip while it is held.
 */
#include "features/festival/vitality_gauge.h"

#include <fmt/format.h>

#include "player/currency.h"
#include "tables/settings.h"

void showVitality(Text& text, LoadingBar& bar) {
    const std::int64_t current = qxdata::Currency().getVitality();
    const int maximum = tables::_defaultconfig().config.vitality;
    text.setString(fmt::format("{}/{}", current, maximum));
    // 7 of 20 gives 35 percent; 25 of 20 stops at 100, though the text still says 25/20.
    bar.setPercent(maximum > 0 ? std::min(100.0 * static_cast<double>(current) / maximum, 100.0) : 100.0);
}

void showWhileHeld(Widget& widget, const Weak<Node>& tip) {
    tip->setVisible(false);
    const auto hide = [tip] {
        if (tip) tip->setVisible(false);
    };
    widget.setTouchEnabled(true);
    widget.setCallbackTotal([tip] { tip->setVisible(true); }, nullptr, hide, hide);
}

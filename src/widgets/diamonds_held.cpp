/*
 * Writes the diamond count into the panel at once and again on each YuanbaoChanged event.
 */
#include "widgets/diamonds_held.h"

#include "base/events.h"
#include "engine/audit.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget.h"
#include "player/currency.h"

void showDiamondsHeld(Widget& panel) {
    Text* count = panel.textAt("count");
    count->setString(qxdata::Currency().getYuanBao());
    auditAsHeld(*panel.at("picture"));
    // The listener holds a bare pointer to the text, so it may run only while that text exists.
    helper::EventDispatcher().addEventListener<YuanbaoChanged>(
        &panel, [count] { count->setString(qxdata::Currency().getYuanBao()); });
}

/*
 * Common ground of the event panels: a panel records itself in the adventure store when opened,
 * reads its node from there and sends the player's answer for that node. `openEventPanel` gathers
 * the openers of several panel families in a table by event type and runs the one that matches the
 * notice.
 */
#include "features/adventure/event_panel.h"

#include "base/text.h"
#include "net/send_message.h"
#include "widgets/card_info_tip.h"

// `name_` is a view, so the name passed in must outlive the panel; a string literal does.
EventPanel::EventPanel(std::string_view layout, std::string_view name, const EventOpening& opening)
    : Screen(layout, {.name = name, .order = LOWER_THAN_BACK_LAYER_ORDER}),
      opening_(opening),
      mapId_(opening.mapId),
      nodeId_(opening.nodeId),
      name_(name) {
    closeOnTap("closeBtn");
}

void EventPanel::open(int recordedType) {
    show();
    qxdata::QiYu().setCurOpenPanel({std::string(name_), recordedType, nodeId_});
}

void EventPanel::close() {
    qxdata::QiYu().removeCurOpenPanel();
    Screen::close();
}

std::int64_t EventPanel::number(int position) const {
    const auto found = node();
    // Positions count from 1, so `number(3)` reads `numbers[2]`.
    const auto value = found ? atPosition(found->event.numbers, position) : nullptr;
    return value ? *value : 0;
}

std::string EventPanel::text(int position) const {
    const auto found = node();
    const auto value = found ? atPosition(found->event.texts, position) : nullptr;
    return value ? *value : std::string();
}

void EventPanel::finish(std::vector<int> options, std::function<void()> afterReply) {
    AdventureFinish request{mapId_, nodeId_, std::move(options)};
    if (!afterReply) return sendMessage(request);
    sendMessage(request, [afterReply = std::move(afterReply)](const AdventureFinish::Reply&) { afterReply(); });
}

void EventPanel::onRule(std::string_view path, std::string_view key) {
    // The handler runs long after this call, so it keeps its own copies of both strings instead of
    // the views.
    onTap(path, [this, path = std::string(path), key = std::string(key)] {
        CardInfoTip::showText(textByKey(key), *at(path));
    });
}

bool openEventPanel(const EventOpening& opening) {
    std::map<int, PanelOpener> openers;
    addOneStepPanels(openers);
    addChoicePanels(openers);
    addStepByStepPanels(openers);
    addFightPanels(openers);
    const auto opener = lookup(openers, opening.notice.type);
    if (!opener) return false;
    (*opener)(opening);
    return true;
}

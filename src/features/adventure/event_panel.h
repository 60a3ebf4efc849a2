#pragma once

#include <functional>

#include "player/modes/adventure.h"
#include "protocol/fight.h"
#include "tables/adventure.h"
#include "ui/layout_paths.h"
#include "ui/screen.h"

// Where a panel's event stands: the notice as the server sent it, and its node.
struct EventOpening {
    AdventureEvent notice;
    int mapId = 0;
    int nodeId = 0;
};

// The panel of an event on the adventure board, above the top bar and below the back button. It is the store's open
// panel from `show` until it closes, and reads its node through the store, which edits the node in place.
class EventPanel : public Screen {
public:
    EventPanel(std::string_view layout, std::string_view name, const EventOpening& opening);

    // Shows it and records it as the open panel under the event type given.
    void open(int recordedType);
    void close() override;

protected:
    // The node row in the store; an info push may have replaced it since the panel opened.
    Found<AdventureNodeRow> node() const { return qxdata::QiYu().getNodeInfo(mapId_, nodeId_); }
    std::int64_t number(int position) const;  // of the node's integer parameters, from 1; 0 when absent
    std::string text(int position) const;     // of its text parameters, from 1
    // `afterReply` runs after the reply's handler, which may have closed this panel.
    void finish(std::vector<int> options = {}, std::function<void()> afterReply = {});
    void onRule(std::string_view path, std::string_view key);

    EventOpening opening_;
    int mapId_ = 0;
    int nodeId_ = 0;

private:
    std::string_view name_;
};

// Opens the panel of an event type; false when the type has none.
bool openEventPanel(const EventOpening& opening);

// Each family of panels adds its own to the table.
using PanelOpener = void (*)(const EventOpening&);
// Opens a panel for the event, recorded as the open panel under the event's own type.
template <class Panel>
void openPanel(const EventOpening& opening) {
    make<Panel>(opening)->open(opening.notice.type);
}
void addOneStepPanels(std::map<int, PanelOpener>& openers);
void addChoicePanels(std::map<int, PanelOpener>& openers);
void addStepByStepPanels(std::map<int, PanelOpener>& openers);
void addFightPanels(std::map<int, PanelOpener>& openers);
void addFurnacePanels(std::map<int, PanelOpener>& openers);

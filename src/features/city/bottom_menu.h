#pragma once

#include "features/city/menu_badges.h"
#include "ui/kept_whole.h"
#include "ui/screen.h"

// The city's feature entries: a row along the bottom edge and a column along the right one.
class BottomMenu : public Screen {
public:
    BottomMenu();
    static BottomMenu* find();
    // Replaces the scene's menu, if it has one.
    static void showMainCity(Node* scene);

    // Shows every entry in its place; the badges follow a moment later.
    void update();
    // Does nothing for an entry that is left out.
    void updateBadge(MenuEntry entry);
    // Shows the festival and the server-merge entries while their events run.
    void updateHolidayButton();

    void showTask(bool shown);
    void runFirstMove();
    std::vector<Rect> keepEntriesWholeBeside(std::optional<double> edge);

private:
    void showEntry(MenuEntry entry, Vec2 position);
    Button* addEntry(MenuEntry entry, Vec2 position);
    void fitShelf(int first, int last);
    Button* buttonOf(MenuEntry entry) const;

    Weak<Panel> panel_ = widget("right_down");
    KeptWholeBeside cutEntries_;
};

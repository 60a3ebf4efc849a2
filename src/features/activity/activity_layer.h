#pragma once

#include <optional>

#include "features/activity/panel.h"
#include "ui/screen.h"

// The list of the player's activities beside the panel of the chosen one.
class ActivityLayer : public Screen {
public:
    static constexpr const char* REGISTRY_NAME = "ACTIVITY";

    ActivityLayer();
    static ActivityLayer* find();

    // Into the common band, with the small top bar, which hides the city.
    void show();
    void gotoDefalutActivity();
    // Only an entry of the list.
    void gotoActivityById(const EntryId& id);
    // Shows the entry's panel, listed or not.
    void _clickActivity(const EntryId& id = LEVEL_GIFT_ENTRY);
    void updateRedPoint();
    // The promotion leaves the list once its last reward is taken; when it was shown, the next entry is chosen.
    void dropFinishedPages();
    void BuySuccess();
    ActivityPanel* getActivityInstance(std::string_view name) const;

    const std::vector<EntryId>& entries() const { return entries_; }

private:
    static constexpr int LEVEL_GIFT_ENTRY = 11;

    void buildButtons();
    Button* buttonOf(const EntryId& id) const;
    void highlight(const EntryId& id);
    void placePanel(ActivityPanel& panel);
    void markFromRecords();
    void markEntry(const EntryId& id);
    void dropEntry(const EntryId& id);

    std::vector<EntryId> entries_;
    std::optional<EntryId> shown_;
    Weak<ListView> list_ = widget("center.Image_1.ListView_1");
    Weak<Button> template_ = widget("center.Button_Copy");
    Weak<Widget> area_ = widget("center.Node_Activities");
};

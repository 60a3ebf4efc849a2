#pragma once

#include <functional>

#include "base/item_triple.h"
#include "base/value.h"
#include "protocol/commands.h"
#include "ui/screen.h"

// An item list over the random box's layout: a preview whose claim button sends a request kept for it, or a result.
class GiftBoxLayer : public ZEKDialogBase {
public:
    GiftBoxLayer();

    void UpdateGiftBox(const ItemTriples& items, Value request, Command command);
    void UpdateRanBox(const ItemTriples& items);
    void UpdateBoxList(const ItemTriples& items);
    // The preview's condition: the team level that opens the box.
    void showLevelCondition(int level);
    void ShowBoxLayer(Node* scene, bool animated);

private:
    void showMode(bool isPreview);
    void claim();

    Value request_;
    Command command_{};
    Weak<Panel> m_PlContent = widget("m_PlContent");
    Weak<ListView> m_SbRanBoxList = widget("m_PlContent.m_SbRanBoxList");
};

struct AwardRow {
    int type = 0;
    int id = 0;
    std::int64_t number = 0;
};

// A box of awards one under another, as tall as they need, with a title and a confirm button.
class ThreeStarBoxLayer : public Screen {
public:
    ThreeStarBoxLayer(std::vector<AwardRow> awards, std::string title = {}, std::function<void()> callback = {});

    // The height of the award rows, and where the box's top stands, for n awards.
    static double rowsHeight(int awards) { return 85.0 * awards + 10; }
    static double topOf(int awards) { return 320 + (rowsHeight(awards) + 120) / 2; }

private:
    void addAward(const AwardRow& award, double y);

    Weak<Panel> panel_center = widget("center");
    Weak<ImageView> bg = widget("center.bg");
    Weak<Button> bBack = widget("center.confirm");
    Weak<Text> content = widget("center.content");
};

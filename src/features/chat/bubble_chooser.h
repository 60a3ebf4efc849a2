#pragma once

#include "ui/screen.h"

// The bubbles of the bubble table, the player's own first; the chosen one becomes the backdrop of the player's lines.
class ChatQiPaoLayer : public Screen {
public:
    ChatQiPaoLayer();
    void close() override;
    std::optional<int> selection() const { return selection_; }

private:
    void initQiPaoList(std::vector<int> owned);
    void refreshSelectState(int bubbleId);
    void clickSure();
    void fillCell(Widget& cell, int bubbleId);
    void touchCell(Widget& cell, int bubbleId);
    bool owns(int bubbleId) const;

    Weak<ListView> list_ = widget("center.list");
    std::optional<std::vector<int>> owned_;
    std::optional<int> selection_;
};

#pragma once

#include "engine/picture.h"
#include "engine/widgets/widget.h"

// A box for other nodes, anchored at its bottom left corner, with an optional colour or picture behind them.
class Panel : public Widget {
public:
    explicit Panel(Size size = {}) { setContentSize(size); }

    void setStyle(std::string_view panelStyle);
    void setBackGroundImage(std::string_view path) { picture_ = Picture(path); }
    void setBackGroundColor(Color color) { color_ = color; }  // with its opacity
    Color getBackGroundColor() const { return color_; }
    // Whether it hides what lies under it.
    bool isOpaque() const { return picture_ || color_.a > 0; }

    std::string_view kind() const override { return "Panel"; }
    unsigned classes() const override { return Widget::classes() | panelClass; }
    std::vector<std::string> shownPictures() const override;
    void readLooks(LooksReader& reader) const override {
        if (picture_) reader.picture(picture_.path());
    }

protected:
    Node* cloneAlone() const override;
    void paint(DrawList& list) const override;

    Picture picture_;
    Color color_ = colors::clear;
    Picture halo_;  // drawn round it, under it
};

// Fills the whole window wherever it stands in the tree, and keeps touches from all that is under it.
// A picture is scaled evenly until it covers the window.
class Cover : public Panel {
public:
    static constexpr int defaultOpacity = 165;
    explicit Cover(int opacity = defaultOpacity);

    bool hitTest(Vec2) const override { return true; }
    bool isControl() const override { return false; }
    std::string_view kind() const override { return "Cover"; }
    unsigned classes() const override { return Panel::classes() | coverClass; }

protected:
    Node* cloneAlone() const override;
    void paint(DrawList& list) const override;
};

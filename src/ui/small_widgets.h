#pragma once

#include "engine/widgets/widget.h"

// Lines on a parchment that unrolls in the middle of the screen, and goes after a second.
void showAutoMissTip(const std::vector<std::string>& lines);

// A button that shows one of three nodes, each at its middle. Without a third it looks normal when disabled.
class MenuItem : public Widget {
public:
    MenuItem(Size size, Node* normal, Node* selected, Node* disabled = nullptr);

    std::string_view kind() const override { return "MenuItem"; }

protected:
    void onFrame(double seconds) override;

private:
    void showState();

    Weak<Node> normal_, selected_, disabled_;
};

// An empty size is that of the first picture.
MenuItem* createItemImage(std::string_view normal, std::string_view selected);
MenuItem* createContentSizeMenuItem(Node* normal, Node* selected, Size size);
MenuItem* createAutoBigMenuItem2(std::string_view normal, std::string_view selected, Size size = {});
MenuItem* createAutoBigMenuItem(std::string_view picture, Size size = {}, double selectedScale = 1.1);
MenuItem* createMenuItemFont(std::string_view normal, std::string_view selected, std::string_view text,
                             double fontSize = 24, Color color = colors::white);

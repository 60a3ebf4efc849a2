#pragma once

#include "engine/widgets/widget.h"

// Lines on a parchment that unrolls in the middle of the screen, and goes after a second.
void showAutoMissTip(const std::vector<std::string>& lines);

enum class DigitNames { OneFigure, TwoFigures };  // "7.png" or "07.png"; 0 is always "10.png"

// Replaces the node's children with a picture for each digit, and takes their width.
void numberByPic(Node& node, std::string_view pathPrefix, std::uint64_t number,
                 DigitNames names = DigitNames::OneFigure, double leastDigitWidth = 12);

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
MenuItem* createContentSizeMenuItemFont(std::string_view text, double fontSize, Color color = colors::white,
                                        Size size = {});

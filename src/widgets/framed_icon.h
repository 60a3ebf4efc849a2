#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/widgets/widget.h"

class LoadingBar;

// Every icon is a square of this side before it is scaled.
inline constexpr double ICON_SIDE = 110;
inline constexpr const char* ICON_COVER = "images/HeadIcon/ui_head_cover.png";
inline constexpr const char* ORANGE_ICON_FRAME = "images/HeadIcon/common_item_34.png";

// The square frame of a quality colour; an unknown colour gives the white one.
std::string frameOfColor(int color);

// A square that is anchored at its bottom left corner.
class SquareIcon : public Widget {
public:
    explicit SquareIcon(double side = ICON_SIDE);

    Size getSize() const { return getContentSize() * getScale(); }
    // The callback of a touch's start, or of a tap; each replaces the other.
    void setPressFunc(WidgetCallback callback);
    void setClickFunc(WidgetCallback callback);

protected:
    ImageView* addImage(std::string name, std::string_view path, double side = ICON_SIDE);  // centred in the icon
    // Outlined figures that can still be read at half the size.
    Text* addFigures(std::string name, Vec2 anchor, Vec2 position);
};

// A picture in a quality frame, with stars, level, count and bar. A part that was not built ignores its operations.
class FramedIcon : public SquareIcon {
public:
    ImageView* getHead() const { return head_.get(); }
    void setHead(std::string_view path);
    void setStarNum(int stars);
    void setStarColor(Color color);
    void setLevel(int level);
    void setNumber(std::int64_t count = 0);  // "x3"
    void setCustomNumber(std::string_view text, Color color = colors::white);
    void setPercent(double percent);
    void runBarAction(double from, double to, double seconds, std::function<void()> done = {});

    void showColor(bool shown);
    void showStar(bool shown);
    void showExpBar(bool shown);
    void showLevel(bool shown);
    void showNumber(bool shown);
    void showSelected(bool shown);

    void _init_progress_bar();
    void _init_ui_level();
    void _init_ui_num();

protected:
    FramedIcon();

    void addStars(int most, std::string_view picture);
    void addSelectedMark(std::string_view textKey);

    Weak<ImageView> cover_, frame_, head_;
    Weak<Text> count_;

private:
    void placeCount();

    Weak<Widget> stars_, selected_;
    Weak<Text> level_;
    Weak<LoadingBar> bar_;
    int starCount_ = 0;
};

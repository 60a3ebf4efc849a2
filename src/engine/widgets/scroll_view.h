#pragma once

#include "engine/widgets/panel.h"

enum class ScrollDirection { Vertical, Horizontal, Both, None };

// `Scrolling` comes with every move, and is followed by the edge that the move reached or pulled beyond.
enum class ScrollEvent { Scrolling, Top, Bottom, Left, Right, Stopped };

// A window on a larger inner area. Its children stand in that area's coordinates, y up from its bottom left corner.
// Percentages count from the top and from the left.
class ScrollView : public Panel {
public:
    explicit ScrollView(Size size = {}, ScrollDirection direction = ScrollDirection::Vertical);

    ScrollDirection getDirection() const { return direction_; }
    void setDirection(ScrollDirection direction);
    void setBounceEnabled(bool bounces) { bounces_ = bounces; }  // on at first
    void onScroll(std::function<void(ScrollEvent)> listener) { listener_ = std::move(listener); }

    // Never smaller than the view. The distance scrolled from the top left is kept.
    Size getInnerContainerSize() const;
    void setInnerContainerSize(Size size);
    void setSize(Size innerSize) { setInnerContainerSize(innerSize); }
    // Where the inner area's bottom left corner is in the view: 0 or less.
    Vec2 getInnerContainerPosition() const;
    void setInnerContainerPosition(Vec2 position);
    Rect shownArea() const { return {-getInnerContainerPosition(), getContentSize()}; }
    Vec2 getScrolledPercent() const;
    bool isScrolling() const { return dragging_ || glide_ || velocity_ != Vec2(); }

    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    void jumpToLeft() { jumpToPercentHorizontal(0); }
    void jumpToPercentVertical(double percent) { scrollToPercentVertical(percent, 0); }
    void jumpToPercentHorizontal(double percent) { scrollToPercentHorizontal(percent, 0); }
    void scrollToPercentVertical(double percent, double seconds);
    void scrollToPercentHorizontal(double percent, double seconds);
    void scrollToPercentBothDirection(Vec2 percent, double seconds);
    // Brings a point of the inner area as near to the view's middle as the edges allow.
    void centerOn(Vec2 innerPoint, double seconds = 0);
    // Scrolls as little as will show a descendant.
    void reveal(const Node& descendant);

    Size roomFor(Size content) override;
    // Makes the inner area grow and shrink with the arranged children.
    void setFitsContent(bool fits) { fitsContent_ = fits; }

    // A list that hides items beyond an end, with none cut there to show that it goes on, shows a pulsing arrow at
    // that end; a screen that shows its own signs turns them off.
    void setShowsMoreSigns(bool shows) { moreSigns_ = shows; }
    // Whether it shows that arrow at its far end (the right or the bottom), or at its near one.
    bool showsMoreSign(bool far) const;
    // Where it shows it, in its own coordinates: at the middle of that end, or, where the words, icons and controls of
    // its rows or of its screen lie there, as near to the middle as leaves it clear of them, at the end, across its
    // edge or just beyond it.
    std::optional<Rect> moreSignBox(bool far) const;
    // How far through their pulse the arrows are, in seconds: at a whole pulse they show whole.
    double signPulseClock() const { return signClock_; }
    void setSignPulseClock(double seconds) { signClock_ = seconds; }
    // Where a sign of its screen of that size, that it goes on, stands at that end, in its own coordinates: as its own
    // arrow would, what the sign itself covers left out of what it keeps clear of.
    Rect signPlace(bool far, Size sign, const Node* leftOut = nullptr) const;
    // Whether a box in its own coordinates lies on one of its rows and spans it across the list's axis, as the row's
    // own ground or frame does: the arrow may lie on that.
    bool isRowBox(const Rect& box) const;
    // Whether a box in its own coordinates is what its edge leaves of a row's part, too thin along the axis to read: a
    // part that counts as hidden, as the arrow tells, which the arrow may lie on.
    bool isCutSliver(const Rect& box) const;
    // The breadth of the frame that a framed view draws over the edges of what it scrolls, in its own coordinates;
    // none for a plain view.
    double rimBreadth() const;

    std::string_view kind() const override { return "ScrollView"; }
    bool isControl() const override { return false; }

protected:
    Node* cloneAlone() const override;
    void paintOverChildren(DrawList& list) const override;
    void onResized() override;
    void onFrame(double seconds) override;
    bool handleTouch(const Touch& touch) override;
    bool interceptTouch(const Touch& touch) override;
    bool handleWheel(Vec2 notches) override;

private:
    struct Glide {
        Vec2 from, to;
        double seconds, elapsed = 0;
    };

    void paintMoreSigns(DrawList& list) const;
    std::vector<Rect> readableAround(const Node* leftOut = nullptr) const;
    Rect clipOfAncestors() const;
    Vec2 range() const;
    Vec2 held(Vec2 scrolled) const;
    Vec2 alongAxes(Vec2 move) const;
    void scrollTo(Vec2 scrolled, double seconds);
    void moveTo(Vec2 scrolled);
    void drag(const Touch& touch);
    void coast(double seconds);
    void tell(ScrollEvent event);

    Size inner_;
    Vec2 scrolled_;  // rightward and downward from the top left
    Vec2 velocity_, draggedThisFrame_;
    std::optional<Glide> glide_;
    WidgetListener<ScrollEvent> listener_;
    ScrollDirection direction_;
    double signClock_ = 0;  // seconds, for the arrows' pulse
    bool bounces_ = true, dragging_ = false, fitsContent_ = false, moreSigns_ = true;
};

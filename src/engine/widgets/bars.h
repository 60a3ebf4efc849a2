#pragma once

#include "engine/widgets/caption.h"
#include "engine/widgets/widget.h"

// A track that is filled to a percentage, with an optional text over it; anchored at its centre.
class LoadingBar : public Widget {
public:
    enum class Direction { FromLeft, FromRight, FromBottom };
    explicit LoadingBar(std::string_view style = "green");

    void setStyle(std::string_view barStyle);  // keeps a size that it has
    void setImage(std::string_view fill) { fill_ = Picture(fill); }
    void setDirection(Direction direction) { direction_ = direction; }
    double getPercent() const { return percent_; }
    void setPercent(double percent);  // held within 0 and 100
    // Fills the bar and writes "value/total" over it.
    void setProgress(std::int64_t value, std::int64_t total);
    void setString(std::string_view text);

    std::string_view kind() const override { return "LoadingBar"; }
    std::optional<std::string> shownText() const override;
    std::vector<std::string> shownPictures() const override;
    bool hasTextOverflow() const override { return label_.overflows(); }

protected:
    Node* cloneAlone() const override;
    void onResized() override;
    void paint(DrawList& list) const override;
    void paintBar(DrawList& list, const Rect& box) const;

    Picture knob_;

private:
    Picture track_, fill_;
    Caption label_;
    double percent_ = 0;
    Direction direction_ = Direction::FromLeft;
};

// A bar whose knob the player drags, in whole percents.
class Slider : public LoadingBar {
public:
    explicit Slider(std::string_view style = "slider");

    // Called when the player has moved the knob, not after `setPercent`.
    void onChanged(std::function<void()> listener) { onChanged_ = std::move(listener); }

    std::string_view kind() const override { return "Slider"; }
    bool isControl() const override { return true; }

protected:
    Node* cloneAlone() const override;
    bool handleTouch(const Touch& touch) override;
    void paint(DrawList& list) const override;

private:
    Rect travel() const;

    WidgetListener<> onChanged_;
};

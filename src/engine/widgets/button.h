#pragma once

#include "base/text.h"
#include "engine/widgets/caption.h"
#include "engine/widgets/widget.h"

// Twice as wide as high or more: a bar, such as a tab, that carries its caption on it.
inline bool isBarShaped(Size size) { return size.height > 0 && size.width >= 2 * size.height; }

// A picture for each state, with a title and an optional icon before it; anchored at its centre.
// A state without a picture shows the normal one, darkened when pressed and grey when disabled.
class Button : public Widget {
public:
    explicit Button(std::string_view title = {}, std::string_view style = "primary");

    void setStyle(std::string_view buttonStyle);  // keeps a size that it has
    void setString(std::string_view title);
    template <class... Args>
    void setKey(std::string_view key, const Args&... arguments) {
        setString(textByKey(key, arguments...));
    }
    std::string getString() const { return title_.text(); }
    void setTitleColor(Color color) { title_.color = color; }
    void setTitleFontSize(double size);
    double titleFittedSize() const { return title_.fittedSize(); }  // as drawn, once shrunk to fit
    void setIcon(std::string_view path);
    void growToFitTitle();

    // The normal, pressed and disabled pictures. The first one ends the style's pictures for all states.
    void setImage1(std::string_view path);
    void setImage2(std::string_view path);
    void setImage3(std::string_view path);
    void setImages(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {});

    // A lit button, such as the open tab, looks chosen and ignores touches.
    void setLight(bool on);
    bool isLight() const { return lit_; }
    bool hasCaptionBelow() const { return captionBelow_; }
    // Disabled, with the face that it shows enabled: only its title shows it, pale.
    bool greysOnlyItsTitle() const {
        return looksDisabled() && !looksChosen() && disabled_ && disabled_.path() == normal_.path();
    }
    Rect captionBox() const;  // where its words lie, in its own coordinates
    // Its title, as laid out: the size that it fitted at, and its lines.
    const Caption& caption() const { return title_; }

    // Adds a decoration at the button's middle plus `offset`. It is hidden while the disabled picture shows.
    void addFollowChild(Node* decoration, Vec2 offset = {});

    std::string_view kind() const override { return "Button"; }
    unsigned classes() const override { return Widget::classes() | buttonClass; }
    std::optional<std::string> shownText() const override;
    std::vector<std::string> shownPictures() const override;
    void readLooks(LooksReader& reader) const override;
    bool isControl() const override { return true; }
    bool hasTextOverflow() const override { return title_.overflows(); }

protected:
    Node* cloneAlone() const override;
    void onResized() override;
    void onFrame(double seconds) override;
    void makeTouchable() override {}
    bool handleTouch(const Touch& touch) override;
    void paint(DrawList& list) const override;

private:
    bool looksDisabled() const { return !isEnabled() || !isBright(); }
    bool looksChosen() const { return isHighlighted() || lit_; }
    const Picture& statePicture() const;
    double iconRoom() const;
    void layOutTitle();
    Rect titleArea() const;
    void paintTitle(DrawList& list) const;

    Picture normal_, pressed_, disabled_, selected_, icon_;
    Caption title_;
    TextLook chosenLook_;
    NotCloned<std::vector<Weak<Node>>> followers_;
    double padding_ = 0;
    double captionDrop_ = 0, captionOverhang_ = 0;  // of a title below
    bool captionBelow_ = false, hasOwnPictures_ = false, lit_ = false;
};

// A box that a tap ticks and unticks, with an optional label at its right. Its callback runs after the change.
class CheckBox : public Widget {
public:
    explicit CheckBox(std::string_view label = {}, std::string_view style = "check");

    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    void setString(std::string_view label);

    std::string_view kind() const override { return "CheckBox"; }
    std::optional<std::string> shownText() const override { return label_.text(); }
    std::vector<std::string> shownPictures() const override;
    bool isControl() const override { return true; }

protected:
    Node* cloneAlone() const override;
    void onTapped() override { selected_ = !selected_; }
    void paint(DrawList& list) const override;

private:
    Picture box_, tick_;
    Size mark_;
    Caption label_;
    bool selected_ = false;
};

#pragma once

#include <concepts>

#include "engine/node.h"
#include "engine/widgets/theme.h"

class Arrangement;
class Button;
class ImageView;
class Text;
class Widget;

// What a widget calls back: a function of the widget that was touched, or of nothing.
template <class Call>
concept TapFunction = std::invocable<Call&, Widget*> || std::invocable<Call&>;

// A callback that takes either nothing or the widget that was touched. It holds its function itself rather than in a
// std::function, whose machinery every screen instantiated again for each of its buttons.
class WidgetCallback {
public:
    WidgetCallback() = default;
    WidgetCallback(std::nullptr_t) {}
    WidgetCallback(std::function<void()> call);
    template <class Call>
    WidgetCallback(Call call) requires(!std::same_as<Call, WidgetCallback> && TapFunction<Call>)
        : call_(new Held<Call>(std::move(call))) {}
    WidgetCallback(const WidgetCallback& other);
    WidgetCallback(WidgetCallback&&) noexcept = default;
    WidgetCallback& operator=(const WidgetCallback& other);
    WidgetCallback& operator=(WidgetCallback&&) noexcept = default;
    ~WidgetCallback();

    explicit operator bool() const { return call_ != nullptr; }
    // Does nothing when empty, and may replace itself while it runs.
    void operator()(Widget* sender) const;

private:
    struct Callable {
        virtual ~Callable() = default;
        virtual std::unique_ptr<Callable> copy() const = 0;
        virtual void call(Widget* sender) = 0;
    };
    template <class Call>
    struct Held final : Callable {
        explicit Held(Call call) : held(std::move(call)) {}
        std::unique_ptr<Callable> copy() const override { return std::unique_ptr<Callable>(new Held(*this)); }
        void call([[maybe_unused]] Widget* sender) override {
            if constexpr (std::invocable<Call&, Widget*>) {
                held(sender);
            } else {
                held();
            }
        }
        Call held;
    };

    std::unique_ptr<Callable> call_;
};

// How a widget answers a tap, besides calling back. Another sound: `{.sound = "sound_ui_army_levelup"}`.
struct TapFeedback {
    bool pressEffect = true;
    const char* sound = nullptr;
};

namespace feedback {
inline constexpr TapFeedback click{true, "sound_ui_button01"};
inline constexpr TapFeedback back{true, "sound_ui_return"};
inline constexpr TapFeedback soundOnly{false, click.sound};
inline constexpr TapFeedback effectOnly{true, nullptr};
inline constexpr TapFeedback none{false, nullptr};
}  // namespace feedback

// A member that a clone does not inherit: listeners capture the screen or row of the original.
template <class T>
struct NotCloned : T {
    NotCloned() = default;
    NotCloned(const NotCloned&) : T() {}
    using T::operator=;
};

// Does nothing while it is empty, and may replace itself while it runs.
template <class... Args>
struct WidgetListener : NotCloned<std::function<void(Args...)>> {
    using Function = std::function<void(Args...)>;
    using NotCloned<Function>::operator=;

    void operator()(Args... arguments) const {
        if (const Function call = static_cast<const Function&>(*this)) call(arguments...);
    }
};

// A node that can be tapped. On its own it draws nothing and serves as a touch area.
class Widget : public Node {
public:
    static constexpr int pressEffectTag = 11111;

    // The node at a dotted path, whose first name may also be that of a child of an edge panel.
    // When it is missing or of another kind these throw, naming the layout and the nodes that are there.
    template <class T = Widget>
    T* at(std::string_view path) const {
        T* found = dynamic_cast<T*>(holderOf(path).findByPath(path));
        if (!found) failInLayout(path, typeid(T));
        return found;
    }
    Text* textAt(std::string_view path) const;
    ImageView* imageAt(std::string_view path) const;
    Button* buttonAt(std::string_view path) const;
    // Wires the widget at a path.
    void onTap(std::string_view path, WidgetCallback callback, TapFeedback feedback = feedback::click);

    // All three make the widget touchable, except a button, which stays as it is.
    void setCallback(WidgetCallback callback, TapFeedback feedback = feedback::effectOnly);
    // For cells of a scroll view: a touch that has travelled is no tap.
    void setCallbackScroll(WidgetCallback callback, TapFeedback feedback = feedback::effectOnly);
    // A release outside the widget counts as cancelled.
    void setCallbackTotal(WidgetCallback onBegan, WidgetCallback onMoved, WidgetCallback onEnded,
                          WidgetCallback onCancelled);
    // What a tap calls; the tutorial calls it with a sender of its own.
    const WidgetCallback& callback() const { return reactions_.onTap; }

    // The points of the current touch, in the widget's own coordinates.
    Vec2 getBeginPos() const { return convertToNodeSpace(touchBegan_); }
    Vec2 getMovePos() const { return convertToNodeSpace(touchMoved_); }
    Vec2 getEndPos() const { return convertToNodeSpace(touchEnded_); }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }  // disabled: it and its children ignore touches
    bool isBright() const { return bright_; }
    void setBright(bool bright) { bright_ = bright; }  // not bright: a button looks disabled but still answers
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }  // the look of the chosen tab
    bool isPressed() const { return pressed_.isDown; }

    void runPressEffect();
    Vec2 restingScale() const;  // without the press effect

    // What its texts stand on: its own, else that of the panel or picture under its middle, else its parent's.
    Backdrop backdrop() const;
    void setBackdrop(Backdrop backdrop) { backdrop_ = backdrop; }

    // The layout file that its children came from.
    const std::string& layoutFile() const { return layoutFile_; }
    void setLayoutFile(std::string file) { layoutFile_ = std::move(file); }

    // Keeps rows and columns of children in order as their sizes change.
    void addArrangement(std::shared_ptr<Arrangement> arrangement);
    const std::vector<std::shared_ptr<Arrangement>>& arrangements() const { return arrangements_; }
    // The area that the children are placed in, when they need `content`.
    virtual Size roomFor(Size /*content*/) { return getContentSize(); }

    std::string_view kind() const override { return "Widget"; }
    unsigned classes() const override { return widgetClass; }
    // For the audit: whether a tap does something, and what part of the box is drawn on or reacts.
    virtual bool isControl() const { return isTouchEnabled() && reactions_.onTap; }
    virtual Rect inkBox() const { return contentBox(); }
    virtual bool hasTextOverflow() const { return false; }
    // A picture that a player reads as an item, hero or player, which no floating notice may cover.
    bool isReadPicture() const { return readPicture_; }
    void setReadPicture(bool read) { readPicture_ = read; }

protected:
    Node* cloneAlone() const override;
    void onCloned(const Node& source) override;
    void onFrame(double seconds) override;
    void onResized() override;
    bool handleTouch(const Touch& touch) override;

    bool isEnabledWithAncestors() const;
    virtual std::optional<Backdrop> ownBackdrop() const { return backdrop_; }
    virtual bool childrenMayOverlap() const { return true; }
    virtual void makeTouchable() { setTouchEnabled(true); }
    virtual void onTapped() {}  // before the callback
    virtual void onChildTapped(Widget& /*child*/) {}
    virtual void onChildResized();

private:
    struct Reactions {
        WidgetCallback onTap, onBegan, onMoved, onCancelled;
        TapFeedback feedback = feedback::none;
        bool ignoresDrags = false;
    };
    struct Press {
        bool isDown = false;
    };

    const Node& holderOf(std::string_view path) const;
    [[noreturn]] void failInLayout(std::string_view path, const std::type_info& wanted) const;
    static std::optional<Backdrop> backdropUnder(const Node& node, Vec2 pointInParent);
    void setReactions(Reactions reactions);
    void beginTouch(const Touch& touch);
    void endTouch(const Touch& touch);

    NotCloned<Reactions> reactions_;
    NotCloned<Press> pressed_;
    NotCloned<std::vector<std::shared_ptr<Arrangement>>> arrangements_;
    std::string layoutFile_;
    std::optional<Backdrop> backdrop_;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    double pressFactor_ = 1;
    bool enabled_ = true, bright_ = true, highlighted_ = false, readPicture_ = false;
};

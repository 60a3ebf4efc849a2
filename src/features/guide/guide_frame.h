#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audit/fingers.h"
#include "ui/screen.h"

class Sprite;
struct GuideStep;

// The screens that lie under the tutorial's frame, but for the frame and what stands over every screen.
std::vector<Weak<Node>> screensUnder(const Node* frame);
// Whether a screen of `now` was not among `before`.
bool anOpenedScreen(const std::vector<Weak<Node>>& now, const std::vector<Weak<Node>>& before);

// The tutorial's layer over every screen. Its cover takes the touches meant for what lies below, so that only the
// step's own widgets answer. It is in no registry, so the clean-ups leave it where it is.
class GuideFrame : public UIFrame {
public:
    GuideFrame();

    void setCoverOpacity(int opacity);
    void onCoverTapped(std::function<void()> call);
    // Leaves the bare layer, which swallows every touch until it is removed.
    void clearStep();
    // From now on, while a dialog that is not open now stands under the frame, the frame gives way to it: it hides and
    // takes no touch, so that the player can answer it, and comes back once the dialog has gone.
    void giveWayToLaterDialogs();

    // The pointer at a point of the window, moving for ever: an arrow above it, or a finger with a ring, which leaves
    // the words of the `pointed` widget readable, wherever it moves in `room` (in world coordinates), and those of its
    // neighbours. It takes the place of the pointer drawn before.
    void fingerOrArrow(Vec2 centre, const GuideStep& step, const Widget* pointed = nullptr,
                       std::optional<Rect> room = {});
    static double uiScale();
    // Where the finger's picture draws its tip, as shares of its sides from its top left.
    static constexpr Vec2 FINGERTIP{0.25, 0.23};
    // Where the pointer stands half-way through its swing, in world coordinates, if it shows: what is placed beside
    // it keeps clear of it alike at whatever moment of the swing it is placed.
    std::optional<Rect> pointerMidSwing() const;
    // The step lays this copy of the widget that it points at over it.
    void laysCopy(const Node& copy);
    // The ring passes under what the step lays beside it too, as its tip.
    void keepRingClearOf(const Rect& box);
    // Shows or hides the pointer, its ring and the tip.
    void showMarks(bool shown);

    // Places the step's marks now, and again once all is still whenever the window's size changed, something under the
    // frame scrolled; and the tip alone, by `placeTip` where given, when a widget under the frame came, went, moved,
    // grew or changed its words about the tip or the pointer and then stood still, as a screen's entries that a reply
    // shows, a bar that slides in or a label that a reply fills. The pointer and the tip hide while something scrolls,
    // or the city's wall of activities comes in. `follow` runs every frame, for a mark that keeps to a widget that
    // moves of itself, and is told whether all is still.
    void keepPlaced(std::function<void()> place, std::function<void(bool still)> follow = {},
                    std::function<void()> placeTip = {});
    // The step placed its marks anew for what the widgets under the frame show now, as once a widget that flew in came
    // to rest: the frame does not place the tip again for what changed before.
    void marksPlaced();

protected:
    void onFrame(double seconds) override;

private:
    struct Ring {
        Vec2 aim;
        std::vector<Rect> words;       // in world coordinates
        Rect button;                   // what the ring circles, wherever it moves
        std::optional<Rect> around;    // the face of a button that it hugs, as it moves
        std::optional<int> underCopy;  // the order it is drawn at, under the copy of its button
    };

    // A widget under the frame as it was last looked at: which it is, where it stands and how large it is in the space
    // that folds it, to `BOX_STEP`, and how long its words are; and where it shows in the window.
    struct WidgetSeen {
        std::uintptr_t id = 0;
        std::array<long long, 4> box{};
        std::size_t words = 0;
        Rect shown;

        bool sameAs(const WidgetSeen& other) const {
            return id == other.id && box == other.box && words == other.words;
        }
    };

    struct Marks {
        std::function<void()> place;
        std::function<void(bool still)> follow;
        std::function<void()> placeTip;
        bool unsettled = false;
        bool settled = false;             // the marks have shown for a settled screen
        double waited = 0;                // seconds, for the screen to settle
        double shown = 0;                 // seconds since the marks were first placed
        double lookedAt = 0;              // when the widgets under the frame were last looked at
        std::vector<WidgetSeen> widgets;  // which widgets show under the frame, where and how large
        std::optional<Rect> tipPlaced;    // where the tip stood once the marks were placed for a settled screen
        std::optional<double> changedAt;  // when they last changed, while the marks wait for them to stand still
    };

    void holdTapsWhileAnswersAreOwed(double seconds);
    bool aLaterDialogStands() const;
    bool waitsForTheScreen() const;
    bool isSeen(const Node* node) const;
    void placeMarks();
    std::vector<WidgetSeen> widgetsUnder() const;
    bool touchesTheMarks(const std::vector<WidgetSeen>& now, const std::vector<WidgetSeen>& before) const;

    std::vector<const Node*> screensAbout(const Widget& pointed) const;
    std::vector<Rect> wordsAbout(const Widget& pointed, const Rect& room, const Rect& reach, bool sparingFilled) const;
    void passUnderTheCopy(const Widget& pointed);
    Rect ringBox(Vec2 aim, double grownTo) const;
    void drawRing();
    std::optional<Vec2> leaveWordsReadable(Sprite& finger, Vec2 aim, const Widget& pointed, const Rect& room);
    void keepInWindow(Node& pointer, double margin);
    void drawRingAround(const Rect& face);
    Node& addRingRoom(const Rect& box);

    Weak<Widget> cover_ = widget("cover");
    Weak<Node> hold_;     // over the step, it takes every tap while the server owes an answer
    double heldFor_ = 0;  // seconds
    std::optional<Marks> marks_;
    std::optional<std::vector<Weak<Node>>> dialogsBefore_;
    std::optional<Ring> ring_;
    std::optional<Rect> pointerMidSwing_;
    Weak<const Node> copy_;                                  // of the widget that the step points at
    FingerClearance clearance_ = FingerClearance::Pictures;  // of what the screen left the finger a place clear
    bool clearOfBadges_ = false;  // the screen left the finger a place clear of its widget's badges
    double shownFor_ = 0;         // seconds
    double swingSince_ = 0;       // when the pointer of the step began to swing, of `shownFor_`
};

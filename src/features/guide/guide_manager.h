#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/state.h"
#include "base/weak.h"
#include "engine/geometry.h"
#include "protocol/commands.h"
#include "tables/guide_position.h"
#include "tables/guide_steps.h"

class Node;
class Widget;
class GuideFrame;

// Leads a new player through the tutorial's statuses, one step at a time, and tells the server of each. Where it
// stands is kept in `guideProgress()`, which the feature locks read.
class GuideManager {
public:
    static constexpr Scope scope = Scope::Player;  // a logout starts it afresh from the player's record

    // Each takes the scene to show the step on; by default the running one.
    void checkGuide(Node* scene = nullptr);
    void nextStep(Node* scene = nullptr);
    void show(Node* scene = nullptr);

    bool isNowInGuide() const;
    GuidePosition getGuide() const;
    // Moves the tutorial and tells the server; starts nothing.
    void setGuide(int status, int step);
    void setIsInGuide(bool playing);
    void checkNext();

    void showByType(int type);
    Record<GuideStep> getCurrentStepData() const;
    bool isStepEnd() const;
    // The widget that a pointer step points at, if it is there and its pre-check passes.
    Widget* checkTheButtonValid(const GuideStep& step);
    // The widget of a pointer step's `button_name` ("parent,name") in the scene, shown or not.
    static Widget* findButton(Node& scene, std::string_view buttonName);
    void removeAllGuideUI();
    void remove();
    // Skips the rest of the status.
    void exit();

    // Draws the step's tip in the frame's center panel, and gives its banner.
    Node* commonTip(const GuideStep& step, const Widget* pointed = nullptr);
    // In world coordinates, the step's tip while it shows.
    std::optional<Rect> shownTip() const;
    std::optional<Rect> shownBanner() const;
    void onTipPlaced(Node* owner, std::function<void()> listener);
    // The frame has placed the step's tip again.
    void tellTipPlaced();
    void tipUntilTapped(const GuideStep& step);
    // Does what this step does in place of the button's own action; true when the button's action is not to run.
    bool customCallback();

    // The step types, by number.
    void typeOfCoverAndClick();
    void typeOfTouchTip();
    void typeOfDialogTouch();
    void typeOfDialogDelay();
    void typeOfNewCrad();
    void typeOfJumpTo();
    void typeOfUnLock();
    void typeOfArrowAndTip();
    void typeOfStory();
    void typeOfOnlyCrossFight();
    void typeOfFirstPay();
    void typeOfPoster();

private:
    // A continuation that does nothing once a logout has dropped this instance.
    template <class... Args, class Call>
    std::function<void(Args...)> whileMade(Call call) {
        return [made = std::weak_ptr<bool>(made_), call = std::move(call)](Args... arguments) {
            if (made.lock()) call(arguments...);
        };
    }
    void start(Node* scene);
    // Shows the step once the player has closed what holds it.
    void showOnceConfirmed();
    void catchUpOpening(Node* scene);
    void record();
    void refreshTestPanel();
    // What ends a pointer step once its widget is tapped.
    void afterTap(Widget& sender, const Weak<Widget>& real, const GuideStep& step);
    static bool fieldsItsHeroAlready(const Widget* real);
    bool isDoneAlready() const;
    void awaitReply(Command command, std::vector<Weak<Node>> before);
    void endIfAScreenComesInstead(std::shared_ptr<bool> waiting, std::vector<Weak<Node>> before);
    void pointAt(bool withCopy, std::optional<double> lookingSince = {});
    Widget* standFor(Widget& real, bool withCopy);

    std::shared_ptr<bool> made_ = std::make_shared<bool>(true);
    Weak<GuideFrame> frame_;
    Weak<Node> scene_;
    std::vector<std::pair<Weak<Node>, std::function<void()>>> tipListeners_;
};

inline GuideManager& guideManager() { return state<GuideManager>(); }

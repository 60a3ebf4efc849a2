/*
 * Routes touches, the wheel, keys and text to the nodes of the running scene. `collect` lists
 * candidates from the topmost down, and the router offers them the input until one takes it. For
 * the one touch it follows, the router remembers the holders that accepted it and their ancestors
 * as watchers: `begin` fills both lists, `move` lets a watcher take the touch over, and `finish`
 * empties them. Handlers may remove nodes or change these lists while they run, so nodes are held
 * weakly and the loops go over copies.
 */
#include "engine/input.h"

#include <algorithm>
#include <array>
#include <ranges>

#include "base/error.h"
#include "base/state.h"
#include "engine/director.h"

namespace {

// Lists the visible nodes that `wanted` accepts, topmost first. With a point, those clipped away there are skipped.
template <class Test>
void collect(Node& node, const Vec2* point, const Test& wanted, std::vector<Node*>& found) {
    // A hidden node, or one that clips at this point, takes its whole subtree with it. The
    // qualified call uses the plain node's test, so an override of `hitTest` does not change what
    // is clipped.
    if (!node.isVisible() || (point && node.isClippingEnabled() && !node.Node::hitTest(*point))) return;
    auto child = node.children().rbegin();
    const auto end = node.children().rend();
    // Children from z order 0 up lie over their parent and the negative ones under it, so orders
    // -1, 0 and 2 are visited as 2, 0, the node, -1. Stopping at the first negative relies on the
    // children being sorted.
    for (; child != end && (*child)->getLocalZOrder() >= 0; ++child) collect(**child, point, wanted, found);
    if (wanted(node)) found.push_back(&node);
    for (; child != end; ++child) collect(**child, point, wanted, found);
}

template <class Test>
std::vector<Node*> topmostFirst(const Vec2* point, const Test& wanted) {
    std::vector<Node*> found;
    // Without a scene, or during a fade, nothing is found, so no new touch can be taken.
    if (Scene* scene = director::runningScene(); scene && !director::isFading()) collect(*scene, point, wanted, found);
    return found;
}

template <class Question>
bool ask(const Node* node, Question question) {
    // Stays false for a node that is gone or not running, and for a handler that fails, so each of
    // these counts as a refusal.
    bool answer = false;
    if (node && node->isRunning()) guarded([&] { answer = question(); });
    return answer;
}

// The nodes that hold a touch anywhere in the window, as a dialog's cover does: tried at its corners and centre.
std::vector<Node*> walls() {
    // One point in from the edges, so the probes lie inside: a window of 800 by 600 at the origin
    // is tried at (1, 1), (799, 1), (1, 599), (799, 599) and (400, 300).
    const Rect window = director::visibleRect().inset(1);
    const std::array probes{window.origin(), Vec2{window.right(), window.y}, Vec2{window.x, window.top()},
                            Vec2{window.right(), window.top()}, window.center()};
    std::vector<Node*> found = input::touchablesAt(probes.front());
    std::erase_if(found, [](const Node* node) { return !node->isSwallowTouches(); });
    for (const Vec2 probe : probes | std::views::drop(1)) {
        const std::vector<Node*> here = input::touchablesAt(probe);
        // Only nodes found at every probe remain, still topmost first.
        std::erase_if(found, [&here](const Node* node) { return std::ranges::find(here, node) == here.end(); });
    }
    return found;
}

bool isAncestorOf(const Node& node, const Node& descendant) {
    for (const Node* above = descendant.getParent(); above; above = above->getParent()) {
        if (above == &node) return true;
    }
    return false;
}

// Those who hear a key after the focused node, topmost first: only the topmost screen. A screen that holds every
// touch of the window, as a dialog does, stands between the key and what is under it: past its wall, only the wall's
// own ancestors hear it, the dialog among them.
std::vector<Node*> keyHearers(const Node* focused) {
    // The focused node is left out because `key` has already asked it.
    std::vector<Node*> nodes = topmostFirst(nullptr, [focused](const Node& node) { return &node != focused; });
    const auto wall = std::ranges::find_first_of(nodes, walls());
    if (wall == nodes.end()) return nodes;
    const Node& top = **wall;
    // What lies above the wall stays. For a button, a cover, its dialog, a menu and the scene,
    // with the cover as wall, only the menu is dropped.
    nodes.erase(
        std::remove_if(std::next(wall), nodes.end(), [&top](const Node* node) { return !isAncestorOf(*node, top); }),
        nodes.end());
    return nodes;
}

}  // namespace

class InputRouter {
public:
    static constexpr Scope scope = Scope::Process;

    void begin(Vec2 point) {
        // A touch still under way is cancelled first, so its holders are told of an end before the
        // lists are filled anew.
        finish(TouchPhase::Cancelled, touch_.location);
        touch_ = {TouchPhase::Began, point, point, point};
        for (Node* node : input::touchablesAt(point)) {
            // A node that refuses is passed over. One that accepts without swallowing lets those
            // below it take the same touch too.
            if (!send(node, touch_)) continue;
            holders_.emplace_back(node);
            watchAncestorsOf(node);
            if (node->isSwallowTouches()) break;
        }
        // Has to follow the loop, as only then is it known whether the focused node took the
        // touch; a touch elsewhere ends the focus.
        if (!isHolder(focus_.lock())) setFocus(nullptr);
        // The ancestors only get to see the beginning here; their answer is ignored, and they can
        // take over from the first move on.
        for (const Weak<Node>& watcher : std::vector(watchers_)) intercepts(watcher.lock());
    }

    void move(Vec2 point) {
        touch_ = {TouchPhase::Moved, point, touch_.location, touch_.start};
        for (const Weak<Node>& watcher : std::vector(watchers_)) {
            if (!intercepts(watcher.lock())) continue;
            handOver(watcher.get());
            break;
        }
        // Runs after a takeover as well, so the new holder gets this move right after its
        // beginning.
        for (const Weak<Node>& holder : std::vector(holders_)) send(holder.lock(), touch_);
    }

    // A node that was hidden or made untouchable under the finger is not clicked.
    void finish(TouchPhase phase, Vec2 point) {
        touch_ = {phase, point, touch_.location, touch_.start};
        watchers_.clear();
        // The list is emptied before anyone is told, so a handler that cancels or begins a touch
        // does not reach the same holders again.
        for (const Weak<Node>& holder : std::exchange(holders_, {})) {
            // A copy for each holder, so that cancelling for one leaves the others their proper
            // ending.
            Touch last = touch_;
            if (holder && !(holder->isShown() && holder->isTouchEnabled())) last.phase = TouchPhase::Cancelled;
            send(holder.lock(), last);
        }
    }

    void cancel() { finish(TouchPhase::Cancelled, touch_.location); }

    bool isHolder(const Node* node) const {
        return node && std::ranges::any_of(holders_, [node](const Weak<Node>& holder) { return holder == node; });
    }

    static void wheel(Vec2 point, Vec2 notches) {
        for (Node* touched : input::touchablesAt(point)) {
            // The notches climb from the touched node through its ancestors, so a list scrolls
            // even when the pointer is over an item in it. A swallowing node keeps them from what
            // lies beneath.
            for (Node* node = touched; node; node = node->getParent()) {
                if (ask(node, [&] { return node->handleWheel(notches); })) return;
            }
            if (touched->isSwallowTouches()) return;
        }
    }

    void key(Key key) const {
        Node* focused = focus();
        if (ask(focused, [&] { return focused->handleKey(key); })) return;
        for (Node* node : keyHearers(focused)) {
            if (ask(node, [&] { return node->handleKey(key); })) return;
        }
    }

    void text(std::string_view utf8) const {
        if (Node* focused = focus()) guarded([&] { focused->handleText(utf8); });
    }

    // A hidden node keeps its place in `focus_` and has the focus again once it is shown.
    Node* focus() const { return focus_ && focus_->isShown() ? focus_.get() : nullptr; }

    void setFocus(Node* node) {
        if (focus_ == node) return;
        // Changed before the callbacks, so they already see the new focus, and setting the same
        // node again from within them does nothing.
        const Weak<Node> former = std::exchange(focus_, node);
        if (former) guarded([&] { former->onFocusChanged(false); });
        if (node) guarded([&] { node->onFocusChanged(true); });
    }

private:
    static bool send(Node* node, const Touch& touch) {
        return ask(node, [&] { return node->handleTouch(touch); });
    }

    bool intercepts(Node* node) const {
        return ask(node, [&] { return node->interceptTouch(touch_); });
    }

    void watchAncestorsOf(const Node* node) {
        for (Node* above = node->getParent(); above; above = above->getParent()) {
            const auto same = [above](const Weak<Node>& watcher) { return watcher == above; };
            // Holders can share ancestors, and each is to be asked once. Innermost first gives the
            // nearest one the first chance to take over.
            if (std::ranges::none_of(watchers_, same)) watchers_.emplace_back(above);
        }
    }

    void handOver(Node* taker) {
        // Must be read before the holders are replaced. A taker that already held the touch is
        // neither cancelled nor begun again.
        const bool hadBegun = isHolder(taker);
        watchers_.clear();
        for (const Weak<Node>& holder : std::exchange(holders_, {weak(taker)})) {
            if (holder != taker)
                send(holder.lock(), {TouchPhase::Cancelled, touch_.location, touch_.previous, touch_.start});
        }
        // Begun at the previous point, so that the move sent next covers the whole step: from 100
        // to 108 it begins at 100 and then moves by 8.
        if (!hadBegun) send(taker, {TouchPhase::Began, touch_.previous, touch_.previous, touch_.start});
    }

    Touch touch_;
    std::vector<Weak<Node>> holders_;   // the nodes that took the touch
    std::vector<Weak<Node>> watchers_;  // their ancestors, innermost first, until one takes it over
    Weak<Node> focus_;
};

namespace input {

std::vector<Node*> touchablesAt(Vec2 point) {
    // The point serves twice: `collect` drops what is clipped there, and the node's own `hitTest`
    // decides whether it is touched.
    return topmostFirst(&point, [point](const Node& node) { return node.isTouchEnabled() && node.hitTest(point); });
}

void touchBegan(Vec2 point) { state<InputRouter>().begin(point); }
void touchMoved(Vec2 point) { state<InputRouter>().move(point); }
void touchEnded(Vec2 point) { state<InputRouter>().finish(TouchPhase::Ended, point); }
void cancelTouch() { state<InputRouter>().cancel(); }
bool isTouching(const Node* node) { return state<InputRouter>().isHolder(node); }
void wheel(Vec2 point, Vec2 notches) { InputRouter::wheel(point, notches); }
void key(Key key) { state<InputRouter>().key(key); }
void text(std::string_view utf8) { state<InputRouter>().text(utf8); }
void setFocus(Node* node) { state<InputRouter>().setFocus(node); }
Node* focus() { return state<InputRouter>().focus(); }

}  // namespace input

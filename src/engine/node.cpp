/*
 * Keeps a tree of nodes with their placement, actions and listeners, and carries it through
 * entering, leaving and release. Adding a child inserts it in z-order and, under a running parent,
 * enters it; removal leaves first, then marks the subtree released, then unlinks it, and the
 * memory goes later. Hooks and listeners can change the tree while it is being walked, so walks
 * that call them use copies and test the state again as they go. Stopping an action only flags it,
 * and the frame step drops it.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/error.h"
#include "engine/node_tree.h"

// Made on the first use of `listeners()`, so a node without any carries just a null pointer.
struct Node::Listeners {
    std::function<bool(const Touch&)> touch;
    std::vector<std::function<void()>> enter;
    std::vector<std::function<void()>> exit;
};

namespace {

// Takes a copy, since a listener may add listeners.
void notify(std::vector<std::function<void()>> listeners) {
    for (const auto& listener : listeners) guarded(listener);
}

double tangentOf(double degrees) { return std::tan(degrees * std::numbers::pi / 180); }

}  // namespace

Node::Node() = default;
// Parent, children, actions, listeners and the running flag keep their defaults, so a copy starts
// outside any tree.
Node::Node(const Node& other) : Tracked(other), own_(other.own_), wantsFrames_(other.wantsFrames_) {}

Node::~Node() {
    markReleased();
    if (parent_) std::erase(parent_->children_, this);  // a constructor threw after adding its node
    // The list is emptied and each parent link cleared before the delete; otherwise the child's
    // destructor would erase itself from the list being walked.
    for (Node* child : std::exchange(children_, {})) {
        child->parent_ = nullptr;
        delete child;
    }
}

void Node::addChild(Node* child) {
    if (!child) fail("a null node was added to \"{}\"", path());
    if (child->isReleased()) fail("\"{}\" was removed and cannot be added again; use detach()", child->getName());
    // Refuses an ancestor as well as the node itself, since either would close a loop that the
    // recursive walks never leave.
    if (isWithin(child)) fail("\"{}\" cannot be added to itself", child->path());
    if (child->parent_) child->detach();
    // Detaching runs exit hooks and listeners, which may have removed the child for good.
    if (child->isReleased()) return;
    child->parent_ = this;
    insertChild(child);
    // A released parent still takes the child into its list, so that it is freed with the parent,
    // but the child counts as released at once and never enters.
    if (isReleased()) return child->releaseTree();
    onChildrenChanged();
    if (running_) child->enterTree();
}

void Node::addChild(Node* child, int zOrder) {
    if (child) child->setLocalZOrder(zOrder);
    addChild(child);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, zOrder);
}

void Node::addChild(Node* child, int zOrder, std::string name) {
    if (child) child->setName(std::move(name));
    addChild(child, zOrder);
}

void Node::insertChild(Node* child) {
    // The upper bound puts the child after its equals: with orders 0, 0, 1 a new 0 goes to index
    // 2. The list must already be sorted.
    children_.insert(std::ranges::upper_bound(children_, child->own_.zOrder, {}, &Node::getLocalZOrder), child);
}

void Node::unlink() {
    // Registered while leaving, so a node that finds no new parent by the end of the frame is
    // freed.
    detail::freeUnlessAdopted(this);
    Node* parent = std::exchange(parent_, nullptr);
    if (!parent) return;
    std::erase(parent->children_, this);
    if (!parent->isReleased()) parent->onChildrenChanged();
}

void Node::detach() {
    exitTree();
    unlink();
}

void Node::removeFromParent() {
    // The flag stops a second removal begun from an exit hook. Leaving comes before the release,
    // so those hooks still run on a node that is not yet released.
    if (isReleased() || std::exchange(leaving_, true)) return;
    exitTree();
    releaseTree();
    unlink();
}

void Node::removeChild(Node* child) {
    if (child && child->parent_ == this) child->removeFromParent();
}

void Node::removeChildByName(std::string_view name) { removeChild(getChildByName(name)); }
void Node::removeChildByTag(int tag) { removeChild(getChildByTag(tag)); }

void Node::removeAllChildren() {
    // The loop runs over a copy, and `removeChild` skips a child that an earlier exit hook has
    // moved elsewhere.
    for (Node* child : getChildren()) removeChild(child);
}

void Node::enterTree() {
    if (running_ || isReleased()) return;
    running_ = true;
    if (needsFrames()) state<NodeTree>().animate(this);
    // Children enter before the node's own hook. Any of their hooks may take this node out again
    // or move a sibling, hence the repeated tests.
    for (Node* child : getChildren()) {
        if (running_ && child->parent_ == this) child->enterTree();
    }
    if (running_) guarded([this] { onEnter(); });
    if (running_ && listeners_) notify(listeners_->enter);
}

void Node::exitTree() {
    // Clearing the flag first makes a nested call do nothing, and lets the exit hook see the node
    // as no longer running.
    if (!std::exchange(running_, false)) return;
    guarded([this] { onExit(); });
    if (listeners_) notify(listeners_->exit);
    for (Node* child : getChildren()) {
        if (child->parent_ == this) child->exitTree();
    }
}

void Node::releaseTree() {
    markReleased();
    stopAllActions();
    for (Node* child : children_) child->releaseTree();
}

bool Node::isWithin(const Node* ancestor) const { return this == ancestor || (parent_ && parent_->isWithin(ancestor)); }

bool Node::isShown() const { return running_ && own_.visible && (!parent_ || parent_->isShown()); }

Node* Node::getChildByName(std::string_view name) const {
    for (Node* child : children_) {
        if (child->own_.name == name) return child;
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    const auto found = std::ranges::find(children_, tag, &Node::getTag);
    return found == children_.end() ? nullptr : *found;
}

Node* Node::findByPath(std::string_view dottedPath) const {
    const std::size_t dot = dottedPath.find('.');
    Node* first = getChildByName(dottedPath.substr(0, dot));
    // For "a.b.c" it finds "a", then asks it for "b.c". Among children of the same name only the
    // first is followed, even if the rest of the path lies under another.
    return first && dot != std::string_view::npos ? first->findByPath(dottedPath.substr(dot + 1)) : first;
}

Node* Node::findDescendant(std::string_view name) const {
    std::vector<Node*> queue = children_;
    // The queue grows as it is read, level by level, so a shallower match wins. It is indexed
    // because an insertion may move its storage.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Node* node = queue[i];
        if (node->own_.name == name) return queue[i];
        queue.insert(queue.end(), node->children_.begin(), node->children_.end());
    }
    return nullptr;
}

void Node::failOnMissingChild(std::string_view dottedPath, const std::type_info& wanted) const {
    const std::size_t dot = dottedPath.find('.');
    const std::string_view name = dottedPath.substr(0, dot);
    if (const Node* found = getChildByName(name)) {
        // Follows the path as far as it exists and does not return, so the next line is reached
        // only for the last name, where the node exists but has the wrong type.
        if (dot != std::string_view::npos) found->failOnMissingChild(dottedPath.substr(dot + 1), wanted);
        fail("\"{}\" is a {}, not a {}", found->path(), found->kind(), readableTypeName(wanted));
    }
    std::string names;
    for (const Node* child : children_) {
        if (!child->own_.name.empty()) names += " " + child->own_.name;
    }
    fail("\"{}\" has no child \"{}\"; it has:{}", path(), name, names);
}

std::string Node::path() const {
    const std::string above = parent_ ? parent_->path() : "";
    // Names "menu", "" and "ok" from the top down give "menu.ok", without a doubled dot.
    return above.empty() || own_.name.empty() ? above + own_.name : above + "." + own_.name;
}

Node* Node::cloneAlone() const {
    Node* copy = new Node(*this);
    detail::freeUnlessAdopted(copy);
    return copy;
}

Node* Node::clone() const {
    Node* copy = cloneAlone();
    for (const Node* child : children_) {
        // Copies are appended directly, as the source list is already in order. Setting the parent
        // afterwards is what adopts each one, and `onChildrenChanged` is not called.
        copy->children_.push_back(child->clone());
        copy->children_.back()->parent_ = copy;
    }
    copy->onCloned(*this);
    return copy;
}

void Node::setLocalZOrder(int zOrder) {
    own_.zOrder = zOrder;
    if (!parent_) return;
    // Taken out before the search, which needs a sorted list. Even an unchanged order moves the
    // node on top of its equals: A, B at 0 become B, A when A is set to 0 again.
    std::erase(parent_->children_, this);
    parent_->insertChild(this);
}

void Node::setContentSize(Size size) {
    // The new size is in place before the hook runs, and setting an equal size calls nothing.
    if (std::exchange(own_.size, size) != size) onResized();
}

void Node::setVisible(bool visible) {
    if (visible && !own_.visible) state<NodeTree>().noteShown();
    own_.visible = visible;
}

std::uint64_t Node::timesShown() { return state<NodeTree>().timesShown(); }

void Node::setOpacity(int opacity) { own_.color.a = std::clamp(opacity, 0, 255); }

Transform Node::toParent() const {
    // The right factor applies first: skew, then scale, then rotation.
    Transform result = Transform::scaling(own_.scale.x, own_.scale.y);
    if (own_.rotation != 0) result = Transform::rotation(own_.rotation) * result;
    if (own_.skewX != 0) result = result * Transform{1, 0, tangentOf(own_.skewX), 1, 0, 0};
    // The anchor is carried through the same transform, so that it lands on the position. A 100 by
    // 40 box with anchor 0.5, 0.5 and scale 2 has it at (100, 40); at position (300, 200) the
    // origin becomes (200, 160).
    const Vec2 anchor = result.apply(Vec2(own_.anchor.x * own_.size.width, own_.anchor.y * own_.size.height));
    const Vec2 origin = own_.position - anchor + (parent_ ? parent_->own_.childOffset : Vec2());
    result.tx = origin.x;
    result.ty = origin.y;
    return result;
}

Rect Node::getBoundingBox() const {
    const Rect shifted = toParent().apply(contentBox());
    // The parent's child offset is taken out again, so scrolling does not change the box.
    return {shifted.origin() - (parent_ ? parent_->own_.childOffset : Vec2()), shifted.size()};
}

Transform Node::toWorld() const { return parent_ ? parent_->toWorld() * toParent() : toParent(); }

Action Node::runAction(Action action) {
    if (isReleased()) return action;
    actions_.push_back(std::make_shared<ActionRun>(ActionRun{*this, action}));
    state<NodeTree>().animate(this);
    return action;
}

void Node::stopAction(const Action& action) {
    // Only flagged, since this may be called from an action while `advance` walks the list. Until
    // the next step the entry stays, which is why the queries below skip stopped runs.
    for (const auto& run : actions_) run->stopped |= run->action == action;
}

void Node::stopActionByTag(int tag) {
    for (const auto& run : actions_) run->stopped |= run->action.getTag() == tag;
}

void Node::stopAllActions() {
    for (const auto& run : actions_) run->stopped = true;
}

Action Node::getActionByTag(int tag) const {
    for (const auto& run : actions_) {
        if (!run->stopped && run->action.getTag() == tag) return run->action;
    }
    return {};
}

int Node::getNumberOfRunningActions() const {
    return static_cast<int>(std::ranges::count_if(actions_, [](const auto& run) { return !run->stopped; }));
}

bool Node::runsChangingActions() const {
    return std::ranges::any_of(actions_, [](const auto& run) { return !run->stopped && !run->action.onlyWaits(); });
}

std::optional<int> Node::pulseHeight() const {
    std::optional<int> height;
    for (const auto& run : actions_) {
        const Action::Fading& fading = run->action.getFading();
        if (!run->stopped && fading.forever) height = std::max(height.value_or(0), fading.highest);
    }
    return height;
}

std::optional<int> Node::pulseLow() const {
    std::optional<int> low;
    for (const auto& run : actions_) {
        const Action::Fading& fading = run->action.getFading();
        // A negative lowest is passed over, so it cannot pull the result below 0.
        if (!run->stopped && fading.forever && fading.lowest >= 0) low = std::min(low.value_or(255), fading.lowest);
    }
    return low;
}

std::optional<Vec2> Node::grownScale() const {
    std::optional<Vec2> grown;
    const Vec2 now = own_.scale;
    for (const auto& run : actions_) {
        if (run->stopped) continue;
        // A run that has no start scale yet is measured from the present one.
        const std::optional<Vec2> reached = run->action.getScaling().largest(run->startScale.value_or(now));
        if (reached && (!grown || Action::Scaling::extent(*reached) > Action::Scaling::extent(*grown))) grown = reached;
    }
    return grown;
}

std::optional<Action::Turning> Node::turnsBetween() const {
    Action::Turning all;
    for (const auto& run : actions_) {
        if (!run->stopped && run->action.getTurning().forever) all = all.joined(run->action.getTurning());
    }
    return all.turns ? std::optional(all) : std::nullopt;
}

std::optional<Action::Moving> Node::movesBetween() const {
    Action::Moving all;
    for (const auto& run : actions_) {
        const Action::Moving& moving = run->action.getMoving();
        if (run->stopped || !moving.forever) continue;
        // From where it stands now, some way through its round.
        all = all.together({moving.least - run->moved, moving.most - run->moved, {}, true, true});
    }
    return all.moves ? std::optional(all) : std::nullopt;
}

bool Node::fadesAway() const {
    return std::ranges::any_of(actions_, [](const auto& run) { return !run->stopped && run->action.getFading().away; });
}

bool Node::fadesIn() const {
    // Tests the present opacity too: once the fade has raised it above 0, this gives false.
    return getOpacity() == 0 && std::ranges::any_of(actions_, [](const auto& run) {
               const Action::Fading& fading = run->action.getFading();
               return !run->stopped && !fading.forever && fading.in;
           });
}

bool Node::actsWithoutEnd() const {
    return std::ranges::any_of(actions_, [](const auto& run) {
        return !run->stopped && run->action.getDuration() == std::numeric_limits<double>::infinity();
    });
}

void Node::setFramesEnabled(bool enabled) {
    wantsFrames_ = enabled;
    state<NodeTree>().animate(this);
}

void Node::advance(double seconds) {
    bool anyStopped = false;
    // The count is fixed beforehand, so an action added during the step waits for the next one.
    // Indexing stays valid when the list grows, and erasing waits until after the loop.
    for (std::size_t i = 0, count = actions_.size(); i < count; ++i) {
        ActionRun& run = *actions_[i];
        // An action that takes the node off the scene holds back the rest, and one whose step
        // fails is stopped.
        if (!run.stopped && running_ && !guarded([&] { run.advance(seconds); })) run.stopped = true;
        anyStopped |= run.stopped;
    }
    if (anyStopped) std::erase_if(actions_, [](const auto& run) { return run->stopped; });
    if (wantsFrames_ && running_) guarded([&] { onFrame(seconds); });
}

bool Node::hitTest(Vec2 world) const {
    const Transform transform = toWorld();
    // An empty box is never hit, and neither is a node scaled to 0, whose transform has no inverse
    // to bring the point back.
    return !own_.size.isEmpty() && transform.isInvertible() && contentBox().contains(transform.inverse().apply(world));
}

Node::Listeners& Node::listeners() {
    if (!listeners_) listeners_ = std::make_unique<Listeners>();
    return *listeners_;
}

void Node::setTouchListener(std::function<bool(const Touch&)> listener) {
    // Passing null turns touches off again.
    own_.touchEnabled = listener != nullptr;
    listeners().touch = std::move(listener);
}

void Node::addEnterListener(std::function<void()> listener) { listeners().enter.push_back(std::move(listener)); }
void Node::addExitListener(std::function<void()> listener) { listeners().exit.push_back(std::move(listener)); }

// A copy is called, since a listener may replace itself.
bool Node::handleTouch(const Touch& touch) {
    // Without a listener the answer is true, so a node that merely has touches enabled takes them.
    return !listeners_ || !listeners_->touch || std::function(listeners_->touch)(touch);
}

bool Node::handleKey(Key) { return false; }

void Node::readLooks(LooksReader& reader) const {
    if (const auto words = shownText()) reader.words(*words);
    for (const std::string& path : shownPictures()) reader.picture(path);
}

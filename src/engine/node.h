#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/weak.h"
#include "engine/action.h"
#include "engine/geometry.h"
#include "engine/input.h"

class DrawList;

// The widget classes that the audit asks a node about at every frame, which a virtual call tells at a fraction of the
// cost of a cast. A class has its own and its bases' bits.
enum NodeClass : unsigned {
    widgetClass = 1 << 0,
    panelClass = 1 << 1,
    coverClass = 1 << 2,
    buttonClass = 1 << 3,
    imageViewClass = 1 << 4,
    textClass = 1 << 5,
};

namespace detail {
void freeUnlessAdopted(Node* node);
}

// A new node. If it still has no parent at the end of the frame, it is freed.
template <class T, class... Args>
T* make(Args&&... arguments) {
    T* node = new T(std::forward<Args>(arguments)...);
    detail::freeUnlessAdopted(node);
    return node;
}

// A parent owns its children and places them from the bottom left corner of its content box.
// Hold a Weak<T> to any node that you keep across frames and that may be removed before you are.
class Node : public Tracked {
public:
    Node();
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    // The tree

    template <class T, class... Args>
    T* add(Args&&... arguments) {
        T* child = make<T>(std::forward<Args>(arguments)...);
        addChild(child);
        return child;
    }
    void addChild(Node* child);  // takes it from its former parent, if any, with its actions
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder, std::string name);

    // The subtree counts as released at once, and is freed at the end of the frame.
    void removeFromParent();
    void removeChild(Node* child);
    void removeChildByName(std::string_view name);
    void removeChildByTag(int tag);
    void removeAllChildren();
    void detach();  // leaves its parent alive, to be added elsewhere in this frame

    Node* getParent() const { return parent_; }
    std::vector<Node*> getChildren() const { return children_; }      // a copy, so that a loop may add and remove
    const std::vector<Node*>& children() const { return children_; }  // in drawing order
    int getChildrenCount() const { return static_cast<int>(children_.size()); }
    bool isWithin(const Node* ancestor) const;   // true for the node itself too
    bool isRunning() const { return running_; }  // part of the running scene

    // These give null when there is no such node.
    Node* getChildByName(std::string_view name) const;
    Node* getChildByTag(int tag) const;
    Node* findByPath(std::string_view dottedPath) const;
    Node* findDescendant(std::string_view name) const;  // the shallowest
    template <class T>
    T* getChildByName(std::string_view name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }

    // The node at a dotted path. It throws, naming the nodes that are there, when it is missing or of another kind.
    template <class T = Node>
    T* child(std::string_view dottedPath) const {
        T* found = dynamic_cast<T*>(findByPath(dottedPath));
        if (!found) failOnMissingChild(dottedPath, typeid(T));
        return found;
    }
    // Throws, naming the nodes that are there, for a path that is missing or not a `wanted`.
    [[noreturn]] void failOnMissingChild(std::string_view path, const std::type_info& wanted) const;

    Node* clone() const;  // deep, without actions and listeners

    const std::string& getName() const { return own_.name; }
    void setName(std::string name) { own_.name = std::move(name); }
    std::string path() const;  // the names from the scene down, dotted; nameless nodes are left out
    int getTag() const { return own_.tag; }
    void setTag(int tag) { own_.tag = tag; }
    int getLocalZOrder() const { return own_.zOrder; }
    void setLocalZOrder(int zOrder);  // below 0 is behind the parent; among equals the latest is on top

    // Placement

    Vec2 getPosition() const { return own_.position; }
    double getPositionX() const { return own_.position.x; }
    double getPositionY() const { return own_.position.y; }
    void setPosition(Vec2 position) { own_.position = position; }
    void setPosition(double x, double y) { own_.position = {x, y}; }
    void setPositionX(double x) { own_.position.x = x; }
    void setPositionY(double y) { own_.position.y = y; }
    Vec2 getAnchorPoint() const { return own_.anchor; }
    void setAnchorPoint(Vec2 anchor) { own_.anchor = anchor; }
    void setAnchorPoint(double x, double y) { own_.anchor = {x, y}; }
    Size getContentSize() const { return own_.size; }
    void setContentSize(Size size);
    void setContentSize(double width, double height) { setContentSize({width, height}); }
    double getScale() const { return own_.scale.x; }
    double getScaleX() const { return own_.scale.x; }
    double getScaleY() const { return own_.scale.y; }
    void setScale(double scale) { own_.scale = {scale, scale}; }
    void setScale(double x, double y) { own_.scale = {x, y}; }
    void setScaleX(double x) { own_.scale.x = x; }
    void setScaleY(double y) { own_.scale.y = y; }
    double getRotation() const { return own_.rotation; }
    void setRotation(double clockwiseDegrees) { own_.rotation = clockwiseDegrees; }
    void setSkewX(double degrees) { own_.skewX = degrees; }

    Rect contentBox() const { return {{}, own_.size}; }
    Rect getBoundingBox() const;  // in the coordinates of its position
    Rect worldBox() const { return toWorld().apply(contentBox()); }
    Transform toParent() const;
    Transform toWorld() const;
    Vec2 convertToWorldSpace(Vec2 local) const { return toWorld().apply(local); }
    Vec2 convertToNodeSpace(Vec2 world) const { return toWorld().inverse().apply(world); }

    // Looks

    bool isVisible() const { return own_.visible; }
    void setVisible(bool visible);      // one shown from hidden counts in `timesShown`
    static std::uint64_t timesShown();  // of any node, for what must follow what comes into view
    bool isShown() const;               // running, and visible with all its ancestors
    int getOpacity() const { return own_.color.a; }
    void setOpacity(int opacity);
    Color getColor() const { return own_.color.withAlpha(255); }
    void setColor(Color tint) { own_.color = tint.withAlpha(own_.color.a); }
    void setCascadeColorEnabled(bool on) { own_.cascadesColor = on; }  // off at first
    bool isGrey() const { return own_.grey || own_.greyTree; }
    bool isGreyTree() const { return own_.greyTree; }
    void setGrey(bool grey) { own_.grey = grey; }          // this node only
    void setGreyTree(bool grey) { own_.greyTree = grey; }  // with all that is, or will be, below it
    void setAdditive(bool additive) { own_.additive = additive; }
    bool isClippingEnabled() const { return own_.clips; }
    void setClippingEnabled(bool clips) { own_.clips = clips; }  // of drawing and touches, to the content box
    // While it is less than opaque, it and all below it are drawn as one picture that is then faded, as a notice whose
    // words must keep to their plate however far it has faded.
    void setFadesAsOne(bool asOne) { own_.fadesAsOne = asOne; }

    // Actions start on the next frame, run on hidden nodes too, and pause off the running scene

    Action runAction(Action action);
    void stopAction(const Action& action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action getActionByTag(int tag) const;  // tests false when there is none
    int getNumberOfRunningActions() const;
    // Whether an action under way changes it, as a move, a fade or a scale does: not a timer, which only waits and
    // calls.
    bool runsChangingActions() const;
    std::optional<int> pulseHeight() const;  // the highest opacity that a fade it repeats without end brings it to
    std::optional<int> pulseLow() const;     // the lowest opacity that a fade it repeats without end brings it to
    // The largest scale that its actions under way bring it to, eased overshoots and pulses by a factor included.
    std::optional<Vec2> grownScale() const;
    // The angles between which a turn that it repeats without end, as a sway, brings it; none where nothing sways it.
    std::optional<Action::Turning> turnsBetween() const;
    // The offsets from its place, in its parent's points, that a move it repeats without end, as a float up and down,
    // carries it through; none where nothing moves it so.
    std::optional<Action::Moving> movesBetween() const;
    bool fadesAway() const;  // whether a fade under way takes it out of sight by its end, whatever else goes with it
    bool fadesIn() const;    // whether a fade under way, once, brings it into sight from out of it
    bool actsWithoutEnd() const;          // whether an action under way on it runs on for ever, as a loop does
    void setFramesEnabled(bool enabled);  // whether onFrame is called

    // Touches

    bool isTouchEnabled() const { return own_.touchEnabled; }
    void setTouchEnabled(bool enabled) { own_.touchEnabled = enabled; }
    bool isSwallowTouches() const { return own_.swallows; }
    void setSwallowTouches(bool swallows) { own_.swallows = swallows; }  // on at first
    virtual bool hitTest(Vec2 world) const;                              // inside the content box

    // Listeners for those who do not derive. The touch listener enables touches and answers as handleTouch does.
    void setTouchListener(std::function<bool(const Touch&)> listener);
    void addEnterListener(std::function<void()> listener);
    void addExitListener(std::function<void()> listener);

    // For dumps and the audit

    virtual std::string_view kind() const { return "Node"; }
    virtual unsigned classes() const { return 0; }
    virtual std::optional<std::string> shownText() const { return {}; }
    virtual std::vector<std::string> shownPictures() const { return {}; }
    // What those two give, read where it lies rather than copied, for what looks at every frame: the words, when there
    // are any, in one or more parts, then the path of each picture.
    class LooksReader {
    public:
        virtual void words(std::string_view part) = 0;
        virtual void picture(std::string_view path) = 0;

    protected:
        ~LooksReader() = default;
    };
    virtual void readLooks(LooksReader& reader) const;
    bool isStacked() const { return own_.stacked; }
    void setStacked(bool stacked) { own_.stacked = stacked; }  // it overlaps its neighbours on purpose

protected:
    Node(const Node& other);  // the properties, without children

    // A kind of node with members of its own gives `make<Kind>(*this)`.
    virtual Node* cloneAlone() const;
    virtual void onCloned(const Node& /*source*/) {}  // the children have been copied

    void setChildOffset(Vec2 offset) { own_.childOffset = offset; }  // shifts all children, for scrolling

    virtual void onEnter() {}  // after the children have entered
    virtual void onExit() {}   // before the children leave
    virtual void onFrame(double /*seconds*/) {}
    virtual void onResized() {}
    virtual void onChildrenChanged() {}
    // Draws in the node's own coordinates, over the children with a negative z-order and under the others.
    virtual void paint(DrawList&) const {}
    virtual void paintOverChildren(DrawList&) const {}

    // True for a Began touch takes it: the later phases then come here, wherever the finger goes.
    virtual bool handleTouch(const Touch& touch);
    // Sees the Began and Moved phases of a descendant's touch. True for a Moved one takes the touch over: the others
    // get Cancelled, and this node gets a Began at the previous point (unless it has had one), then the rest.
    virtual bool interceptTouch(const Touch&) { return false; }
    virtual bool handleWheel(Vec2 /*notches*/) { return false; }
    virtual bool handleKey(Key key);
    virtual void handleText(std::string_view /*utf8*/) {}
    virtual void onFocusChanged(bool /*focused*/) {}

private:
    friend class NodeTree;
    friend class InputRouter;
    friend class DrawList;
    struct Listeners;

    struct Properties {
        std::string name;
        int tag = -1;
        int zOrder = 0;
        Vec2 position, anchor, scale{1, 1}, childOffset;
        Size size;
        double rotation = 0, skewX = 0;
        Color color;
        bool visible = true, cascadesColor = false, grey = false, greyTree = false;
        bool additive = false, clips = false, touchEnabled = false, swallows = true, stacked = false,
             fadesAsOne = false;
    };

    Listeners& listeners();
    void insertChild(Node* child);
    void unlink();
    void enterTree();
    void exitTree();
    void releaseTree();
    void advance(double seconds);
    bool needsFrames() const { return wantsFrames_ || !actions_.empty(); }

    Properties own_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::vector<std::shared_ptr<ActionRun>> actions_;
    std::unique_ptr<Listeners> listeners_;
    bool running_ = false, wantsFrames_ = false, animated_ = false, kept_ = false, leaving_ = false;
};

// Keeps a node that has no parent, such as a row to clone from, for as long as the result lives.
[[nodiscard]] std::shared_ptr<void> keepAlive(Node* node);

/*
 * Animates nodes, found by path from the timeline's parent, along curves of key frames. The
 * constructor reads the tracks and events into a `Script`; `play` picks the stretch of frames and
 * shows its first one. `onFrame` then advances the fractional frame, has `show` write the values
 * to the nodes, and last tells the listener the events that were passed.
 */
#include "engine/layout/timeline.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/layout/measures.h"

namespace {

constexpr double framesPerSecond = 60;

enum class Property { Move, Scale, Rotation, Opacity, Visible };
// In the order of the names listed in `readKey`; change both together.
enum class Ease { Linear, In, Out, InOut, Back };

// Move and scale use both parts of `value`, the other properties only `x`.
struct KeyFrame {
    Vec2 value;
    Ease ease;  // on the way to it
};
using Curve = std::map<int, KeyFrame>;

struct Track {
    std::string path;
    std::map<Property, Curve> curves;
};

double eased(Ease ease, double t) {
    switch (ease) {
        case Ease::In: return t * t;
        case Ease::Out: return t * (2 - t);
        case Ease::InOut: return t * t * (3 - 2 * t);
        // Overshoots before it settles: 0.5 gives 1.0875, while 0 and 1 still give 0 and 1.
        case Ease::Back: return 1 + (t - 1) * (t - 1) * (2.7 * (t - 1) + 1.7);
        default: return t;
    }
}

// Before the first key its value holds, after the last key that one's. Between linear keys of 0 at
// frame 0 and 20 at frame 10, frame 2.5 gives 5. With `steps` a value holds until the next key.
// The curve must not be empty.
Vec2 valueAt(const Curve& curve, double frame, bool steps) {
    const auto next = curve.upper_bound(static_cast<int>(frame));
    if (next == curve.begin()) return next->second.value;
    const auto& [start, from] = *std::prev(next);
    if (next == curve.end() || steps) return from.value;
    return from.value +
           (next->second.value - from.value) * eased(next->second.ease, (frame - start) / (next->first - start));
}

void readKey(const LayoutElement& key, Track& track) {
    if (key.tag != "Key") key.fail("a track holds only <Key>");
    Attributes attributes(key);
    const int frame = attributes.integer("frame").value_or(0);
    const Ease ease = attributes.choice<Ease>("ease", {"linear", "in", "out", "inOut", "back"}).value_or(Ease::Linear);
    for (const auto& [name, property] : {std::pair{"move", Property::Move},
                                         {"scale", Property::Scale},
                                         {"rotation", Property::Rotation},
                                         {"opacity", Property::Opacity}}) {
        // A curve comes into being only with a key, so none is ever empty, as `valueAt` and
        // `lastFrame` need. A second key on the same frame replaces the first.
        if (const auto value = readPair(attributes, name)) track.curves[property][frame] = {*value, ease};
    }
    if (const auto visible = attributes.flag("visible")) track.curves[Property::Visible][frame] = {{*visible, 0}, ease};
    attributes.rejectUnknown();
}

}  // namespace

struct Timeline::Script {
    std::vector<Track> tracks;
    // Several events may share a frame; they are told in the order of the layout.
    std::multimap<int, std::string> events;
};

Timeline::Timeline(const LayoutElement& element) {
    auto script = std::make_shared<Script>();
    for (const LayoutElement& child : element.children) {
        Attributes attributes(child);
        if (child.tag == "Event") {
            script->events.emplace(attributes.integer("frame").value_or(0), attributes.required("name"));
        } else if (child.tag == "Track") {
            script->tracks.push_back({attributes.required("node")});
            for (const LayoutElement& key : child.children) readKey(key, script->tracks.back());
        } else {
            child.fail("a timeline holds only <Track> and <Event>");
        }
        attributes.rejectUnknown();
    }
    // One entry per track: the move already added to its node's position.
    moved_.resize(script->tracks.size());
    script_ = std::move(script);
    setName("timeline");
    setFramesEnabled(true);
}

Node* Timeline::cloneAlone() const {
    auto* copy = make<Timeline>(*this);
    // The copy must not report to the listener of the timeline it came from.
    copy->listener_ = nullptr;
    return copy;
}

// Events count too, so one after the last key extends the result.
int Timeline::lastFrame() const {
    int last = script_->events.empty() ? 0 : script_->events.rbegin()->first;
    for (const Track& track : script_->tracks) {
        for (const auto& [property, curve] : track.curves) last = std::max(last, curve.rbegin()->first);
    }
    return last;
}

// The nodes that a looping play keeps moving, scaling or turning; changes of opacity or visibility
// alone do not count. A node with two such tracks appears twice.
std::vector<const Node*> Timeline::drifting() const {
    std::vector<const Node*> nodes;
    if (!isPlaying_ || !loops_) return nodes;
    for (const Track& track : script_->tracks) {
        const bool moves = std::ranges::any_of(track.curves, [](const auto& curve) {
            return curve.first == Property::Move || curve.first == Property::Scale || curve.first == Property::Rotation;
        });
        if (const Node* node = moves ? getParent()->findByPath(track.path) : nullptr) nodes.push_back(node);
    }
    return nodes;
}

void Timeline::play(int fromFrame, int toFrame, bool loop) {
    // Checked before any state changes, so a failed call leaves the current play as it was.
    for (const Track& track : script_->tracks) getParent()->child(track.path);  // throws on a misspelt one
    gotoFrameAndPause(fromFrame);
    from_ = fromFrame;
    to_ = std::max(fromFrame, toFrame);
    // A stretch of no length cannot loop: `onFrame` would take a remainder by zero.
    loops_ = loop && to_ > from_;
    isPlaying_ = true;
}

void Timeline::gotoFrameAndPause(int frame) {
    ++plays_;
    isPlaying_ = false;
    frame_ = frame;
    // Half a frame back, so that the next step of a play still tells an event on the starting
    // frame itself.
    toldUpTo_ = frame - 0.5;
    show();
}

void Timeline::onFrame(double seconds) {
    if (!isPlaying_) return;
    const double reached = frame_ + seconds * framesPerSecond;
    // In a loop from 0 to 60, a step from 59 to 62 lands on 2. It tells the events after 59 up to
    // 60; those from 0 on come with the next step, as `toldUpTo_` goes back to -0.5.
    const bool wraps = loops_ && reached >= to_;
    frame_ = wraps ? from_ + std::fmod(reached - from_, to_ - from_) : std::min<double>(reached, to_);
    // Settled before the events are told, so that a listener's call to `play` is not overwritten.
    isPlaying_ = loops_ || reached < to_;
    show();
    const double after = std::exchange(toldUpTo_, wraps ? from_ - 0.5 : frame_);
    tellEvents(after, wraps ? to_ : frame_);
}

// A listener may play another stretch or close the screen.
void Timeline::tellEvents(double after, double upTo) {
    // `play` and `gotoFrameAndPause` both raise `plays_`, so a changed count stops the remaining
    // events of the old stretch.
    const int play = plays_;
    for (const auto& [frame, name] : script_->events) {
        // A copy of the listener is called, as it may replace `listener_` while it runs.
        if (frame > after && frame <= upTo && listener_ && play == plays_ && !isReleased())
            std::function{listener_}(name);
    }
}

void Timeline::show() {
    for (std::size_t i = 0; i < script_->tracks.size(); ++i) {
        Node* node = getParent()->findByPath(script_->tracks[i].path);
        // A path that no longer leads to a node is skipped here, where `play` would throw.
        if (!node) continue;
        for (const auto& [property, curve] : script_->tracks[i].curves) {
            // Visibility steps, since any blend between 0 and 1 would already count as visible.
            const Vec2 value = valueAt(curve, frame_, property == Property::Visible);
            switch (property) {
                case Property::Move:
                    // Only the difference from the last move is added, so a position set from
                    // elsewhere is kept: going from a move of 10 to 14 shifts the node by 4.
                    node->setPosition(node->getPosition() + value - std::exchange(moved_[i], value));
                    break;
                case Property::Scale: node->setScale(value.x, value.y); break;
                case Property::Rotation: node->setRotation(value.x); break;
                case Property::Opacity: node->setOpacity(static_cast<int>(std::round(value.x))); break;
                case Property::Visible: node->setVisible(value.x != 0); break;
            }
        }
    }
}

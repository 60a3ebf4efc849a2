/*
 * Animates a figure by running a phase from 0 to 1 through one movement of its rig. `start` sets
 * the movement, its ending and phase 0; `onFrame` advances the phase and applies the ending;
 * `paint` draws the rig at that point. Changing the look swaps the rig under the running movement.
 * The box queries sample the rig at several phases instead of tracking what was painted.
 */
#include "engine/figure.h"

#include "base/error.h"
#include "engine/rig.h"

Figure::Figure(std::string_view figure) : figure_(figure), rig_(Rig::load("player/" + figure_)) {
    setFramesEnabled(true);
}

// Loads only the rig of that look, not the figure's own first.
Figure::Figure(std::string_view figure, int look) : figure_(figure), look_(std::clamp(look, 1, lookCountOf(figure))) {
    rig_ = Rig::load(pathOf(figure_, look_));
    setFramesEnabled(true);
}

int Figure::lookCountOf(std::string_view figure) { return Rig::looksOf("player/" + std::string(figure)); }

// A figure of one look is its own rig.
std::string Figure::pathOf(std::string_view figure, int look) {
    return lookCountOf(figure) > 1 ? fmt::format("player/{}?look={}", figure, look) : fmt::format("player/{}", figure);
}

void Figure::play(std::string_view movement) {
    const std::size_t index = indexOf(movement);
    start(index, rig_->movements[index].loops ? Ending::Repeat : Ending::Hold);
}

void Figure::playThenIdle(std::string_view movement) { start(indexOf(movement), Ending::Idle); }

void Figure::playWithIndex(int index) {
    // An index out of range is clamped: with six movements, 9 plays the last and -1 the first.
    start(std::clamp<int>(index, 0, std::ssize(rig_->movements) - 1), Ending::Repeat);
}

const std::string& Figure::movement() const { return rig_->movements[movement_].name; }

double Figure::movementSeconds() const {
    // At normal speed this is the rig's own time; at speed 1 a movement of 1.2 seconds takes 0.6.
    // The lower bound keeps a speed of zero from dividing by zero.
    return rig_->movements[movement_].seconds * normalSpeed / std::max(speed_, 1e-6);
}

void Figure::setMovementListener(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }

int Figure::lookCount() const { return rig_->looks; }

void Figure::setLook(int look) {
    look_ = std::clamp(look, 1, lookCount());
    if (lookCount() > 1) rig_ = Rig::load(fmt::format("player/{}?look={}", figure_, look_));
    // The phase is kept, so the movement goes on in the new look. The index is lowered in case the
    // new rig has fewer movements.
    movement_ = std::min(movement_, rig_->movements.size() - 1);
}

namespace {

// What a player takes for the head of a figure whose rig marks none.
Rect upperMiddle(const Rect& drawn) {
    // The y axis grows upward, so the upper half starts at the middle: a box of 100 by 200 at the
    // origin gives x 25, y 100, 50 by 100.
    return {drawn.x + drawn.width / 4, drawn.y + drawn.height / 2, drawn.width / 2, drawn.height / 2};
}

}  // namespace

Size Figure::figureSize() const { return rig_->size; }

Rect Figure::drawnBox() const {
    // Begins with a real box, since uniting with a default one would stretch the result to the
    // origin.
    Rect drawn = rig_->drawnBox(movement_, 0);
    for (const double phase : {0.25, 0.5, 0.75, 1.0}) drawn = drawn.united(rig_->drawnBox(movement_, phase));
    return drawn;
}

Rect Figure::headBox() const {
    // Finely, since a blow's throw peaks between the quarters.
    constexpr int steps = 12;
    Rect head = rig_->headBox(movement_, 0);
    // The pose at phase 0 alone decides whether the rig counts as marking a head.
    if (head.isEmpty()) return upperMiddle(drawnBox());
    for (int step = 1; step <= steps; ++step) head = head.united(rig_->headBox(movement_, double(step) / steps));
    return head;
}

Rect Figure::headNow() const {
    const double phase = std::min(phase_, 1.0);
    const Rect head = rig_->headBox(movement_, phase);
    return head.isEmpty() ? upperMiddle(rig_->drawnBox(movement_, phase)) : head;
}

std::vector<std::string> Figure::shownPictures() const { return rig_->pictures; }

void Figure::readLooks(LooksReader& reader) const {
    for (const std::string& path : rig_->pictures) reader.picture(path);
}

Node* Figure::cloneAlone() const {
    Figure* copy = make<Figure>(*this);
    // The copy must not report its movements to the original's listener.
    copy->listener_ = nullptr;
    copy->setFramesEnabled(true);
    return copy;
}

void Figure::onFrame(double seconds) {
    // Only a held last pose rests at 1, so its listener is called once and not on each later
    // frame.
    if (phase_ >= 1) return;
    phase_ += seconds / movementSeconds();
    if (phase_ < 1) return;
    // Copied, because `start` below changes the current movement and the listener may swap the rig
    // that owns the name.
    const std::string ended = movement();
    // A repeating movement keeps the overshoot, so 1.2 goes on at 0.2 and the rhythm does not
    // drift. A step that spans several rounds still reports one end.
    phase_ = ending_ == Ending::Hold ? 1 : phase_ - std::floor(phase_);
    if (ending_ == Ending::Idle) start(0, Ending::Repeat);
    // A copy, since the listener may replace itself.
    if (const auto listener = listener_) guarded(listener, ended);
}

void Figure::paint(DrawList& list) const { rig_->paint(list, movement_, phase_); }

std::size_t Figure::indexOf(std::string_view movement) const {
    const std::vector<Rig::Movement>& all = rig_->movements;
    const auto found = std::ranges::find(all, movement, &Rig::Movement::name);
    if (found != all.end()) return found - all.begin();
    // A still picture, or the marker, has one movement that serves for all.
    if (all.size() > 1) fail("the figure {} has no movement \"{}\"", figure_, movement);
    return 0;
}

void Figure::start(std::size_t movement, Ending ending) {
    movement_ = movement;
    ending_ = ending;
    // Playing the current movement again therefore restarts it.
    phase_ = 0;
}

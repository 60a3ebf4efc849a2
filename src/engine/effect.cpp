/*
 * Plays a rig as an effect by moving one value, the phase, from 0 at its first frame to 1 at its
 * last; while the phase is unset nothing is painted. The playing methods build tween actions and
 * hand them to `start`, which replaces the action under one shared tag, so two playbacks never
 * compete for the phase. `createAnimateByAttr` works apart from that tag: its action sets the rig
 * and the phase itself, on whatever node runs it. The video player builds on the same frame
 * playback and adds covering, a tap and an end callback.
 */
#include "engine/effect.h"

#include "engine/draw_list.h"
#include "engine/rig.h"

namespace {

constexpr int playbackTag = 0x5EFF;
constexpr double particleFadeSeconds = 0.8;
constexpr std::string_view hostedEffectName = "frames";

std::shared_ptr<const Rig> effectRig(std::string_view effect) { return Rig::load("effect/" + std::string(effect)); }

// The hosted child is found again by its fixed name, so repeated plays on one host share a single
// child instead of piling up new ones.
FrameEffect* effectOn(Node& node, std::string_view effect) {
    if (auto* itself = dynamic_cast<FrameEffect*>(&node)) return itself;
    if (auto* hosted = node.getChildByName<FrameEffect>(hostedEffectName)) return hosted;
    auto* hosted = node.add<FrameEffect>(effect);
    hosted->setName(std::string(hostedEffectName));
    hosted->setPosition(node.getContentSize().center());
    return hosted;
}

}  // namespace

FrameEffect::FrameEffect(std::string_view effect) : rig_(effectRig(effect)) {}

void FrameEffect::loop() { GotoAndPlay(0); }

void FrameEffect::play(int times, std::function<void()> done) {
    // Shows the first frame at once, before the action has made a step.
    phase_ = 0;
    const auto end = [this, done = std::move(done)] {
        // Cleared before `done` runs, so that a new play begun by `done` keeps its phase.
        phase_.reset();
        if (done) done();
    };
    start(act::sequence({act::repeat(sweep(0, 1), times), act::call(end)}));
}

void FrameEffect::playOnceAndRemove() {
    play(1, [this] { removeFromParent(); });
}

void FrameEffect::GotoAndPlay(int frame) {
    phase_ = phaseOf(frame);
    // Runs a whole round from the given frame; `sweep` wraps what passes 1. With 11 frames, frame
    // 5 is phase 0.5, the sweep goes to 1.5, and 1.25 is shown as 0.25.
    start(act::repeatForever(sweep(*phase_, *phase_ + 1)));
}

void FrameEffect::GotoAndStop(int frame) {
    // A sweep left running would overwrite the phase set below.
    stopActionByTag(playbackTag);
    phase_ = phaseOf(frame);
}

void FrameEffect::playToFrame(int frame, std::function<void()> done) {
    // Starts at the first frame if nothing is shown. A target before the current frame plays
    // backwards.
    phase_ = phase_.value_or(0);
    start(act::sequence({sweep(*phase_, phaseOf(frame)), done ? act::call(std::move(done)) : Action()}));
}

int FrameEffect::frameCount() const { return rig_->frames; }

int FrameEffect::currentFrame() const { return phase_ ? std::lround(*phase_ * (frameCount() - 1)) : -1; }

bool FrameEffect::staysInView() const {
    const Node* host = getParent();
    if (actsWithoutEnd() || (host && host->actsWithoutEnd())) return true;
    // Any action on the effect or its host counts here, also one that has nothing to do with
    // playback.
    const bool passing = getNumberOfRunningActions() > 0 || (host && host->getNumberOfRunningActions() > 0);
    return !passing && phase_.has_value();
}

std::vector<std::vector<Rig::Drawn>> FrameEffect::hidingFrames() const {
    std::vector<std::vector<Rig::Drawn>> frames;
    for (int frame = 0; frame < std::max(1, frameCount()); ++frame)
        frames.push_back(rig_->hidingPieces(0, phaseOf(frame)));
    return frames;
}

std::vector<std::string> FrameEffect::shownPictures() const { return rig_->pictures; }

void FrameEffect::readLooks(LooksReader& reader) const {
    for (const std::string& path : rig_->pictures) reader.picture(path);
}

void FrameEffect::paint(DrawList& list) const {
    if (phase_) rig_->paint(list, 0, *phase_);
}

double FrameEffect::phaseOf(int frame) const {
    // The last frame falls exactly on 1: of 11 frames, frame 5 gives 0.5 and frame 20 is held at
    // 1. The inner maximum avoids dividing by zero for a rig of one frame.
    return std::clamp(1.0 * frame / std::max(1, frameCount() - 1), 0.0, 1.0);
}

Action FrameEffect::sweep(double from, double to) const {
    // The time is the share of the phase covered, so half a sweep takes half the first movement's
    // seconds. The rig needs at least one movement, and the action must run on a FrameEffect
    // because of the cast below.
    return act::tween(std::abs(to - from) * rig_->movements.front().seconds, [=](Node& node, double progress) {
        const double phase = std::lerp(from, to, progress);
        // Exactly 1 is not wrapped, or a play that ends there would jump back to the first frame.
        static_cast<FrameEffect&>(node).phase_ = phase > 1 ? phase - 1 : phase;
    });
}

void FrameEffect::start(Action action) {
    stopActionByTag(playbackTag);
    runAction(action.withTag(playbackTag));
}

Action createAnimateByAttr(std::string_view effect, int frames, double rate) {
    const auto show = [name = std::string(effect), rig = effectRig(effect)](Node& node, double progress) {
        FrameEffect* shown = effectOn(node, name);
        shown->rig_ = rig;
        // The last step, at progress 1, unsets the phase and so hides the effect.
        shown->phase_ = progress < 1 ? std::optional(progress) : std::nullopt;
    };
    return act::tween(rate > 0 ? frames / rate : 0, show);
}

Particles::Particles(std::string_view name) : FrameEffect(Rig::load("particle/" + std::string(name))) {}

void Particles::stopSystem() { runAction(act::sequence({act::fadeOut(particleFadeSeconds), act::removeSelf()})); }

VideoPlayer::VideoPlayer(std::string_view file) : FrameEffect(Rig::load(std::string(file))) {
    setContentSize(rig().size);
    setTouchEnabled(true);
}

void VideoPlayer::play(std::function<void()> ended) {
    ended_ = std::move(ended);
    // `playToFrame` goes on from the frame shown, so a replay must first be put back to frame 0.
    GotoAndStop(0);
    playToFrame(frameCount() - 1, [this] { finish(); });
}

void VideoPlayer::stop() {
    ended_ = nullptr;
    GotoAndStop(frameCount() - 1);
}

void VideoPlayer::finish() {
    // Taken out first, since `stop` clears the member. The local copy also stays alive if the
    // callback starts another play, and a later tap finds nothing left to call.
    const std::function<void()> ended = std::move(ended_);
    stop();
    if (ended) ended();
}

void VideoPlayer::paint(DrawList& list) const {
    const Size size = getContentSize();
    // The larger ratio covers the box: a 100 by 100 rig in a 200 by 100 box is zoomed by 2, and
    // the clip cuts 50 off above and below.
    const double zoom = std::max(size.width / rig().size.width, size.height / rig().size.height);
    list.fill(contentBox(), colors::black);
    // Set before the transform changes, as the content box is in the node's own coordinates.
    list.clipTo(contentBox());
    list.pen.transform = list.pen.transform * Transform::translation(size.center()) * Transform::scaling(zoom, zoom);
    FrameEffect::paint(list);
}

bool VideoPlayer::handleTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::Ended) finish();
    return true;
}

Node* FrameEffect::cloneAlone() const { return make<FrameEffect>(*this); }

Node* Particles::cloneAlone() const { return make<Particles>(*this); }

Node* VideoPlayer::cloneAlone() const { return make<VideoPlayer>(*this); }

#pragma once

#include "engine/node.h"
#include "engine/rig.h"

// The named effect of the rule "effect/<name>", drawn about its position. It shows nothing until it is started.
class FrameEffect : public Node {
public:
    explicit FrameEffect(std::string_view effect);

    // These play at the rule's own speed, and each replaces what the others started.
    void loop();
    void play(int times = 1, std::function<void()> done = {});  // and shows nothing afterwards
    void playOnceAndRemove();
    void GotoAndPlay(int frame);  // frames count from 0; it goes on looping
    void GotoAndStop(int frame);
    void playToFrame(int frame, std::function<void()> done = {});  // from the frame shown, and stays there

    int frameCount() const;
    int currentFrame() const;  // -1 while it shows nothing
    // Whether it stays in view: it plays on without end, as between the plays of a repeat, run on it or on what hosts
    // it, or it stands still at a frame; not a play that ends, as a burst that marks a moment.
    bool staysInView() const;
    // In its own coordinates, the pictures of each of its frames that hide what lies under them as it plays: those
    // drawn plainly, not the light that they add.
    std::vector<std::vector<Rig::Drawn>> hidingFrames() const;

    std::string_view kind() const override { return "Effect"; }
    std::vector<std::string> shownPictures() const override;
    void readLooks(LooksReader& reader) const override;

protected:
    explicit FrameEffect(std::shared_ptr<const Rig> rig) : rig_(std::move(rig)) {}
    Node* cloneAlone() const override;
    void paint(DrawList& list) const override;

    const Rig& rig() const { return *rig_; }

private:
    friend Action createAnimateByAttr(std::string_view effect, int frames, double rate);

    double phaseOf(int frame) const;
    Action sweep(double from, double to) const;
    void start(Action action);

    std::shared_ptr<const Rig> rig_;
    std::optional<double> phase_;
};

// One play of an effect, lasting frames / rate seconds, for sequences and repeats. Run it on a FrameEffect, or on any
// other node, which then shows the effect at its centre. Nothing is shown after its end.
Action createAnimateByAttr(std::string_view effect, int frames, double rate);

// The endless emitter of the rule "particle/<name>".
class Particles : public FrameEffect {
public:
    explicit Particles(std::string_view name);

    void stopSystem();  // fades out and removes itself

    std::string_view kind() const override { return "Particles"; }

protected:
    Node* cloneAlone() const override;
    void onEnter() override { loop(); }
};

// Stands in for a video: the moving pictures of the file's art rule, covering the content box. A tap ends it early.
class VideoPlayer : public FrameEffect {
public:
    explicit VideoPlayer(std::string_view file);

    // `ended` is called once, at the end or on a tap, but not after `stop`.
    void play(std::function<void()> ended);
    void stop();

    std::string_view kind() const override { return "Video"; }

protected:
    Node* cloneAlone() const override;
    void paint(DrawList& list) const override;
    bool handleTouch(const Touch& touch) override;

private:
    void finish();

    std::function<void()> ended_;
};

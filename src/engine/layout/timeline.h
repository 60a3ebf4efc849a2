#pragma once

#include "engine/node.h"

struct LayoutElement;

// The key frames of a layout. It is a child named "timeline" of the node whose descendants it moves.
class Timeline : public Node {
public:
    explicit Timeline(const LayoutElement& element);

    void play(int fromFrame, int toFrame, bool loop);
    void play(bool loop = false) { play(0, lastFrame(), loop); }
    void gotoFrameAndPause(int frame);
    void pause() { isPlaying_ = false; }
    bool isPlaying() const { return isPlaying_; }
    int lastFrame() const;
    // What a play that loops moves, scales or turns for ever by itself, as clouds drifting over a backdrop.
    std::vector<const Node*> drifting() const;
    // Called with the name of each event whose frame is reached, in their order.
    void onFrameEvent(std::function<void(const std::string& name)> listener) { listener_ = std::move(listener); }

    std::string_view kind() const override { return "Timeline"; }

    struct Script;

protected:
    Node* cloneAlone() const override;
    void onFrame(double seconds) override;

private:
    void show();
    void tellEvents(double after, double upTo);

    std::shared_ptr<const Script> script_;
    std::vector<Vec2> moved_;  // by each track so far
    std::function<void(const std::string&)> listener_;
    double frame_ = 0, toldUpTo_ = 0;
    int from_ = 0, to_ = 0, plays_ = 0;
    bool loops_ = false, isPlaying_ = false;
};

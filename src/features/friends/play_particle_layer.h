#pragma once

#include <vector>

#include "base/state.h"
#include "ui/screen.h"

// A special gift to be shown: the higher `order` plays first.
struct GiftParticleMsg {
    int type = 0;
    int id = 0;
    int order = 0;
};

// The shows still to play. They outlive the layer that plays them, and the next layer plays what is left.
struct GiftParticleQueue {
    static constexpr Scope scope = Scope::Run;
    std::vector<GiftParticleMsg> particleList;
};

// The particles of the gifts over every screen, one gift after another; it closes when none is left.
class PlayParticleLayer : public Screen {
public:
    PlayParticleLayer();
    static PlayParticleLayer* find();

    static void pushMsg(const GiftParticleMsg& message);
    static void sortMsg();

private:
    void tick();
    void playNext();

    bool playing_ = false;
    Weak<Widget> stage_ = widget("center.bg");
};

/*
 * Plays queued gift effects one at a time, driven by a timer that ticks once a second. A tick does
 * nothing while playing_ is set; otherwise it starts the front message, or closes the layer if the
 * queue is empty. The queue lies in shared state, so messages can be pushed and sorted without an
 * instance.
 */
#include "features/friends/play_particle_layer.h"

#include <algorithm>

#include "engine/effect.h"
#include "engine/node_timers.h"
#include "ui/layers.h"
#include "ui/layout_paths.h"
#include "ui/ui_manager.h"
#include "widgets/celebrations.h"

namespace {

constexpr double TICK_SECONDS = 1, FADE_SECONDS = 2;

std::vector<GiftParticleMsg>& queue() { return state<GiftParticleQueue>().particleList; }

}  // namespace

PlayParticleLayer::PlayParticleLayer()
    : Screen(common::res::play_particle, {.name = screen_names::giftParticles, .order = WAIT_PANEL_LAYER_ORDER}) {
    safeTimer(this, TICK_SECONDS, [this] { tick(); });
}

PlayParticleLayer* PlayParticleLayer::find() { return getDialog<PlayParticleLayer>(screen_names::giftParticles); }

void PlayParticleLayer::pushMsg(const GiftParticleMsg& message) { queue().push_back(message); }

// Stable, so that gifts of equal order play in the order in which they were pushed.
void PlayParticleLayer::sortMsg() { std::ranges::stable_sort(queue(), std::greater(), &GiftParticleMsg::order); }

void PlayParticleLayer::tick() {
    if (playing_) return;
    if (queue().empty()) return close();
    playNext();
}

void PlayParticleLayer::playNext() {
    playing_ = true;
    stage_->removeAllChildren();
    // Copied, because the erase on the next line would leave a reference to the front invalid.
    const GiftParticleMsg message = queue().front();
    queue().erase(queue().begin());
    const auto show = GetEffecBySendItem(message.type, message.id);
    if (!show) {
        // This item has no effect to show; with the flag cleared, the next tick goes on to the
        // message after it.
        playing_ = false;
        return;
    }
    std::vector<Weak<Particles>> emitters;
    for (int file = 1; file <= show->resNum; ++file) {
        auto* emitter = stage_->add<Particles>("ui_main/GiveByItem/" + show->resName + "_" + std::to_string(file));
        emitter->setPosition(stage_->getContentSize().center());
        emitters.emplace_back(emitter);
    }
    // Emission stops first, and the particles already out get FADE_SECONDS to die away before the
    // stage may be cleared. With times = 3, playing_ clears after about 5 seconds and a later tick
    // starts the next gift.
    excuteFunction(this, show->times, [this, emitters] {
        for (const Weak<Particles>& emitter : emitters) {
            if (emitter) emitter->stopSystem();
        }
        excuteFunction(this, FADE_SECONDS, [this] { playing_ = false; });
    });
}

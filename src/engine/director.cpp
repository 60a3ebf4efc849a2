/*
 * Holds the running scene, the window's size in pixels, the fade and the clock in one process-wide
 * state, and runs a frame in two halves. step moves the scheduler and the node tree on, fits
 * labels, tells the frame-end listeners and then frees what was removed. draw turns the running
 * scene into a list and lays the fade over it.
 */
#include "engine/director.h"
#include "engine/restart.h"

#include <algorithm>

#include "base/error.h"
#include "base/state.h"
#include "engine/draw_list.h"
#include "engine/node_tree.h"
#include "engine/scheduler.h"
#include "engine/texture_cache.h"
#include "engine/widgets/label_fitting.h"

Scene::Scene() { setContentSize(director::visibleSize()); }

namespace director {
namespace {

struct Listener {
    Weak<Node> owner;
    std::function<void()> notify;
};

struct Stage {
    static constexpr Scope scope = Scope::Process;
    Size pixels = designSize;
    Weak<Scene> scene;
    std::shared_ptr<void> sceneKeeper;
    std::vector<Listener> sizeListeners, frameEndListeners;
    double elapsed = 0;
    double fadeLength = 0;
    double fadeLeft = 0;
    bool quitting = false;
};

Stage& stage() { return state<Stage>(); }

void listen(std::vector<Listener>& listeners, Node* owner, std::function<void()> listener) {
    std::erase_if(listeners, [](const Listener& old) { return !old.owner; });
    listeners.push_back({owner, std::move(listener)});
}

void tell(std::vector<Listener>& listeners) {
    std::erase_if(listeners, [](const Listener& old) { return !old.owner; });
    // The loop runs over a copy, because a listener may add another and so move the vector's
    // storage. The owner is tested again before each call, since an earlier listener may have
    // released it.
    for (const Listener& listener : std::vector(listeners)) {
        if (listener.owner) guarded(listener.notify);
    }
}

}  // namespace

Size windowPixels() { return stage().pixels; }

double pixelsPerPoint() {
    const Size pixels = windowPixels();
    return std::min(pixels.width / designSize.width, pixels.height / designSize.height);
}

Size visibleSize() {
    const Size pixels = windowPixels();
    // The smaller ratio fits the whole design size in: a window of 1920 by 1080 gives min(2,
    // 1.6875), so about 1138 by 640 points are visible.
    const double ratio = pixelsPerPoint();
    return {std::max(designSize.width, pixels.width / ratio), std::max(designSize.height, pixels.height / ratio)};
}

Rect visibleRect() { return {{}, visibleSize()}; }

void setWindowPixels(Size pixels) {
    // The exchange stores the new size and yields the old one, so an unchanged size tells nobody.
    if (pixels.isEmpty() || std::exchange(stage().pixels, pixels) == pixels) return;
    if (Scene* scene = runningScene()) scene->setContentSize(visibleSize());
    tell(stage().sizeListeners);
}

void onVisibleSizeChanged(Node* owner, std::function<void()> listener) {
    listen(stage().sizeListeners, owner, std::move(listener));
}

void onFrameEnd(Node* owner, std::function<void()> listener) {
    listen(stage().frameEndListeners, owner, std::move(listener));
}

Scene* runningScene() { return stage().scene.lock(); }

void replaceScene(Scene* scene, double fadeSeconds) {
    if (!scene || scene->isReleased()) fail("a missing or released scene cannot be run");
    if (scene == runningScene()) return;
    // An exit listener may itself start a scene.
    while (Scene* former = runningScene()) {
        former->removeFromParent();
        // Without this test, a scene that is still the running one after its removal would keep
        // the loop going for ever.
        if (former == runningScene()) break;
    }
    Stage& current = stage();
    current.scene = scene;
    current.sceneKeeper = keepAlive(scene);
    current.fadeLength = current.fadeLeft = fadeSeconds;
    scene->setContentSize(visibleSize());
    NodeTree::enter(scene);
}

bool isFading() { return stage().fadeLeft > 0; }

void step(double seconds) {
    stage().elapsed += seconds;
    stage().fadeLeft -= seconds;
    scheduler::advance(seconds);
    NodeTree& tree = state<NodeTree>();
    tree.advance(seconds);
    fitNotedLabels();
    tell(stage().frameEndListeners);
    tree.freeLoose();
    freeRetiredState();
}

double elapsed() { return stage().elapsed; }

DrawList draw() {
    DrawList list(windowPixels(), pixelsPerPoint());
    if (const Scene* scene = runningScene()) list.tree(*scene);
    // isFading holds only while time is left, so a fade of 0 seconds never divides by its length.
    // With 0.2 of 0.5 seconds left, the black has an alpha of 102.
    if (isFading()) list.fill(visibleRect(), colors::black.withAlpha(255 * stage().fadeLeft / stage().fadeLength));
    state<TextureCache>().endFrame(list);
    return list;
}

void quit() { stage().quitting = true; }
bool isQuitting() { return stage().quitting; }
void cancelQuit() { stage().quitting = false; }

}  // namespace director

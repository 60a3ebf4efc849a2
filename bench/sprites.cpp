#include <benchmark/benchmark.h>

#include "base/random.h"
#include "base/state.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/window.h"

namespace {

constexpr int spriteCount = 2000;

void addRestlessSprite(Scene& scene, Random& random) {
    const auto anywhere = [&] { return Vec2(random.between(0, 960), random.between(0, 640)); };
    auto* sprite = scene.add<Sprite>("theme/star.png");
    sprite->setContentSize(32, 32);
    sprite->setOpacity(random.between(100, 200));
    sprite->setPosition(anywhere());
    sprite->runAction(act::repeatForever(act::rotateBy(1 + random.real(), 360)));
    sprite->runAction(act::repeatForever(act::sequence({act::moveTo(3, anywhere()), act::moveTo(3, anywhere())})));
}

// One frame, stepped, drawn and presented in a real window.
void sprites(benchmark::State& run) try {
    GameWindow window("sprites", director::designSize, false);
    auto* scene = make<Scene>();
    Random random;
    for (int i = 0; i < spriteCount; ++i) addRestlessSprite(*scene, random);
    director::replaceScene(scene);
    window.present();
    for (auto _ : run) {
        window.pumpEvents();
        director::step(1.0 / 60);
        window.present();
    }
    destroyAllState();
} catch (const std::exception& error) {
    run.SkipWithError(error.what());
}

}  // namespace

BENCHMARK(sprites)->Unit(benchmark::kMillisecond)->UseRealTime();

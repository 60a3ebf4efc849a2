#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>

#include "base/files.h"
#include "base/random.h"
#include "base/state.h"
#include "engine/art/art.h"
#include "engine/art/codec.h"
#include "engine/director.h"
#include "engine/raster.h"
#include "engine/sprite.h"
#include "engine/window.h"
#include "process.h"

namespace {

constexpr int SPRITE_COUNT = 2000;
constexpr int SPRITE_SIDE = 32;
constexpr int FRAMES = 200;  // a turn
constexpr int TURNS = 5;
constexpr std::string_view PICTURE = "theme/star.png";

void addRestlessSprite(Scene& scene, Random& random) {
    const auto anywhere = [&] { return Vec2(random.between(0, 960), random.between(0, 640)); };
    auto* sprite = scene.add<Sprite>(PICTURE);
    sprite->setContentSize(SPRITE_SIDE, SPRITE_SIDE);
    sprite->setOpacity(random.between(100, 200));
    sprite->setPosition(anywhere());
    sprite->runAction(act::repeatForever(act::rotateBy(1 + random.real(), 360)));
    sprite->runAction(act::repeatForever(act::sequence({act::moveTo(3, anywhere()), act::moveTo(3, anywhere())})));
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void showRestlessSprites() {
    auto* scene = make<Scene>();
    Random random;
    for (int i = 0; i < SPRITE_COUNT; ++i) addRestlessSprite(*scene, random);
    director::replaceScene(scene);
}

// Milliseconds a frame: stepped, drawn and presented in a real window.
double ourFrame(GameWindow& window) {
    const double start = steadySeconds();
    for (int frame = 0; frame < FRAMES; ++frame) {
        window.pumpEvents();
        director::step(1.0 / 60);
        window.present();
    }
    return 1000 * (steadySeconds() - start) / FRAMES;
}

// The same picture at the size the sprites are drawn, for the other engine.
std::filesystem::path savedPicture(const std::filesystem::path& folder) {
    const art::PictureInfo info = art::describe(PICTURE);
    const std::filesystem::path file = folder / "sprite.png";
    art::savePng(art::render(PICTURE, SPRITE_SIDE / std::max(info.width, info.height)), file);
    return file;
}

// A frame of 2,000 moving, turning, translucent sprites in a real window, against a common 2D engine drawing the same
// sprites, in turns.
void sprites(benchmark::State& run) try {
    const TemporaryFolder folder;
    const std::filesystem::path picture = savedPicture(folder.path());
    const std::filesystem::path rival = programBeside("rival");
    GameWindow window("sprites", director::designSize);
    showRestlessSprites();
    window.present();
    SideBySide figures;
    for (auto _ : run) {
        for (int turn = 0; turn < TURNS; ++turn) {
            figures.ours.push_back(ourFrame(window));
            const std::vector<std::string> arguments{"sprites", picture.string(), std::to_string(SPRITE_COUNT),
                                                     std::to_string(FRAMES)};
            figures.theirs.push_back(runProgram(rival, arguments).at("frame_ms"));
        }
    }
    run.counters["ours_ms"] = median(figures.ours);
    run.counters["theirs_ms"] = median(figures.theirs);
    run.counters["ratio"] = figures.ratio();
    destroyAllState();
} catch (const std::exception& error) {
    run.SkipWithError(error.what());
}

// The same frames stepped and filled without a window, each drawn again where it differs from the last: the time and
// the processor time of all threads a frame, without the display's share.
void sprites_fill(benchmark::State& run) {
    director::setWindowPixels(director::designSize);
    showRestlessSprites();
    constexpr int WIDTH = director::designSize.width, HEIGHT = director::designSize.height;
    std::vector<std::uint32_t> pixels(WIDTH * HEIGHT);
    const raster::Target target{pixels.data(), WIDTH, HEIGHT, WIDTH};
    DrawList shown = director::draw();
    raster::draw(shown, target);
    for (auto _ : run) {
        director::step(1.0 / 60);
        DrawList list = director::draw();
        raster::draw(list, target, &shown);
        shown = std::move(list);
    }
    destroyAllState();
}

}  // namespace

BENCHMARK(sprites_fill)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(sprites)->Iterations(1)->Unit(benchmark::kMillisecond);

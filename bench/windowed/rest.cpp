/*
 * Launches the game once and walks it through a fixed row of scenes, measuring what each costs
 * while nothing touches it. `rest` reads the arguments, `restIn` owns the window and the loop, and
 * `measureRest` compares counters read before and after the rest. With damage asked for, a
 * `DamageReport` sees each frame's draw list on its way to the window, gathers counts for one
 * scene and starts afresh for the next.
 */
#include "rest.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/files.h"
#include "base/state.h"
#include "desktop/launch.h"
#include "desktop/login_road.h"
#include "driver/targets.h"
#include "engine/art/codec.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/raster.h"
#include "engine/window.h"
#include "playing.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"

namespace {

constexpr double REST_SECONDS = 5;
constexpr double PATIENCE_SECONDS = 30;
constexpr double SETTLE_SECONDS = 2;  // for what a scene's opening plays
constexpr std::string_view POSTER = "Poster.btn_close";

bool shows(std::string_view target) { return !matchTarget(target).empty(); }

// Gives true whether or not the scene opened, so that it can stand in a chain of steps.
bool jump(Playing& playing, int jumpType, const JumpParams& parameters = {}) {
    routes::city::jumpToUI(jumpType, parameters);
    playing.runFor(1);
    return true;
}

// A scene and the way to it from the one before.
struct RestScene {
    std::string_view name;
    std::function<bool(Playing&)> reach;
};

// The order matters: each way starts from where the scene before it left the game, so a scene
// moved or taken out can leave the next one out of reach.
const std::array<RestScene, 7> scenes{{
    {"start", [](Playing& playing) { return playing.runUntil([] { return shows("btn_enter"); }, PATIENCE_SECONDS); }},
    {"city_poster",
     [](Playing& playing) {
         return playing.tap("btn_enter") &&
                playing.runUntil([] { return cityIsThere() && !director::isFading() && shows(POSTER); },
                                 PATIENCE_SECONDS);
     }},
    {"city",
     [](Playing& playing) {
         // A tap that lands gives true, so the wait goes on and closes the next poster too. It
         // ends when none can be touched and none is there; a poster that is there but out of
         // reach just gets more frames.
         return playing.runUntil([&] { return !playing.tap(POSTER) && !shows(POSTER); }, PATIENCE_SECONDS);
     }},
    {"insurance", [](Playing& playing) { return playing.tap("btn_insurance"); }},
    {"heroes", [](Playing& playing) { return jump(playing, JUMP_TYPE_PARTNER); }},
    {"bag", [](Playing& playing) { return jump(playing, JUMP_TYPE_PACKAGE); }},
    {"battle",
     [](Playing& playing) {
         // Each step runs only if the one before it worked, and each tap gives the game time to
         // answer before the next button is looked for.
         return jump(playing, JUMP_TYPE_BATTLE_READY, {.number = 1}) && playing.tap("button_fight_ready") &&
                playing.tap("button_fight");
     }},
}};

// How long a scene rests: a time at the window's pace, or a count of frames a sixtieth of a second apart that do not
// wait for the clock, as all the frames of the run then are.
struct RestLength {
    // Counts only while `frames` is 0.
    double seconds = REST_SECONDS;
    int frames = 0;
};

// Of the rest that follows: the processor's share of one core, the game's frames and those drawn, each a second,
// and the share of the window drawn in a drawn frame.
void measureRest(Playing& playing, std::string_view name, const RestLength& length) {
    // Runs before the counters are read, so the opening's animations are not charged to the rest.
    playing.runFor(SETTLE_SECONDS);
    const PresentedFrames before = playing.window().presented();
    const double begun = now(), processor = processorSeconds();
    int frames = 0;
    while (length.frames > 0 ? frames < length.frames : now() - begun < length.seconds) playing.frame(), ++frames;
    // Real time even when frames are counted, so an unpaced run can show far more than 60 frames a
    // second.
    const double wall = now() - begun;
    const PresentedFrames after = playing.window().presented();
    const std::int64_t drawn = after.frames - before.frames;
    const Size window = director::windowPixels();
    // The share is the pixels drawn over the window's area times the drawn frames: in a 960 by 640
    // window, 614,400 pixels over 10 drawn frames give 0.1. With no frame drawn it is 0 instead of
    // a division by zero.
    fmt::print("{}_cores={:.4f}\n{}_frames={:.2f}\n{}_drawn={:.2f}\n{}_drawn_share={:.4f}\n", name,
               (processorSeconds() - processor) / wall, name, frames / wall, name, drawn / wall, name,
               drawn ? (after.pixels - before.pixels) / (window.width * window.height * drawn) : 0.0);
}

// How many pixels of the two frames differ.
std::size_t pixelsApart(const art::Pixels& one, const art::Pixels& other) {
    // Frames of unlike size cannot be matched pixel by pixel, so all pixels of the larger count as
    // different. A pixel is four bytes.
    if (one.rgba.size() != other.rgba.size()) return std::max(one.rgba.size(), other.rgba.size()) / 4;
    std::size_t apart = 0;
    for (std::size_t at = 0; at < one.rgba.size(); at += 4)
        apart += std::memcmp(&one.rgba[at], &other.rgba[at], 4) != 0;
    return apart;
}

// A node as a report names it: its kind, and the names of its line from the scene down.
std::string described(const Node* node) {
    if (!node) return "(the scene's fade)";
    std::string path;
    // Climbs to the root and puts each name in front; nodes without a name are left out. A node
    // "b" in an unnamed one in "A" gives "A.b".
    for (const Node* each = node; each; each = each->getParent()) {
        if (!each->getName().empty()) path = each->getName() + (path.empty() ? "" : "." + path);
    }
    return fmt::format("{} {}", node->kind(), path);
}

// Counts, frame by frame, the tiles that the window draws again and the nodes whose quads changed, and prints the
// nodes that changed most.
class DamageReport {
public:
    // Compares the frame with the one before it. The first frame after a reset has nothing to
    // compare with and only becomes the base, so it is not in `frames_`.
    void watch(const DrawList& list) {
        // Names are taken now, as text, because a node may be gone by the time the next frame
        // needs them.
        std::vector<std::string> painters;
        for (const Node* node : list.painters()) painters.push_back(described(node));
        if (shown_) {
            const raster::Damage damage = raster::damageOf(list, *shown_, director::windowPixels());
            tiles_ += damage.tiles, ++frames_;
            const Size window = director::windowPixels();
            // Fills with zeros on the scene's first compared frame; at the same size later calls
            // keep the counts.
            drawnTimes_.resize(static_cast<std::size_t>(window.width * window.height));
            for (const raster::Region& region : damage.regions) {
                for (int y = region.y; y < region.y + region.height; ++y) {
                    for (int x = region.x; x < region.x + region.width; ++x) ++drawnTimes_[y * int(window.width) + x];
                }
            }
            // `changed` holds places in the new list and `former` places in the one before, so
            // each needs the names of its own list. A quad that changes in place can thus count on
            // both sides.
            for (const std::size_t place : damage.changed) ++changes_[painters[place]];
            for (const std::size_t place : damage.former) ++changes_[shownPainters_[place]];
        }
        shown_ = list;
        shownPainters_ = std::move(painters);
    }

    // The scene as it stands, reddened where its frames were drawn again, the more the more often.
    void picture(const std::filesystem::path& file) const {
        art::Pixels frame = captureFrame();
        for (std::size_t i = 0; i < drawnTimes_.size() && 4 * i < frame.rgba.size(); ++i) {
            // The part of the compared frames that drew this pixel again. A pixel with no red,
            // drawn in half of them, gets 255 * 0.5 * 0.8 = 102; one drawn in all of them gets
            // 204, so some of the scene still shows through.
            const double share = drawnTimes_[i] / std::max(frames_, 1.0);
            const std::size_t at = 4 * i;
            frame.rgba[at] = static_cast<std::uint8_t>(frame.rgba[at] + (255 - frame.rgba[at]) * share * 0.8);
        }
        art::savePng(frame, file);
    }

    // Also clears all counts and the remembered frame, so anything else that reads them must come
    // first.
    void print(std::string_view scene) {
        const Size window = director::windowPixels();
        // Tiles are 64 by 16 pixels, and a part of one at the edge counts whole: 960 by 640 gives
        // 15 * 40 = 600.
        const double allTiles = std::ceil(window.width / 64) * std::ceil(window.height / 16);
        fmt::print("{}_tiles={:.1f}\n{}_tiles_share={:.4f}\n", scene, tiles_ / std::max(frames_, 1.0), scene,
                   tiles_ / std::max(frames_, 1.0) / allTiles);
        std::vector<std::pair<std::string, int>> most(changes_.begin(), changes_.end());
        // The map is ordered by name, so the counts are sorted in a list of their own, largest
        // first, and at most 12 are printed.
        std::ranges::sort(most, std::greater{}, &std::pair<std::string, int>::second);
        for (std::size_t i = 0; i < std::min<std::size_t>(most.size(), 12); ++i)
            fmt::print("# {} {:.1f} quads a frame: {}\n", scene, most[i].second / std::max(frames_, 1.0),
                       most[i].first);
        *this = {};
    }

private:
    std::optional<DrawList> shown_;
    std::vector<std::string> shownPainters_;
    std::map<std::string, int> changes_;
    std::vector<int> drawnTimes_;  // of each pixel, row after row from the top
    // Kept as doubles so that the averages are not cut to whole numbers.
    double tiles_ = 0, frames_ = 0;
};

int restIn(Size window, const RestLength& length, bool reportDamage, const std::filesystem::path& pictures) {
    const TemporaryFolder save, kept;
    constexpr std::int64_t startTime = 1804651200;
    LaunchOptions options{.account = "veteran",
                          .save = save.path(),
                          .keptPictures = kept.path(),
                          .size = window,
                          .time = startTime,
                          .seed = 1};
    // The game's date follows the time it has been stepped through, not the machine's clock, so
    // with a steady step the date at a given frame is the same in each run.
    setDeviceClock([] { return startTime + director::elapsed(); });
    GameWindow gameWindow("Peach Garden", options.size);
    launch(options, openSocket(options));
    Playing playing(gameWindow);
    // Set before the first scene, so the ways between scenes run at the steady step too.
    if (length.frames > 0) playing.steadyStep = 1.0 / 60;
    DamageReport report;
    for (const RestScene& scene : scenes) {
        if (!scene.reach(playing)) {
            fmt::print(stderr, "could not reach {}\n", scene.name);
            return 1;
        }
        // Watches the settling time as well as the rest, but not the way to the scene.
        if (reportDamage) playing.watch = [&](const DrawList& list) { report.watch(list); };
        measureRest(playing, scene.name, length);
        playing.watch = nullptr;
        if (!pictures.empty()) saveScreenshot(pictures / fmt::format("{}.png", scene.name));
        // Must come before `print`, which clears the counts that the picture is tinted from.
        if (reportDamage && !pictures.empty()) report.picture(pictures / fmt::format("{}_damage.png", scene.name));
        if (reportDamage) {
            report.print(scene.name);
            fmt::print("{}_pixels_unlike_a_whole_frame={}\n", scene.name,
                       pixelsApart(gameWindow.shownFrame(), captureFrame()));
        }
    }
    destroyAllState();
    return 0;
}

}  // namespace

// Gives 2 for words it cannot read, 1 when a scene was not reached and 0 when all were measured.
int rest(const std::vector<std::string_view>& arguments) {
    int width = 0, height = 0;
    // The words are copied into strings because `sscanf` needs a closing zero, which a view need
    // not have.
    if (arguments.empty() || std::sscanf(std::string(arguments[0]).c_str(), "%dx%d", &width, &height) != 2 ||
        width <= 0 || height <= 0)
        return 2;
    RestLength length;
    bool damage = false;
    std::filesystem::path pictures;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--damage") {
            damage = true;
        } else if (arguments[i] == "--pictures" && i + 1 < arguments.size()) {
            pictures = arguments[++i];
        } else if (arguments[i] == "--frames" && i + 1 < arguments.size()) {
            // A count of 0 or less leaves the rest measured in seconds.
            if (std::sscanf(std::string(arguments[++i]).c_str(), "%d", &length.frames) != 1) return 2;
        } else if (const std::string word(arguments[i]); std::sscanf(word.c_str(), "%lf", &length.seconds) != 1) {
            return 2;
        }
    }
    return restIn({width, height}, length, damage, pictures);
}

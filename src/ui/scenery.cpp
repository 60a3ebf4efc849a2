/*
 * Holds the tables of props that stand on the chapters' backdrops, finds the right table, and
 * plants single props. A table is found by the chapter's name, or by the scene that a picture
 * leads to when its art rules are followed. The tables count y downwards and mirror by a negative
 * scale, while `propBox` and `plantProp` take y upwards and mirroring as a flag, so a caller
 * converts between the two.
 */
#include "ui/scenery.h"

#include <array>
#include <map>
#include <string>

#include "engine/art/recipe.h"
#include "engine/sprite.h"

namespace {

constexpr std::string_view CHAPTER_BACKDROPS = "ui_main/common_bg/";  // where a chapter's backdrop, its `bg`, lies
constexpr int MOST_USES = 8;                                          // rules that a picture follows to its scene

// What each prop draws of its picture.
constexpr Rect PAGODA{70, 41, 160, 229}, PINE{42, 37, 227, 223}, ROCK{96, 204, 112, 56}, TREE{38, 38, 226, 232},
    STANDARD = STANDARD_DRAWN, JUNK{50, 88, 200, 185}, PALACE{15, 32, 270, 242}, GATE{10, 45, 280, 218};

// The mountains' levels climb the slopes, so their pieces stand low on the meadow below the lowest names: small
// pines and rocks, and a far pagoda. The snow's take its colours.
constexpr std::array<SceneryPiece, 9> mountainsWith(std::string_view pine, std::string_view rock) {
    // Two chapters share these places and sizes and differ only in their pictures, so moving a
    // piece here moves it in both.
    return {{{pine, PINE, 90, 650, 0.3},
             {rock, ROCK, 165, 654, 0.7},
             {"prop/pagoda", PAGODA, 340, 650, 0.28},
             {pine, PINE, 520, 646, -0.26},
             {rock, ROCK, 700, 652, 0.55},
             {pine, PINE, 880, 652, 0.32},
             {pine, PINE, 940, 646, -0.24},
             {rock, ROCK, 1110, 656, 0.8},
             {pine, PINE, 1300, 650, -0.3}}};
}
constexpr auto MOUNTAINS = mountainsWith("prop/pine", "prop/rock");
constexpr auto SNOW = mountainsWith("prop/pine?color=#3c5a64", "prop/rock?color=#a4acbc");

// The plain's row of trees takes the colour of its land, a quarter darker.
constexpr std::array<SceneryPiece, 10> plainWith(std::string_view tree) {
    // Seven trees stand 215 points apart. At scale 0.4 the outer ones, with feet at 60 and 1350,
    // reach from about 15 to 1396, which just fits the backdrop's width of 1400.
    return {{{tree, TREE, 60, 385, 0.4},
             {tree, TREE, 275, 372, 0.3},
             {tree, TREE, 490, 392, 0.5},
             {tree, TREE, 705, 385, 0.4},
             {tree, TREE, 920, 372, 0.3},
             {tree, TREE, 1135, 392, 0.5},
             {tree, TREE, 1350, 385, 0.4},
             {"prop/standard", STANDARD, 190, 480, 0.8},
             {"prop/standard?color=#2c5cac", STANDARD, 1210, 470, -0.8},
             {"prop/rock", ROCK, 1130, 668, 0.92}}};
}
constexpr auto PLAIN = plainWith("prop/tree?color=#698239");
constexpr auto DESERT = plainWith("prop/tree?color=#9c7e48");

// The river's two small boats sail low on the water, under the levels' names.
constexpr std::array RIVER{
    SceneryPiece{"prop/junk", JUNK, 980, 540, 1.1},    SceneryPiece{"prop/junk", JUNK, 470, 470, 0.6},
    SceneryPiece{"prop/junk", JUNK, 680, 436, 0.3},    SceneryPiece{"prop/junk", JUNK, 260, 650, 0.3},
    SceneryPiece{"prop/junk", JUNK, 1180, 655, -0.32},
};

// All but the last tree are laid out evenly about the middle, x 700, where the gate stands:
// palaces at 420 and 980, pagodas at 180 and 1220. Move both of a pair to keep the balance.
constexpr std::array CITY{
    SceneryPiece{"prop/palace", PALACE, 420, 372, 0.85},
    SceneryPiece{"prop/palace", PALACE, 980, 372, 0.85},
    SceneryPiece{"prop/pagoda", PAGODA, 1220, 372, 0.85},
    SceneryPiece{"prop/pagoda", PAGODA, 180, 372, 0.85},
    SceneryPiece{"prop/gate?tile=#c8902c", GATE, 700, 440, 1.45},
    SceneryPiece{"prop/tree", TREE, 330, 462, 0.7},
    SceneryPiece{"prop/tree", TREE, 1070, 462, 0.7},
    SceneryPiece{"prop/tree", TREE, 1330, 500, 1.1},
    SceneryPiece{"prop/tree", TREE, 70, 500, 1.1},
    SceneryPiece{"prop/standard", STANDARD, 470, 456, -0.8},
    SceneryPiece{"prop/standard", STANDARD, 930, 456, 0.8},
    SceneryPiece{"prop/tree", TREE, 1180, 668, 0.45},
};

// The forest's trees are green; the garden's blossom.
constexpr std::array FOREST{
    SceneryPiece{"prop/palace", PALACE, 700, 440, 0.9},
    SceneryPiece{"prop/tree?color=#4c9840", TREE, 470, 450, 0.8},
    SceneryPiece{"prop/tree?color=#4c9840", TREE, 940, 446, -0.8},
    SceneryPiece{"prop/tree?color=#4c9840", TREE, 1120, 480, 1.1},
    SceneryPiece{"prop/tree?color=#4c9840", TREE, 1320, 580, -1.7},
    SceneryPiece{"prop/tree?color=#4c9840", TREE, 130, 620, 2},
    SceneryPiece{"prop/tree?color=#4c9840", TREE, 300, 480, 1.1},
    SceneryPiece{"prop/rock?color=#8c9484", ROCK, 900, 650, 0.8},
};

// The map is built on the first call. Its spans only point at the tables, so a table added here
// must live as long as the program, as the constants above do. `std::less<>` lets a `string_view`
// be looked up without making a string of it.
const std::map<std::string, std::span<const SceneryPiece>, std::less<>>& chapterPieces() {
    static const std::map<std::string, std::span<const SceneryPiece>, std::less<>> pieces{
        {"chapter_mountain", MOUNTAINS}, {"chapter_snow", SNOW}, {"chapter_plain", PLAIN},   {"chapter_desert", DESERT},
        {"chapter_river", RIVER},        {"chapter_city", CITY}, {"chapter_forest", FOREST},
    };
    return pieces;
}

std::string_view withoutParameters(std::string_view path) { return path.substr(0, path.find('?')); }

// The scene that a picture draws, "scene/river", following the rules that it uses; empty for one that draws none.
std::string drawnScene(std::string_view picture) {
    constexpr std::string_view scene = "scene/";
    std::string path(withoutParameters(picture));
    // The bound ends a chain of rules that leads back to itself; a picture that has not reached a
    // scene after 8 steps counts as drawing none.
    for (int used = 0; used < MOST_USES && !path.starts_with(scene); ++used) {
        const std::optional<art::Recipe> recipe = art::findRecipe(path);
        if (!recipe || !recipe->has("use")) return "";
        // Copied into `path`, which has to outlast this pass's `recipe`.
        path = withoutParameters(recipe->text("use"));
    }
    return path.starts_with(scene) ? path : "";
}

}  // namespace

std::span<const SceneryPiece> sceneryOf(std::string_view backdrop) {
    const auto found = chapterPieces().find(backdrop);
    return found == chapterPieces().end() ? std::span<const SceneryPiece>{} : found->second;
}

std::span<const SceneryPiece> sceneryOfScene(std::string_view picture) {
    const std::string scene = drawnScene(picture);
    // Without this, a picture that draws no scene would match a chapter whose backdrop draws none
    // either, since both give an empty name.
    if (scene.empty()) return {};
    for (const auto& [chapter, pieces] : chapterPieces()) {
        // Chapters go through the same rules as the picture, so the final scenes are compared and
        // not the file names. If several share a scene, the first by name wins.
        if (drawnScene(std::string(CHAPTER_BACKDROPS).append(chapter)) == scene) return pieces;
    }
    return {};
}

// Measures from the foot, which lies 150 from the picture's left and 260 below its top. The rock
// draws x 96 to 208 and y 204 to 260: at size 1 its box starts 96 - 150 = -54 from the foot and
// rests level with it. Mirrored, its left edge is 300 - 208 = 92, so the box starts at -58.
Rect propBox(const Rect& drawn, Vec2 foot, double size, bool flipped) {
    const double left = flipped ? PROP_SIZE.width - drawn.right() : drawn.x;
    return {foot.x + (left - PROP_SIZE.width * PROP_FOOT_X) * size,
            foot.y + (PROP_SIZE.height * (1 - PROP_FOOT_Y) - drawn.top()) * size, drawn.width * size,
            drawn.height * size};
}

Node* plantProp(Node& parent, std::string_view picture, const Rect& drawn, Vec2 foot, double size, bool flipped) {
    const Rect box = propBox(drawn, foot, size, flipped);
    // The outer node has the size of what is drawn, without the picture's empty margins, so its
    // content size can be used to place things around the prop.
    auto* planted = parent.add<Node>();
    planted->setContentSize(box.size());
    planted->setPosition(box.origin());
    auto* prop = planted->add<Sprite>(std::string(picture));
    // Anchored at the foot, the picture scales about it, and as the foot lies at half the width,
    // mirroring leaves it in place.
    prop->setAnchorPoint(PROP_FOOT_X, PROP_FOOT_Y);
    prop->setScale(size);
    prop->setFlippedX(flipped);
    // The box's origin is taken off because the sprite is placed inside `planted`; together they
    // put the foot back at `foot` in the parent.
    prop->setPosition(foot - box.origin());
    return planted;
}

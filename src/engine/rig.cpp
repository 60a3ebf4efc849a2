/*
 * Turns art recipes into rigs and answers what a rig draws at a given phase. Rig::load keeps one
 * shared rig for each path; readRig builds it as a RecipeRig, which lists the movements first and
 * then reads the tracks of the whole and of its parts against them. Painting and the box queries
 * walk the copies through Piece::eachCopy, so what is measured is placed just as what is drawn.
 * Equal sets of tracks are held once in SharedMotions and are constant. A rig that cannot be read
 * is replaced by the marker.
 */
#include "engine/rig.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <set>

#include "base/error.h"
#include "base/random.h"
#include "base/state.h"
#include "engine/art/art.h"
#include "engine/art/recipe.h"
#include "engine/draw_list.h"

namespace {

constexpr int mostCopies = 400;
constexpr double inkPixels = 64;  // on the long side of a picture, where its ink is looked for
constexpr std::uint8_t inkAlpha = 24;
constexpr auto npos = std::string::npos;

// Values at even steps from the start of a movement to its end.
struct Track {
    std::vector<float> keys;

    auto operator<=>(const Track&) const = default;

    // No keys give the fallback, and a single key holds throughout. Keys 0, 10 and 4 at phase 0.75
    // give position 1.5, so index 1, share 0.5 and the value 7.
    double at(double phase, double fallback, bool eased) const {
        if (keys.size() < 2) return keys.empty() ? fallback : keys.front();
        const double position = std::clamp(phase, 0.0, 1.0) * (keys.size() - 1);
        // Phase 1 lands on the last key, which has no successor, so the index stops one short and
        // the share becomes 1.
        const std::size_t index = std::min<std::size_t>(position, keys.size() - 2);
        const double share = position - index;
        // Easing works between each two keys, not over the whole movement, so the value slows down
        // at every key. A share of 0.25 becomes about 0.156.
        return std::lerp(keys[index], keys[index + 1], eased ? share * share * (3 - 2 * share) : share);
    }
};

struct Motion {
    Track x, y, turn, scale, width, height, opacity, radius, orbit;
    bool eased = false;

    auto operator<=>(const Motion&) const = default;

    // Leaves radius and orbit to Piece::eachCopy. Opacity multiplies into the tint, so 0.5 inside
    // 0.5 shows at 0.25.
    void apply(DrawList::Pen& pen, double phase, double extraTurn = 0) const {
        const double zoom = scale.at(phase, 1, eased);
        pen.transform = pen.transform * Transform::translation({x.at(phase, 0, eased), y.at(phase, 0, eased)}) *
                        Transform::rotation(turn.at(phase, 0, eased) + extraTurn) *
                        Transform::scaling(zoom * width.at(phase, 1, eased), zoom * height.at(phase, 1, eased));
        pen.tint.a *= std::clamp(opacity.at(phase, 1, eased), 0.0, 1.0);
    }
};

struct TrackKey {
    std::string_view name;
    Track Motion::*track;
};
constexpr std::array<TrackKey, 9> TRACK_KEYS{{{"x", &Motion::x},
                                              {"y", &Motion::y},
                                              {"turn", &Motion::turn},
                                              {"scale", &Motion::scale},
                                              {"width", &Motion::width},
                                              {"height", &Motion::height},
                                              {"opacity", &Motion::opacity},
                                              {"radius", &Motion::radius},
                                              {"orbit", &Motion::orbit}}};

// Null for a name that is no track. motionsOf filters its keys by this, so readMotions can use the
// result unchecked.
Track Motion::*trackNamed(std::string_view name) {
    const auto found = std::ranges::find(TRACK_KEYS, name, &TrackKey::name);
    return found == TRACK_KEYS.end() ? nullptr : found->track;
}

// A part's or a whole rig's motions, one for each movement. The looks of a figure, and the figures drawn on one
// recipe, move alike, so each set is held once for all the rigs that have it.
using Motions = std::shared_ptr<const std::vector<Motion>>;

struct SharedMotions {
    struct ByContent {
        // Compares the sets themselves, not their addresses, so a null pointer must never be put
        // in.
        bool operator()(const Motions& a, const Motions& b) const { return *a < *b; }
    };
    std::set<Motions, ByContent> sets;
    std::map<std::string, Motions> byWriting;  // by the movements and the tracks as written
};

// Where an equal set is already held, the insertion returns that one and the new vector is
// dropped.
Motions shared(std::vector<Motion> motions) {
    Motions made = std::make_shared<const std::vector<Motion>>(std::move(motions));
    return *state<SharedMotions>().sets.insert(std::move(made)).first;
}

// What sets one copy of a part apart from the others.
struct Copy {
    Vec2 place;
    double bearing = 0;  // clockwise degrees from straight up
    double lead = 0;     // in phase
    double zoom = 1;
};

struct Piece {
    Picture picture;
    Rect box;    // about its pivot
    Vec2 reach;  // of its ring, per unit of radius
    // How often the piece runs through its tracks during one movement.
    double cycles = 1;
    // An aimed copy is turned by its bearing on the ring; square makes the ring a square instead
    // of a circle.
    bool additive = false, aimed = false, square = false;
    bool head = false;  // draws the figure's head
    std::vector<Copy> copies;
    Motions motions;
    // Mutable because rigs are handed out const. An empty Rect records a picture without ink,
    // while no value means that nobody has looked yet.
    mutable std::optional<Rect> ink;  // of `inkBox`

    Vec2 onRing(double bearing, double radius) const {
        const double angle = bearing * std::numbers::pi / 180, across = std::sin(angle), up = std::cos(angle);
        // Stretches the radius to the square's edge: at bearing 45 a radius of 10 becomes about
        // 14.14, which gives the corner (10, 10). Sine and cosine are never both 0, so neither is
        // the divisor.
        if (square) radius /= std::max(std::abs(across), std::abs(up));
        return {across * radius * reach.x, up * radius * reach.y};
    }

    // Calls `draw` with the pen of each copy, as `paint` draws it.
    template <class Draw>
    void eachCopy(DrawList::Pen& pen, const Motion& motion, double phase, Draw draw) const {
        const DrawList::Pen whole = pen;
        for (const Copy& copy : copies) {
            double own = phase * cycles + copy.lead;
            // Only values above 1 wrap, so a single cycle ends on its last key instead of jumping
            // back to the first. Phase 0.75 with 2 cycles and a lead of 0.2 gives 1.7, hence 0.7.
            // A negative value stays, and Track::at clamps it to 0.
            if (own > 1) own -= std::floor(own);
            // Orbit and radius run evenly even where the motion is eased.
            const double bearing = copy.bearing + motion.orbit.at(own, 0, false);
            const Vec2 place = copy.place + onRing(bearing, motion.radius.at(own, 0, false) * copy.zoom);
            pen.transform = whole.transform * Transform::translation(place);
            pen.additive = whole.additive || additive;
            motion.apply(pen, own, aimed ? bearing : 0);
            // Comes last, so that the copy's zoom scales its picture but not its x and y tracks.
            // The radius has taken the zoom already.
            pen.transform = pen.transform * Transform::scaling(copy.zoom, copy.zoom);
            if (pen.tint.a > 0) draw(pen);
            // The pen is the caller's own and is changed in place, so each copy has to start again
            // from the saved one.
            pen = whole;
        }
    }

    void paint(DrawList& list, const Motion& motion, double phase) const {
        // The pen handed over is list.pen itself, already set for the copy, so the argument goes
        // unused.
        eachCopy(list.pen, motion, phase, [&](const DrawList::Pen&) { list.picture(picture, box); });
    }

    // The part of `box` that the picture inks, drawn coarsely once.
    Rect inkBox() const {
        if (ink) return *ink;
        const Size natural = picture.size();
        // Shrinks but never enlarges: 256 by 128 is drawn at 0.25, and 32 by 32 at 1. The 1.0 in
        // the divisor guards against an empty size.
        const float pixelsPerPoint = std::min(1.0, inkPixels / std::max({natural.width, natural.height, 1.0}));
        const art::Pixels pixels = art::render(picture.path(), pixelsPerPoint);
        // The edges start inside out, so the first inked pixel sets all four, and a right edge
        // still at -1 means that there was none.
        int left = pixels.width, right = -1, top = pixels.height, bottom = -1;
        for (int row = 0; row < pixels.height; ++row) {
            for (int column = 0; column < pixels.width; ++column) {
                if (pixels.rgba[4 * (static_cast<std::size_t>(row) * pixels.width + column) + 3] < inkAlpha) continue;
                left = std::min(left, column), right = std::max(right, column);
                top = std::min(top, row), bottom = std::max(bottom, row);
            }
        }
        if (right < 0) return *(ink = Rect{});
        // A pixel more on each side, for what the coarse drawing rounded away.
        const double width = pixels.width, height = pixels.height;
        // Rows count down from the top while y runs up, hence the height less the bottom row. If a
        // box 100 wide is drawn 50 pixels wide, ink in columns 10 to 39 begins 18 from the box's
        // left edge and is 64 wide.
        const Rect inked{box.x + box.width * (left - 1) / width, box.y + box.height * (height - bottom - 2) / height,
                         box.width * (right - left + 3) / width, box.height * (bottom - top + 3) / height};
        // The extra pixel can reach past the picture's edge, so the result is cut back to the box.
        return *(ink = inked.intersection(box));
    }
};

// A single number serves both axes, as it is then front and back at once.
Vec2 pairOf(const art::Recipe& recipe, std::string_view key, Vec2 fallback) {
    const std::vector<float> numbers = recipe.numbers(key);
    return numbers.empty() ? fallback : Vec2(numbers.front(), numbers.back());
}

// Each copy takes three random draws even where scatter and vary are 0, so setting those on one
// part leaves the draws of the others as they were. A changed count shifts the draws of later
// parts.
std::vector<Copy> copiesOf(const art::Recipe& part, Random& random) {
    const int count = std::clamp<int>(part.number("count", 1), 0, mostCopies);
    const Vec2 centre = pairOf(part, "at", {}), scatter = pairOf(part, "scatter", {});
    std::vector<Copy> copies;
    for (int i = 0; i < count; ++i) {
        const Vec2 offset{(random.real() - 0.5) * scatter.x, (random.real() - 0.5) * scatter.y};
        // Dividing by the count leaves out the far end: 4 copies spread over 360 degrees stand at
        // 0, 90, 180 and 270, so none covers the first. The loop does not run for a count of 0.
        const double lead = part.number("lead") + part.number("stagger") * i / count;
        copies.push_back(
            {centre + offset, part.number("spread", 360) * i / count, lead, 1 - part.number("vary") * random.real()});
    }
    return copies;
}

class RecipeRig : public Rig {
public:
    explicit RecipeRig(const art::Recipe& recipe) {
        const Vec2 extent = pairOf(recipe, "size", {100, 100});
        size = {extent.x, extent.y};
        frames = std::max(1.f, recipe.number("frames", 10));
        looks = std::max(1.f, recipe.number("looks", 1));
        // Must be set before motionsOf runs, as must the movements, since it reads both.
        eased_ = recipe.number("eased") != 0;
        for (const std::string& name : art::splitText(recipe.text("movements", "play"), " ")) {
            // "walk.seconds" holds over "seconds", and that over 1.
            const double seconds = recipe.number(name + ".seconds", recipe.number("seconds", 1));
            movements.push_back({name, std::max(0.01, seconds), recipe.number(name + ".loops", 1) != 0});
        }
        if (movements.empty()) fail("there is no movement");
        motions_ = motionsOf(recipe);
        Random random;
        for (const Value& entry : recipe["parts"].array()) addPiece(recipe.part(entry), random);
    }

    void paint(DrawList& list, std::size_t movement, double phase) const override {
        const DrawList::Pen outer = list.pen;
        // A movement out of range throws here, before the pen has changed. The pieces' sets have
        // the same length, so their plain indexing below stays in range.
        motions_->at(movement).apply(list.pen, phase);
        for (const Piece& piece : pieces_) piece.paint(list, (*piece.motions)[movement], phase);
        list.pen = outer;
    }

    Rect drawnBox(std::size_t movement, double phase) const override { return inkedBox(movement, phase, false); }
    Rect headBox(std::size_t movement, double phase) const override { return inkedBox(movement, phase, true); }

    std::vector<Drawn> hidingPieces(std::size_t movement, double phase) const override {
        constexpr int halfOpaque = 128;
        DrawList::Pen pen;
        motions_->at(movement).apply(pen, phase);
        std::vector<Drawn> drawn;
        for (const Piece& piece : pieces_) {
            piece.eachCopy(pen, (*piece.motions)[movement], phase, [&](const DrawList::Pen& at) {
                // Judges the pen alone, not the clear pixels of the picture. From an alpha of 255,
                // a rig at 0.8 and a part at 0.6 leave about 122, so that part is left out.
                if (!at.additive && at.tint.a >= halfOpaque)
                    drawn.push_back({piece.picture.path(), piece.box, at.transform});
            });
        }
        return drawn;
    }

private:
    // Where the pieces, or those of the head alone, put ink at that point of a movement.
    Rect inkedBox(std::size_t movement, double phase, bool headOnly) const {
        DrawList::Pen pen;
        motions_->at(movement).apply(pen, phase);
        // Empty until the first part, so that the union does not begin with a box at the origin.
        std::optional<Rect> drawn;
        for (const Piece& piece : pieces_) {
            // The head is tested first, so that asking for it does not render the other pieces to
            // find their ink.
            if ((headOnly && !piece.head) || piece.inkBox().isEmpty()) continue;
            piece.eachCopy(pen, (*piece.motions)[movement], phase, [&](const DrawList::Pen& at) {
                const Rect part = at.transform.apply(piece.inkBox());
                drawn = drawn ? drawn->united(part) : part;
            });
        }
        return drawn.value_or(Rect{});
    }

    void addPiece(const art::Recipe& part, Random& random) {
        // Returns before any random draw, so the next part takes the draws that this one would
        // have had.
        if (part.text("if", "1") == "0" || part.text("picture").empty()) return;
        Piece piece{Picture(part.text("picture"))};
        const Size natural = piece.picture.size();
        const Vec2 extent = pairOf(part, "size", {natural.width, natural.height});
        // The default pivot is the centre of the stated size, not of the picture's natural one. A
        // size of 40 by 20 gives a box from (-20, -10).
        const Vec2 pivot = pairOf(part, "pivot", extent / 2);
        piece.box = {-pivot.x, -pivot.y, extent.x, extent.y};
        piece.reach = pairOf(part, "reach", {1, 1});
        piece.cycles = part.number("cycles", 1);
        piece.additive = part.number("add") != 0;
        piece.aimed = part.number("aim") != 0;
        piece.square = part.number("square") != 0;
        piece.head = part.number("head") != 0;
        piece.copies = copiesOf(part, random);
        piece.motions = motionsOf(part);
        pictures.push_back(piece.picture.path());
        pieces_.push_back(std::move(piece));
    }

    // The looks of a figure, and all the figures of one rule, write their tracks alike: a set of tracks written without
    // placeholders is read once for all the recipes that write it so.
    Motions motionsOf(const art::Recipe& recipe) const {
        std::vector<std::string_view> tracks;
        std::string written = eased_ ? "eased" : "";
        // The movements belong in the key because they decide the length and order of the set.
        for (const Movement& movement : movements) written += " " + movement.name;
        bool plain = true;
        recipe.forEachField([&](const std::string& key) {
            // Without a dot, rfind gives npos, and adding 1 wraps to 0, so the whole key is taken
            // as the name.
            if (!recipe.has(key) || !trackNamed(std::string_view(key).substr(key.rfind('.') + 1))) return;
            tracks.push_back(key);
            const Value& value = recipe[key];
            plain = plain && (value.isNumber() || (value.isText() && value.text().find_first_of("$@") == npos));
            if (plain) written.append("|").append(key).append("=").append(value.toText());
        });
        std::map<std::string, Motions>& known = state<SharedMotions>().byWriting;
        // Once a placeholder is met, the writing is incomplete and its numbers may differ between
        // recipes, so it is neither looked up nor kept. Such sets are still merged by content in
        // shared.
        if (const auto found = known.find(written); plain && found != known.end()) return found->second;
        Motions motions = readMotions(recipe, tracks);
        if (plain) known.emplace(std::move(written), motions);
        return motions;
    }

    // "walk.turn" holds over "turn" for its movement.
    Motions readMotions(const art::Recipe& recipe, const std::vector<std::string_view>& tracks) const {
        std::vector<Motion> motions(movements.size(), Motion{.eased = eased_});
        // Held back until the tracks for all movements are in, since "turn" may come after
        // "walk.turn" and would overwrite it.
        std::vector<std::pair<std::size_t, std::string_view>> own;  // movement and field
        for (const std::string_view key : tracks) {
            const std::size_t dot = key.rfind('.');
            if (dot == key.npos) {
                const Track track{recipe.numbers(key)};
                for (Motion& motion : motions) motion.*trackNamed(key) = track;
                continue;
            }
            const auto movement = std::ranges::find(movements, key.substr(0, dot), &Movement::name);
            // A track for a movement that the rig does not have is ignored.
            if (movement != movements.end()) own.emplace_back(movement - movements.begin(), key);
        }
        for (const auto& [movement, key] : own) {
            motions[movement].*trackNamed(key.substr(key.rfind('.') + 1)) = Track{recipe.numbers(key)};
        }
        return shared(std::move(motions));
    }

    Motions motions_;
    std::vector<Piece> pieces_;
    bool eased_ = false;
};

// Shows the path as a plain picture: a real file, a still rule, or the marker.
art::Recipe stillRecipe(const std::string& path) {
    // States no movements, so the rig gets the default one, "play".
    art::Recipe recipe;
    recipe.set("path", path);
    recipe.set("parts", Value::Array{Value::Map{{"picture", "$path"}}});
    return recipe;
}

std::shared_ptr<const Rig> readRig(const std::string& path) {
    const std::optional<art::Recipe> recipe = art::findRecipe(path);
    if (!recipe || !recipe->has("parts")) return std::make_shared<RecipeRig>(stillRecipe(path));
    try {
        return std::make_shared<RecipeRig>(*recipe);
    } catch (const Error& error) {
        fail("{}: {}", recipe->origin, error.what());
    }
}

struct LoadedRigs {
    std::map<std::string, std::shared_ptr<const Rig>> byPath;
};

}  // namespace

std::shared_ptr<const Rig> Rig::load(const std::string& path) {
    // This makes a null entry before the rig is read, which is why looksOf checks for null.
    // References into a std::map stay valid when other paths are added.
    std::shared_ptr<const Rig>& rig = state<LoadedRigs>().byPath[path];
    // The marker is stored under the failing path, so later calls get it without reading the
    // recipe again.
    if (!rig && !guarded([&] { rig = readRig(path); })) rig = std::make_shared<RecipeRig>(stillRecipe("malformed/rig"));
    return rig;
}

int Rig::looksOf(const std::string& path) {
    const auto& loaded = state<LoadedRigs>().byPath;
    if (const auto found = loaded.find(path); found != loaded.end() && found->second) return found->second->looks;
    try {
        const std::optional<art::Recipe> recipe = art::findRecipe(path);
        // Must match how the RecipeRig constructor works out its looks: 2.7 gives 2, and anything
        // below 1 gives 1.
        return recipe && recipe->has("parts") ? static_cast<int>(std::max(1.f, recipe->number("looks", 1))) : 1;
    } catch (const std::exception&) {
        return 1;  // as the marker that `load` gives, and reports
    }
}

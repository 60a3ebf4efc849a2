#include <algorithm>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/audit/ink.h"
#include "engine/audit/rules.h"
#include "engine/effect.h"
#include "engine/widgets/button.h"

namespace audit {

namespace {

// Of the columns of the letters of words, in which a frame may hide a part: a glow may graze a few letters.
constexpr double hiddenShare = 1.0 / 3;

// An effect of frames that stays in view, as swords that clash or a book that turns its pages; not a burst that marks
// a moment and goes, nor a video, which is a screen of its own, nor an emitter's cloud of sparks.
const FrameEffect* lastingEffect(const Node& node) {
    const auto* effect = dynamic_cast<const FrameEffect*>(&node);
    if (!effect || node.kind() != "Effect" || !effect->staysInView()) return nullptr;
    return effect;
}

// Whether one of the pictures of a frame, each drawn through the effect's `world` transform, inks a point.
bool inks(const std::vector<Rig::Drawn>& frame, const Transform& world, Vec2 point) {
    return std::ranges::any_of(frame, [&](const Rig::Drawn& piece) {
        const Vec2 at = (world * piece.transform).inverse().apply(point);
        const Rect& box = piece.box;  // its y grows upwards, the picture's rows downwards
        return inksAt(piece.path, (at.x - box.x) / box.width, (box.top() - at.y) / box.height);
    });
}

// What the frames that clip round a node leave of the world: the effect's pictures are cut at their edges.
Rect viewOf(const Node& node) {
    Rect view{-1e6, -1e6, 2e6, 2e6};
    for (const Node* each = node.getParent(); each; each = each->getParent()) {
        if (each->isClippingEnabled()) view = view.intersection(each->worldBox());
    }
    return view;
}

// Of the words' letters, the most that one frame of the effect hides where its clipping shows it, sampled on a grid
// over them: the share of their columns in which it hides a part of a letter, which then no longer reads, as a letter
// whose top is cut.
double mostHidden(const FrameEffect& effect, const Rect& letters) {
    const Rect view = viewOf(effect);
    constexpr int across = 16, down = 4;
    const Transform world = effect.toWorld();
    double most = 0;
    for (const std::vector<Rig::Drawn>& frame : effect.hidingFrames()) {
        int hidden = 0;
        for (int column = 0; column < across; ++column) {
            const double x = letters.x + (column + 0.5) * letters.width / across;
            for (int row = 0; row < down; ++row) {
                const Vec2 point{x, letters.y + (row + 0.5) * letters.height / down};
                if (!view.contains(point) || !inks(frame, world, point)) continue;
                ++hidden;
                break;
            }
        }
        most = std::max(most, static_cast<double>(hidden) / across);
    }
    return most;
}

// In world coordinates, where a label's letters or a button's caption lie, as far as clipping shows them.
Rect lettersOf(const Seen& words) {
    if (words.text) return words.shown;
    const auto* button = as<Button>(words.widget);
    if (!button || !hasWords(*button)) return {};
    return button->toWorld().apply(button->captionBox()).intersection(words.shown);
}

// Words that a player reads, drawn before the effect, lie clear of what each of its frames hides as it plays: an
// effect that marks a camp or a button plays behind their words, or beside them.
void checkEffectsOverWords(Scene& scene, Faults& faults) {
    const std::vector<Shown>& all = scene.onTop();
    std::unordered_map<const Node*, std::size_t> order;
    for (std::size_t i = 0; i < all.size(); ++i) order.emplace(all[i].node, i);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const FrameEffect* effect = lastingEffect(*all[i].node);
        if (!effect) continue;
        for (const Seen& words : scene.survey.seen) {
            const auto at = order.find(words.widget);
            if (at == order.end() || at->second > i || !isReadable(words)) continue;
            const Rect letters = lettersOf(words);
            if (letters.isEmpty()) continue;
            const double hidden = mostHidden(*effect, letters);
            if (hidden <= hiddenShare) continue;
            faults(
                "the effect {} plays over {}, hiding a part of {:.0f} % of its letters at its fullest frame; play it "
                "behind the "
                "words, or beside them",
                nameOf(*effect), nameOf(*words.widget), 100 * hidden);
        }
    }
}

constexpr Rule RULES[] = {
    {"effect-over-words", Family::Geometry, false, checkEffectsOverWords},
};

}  // namespace

std::span<const Rule> effectRules() { return RULES; }

}  // namespace audit

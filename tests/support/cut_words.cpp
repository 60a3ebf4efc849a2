/*
 * Finds texts that a dialog's frames cover only in part, by walking the whole tree from its root,
 * and works out the opacity a node has on screen.
 */
#include "support/cut_words.h"

#include <algorithm>

#include "engine/widgets/text.h"
#include "engine/widgets/title_plate.h"

namespace {

void addCutWords(const Node& node, const Node& dialog, const std::vector<Rect>& frames, std::vector<const Text*>& cut) {
    // The dialog's own words belong on its frames, so its branch is left out.
    if (&node == &dialog) return;
    const auto* words = dynamic_cast<const Text*>(&node);
    if (words && words->isShown() && !words->getString().empty()) {
        constexpr int probes = 9;  // across the middle of its letters
        const Rect ink = words->toWorld().apply(words->inkBox());
        int under = 0;
        for (int across = 0; across < probes; ++across) {
            // Probes the centres of nine equal slices: ink 90 wide from 0 is tested at 5, 15 and
            // so on to 85.
            const Vec2 point{ink.x + ink.width * (across + 0.5) / probes, ink.center().y};
            under += std::ranges::any_of(frames, [point](const Rect& frame) { return frame.contains(point); });
        }
        // None under is clear and all nine is hidden; one to eight is cut.
        if (under > 0 && under < probes) cut.push_back(words);
    }
    for (const Node* child : node.children()) addCutWords(*child, dialog, frames, cut);
}

}  // namespace

std::vector<const Text*> wordsCutBeside(const Node& cover) {
    std::vector<const Text*> cut;
    const Node* dialog = cover.getParent();
    const Node* root = dialog;
    while (root && root->getParent()) root = root->getParent();
    if (root) addCutWords(*root, *dialog, hidersOfDialogOver(cover), cut);
    return cut;
}

int seenOpacity(const Node& node) {
    int opacity = 255;
    // Each step rounds down: 128 inside 128 gives 64.
    for (const Node* each = &node; each; each = each->getParent()) opacity = opacity * each->getOpacity() / 255;
    return opacity;
}

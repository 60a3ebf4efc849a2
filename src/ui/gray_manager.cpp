/*
 * Walks a node tree depth first and switches the grey look of the pictures, buttons, bars and
 * labels in it, passing through nodes of other kinds.
 */
#include "ui/gray_manager.h"

#include "engine/sprite.h"
#include "engine/widgets/bars.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"

namespace {

template <class... Kinds>
bool isOneOf(const Node* node) {
    return (dynamic_cast<const Kinds*>(node) || ...);
}

}  // namespace

void helper::GrayManager::setGray(Node* root, bool on) {
    if (!root) return;
    if (isOneOf<ImageView, Sprite, Button, LoadingBar>(root)) root->setGrey(on);
    // Rich text is skipped here, though its children are still visited.
    if (auto* label = dynamic_cast<Text*>(root); label && !isOneOf<RichText>(root)) label->setGreyed(on);
    for (Node* child : root->children()) setGray(child, on);
}

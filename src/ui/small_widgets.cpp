/*
 * Builds a tip that removes itself, and menu items that switch between looks. The tip is laid out
 * whole with its lines hidden; one sequence on its background then unrolls it, shows the lines,
 * rolls it up and removes the layer. The `create` functions all end in a `MenuItem`, which holds
 * its looks as children and shows the one that suits its state in each frame.
 */
#include "ui/small_widgets.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/sprite.h"
#include "engine/widgets/text.h"
#include "ui/anchoring.h"
#include "ui/layers.h"

namespace {

Text* makeLabel(std::string_view text, double fontSize, Color color) {
    auto* label = make<Text>(text);
    label->setFontSize(fontSize);
    label->setTextColor(color);
    return label;
}

// The lines about the origin of a hidden holder, and the width of the widest.
std::pair<Node*, double> makeTipLines(const std::vector<std::string>& lines) {
    constexpr double fontSize = 25, lineStep = 30;
    auto* holder = make<Node>();
    holder->setVisible(false);
    // Centres the lines about 0: three start at (3 - 1) * 30 / 2 = 30 and go on to 0 and -30.
    // `ssize` is signed, so an empty list does not wrap round to a huge number.
    double widest = 0, y = (std::ssize(lines) - 1) * lineStep / 2;
    for (const std::string& line : lines) {
        Text* label = makeLabel(line, fontSize, colors::black);
        label->setBackdrop(Backdrop::Light);
        label->setPositionY(std::exchange(y, y - lineStep));
        holder->addChild(label);
        widest = std::max(widest, label->getContentSize().width);
    }
    return {holder, widest};
}

MenuItem* makePictureItem(std::string_view normal, std::string_view selected, Size size, double selectedScale) {
    auto* chosen = make<Sprite>(selected);
    chosen->setScale(selectedScale);
    // The disabled look needs a sprite of its own, as greying the normal one would show while the
    // item is enabled too.
    auto* grey = make<Sprite>(normal);
    grey->setGrey(true);
    return make<MenuItem>(size, make<Sprite>(normal), chosen, grey);
}

}  // namespace

void showAutoMissTip(const std::vector<std::string>& lines) {
    constexpr double rolledUp = 0.1, rollSeconds = 0.1, heightPerLine = 42;
    Scene* scene = director::runningScene();
    // With no scene running there is nothing to hold the tip, so it is dropped before anything is
    // made.
    if (!scene) return;
    Node* layer = getCenterNode();
    layer->setStacked(true);
    scene->addChild(layer, AUTO_MISS_TIP_LAYER_ORDER);
    auto* ground = layer->add<Sprite>("ui_main/ui_news_tips.png");
    const auto [holder, widest] = makeTipLines(lines);
    layer->addChild(holder);
    for (Node* part : layer->children()) part->setPosition(director::designSize.center());

    const Size natural = ground->getContentSize();
    // The background grows with its text but stays at least as large as its picture: five lines
    // ask for 5 * 42 = 210 points of height, and the width leaves a fifth more than the widest
    // line.
    ground->setContentSize(std::max(natural.width, 1.2 * widest),
                           std::max(natural.height, heightPerLine * lines.size()));
    ground->setScaleX(rolledUp);
    const auto showLines = [holder = holder](bool shown) { return act::call([=] { holder->setVisible(shown); }); };
    // The lines are no children of `ground` and do not shrink with it, so they show only while it
    // is fully unrolled. Removing the layer comes last because it takes along the node that runs
    // this sequence; the whole lasts about 1.2 seconds.
    ground->runAction(
        act::sequence({act::scaleTo(rollSeconds, 1), showLines(true), act::delay(1), showLines(false),
                       act::scaleTo(rollSeconds, rolledUp, 1), act::call([layer] { layer->removeFromParent(); })}));
}

// `normal` is required: it gives the item's size when `size` is empty, and stands in for a missing
// `disabled`.
MenuItem::MenuItem(Size size, Node* normal, Node* selected, Node* disabled)
    : normal_(normal), selected_(selected), disabled_(disabled ? disabled : normal) {
    setContentSize(size.isEmpty() ? normal->getContentSize() : size);
    setAnchorPoint(0.5, 0.5);
    // Goes over the parameters and not the members, because `disabled_` may be `normal` again,
    // which must not be added twice.
    for (Node* look : {normal, selected, disabled}) {
        if (!look) continue;
        look->setPosition(getContentSize().center());
        addChild(look);
    }
    setTouchEnabled(true);
    setFramesEnabled(true);
    // Picks the look at once, or all of them would show on top of each other until the first
    // frame.
    showState();
}

void MenuItem::onFrame(double seconds) {
    Widget::onFrame(seconds);
    // The state is read anew in each frame, so code that enables or disables the item need not
    // tell it to redraw.
    showState();
}

void MenuItem::showState() {
    // Disabled wins over pressed. Looks are compared by node, so a normal look that also serves as
    // the disabled one is not hidden again by its second turn in the loop.
    const Weak<Node>& current = !isEnabled() ? disabled_ : isPressed() ? selected_ : normal_;
    for (const Weak<Node>& look : {normal_, selected_, disabled_}) look->setVisible(look == current.get());
}

MenuItem* createItemImage(std::string_view normal, std::string_view selected) {
    return makePictureItem(normal, selected, {}, 1);
}

MenuItem* createContentSizeMenuItem(Node* normal, Node* selected, Size size) {
    return make<MenuItem>(size, normal, selected);
}

MenuItem* createAutoBigMenuItem2(std::string_view normal, std::string_view selected, Size size) {
    // Only the pressed picture grows, by a tenth; the item keeps `size`.
    return makePictureItem(normal, selected, size, 1.1);
}

MenuItem* createAutoBigMenuItem(std::string_view picture, Size size, double selectedScale) {
    return makePictureItem(picture, picture, size, selectedScale);
}

MenuItem* createMenuItemFont(std::string_view normal, std::string_view selected, std::string_view text, double fontSize,
                             Color color) {
    // Without a disabled look the normal one stays when the item is disabled. The label is added
    // beside the looks, so it shows in every state.
    auto* item = make<MenuItem>(Size(), make<Sprite>(normal), make<Sprite>(selected));
    Text* label = makeLabel(text, fontSize, color);
    label->setPosition(item->getContentSize().center());
    item->addChild(label);
    return item;
}

/*
 * Builds small looping marks and finds them again by name. A mark from makeMarker is a named node
 * around an animated picture, so the caller may move or scale the node without disturbing the
 * loop; the green point animates the node itself. createCircle relies on the red point's name to
 * avoid adding a second one.
 */
#include "ui/markers.h"

#include "engine/sprite.h"
#include "engine/widgets/text.h"
#include "routes/city.h"

namespace {

constexpr double HALF_PERIOD = 0.3;

// `there` and `back` must cancel out, or the picture drifts with each round.
Node* makeMarker(const char* name, std::string_view picture, double scale, Action there, Action back) {
    auto* marker = make<Node>();
    marker->setName(name);
    auto* image = marker->add<Sprite>(picture);
    image->setScale(scale);
    image->runAction(act::repeatForever(act::sequence({std::move(there), std::move(back)})));
    return marker;
}

Node* makeArrow(const char* name, std::string_view picture) {
    constexpr Vec2 bob{0, 3};
    return makeMarker(name, picture, 1, act::moveBy(HALF_PERIOD, bob), act::moveBy(HALF_PERIOD, -bob));
}

}  // namespace

Node* createRedPoint(double scale) {
    // The target scales are absolute: 0.5 grows to 0.6 and returns to 0.5, each way in 0.3
    // seconds.
    return makeMarker(RED_POINT_NAME, "ui_main/common_item/new.png", scale, act::scaleTo(HALF_PERIOD, scale * 1.2),
                      act::scaleTo(HALF_PERIOD, scale));
}

Node* createGreenPoint(int count, double scale) {
    auto* marker = make<Node>();
    marker->setName(GREEN_POINT_NAME);
    marker->add<Sprite>("ui_main/common_item/bottom_green.png");
    auto* label = marker->add<Text>(std::to_string(count));
    label->setFontSize(16);
    label->setTextColor(colors::white);
    label->enableOutline(colors::black, 1);
    label->setPosition(-1, 1);
    marker->setScale(scale);
    // Runs on the marker, so the count grows with its disc; a scale that the caller sets later is
    // overwritten.
    marker->runAction(
        act::repeatForever(act::sequence({act::scaleTo(HALF_PERIOD, scale * 1.2), act::scaleTo(HALF_PERIOD, scale)})));
    return marker;
}

Node* createGreenArrow() { return makeArrow(GREEN_ARROW_NAME, "ui_main/common_arrow.png"); }
Node* createNewGreenArrow() { return makeArrow(NEW_GREEN_ARROW_NAME, "ui_main/new_up.png"); }

void safeRemoveRedPoint(const Weak<Node>& node, std::string_view name) {
    if (node) node->removeChildByName(name);
}

Node* createCircle(const Weak<Node>& button, Vec2 position) {
    constexpr int order = 10;
    // Returning here skips the refresh below as well.
    if (button->getChildByName(RED_POINT_NAME)) return nullptr;
    Node* point = createRedPoint();
    point->setPosition(position);
    button->addChild(point, order);
    routes::city::updateCall();
    return point;
}

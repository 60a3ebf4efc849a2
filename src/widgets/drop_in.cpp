/*
 * Shifts panel and mask 960 points away, then moves them back, so both must stand at their final
 * places before the call.
 */
#include "widgets/drop_in.h"

#include "widgets/celebrations.h"

namespace {

constexpr double DISTANCE = 960, SECONDS = 0.1;

}  // namespace

void dropInWithFireworks(Node* panel, Node* mask, const Weak<Node>& burst, double scale) {
    panel->setPositionY(panel->getPositionY() + DISTANCE);
    // `burst` may be gone by the time the panel lands.
    panel->runAction(act::sequence({act::moveBy(SECONDS, {0, -DISTANCE}), act::call([burst, scale] {
                                        if (burst) addCommonLihuaEffect(burst, scale);
                                    })}));
    mask->setPositionY(mask->getPositionY() - DISTANCE);
    mask->runAction(act::moveBy(SECONDS, {0, DISTANCE}));
}

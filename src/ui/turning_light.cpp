/*
 * Adds sprites that rotate without end; a victory gets two, turning opposite ways at different
 * scales.
 */
#include "ui/turning_light.h"

#include "engine/sprite.h"

Node* addTurningLight(Node* parent, std::string_view picture, Vec2 position, double scale, int direction) {
    Node* light = parent->add<Sprite>(picture);
    light->setPosition(position);
    light->setScale(scale);
    light->setStacked(true);
    // The turn is relative, so each repeat goes on from the angle where the last one ended.
    light->runAction(act::repeatForever(act::rotateBy(5, 180 * direction)));
    return light;
}

void addVictoryLights(Node* parent, Vec2 position) {
    addTurningLight(parent, "ui_main/xiacengguang.png", position, 2.8, -1)->setOpacity(204);
    addTurningLight(parent, "ui_main/shangcengguang.png", position, 2.5)->setOpacity(204);
}

#include "desktop/start_scene.h"

#include "base/log.h"
#include "engine/director.h"
#include "engine/sprite.h"

void showStartScene() {
    auto* scene = make<Scene>();
    auto* button = scene->add<Sprite>("theme/button_primary.png");
    button->setName("btn_enter");
    button->setPosition(director::visibleSize().width / 2, 140);
    button->setTouchListener([](const Touch& touch) {
        if (touch.phase == TouchPhase::Ended) printLine("Entering the game");
        return true;
    });
    director::replaceScene(scene);
}

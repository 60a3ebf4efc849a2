#pragma once

#include "driver/driver.h"
#include "engine/director.h"
#include "support/fresh_state.h"

// A test with a driver. It fails if an error reached the hook and the test did not take it with `game.takeErrors()`.
class DrivenTest : public FreshState {
protected:
    ~DrivenTest() override;

    Driver game{now};
};

// The engine alone, running an empty scene.
class SceneTest : public DrivenTest {
protected:
    SceneTest() { director::replaceScene(scene); }

    Scene* scene = make<Scene>();
};

void PrintTo(const Vec2& point, std::ostream* out);
void PrintTo(const Size& size, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);
void PrintTo(const Color& color, std::ostream* out);

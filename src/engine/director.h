#pragma once

#include <functional>

#include "engine/node.h"

// The root of what is shown. It is as large as the visible area.
class Scene : public Node {
public:
    Scene();
    std::string_view kind() const override { return "Scene"; }
};

// The running scene, the window's measures and the frame.
namespace director {

inline constexpr Size designSize{960, 640};

// The design size, widened or heightened to the window's shape. Its origin is (0, 0).
Size visibleSize();
Rect visibleRect();
Size windowPixels();
double pixelsPerPoint();
void setWindowPixels(Size pixels);
// Tells the owner, for as long as it lives, that the visible size has changed.
void onVisibleSizeChanged(Node* owner, std::function<void()> listener);
// Tells the owner, for as long as it lives, that the frame's nodes have all moved on and it is about to be drawn: for
// what places itself among what the frame shows.
void onFrameEnd(Node* owner, std::function<void()> listener);

Scene* runningScene();  // null before the first
// The former scene is released at once. With a fade the new one comes up from black, and takes no touches meanwhile.
void replaceScene(Scene* scene, double fadeSeconds = 0);
bool isFading();

// One frame: scheduled calls, then actions, then the freeing of what was removed.
void step(double seconds);
double elapsed();  // the sum of all steps
DrawList draw();

void quit();
bool isQuitting();

}  // namespace director

/*
 * Fails a driven test for errors it left untaken, and prints geometry and colours readably in
 * failure messages.
 */
#include "support/scene_test.h"

#include <iostream>

DrivenTest::~DrivenTest() {
    for (const std::string& error : game.takeErrorsWithTraces())
        ADD_FAILURE() << "An error reached the hook: " << error;
    // Errors that the test took were expected, so they are printed only where they may help
    // explain a failure.
    if (!HasFailure()) return;
    for (const std::string& error : game.takenErrorsWithTraces()) std::cout << "The test took the error " << error;
}

void PrintTo(const Vec2& point, std::ostream* out) { *out << fmt::format("({}, {})", point.x, point.y); }
void PrintTo(const Size& size, std::ostream* out) { *out << fmt::format("{} x {}", size.width, size.height); }

void PrintTo(const Rect& rect, std::ostream* out) {
    *out << fmt::format("{} x {} at ({}, {})", rect.width, rect.height, rect.x, rect.y);
}

void PrintTo(const Color& color, std::ostream* out) {
    *out << fmt::format("#{:02x}{:02x}{:02x}{:02x}", color.r, color.g, color.b, color.a);
}

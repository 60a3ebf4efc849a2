#include "engine/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "base/error.h"
#include "engine/director.h"
#include "engine/sdl/renderer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto shortestFrame = std::chrono::microseconds(1'000'000 / 60);  // nothing else paces the frames
constexpr double longestStep = 1;                                          // seconds; a stall is not played back

struct Video {
    Video() {
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // The window's surface is drawn by the engine; SDL is not to try a graphics library for it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open a window: {}", SDL_GetError());
    }
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

std::optional<Key> keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_APPLICATION: return Key::Menu;
        default: return {};
    }
}

void pressKey(const SDL_Keysym& key) {
    if (const auto known = keyOf(key.sym)) return input::key(*known);
    if (key.sym != SDLK_v || !(key.mod & KMOD_CTRL)) return;
    const std::unique_ptr<char, decltype(&SDL_free)> pasted(SDL_GetClipboardText(), SDL_free);
    if (pasted) input::text(pasted.get());
}

SDL_Window* openWindow(const std::string& title, Size size) {
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                          size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) fail("cannot open a window: {}", SDL_GetError());
    SDL_SetWindowMinimumSize(window, director::designSize.width / 2, director::designSize.height / 2);
    return window;
}

}  // namespace

struct GameWindow::Parts {
    Parts(const std::string& title, Size size)
        : window(openWindow(title, size), SDL_DestroyWindow), surface(window.get()) {}

    Vec2 toWorld(int x, int y) const {
        int width = 1, height = 1;
        SDL_GetWindowSize(window.get(), &width, &height);
        const Size visible = director::visibleSize();
        return {x * visible.width / width, visible.height - y * visible.height / height};
    }

    void handle(const SDL_Event& event) {
        const SDL_MouseButtonEvent& button = event.button;
        switch (event.type) {
            case SDL_QUIT: return director::quit();
            case SDL_MOUSEMOTION: return input::touchMoved(pointer = toWorld(event.motion.x, event.motion.y));
            case SDL_MOUSEWHEEL: return input::wheel(pointer, {event.wheel.preciseX, event.wheel.preciseY});
            case SDL_KEYDOWN: return pressKey(event.key.keysym);
            case SDL_TEXTINPUT: return input::text(event.text.text);
            case SDL_MOUSEBUTTONDOWN:
                if (button.button == SDL_BUTTON_LEFT) input::touchBegan(toWorld(button.x, button.y));
                return;
            case SDL_MOUSEBUTTONUP:
                if (button.button == SDL_BUTTON_LEFT) input::touchEnded(toWorld(button.x, button.y));
                return;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input::cancelTouch();
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    surface.drawAgain();
                if (event.window.event == SDL_WINDOWEVENT_RESTORED && restored) guarded(restored);
                return;
        }
    }

    std::function<void()> restored;
    Video video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window;
    WindowSurface surface;
    Vec2 pointer;
};

GameWindow::GameWindow(const std::string& title, Size size) : parts_(std::make_unique<Parts>(title, size)) {
    director::setWindowPixels(parts_->surface.pixels());
}

GameWindow::~GameWindow() = default;

void GameWindow::pumpEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) parts_->handle(event);
    director::setWindowPixels(parts_->surface.pixels());
}

void GameWindow::present() { parts_->surface.present(director::draw()); }

void GameWindow::onRestored(std::function<void()> listener) { parts_->restored = std::move(listener); }

void GameWindow::run() {
    for (auto previous = Clock::now(); !director::isQuitting();) {
        const auto now = Clock::now();
        pumpEvents();
        director::step(std::min(longestStep, std::chrono::duration<double>(now - previous).count()));
        present();
        previous = now;
        std::this_thread::sleep_until(now + shortestFrame);
    }
}

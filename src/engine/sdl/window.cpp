/*
 * Runs the game's window and its main loop: each frame drains the X events into input and director
 * calls, steps the game by the time gone by, draws, and sleeps out the rest of the frame. The
 * window is opened on another thread, and GameWindow's methods reach it through Parts::open, which
 * waits for it the first time. From then on the events are handled on the caller's thread.
 * OpenWindow ties display, surface and keyboard together and turns window pixels into world
 * coordinates.
 */
#include "engine/window.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "base/error.h"
#include "engine/director.h"
#include "engine/sdl/keyboard.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/x_display.h"

namespace {

using Clock = std::chrono::steady_clock;
// Whole microseconds: 16,666, so the rate may come out a hair above 60 frames a second.
constexpr auto shortestFrame = std::chrono::microseconds(1'000'000 / 60);  // nothing else paces the frames
// After a stall of 5 seconds the game moves on by 1.
constexpr double longestStep = 1;                                          // seconds; a stall is not played back

constexpr std::uint8_t LEFT_BUTTON = 1;
// Counted in units of four bytes, as xcb_get_property wants its length; what lies beyond is not
// read.
constexpr std::uint32_t MOST_PASTED_WORDS = 16 * 1024;  // 64 KiB of text

// The buttons that the wheel's notches arrive as: up, down, left, right.
std::optional<Vec2> notchesOf(std::uint8_t button) {
    switch (button) {
        case 4: return Vec2{0, 1};
        case 5: return Vec2{0, -1};
        case 6: return Vec2{1, 0};
        case 7: return Vec2{-1, 0};
        default: return std::nullopt;
    }
}

// The caller must have matched the response type first, since the cast itself checks nothing.
template <class Event>
const Event& as(const xcb_generic_event_t& event) {
    return reinterpret_cast<const Event&>(event);
}

}  // namespace

// The window, its frames and its keyboard, once the display has answered.
struct OpenWindow {
    // The surface and the keyboard use the display's connection, so the display is declared before
    // them and destroyed after them.
    OpenWindow(const std::string& title, Size size, const std::function<void()>& restored)
        : restored(restored), display(title, size), surface(display, size), keyboard(display.connection()) {}

    // X counts y downwards from the top, the world upwards from the bottom. In a window of 800x600
    // that shows 1600x1200, the point (200, 150) becomes (400, 1200 - 300) = (400, 900). The floor
    // of 1 keeps a window without extent from dividing by zero.
    Vec2 toWorld(int x, int y) const {
        const Size window = surface.pixels();
        const Size visible = director::visibleSize();
        return {x * visible.width / std::max(window.width, 1.0),
                visible.height - y * visible.height / std::max(window.height, 1.0)};
    }

    void pressButton(const xcb_button_press_event_t& press) {
        if (press.detail == LEFT_BUTTON) return input::touchBegan(pointer = toWorld(press.event_x, press.event_y));
        // A notch also sends a release, which handle ignores, so each notch counts once. It is
        // placed where the pointer was last seen.
        if (const auto notches = notchesOf(press.detail)) input::wheel(pointer, *notches);
    }

    void pressKey(const xcb_key_press_event_t& press) {
        const KeyMeaning meaning = keyboard.meaning(press);
        if (const Key* key = std::get_if<Key>(&meaning)) input::key(*key);
        if (const std::string* text = std::get_if<std::string>(&meaning)) input::text(*text);
        // The text is not there yet: it arrives later as a selection notice, which handle passes
        // to paste. The key's own time goes along, as X's conventions ask of such a request.
        if (std::holds_alternative<Paste>(meaning)) askForClipboard(press.time);
    }

    // The clipboard's owner writes the text into a property of this window, and says so.
    void askForClipboard(xcb_timestamp_t time) {
        xcb_convert_selection(display.connection(), display.window(), display.atom(XDisplay::Clipboard),
                              display.atom(XDisplay::Utf8), display.atom(XDisplay::Pasted), time);
        // Requests wait in xcb's buffer, and polling for events does not send them.
        xcb_flush(display.connection());
    }

    void paste(const xcb_selection_notify_event_t& notice) {
        // No property means that the clipboard is empty or its owner could not give the text as
        // UTF-8.
        if (notice.property == XCB_NONE) return;
        xcb_connection_t* connection = display.connection();
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 1, display.window(), notice.property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, MOST_PASTED_WORDS),
                                   nullptr),
            std::free);
        // Only text in bytes is taken. An owner that wants to send a large text piece by piece
        // announces it with 32-bit data, which is passed over here.
        if (!reply || reply->format != 8) return;
        const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
        input::text(std::string_view(text, static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))));
    }

    void configure(const xcb_configure_notify_event_t& change) {
        if (change.window == display.window()) surface.resize({change.width, change.height});
    }

    // As when another window takes the keyboard, but not for a moment's grab of the window manager.
    void loseFocus(const xcb_focus_out_event_t& change) {
        if (change.mode == XCB_NOTIFY_MODE_GRAB || change.mode == XCB_NOTIFY_MODE_UNGRAB) return;
        // In these cases the focus went to a child of this window, or the notice concerns only the
        // window under the pointer.
        if (change.detail == XCB_NOTIFY_DETAIL_INFERIOR || change.detail == XCB_NOTIFY_DETAIL_POINTER) return;
        input::cancelTouch();
    }

    void map() {
        // Only a map that follows an unmap counts, so the window's first appearance does not call
        // the listener.
        if (std::exchange(hidden, false) && restored) guarded(restored);
    }

    void handle(const xcb_generic_event_t& event) {
        // The top bit marks an event that another client sent. A window manager's close message,
        // type 33, arrives as 161 and would match no case without the mask.
        switch (event.response_type & ~0x80) {
            case XCB_CLIENT_MESSAGE:
                if (as<xcb_client_message_event_t>(event).data.data32[0] == display.atom(XDisplay::DeleteWindow))
                    director::quit();
                return;
            case XCB_MOTION_NOTIFY: {
                const auto& motion = as<xcb_motion_notify_event_t>(event);
                return input::touchMoved(pointer = toWorld(motion.event_x, motion.event_y));
            }
            case XCB_BUTTON_PRESS: return pressButton(as<xcb_button_press_event_t>(event));
            case XCB_BUTTON_RELEASE: {
                const auto& release = as<xcb_button_release_event_t>(event);
                if (release.detail == LEFT_BUTTON) input::touchEnded(toWorld(release.event_x, release.event_y));
                return;
            }
            case XCB_KEY_PRESS: return pressKey(as<xcb_key_press_event_t>(event));
            case XCB_SELECTION_NOTIFY: return paste(as<xcb_selection_notify_event_t>(event));
            case XCB_FOCUS_OUT: return loseFocus(as<xcb_focus_out_event_t>(event));
            case XCB_EXPOSE: return surface.drawAgain();
            case XCB_CONFIGURE_NOTIFY: return configure(as<xcb_configure_notify_event_t>(event));
            case XCB_MAPPING_NOTIFY: return keyboard.forgetMap();
            case XCB_UNMAP_NOTIFY: hidden = true; return;
            case XCB_MAP_NOTIFY: return map();
        }
    }

    const std::function<void()>& restored;
    XDisplay display;
    WindowSurface surface;
    Keyboard keyboard;
    Vec2 pointer;
    bool hidden = false;
};

// The display is spoken to on a thread of its own until the window is open, so that the game's start goes on while
// the display answers: a busy display takes tens of milliseconds.
struct GameWindow::Parts {
    Parts(const std::string& title, Size size)
        : opening(std::async(std::launch::async,
                             [this, title, size] { return std::make_unique<OpenWindow>(title, size, restored); })) {}

    OpenWindow& open() {
        // A future gives its result once, hence the window is kept. If opening failed, get throws
        // that error here, on the caller's thread.
        if (!window) window = opening.get();
        return *window;
    }

    // Declared before the future and the window, so it outlives both; the future's destructor
    // waits for a thread that is still opening.
    std::function<void()> restored;
    std::future<std::unique_ptr<OpenWindow>> opening;
    std::unique_ptr<OpenWindow> window;
};

GameWindow::GameWindow(const std::string& title, Size size) : parts_(std::make_unique<Parts>(title, size)) {
    // The size asked for stands in until pumpEvents can give the window's real one.
    director::setWindowPixels(size);
}

GameWindow::~GameWindow() = default;

void GameWindow::pumpEvents() {
    OpenWindow& window = parts_->open();
    xcb_connection_t* connection = window.display.connection();
    for (xcb_generic_event_t* event; (event = xcb_poll_for_event(connection));) {
        // xcb allocates each event with malloc; the handle frees it even if a handler throws.
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, std::free);
        window.handle(*event);
    }
    // A broken connection also makes the poll return null, so the loop's end alone does not tell
    // the two apart.
    if (window.display.isLost()) director::quit();  // the display went away
    director::setWindowPixels(window.surface.pixels());
}

void GameWindow::present() { present(director::draw()); }
void GameWindow::present(const DrawList& list) { parts_->open().surface.present(list); }

const PresentedFrames& GameWindow::presented() { return parts_->open().surface.presented(); }
art::Pixels GameWindow::shownFrame() { return parts_->open().surface.shownFrame(); }

// Kept in Parts, so setting the listener does not wait for the window.
void GameWindow::onRestored(std::function<void()> listener) { parts_->restored = std::move(listener); }

void GameWindow::run() {
    for (auto previous = Clock::now(); !director::isQuitting();) {
        const auto now = Clock::now();
        pumpEvents();
        director::step(std::min(longestStep, std::chrono::duration<double>(now - previous).count()));
        present();
        previous = now;
        // Counted from the frame's start: after 10 ms of work it sleeps some 6.7 ms, after 20 ms
        // not at all.
        std::this_thread::sleep_until(now + shortestFrame);
    }
}

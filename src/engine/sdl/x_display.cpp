/*
 * Connects to the X server, refuses a display that cannot show the engine's frames unchanged, and
 * creates the game's window in the middle of the screen. The atoms must be interned before the
 * window gets its properties, and the properties are set before it is mapped, so that a window
 * manager finds them when it first sees the window. The constructor throws at the first step that
 * fails, and the connection's handle then disconnects.
 */
#include "engine/sdl/x_display.h"

#include <array>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "engine/director.h"

namespace {

// Must keep the order of XDisplay::Atom, since internAtoms and atom() use the enum's values as
// indices.
constexpr std::array<std::string_view, XDisplay::AtomCount> ATOM_NAMES = {
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME", "UTF8_STRING", "CLIPBOARD", "PEACH_GARDEN_PASTED"};
// The length is given because a string_view made from the literal alone would stop at the first
// zero, after 12 characters: 12 + 1 + 12 + 1 is 26.
constexpr std::string_view WINDOW_CLASS{"peach_garden\0Peach Garden\0", 26};  // instance and class, as X wants them

// Structure notices cover mapping, unmapping and new sizes. Client messages, selection notices and
// keyboard remappings come without being asked for.
constexpr std::uint32_t EVENTS = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_KEY_PRESS |
                                 XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                 XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_FOCUS_CHANGE;

// The size hints' fields, in the order of the window manager's convention.
enum SizeHint { Flags, MinWidth = 5, MinHeight, SizeHintCount = 18 };
constexpr std::uint32_t PROGRAM_POSITION = 1 << 2, PROGRAM_MIN_SIZE = 1 << 4;

// xcb allocates its replies with malloc, so they go back through free and not delete.
template <class Reply>
using ReplyHandle = std::unique_ptr<Reply, decltype(&std::free)>;

// The frame's pixels go to the window as they are: 32 bits, 0x00RRGGBB.
bool showsEngineFrames(const xcb_screen_t& screen, const xcb_setup_t& setup) {
    bool fourBytes = false;
    for (auto format = xcb_setup_pixmap_formats_iterator(&setup); format.rem; xcb_format_next(&format)) {
        // The space a pixel takes is listed by depth: a depth of 24 bits may be stored in 32 or in
        // 24, and only 32 will do.
        if (format.data->depth == screen.root_depth) fourBytes = format.data->bits_per_pixel == 32;
    }
    for (auto depth = xcb_screen_allowed_depths_iterator(&screen); depth.rem; xcb_depth_next(&depth)) {
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual)) {
            // Only the root's visual matters, because the window is created with that visual and
            // the root's depth.
            if (visual.data->visual_id != screen.root_visual) continue;
            return fourBytes && visual.data->red_mask == 0xFF0000 && visual.data->green_mask == 0xFF00 &&
                   visual.data->blue_mask == 0xFF;
        }
    }
    return false;
}

// The number comes from the display's name: ":0.1" asks for screen 1, so one screen is skipped.
// Null when there are not so many.
const xcb_screen_t* screenNumbered(const xcb_setup_t& setup, int number) {
    auto screens = xcb_setup_roots_iterator(&setup);
    for (int skipped = 0; skipped < number && screens.rem; ++skipped) xcb_screen_next(&screens);
    return screens.rem ? screens.data : nullptr;
}

}  // namespace

XDisplay::XDisplay(const std::string& title, Size size) : connection_(nullptr, xcb_disconnect) {
    int screenNumber = 0;
    connection_.reset(xcb_connect(nullptr, &screenNumber));
    // xcb_connect never returns null; a failed attempt gives a connection in a state of error,
    // which still has to be disconnected.
    if (isLost()) fail("cannot open a window: no display could be reached");
    const xcb_setup_t& setup = *xcb_get_setup(connection());
    screen_ = screenNumbered(setup, screenNumber);
    if (!screen_) fail("cannot open a window: the display has no screen {}", screenNumber);
    if (!showsEngineFrames(*screen_, setup)) fail("cannot open a window: the display's pixels are not 32-bit RGB");
    internAtoms();
    window_ = xcb_generate_id(connection());
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    // The values must stand in the order of their mask bits, lowest first: background, then
    // events.
    const std::uint32_t values[] = {screen_->black_pixel, EVENTS};
    xcb_create_window(connection(), XCB_COPY_FROM_PARENT, window_, screen_->root,
                      static_cast<std::int16_t>((screen_->width_in_pixels - width) / 2),
                      static_cast<std::int16_t>((screen_->height_in_pixels - height) / 2),
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                      values);
    nameWindow(title);
    limitSize(director::designSize * 0.5);
    // With this the close button sends a message, which the game can answer by quitting; otherwise
    // the window manager may cut the connection.
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, window_, atom(Protocols), XCB_ATOM_ATOM, 32, 1,
                        &atoms_[DeleteWindow]);
    xcb_map_window(connection(), window_);
    // Nothing reaches the server until the buffer is flushed, so without this the window might not
    // appear.
    xcb_flush(connection());
}

XDisplay::~XDisplay() {
    // The members go after this body, so the connection is still open here.
    if (window_) xcb_destroy_window(connection(), window_);
    xcb_flush(connection());
}

// All at once, so that the names cost one round trip.
void XDisplay::internAtoms() {
    std::array<xcb_intern_atom_cookie_t, AtomCount> asked{};
    for (int name = 0; name < AtomCount; ++name) {
        // Only queues the request; the 0 has the server create a name that it does not know yet.
        // Waiting for each reply within this loop would cost six round trips.
        asked[name] = xcb_intern_atom(connection(), 0, static_cast<std::uint16_t>(ATOM_NAMES[name].size()),
                                      ATOM_NAMES[name].data());
    }
    for (int name = 0; name < AtomCount; ++name) {
        const ReplyHandle<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection(), asked[name], nullptr),
                                                         std::free);
        if (!reply) fail("cannot open a window: the display does not answer");
        atoms_[name] = reply->atom;
    }
}

void XDisplay::nameWindow(const std::string& title) {
    const auto length = static_cast<std::uint32_t>(title.size());
    // The old property serves window managers that do not know the UTF-8 one set next. Lengths are
    // in bytes, as the format is 8.
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, length,
                        title.data());
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, window_, atom(WindowName), atom(Utf8), 8, length,
                        title.data());
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(WINDOW_CLASS.size()), WINDOW_CLASS.data());
}

void XDisplay::limitSize(Size smallest) {
    std::array<std::uint32_t, SizeHintCount> hints{};
    // Claiming a position asks the window manager to keep the centred place instead of choosing
    // its own.
    hints[Flags] = PROGRAM_POSITION | PROGRAM_MIN_SIZE;
    hints[MinWidth] = static_cast<std::uint32_t>(smallest.width);
    hints[MinHeight] = static_cast<std::uint32_t>(smallest.height);
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                        32, SizeHintCount, hints.data());
}

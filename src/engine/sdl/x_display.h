#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <string>

#include "engine/geometry.h"

// The connection to the X display and the game's one window on it, spoken to over the X protocol itself, so that
// opening the window costs a few requests and no toolkit.
class XDisplay {
public:
    enum Atom { Protocols, DeleteWindow, WindowName, Utf8, Clipboard, Pasted, AtomCount };

    // Throws when there is no display, or one whose pixels are not 32-bit RGB.
    XDisplay(const std::string& title, Size size);
    XDisplay(const XDisplay&) = delete;
    ~XDisplay();

    xcb_connection_t* connection() const { return connection_.get(); }
    xcb_window_t window() const { return window_; }
    const xcb_screen_t& screen() const { return *screen_; }
    xcb_atom_t atom(Atom name) const { return atoms_[name]; }
    bool isLost() const { return xcb_connection_has_error(connection_.get()) != 0; }

private:
    void internAtoms();
    void nameWindow(const std::string& title);
    void limitSize(Size size);

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    const xcb_screen_t* screen_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t atoms_[AtomCount] = {};
};

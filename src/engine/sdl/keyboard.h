#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/input.h"

// What a key pressed in the window means: one of the keys the game knows, text typed, or the clipboard asked for.
struct Paste {};
using KeyMeaning = std::variant<std::monostate, Key, std::string, Paste>;

// The keysym of a key's columns in the core keyboard map, for the modifiers held: a column for each level, Shift or
// Caps Lock for a letter's capital, Num Lock for the keypad.
std::uint32_t keysymOf(std::span<const std::uint32_t> columns, std::uint16_t modifiers);

// Reads key presses by the display's own keyboard map, with dead keys and compose sequences as the locale defines
// them. The map is asked for at the first key press, and the compose table read at the first dead key.
class Keyboard {
public:
    explicit Keyboard(xcb_connection_t* connection);
    Keyboard(const Keyboard&) = delete;
    ~Keyboard();

    KeyMeaning meaning(const xcb_key_press_event_t& press);
    // Of a key whose keysym is `plain` without modifiers and `keysym` with those held.
    KeyMeaning meaning(std::uint32_t plain, std::uint32_t keysym, std::uint16_t modifiers);
    void forgetMap() { keysyms_.clear(); }  // the display's map changed

private:
    std::span<const std::uint32_t> columnsOf(std::uint8_t keycode);
    void readMap();
    std::optional<KeyMeaning> composed(std::uint32_t keysym);

    struct Compose;
    xcb_connection_t* connection_;
    std::vector<std::uint32_t> keysyms_;
    int keysymsPerKeycode_ = 0;
    std::uint8_t firstKeycode_ = 0;
    std::unique_ptr<Compose> compose_;
};

/*
 * Turns a key press into a known key, typed text or a request to paste. The keycode picks a row of
 * the display's keyboard map, `keysymOf` takes a keysym from it without and with the modifiers
 * held, and `meaning` tries the known keys, then Control, then a compose sequence, and last the
 * plain character. The map is fetched whenever the stored one is empty, so `forgetMap` need only
 * clear it. A sequence's progress is kept in `compose_` from one press to the next.
 */
#include "engine/sdl/keyboard.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <cstdlib>
#include <cwctype>

namespace {

// The modifier bits of the core protocol, and the usual meaning of two of them.
constexpr std::uint16_t SHIFT = XCB_MOD_MASK_SHIFT, LOCK = XCB_MOD_MASK_LOCK, CONTROL = XCB_MOD_MASK_CONTROL;
constexpr std::uint16_t NUM_LOCK = XCB_MOD_MASK_2, LEVEL_THREE = XCB_MOD_MASK_5;

struct KnownKey {
    std::uint32_t keysym;
    Key key;
};
constexpr std::array KNOWN_KEYS = {
    KnownKey{XKB_KEY_BackSpace, Key::Backspace},
    KnownKey{XKB_KEY_Delete, Key::Delete},
    KnownKey{XKB_KEY_Return, Key::Enter},
    KnownKey{XKB_KEY_KP_Enter, Key::Enter},
    KnownKey{XKB_KEY_Escape, Key::Escape},
    KnownKey{XKB_KEY_XF86Back, Key::Escape},
    KnownKey{XKB_KEY_Tab, Key::Tab},
    KnownKey{XKB_KEY_ISO_Left_Tab, Key::Tab},
    KnownKey{XKB_KEY_Left, Key::Left},
    KnownKey{XKB_KEY_Right, Key::Right},
    KnownKey{XKB_KEY_Up, Key::Up},
    KnownKey{XKB_KEY_Down, Key::Down},
    KnownKey{XKB_KEY_Home, Key::Home},
    KnownKey{XKB_KEY_End, Key::End},
    KnownKey{XKB_KEY_Menu, Key::Menu},
};

std::optional<Key> knownKey(std::uint32_t keysym) {
    for (const KnownKey& known : KNOWN_KEYS) {
        if (known.keysym == keysym) return known.key;
    }
    return std::nullopt;
}

bool isKeypad(std::uint32_t keysym) { return keysym >= XKB_KEY_KP_Space && keysym <= XKB_KEY_KP_Equal; }
bool startsComposing(std::uint32_t keysym) {
    return keysym == XKB_KEY_Multi_key || (keysym >= XKB_KEY_dead_grave && keysym <= XKB_KEY_dead_longsolidusoverlay);
}

// Control characters type nothing, as in every text box.
KeyMeaning typed(std::uint32_t keysym) {
    const std::uint32_t character = xkb_keysym_to_utf32(keysym);
    // A keysym without a character, such as Shift, converts to 0 and so ends here too.
    if (character < 0x20 || character == 0x7F) return {};
    std::array<char, 8> utf8{};
    // The count includes the closing zero byte, so 1 or less means no text.
    if (xkb_keysym_to_utf8(keysym, utf8.data(), utf8.size()) <= 1) return {};
    return std::string(utf8.data());
}

std::string localeName() {
    // The C library's own order of precedence; an empty variable counts as unset.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "C";
}

}  // namespace

std::uint32_t keysymOf(std::span<const std::uint32_t> columns, std::uint16_t modifiers) {
    const auto column = [&](std::size_t index) { return index < columns.size() ? columns[index] : 0u; };
    // Columns 4 and 5 serve only a key that has something in column 4; on others the level-three
    // modifier changes nothing.
    const std::size_t level = (modifiers & LEVEL_THREE) && column(4) ? 4 : 0;
    const std::uint32_t lower = column(level);
    const std::uint32_t upper = column(level + 1) ? column(level + 1) : xkb_keysym_to_upper(lower);
    // For a keypad key with the columns KP_End and KP_1, Num Lock gives KP_1, and Shift held with
    // it gives KP_End.
    if ((modifiers & NUM_LOCK) && isKeypad(upper)) return (modifiers & SHIFT) ? lower : upper;
    const bool capital = std::iswlower(static_cast<wint_t>(xkb_keysym_to_utf32(lower)));
    // Shift and Caps Lock cancel out on a letter: of a and A, either alone gives A and both give
    // a. Of 1 and !, Caps Lock alone still gives 1, which is no lower-case letter.
    return ((modifiers & SHIFT) != 0) != (capital && (modifiers & LOCK)) ? upper : lower;
}

struct Keyboard::Compose {
    template <class T>
    using Handle = std::unique_ptr<T, void (*)(T*)>;

    Compose()
        : context(xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES), xkb_context_unref),
          table(nullptr, xkb_compose_table_unref),
          state(nullptr, xkb_compose_state_unref) {
        if (!context) return;
        // A locale without a compose table falls back to the second name; with neither, `state`
        // stays null and `composed` leaves every key to `typed`.
        for (const std::string& locale : {localeName(), std::string("en_US.UTF-8")}) {
            table.reset(xkb_compose_table_new_from_locale(context.get(), locale.c_str(), XKB_COMPOSE_COMPILE_NO_FLAGS));
            if (table) break;
        }
        if (table) state.reset(xkb_compose_state_new(table.get(), XKB_COMPOSE_STATE_NO_FLAGS));
    }

    Handle<xkb_context> context;
    Handle<xkb_compose_table> table;
    Handle<xkb_compose_state> state;
};

Keyboard::Keyboard(xcb_connection_t* connection) : connection_(connection) {}

Keyboard::~Keyboard() = default;

void Keyboard::readMap() {
    const xcb_setup_t& setup = *xcb_get_setup(connection_);
    const auto count = static_cast<std::uint8_t>(setup.max_keycode - setup.min_keycode + 1);
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_keyboard_mapping_reply(connection_, xcb_get_keyboard_mapping(connection_, setup.min_keycode, count),
                                       nullptr),
        std::free);
    // The map then stays empty, and the next key press asks again.
    if (!reply) return;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
    keysyms_.assign(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
    keysymsPerKeycode_ = reply->keysyms_per_keycode;
    firstKeycode_ = setup.min_keycode;
}

std::span<const std::uint32_t> Keyboard::columnsOf(std::uint8_t keycode) {
    if (keysyms_.empty()) readMap();
    // Rows follow one another from the first keycode: with 8 as the first and 7 columns, keycode
    // 38 starts at 30 * 7 = 210.
    const std::size_t row = static_cast<std::size_t>(keycode - firstKeycode_) * keysymsPerKeycode_;
    // A keycode below the first wraps round to a huge row, so it is turned away before the sum is
    // looked at.
    if (keycode < firstKeycode_ || row + keysymsPerKeycode_ > keysyms_.size()) return {};
    // The span points into `keysyms_` and holds only until the map is cleared or read again.
    return std::span(keysyms_).subspan(row, keysymsPerKeycode_);
}

std::optional<KeyMeaning> Keyboard::composed(std::uint32_t keysym) {
    if (!compose_ && startsComposing(keysym)) compose_ = std::make_unique<Compose>();
    if (!compose_ || !compose_->state) return std::nullopt;
    xkb_compose_state* state = compose_->state.get();
    // Modifier keys such as Shift are ignored, so they can be pressed in the middle of a sequence
    // without ending it.
    if (xkb_compose_state_feed(state, keysym) == XKB_COMPOSE_FEED_IGNORED) return std::nullopt;
    switch (xkb_compose_state_get_status(state)) {
        case XKB_COMPOSE_NOTHING: return std::nullopt;
        // An empty meaning, unlike nullopt, keeps `meaning` from typing the key: a dead acute
        // shows nothing by itself, and an e after it gives é. A key that breaks the sequence is
        // swallowed the same way.
        case XKB_COMPOSE_COMPOSING: return KeyMeaning{};
        case XKB_COMPOSE_CANCELLED: xkb_compose_state_reset(state); return KeyMeaning{};
        case XKB_COMPOSE_COMPOSED: break;
    }
    std::array<char, 64> utf8{};
    xkb_compose_state_get_utf8(state, utf8.data(), utf8.size());
    // Text and keysym are both read before the reset, which clears them; the keysym serves a
    // sequence that has no text.
    const std::uint32_t result = xkb_compose_state_get_one_sym(state);
    xkb_compose_state_reset(state);
    if (utf8[0]) return KeyMeaning{std::string(utf8.data())};
    return typed(result);
}

KeyMeaning Keyboard::meaning(const xcb_key_press_event_t& press) {
    const std::span<const std::uint32_t> columns = columnsOf(press.detail);
    return meaning(keysymOf(columns, 0), keysymOf(columns, press.state), press.state);
}

KeyMeaning Keyboard::meaning(std::uint32_t plain, std::uint32_t keysym, std::uint16_t modifiers) {
    // The keys the game knows are told by their plain meaning, whatever the modifiers held.
    if (const auto known = knownKey(plain)) return *known;
    if (modifiers & CONTROL) {
        if (keysym == XKB_KEY_v || keysym == XKB_KEY_V) return Paste{};
        return {};
    }
    if (const auto result = composed(keysym)) return *result;
    return typed(keysym);
}

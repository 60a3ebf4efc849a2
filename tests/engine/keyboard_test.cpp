/*
 * Checks what a key press means to the game: one of its own keys, text, a paste or nothing.
 * `keysymOf` picks a keysym from the key's columns by the modifiers, and `Keyboard::meaning`
 * judges it together with the unmodified keysym. A Keyboard remembers a dead key until the next
 * press, so the order of calls on one object matters.
 */
#include "engine/sdl/keyboard.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include "support/fresh_state.h"

namespace {

using KeyboardMap = FreshState;

constexpr std::uint16_t SHIFT = XCB_MOD_MASK_SHIFT, CAPS_LOCK = XCB_MOD_MASK_LOCK, CONTROL = XCB_MOD_MASK_CONTROL;
// X fixes no meaning for these two modifiers; this is their customary assignment.
constexpr std::uint16_t NUM_LOCK = XCB_MOD_MASK_2, ALT_GR = XCB_MOD_MASK_5;

// A key as the display's map gives it, and what it means with some modifiers held.
struct Press {
    // In pairs, plain then shifted; AltGr reaches a later pair.
    std::vector<std::uint32_t> columns;
    std::uint16_t modifiers;
    KeyMeaning meaning;
};

std::string describe(const KeyMeaning& meaning) {
    // The prefixes keep a key's number apart from the same digits typed as text.
    if (const auto* key = std::get_if<Key>(&meaning)) return fmt::format("key {}", static_cast<int>(*key));
    if (const auto* text = std::get_if<std::string>(&meaning)) return "text " + *text;
    return std::holds_alternative<Paste>(meaning) ? "paste" : "nothing";
}

TEST_F(KeyboardMap, AKeyTypesByItsLevelAndTheLocksAndTheGamesKeysIgnoreTheModifiers) {
    // Shift and Caps Lock cancel each other on a letter, giving "a", while Caps Lock leaves the
    // digit below alone.
    const std::vector<std::uint32_t> letter{XKB_KEY_a, XKB_KEY_A, XKB_KEY_ae, XKB_KEY_AE, XKB_KEY_ae, XKB_KEY_AE};
    const std::vector<std::uint32_t> digit{XKB_KEY_1, XKB_KEY_exclam};
    // Num Lock picks the second column and Shift undoes it, leaving KP_Home, which means nothing
    // here.
    const std::vector<std::uint32_t> keypad{XKB_KEY_KP_Home, XKB_KEY_KP_7};
    const std::vector<std::uint32_t> tab{XKB_KEY_Tab, XKB_KEY_ISO_Left_Tab};
    const std::vector<Press> presses{
        {letter, 0, "a"},
        {letter, SHIFT, "A"},
        {letter, CAPS_LOCK, "A"},
        {letter, SHIFT | CAPS_LOCK, "a"},
        {letter, ALT_GR, "æ"},
        {{XKB_KEY_oacute}, SHIFT, "Ó"},  // a column of one, its capital made
        {digit, CAPS_LOCK, "1"},
        {digit, SHIFT, "!"},
        {keypad, NUM_LOCK, "7"},
        {keypad, NUM_LOCK | SHIFT, KeyMeaning{}},
        {keypad, 0, KeyMeaning{}},
        {{XKB_KEY_v, XKB_KEY_V}, CONTROL, Paste{}},
        {{XKB_KEY_v, XKB_KEY_V}, CONTROL | SHIFT, Paste{}},
        {letter, CONTROL, KeyMeaning{}},
        {tab, SHIFT, Key::Tab},
        {{XKB_KEY_Return}, CONTROL, Key::Enter},
        {{XKB_KEY_KP_Enter}, 0, Key::Enter},
        {{XKB_KEY_BackSpace}, 0, Key::Backspace},
        {{XKB_KEY_XF86Back}, 0, Key::Escape},
        {{XKB_KEY_space}, 0, " "},
        {{XKB_KEY_Shift_L}, SHIFT, KeyMeaning{}},
    };
    Keyboard keyboard(nullptr);
    for (const Press& press : presses) {
        // The first keysym ignores the modifiers: Shift turns Tab into ISO_Left_Tab, yet the press
        // must still mean Tab.
        const KeyMeaning meaning =
            keyboard.meaning(keysymOf(press.columns, 0), keysymOf(press.columns, press.modifiers), press.modifiers);
        EXPECT_EQ(describe(meaning), describe(press.meaning)) << press.columns[0] << " with " << press.modifiers;
    }
}

TEST_F(KeyboardMap, ADeadKeyMarksTheNextLetterAndAnUnknownSequenceTypesNothing) {
    Keyboard keyboard(nullptr);
    const auto type = [&](std::uint32_t keysym) { return describe(keyboard.meaning(keysym, keysym, 0)); };
    EXPECT_EQ(type(XKB_KEY_dead_acute), "nothing");
    EXPECT_EQ(type(XKB_KEY_a), "text á");
    EXPECT_EQ(type(XKB_KEY_dead_circumflex), "nothing");
    EXPECT_EQ(type(XKB_KEY_o), "text ô");
    // The circumflex was spent on the letter before, so this one is plain.
    EXPECT_EQ(type(XKB_KEY_o), "text o");
    EXPECT_EQ(type(XKB_KEY_dead_acute), "nothing");
    EXPECT_EQ(type(XKB_KEY_1), "nothing");
    // The acute and the 1 form no letter and both are dropped, so the e comes out unmarked.
    EXPECT_EQ(type(XKB_KEY_e), "text e");
}

}  // namespace

/*
 * Reads the theme resource once, in the constructor, and turns its entries into the looks that
 * widgets ask for by name. Decoding fills plain entry structs whose colours are still names or
 * digits; the constructor then resolves them, fills in fallbacks and stores the looks in maps. The
 * colours have to be stored first, since every later section looks its own up among them. All
 * lookups by name share one helper, which fails with the list of known names instead of returning
 * a default.
 */
#include "engine/widgets/theme.h"

#include <algorithm>

#include <array>

#include "base/binding.h"
#include "base/json.h"
#include "base/state.h"

namespace {

constexpr const char* themeFile = "theme.json";

using Pair = std::array<double, 2>;

struct TextEntry {
    double size = 20;
    bool bold = false;
    std::string onLight = "ink", onDark = "cream", color;
    double outline = 0;
    std::string outlineColor = "shadow";
    FIELDS(size, bold, onLight, onDark, color, outline, outlineColor)
};

struct ButtonEntry {
    std::string normal, pressed, disabled, selected;
    Pair size{};
    std::string text = "button", selectedText;
    double padding = 16;
    bool light = false, captionBelow = false;
    double captionDrop = 4, captionOverhang = 12;
    FIELDS(normal, pressed, disabled, selected, size, text, selectedText, padding, light, captionBelow, captionDrop,
           captionOverhang)
};

// `light` has three states: true, false and not given, and the last leaves the look without a
// backdrop. The default colour is written in digits, so it resolves without an entry among the
// named colours.
struct PanelEntry {
    std::string picture, color = "#00000000";
    std::optional<bool> light;
    Pair size{};
    std::string halo;
    FIELDS(picture, color, light, size, halo)
};

struct BarEntry {
    std::string track, fill, knob;
    Pair size{};
    FIELDS(track, fill, knob, size)
};

struct ThemeFile {
    std::map<std::string, std::string> colors;
    std::map<std::string, TextEntry> texts;
    std::map<std::string, ButtonEntry> buttons;
    std::map<std::string, PanelEntry> panels;
    std::map<std::string, BarEntry> bars;
    FIELDS(colors, texts, buttons, panels, bars)
};

Size sizeOf(Pair pair) { return {pair[0], pair[1]}; }

// Returns a reference into the map, so a look is shared by those who ask for it, not copied. The
// names are gathered only once the lookup has failed.
template <class Styles>
const auto& styleIn(const Styles& styles, std::string_view kind, std::string_view name) {
    if (const auto entry = styles.find(name); entry != styles.end()) return entry->second;
    std::string names;
    for (const auto& [known, look] : styles) names += " " + known;
    fail("{} has no {} \"{}\"; it has:{}", themeFile, kind, name, names);
}

}  // namespace

Theme::Theme() {
    const auto file = decode<ThemeFile>(readJsonResource(themeFile), themeFile);
    // Parsed as digits directly, so a named colour cannot refer to another name.
    for (const auto& [name, digits] : file.colors) colors_[name] = Color::parse(digits);
    for (const auto& [name, text] : file.texts) {
        // A text's `color` overrides both grounds: with "#ff0000" there, `onLight` and `onDark`
        // both become that red, and "ink" and "cream" are not looked up.
        const auto fill = [&](const std::string& own) { return color(text.color.empty() ? own : text.color); };
        texts_[name] = {text.size,         text.bold,    fill(text.onLight),
                        fill(text.onDark), text.outline, color(text.outlineColor)};
    }
    for (const auto& [name, button] : file.buttons) {
        const std::string& selectedText = button.selectedText.empty() ? button.text : button.selectedText;
        // A button that is not light counts as `Art`, whereas a panel with `light` false counts as
        // `Dark`.
        buttons_[name] = {button.normal,       button.pressed,      button.disabled,
                          button.selected,     sizeOf(button.size), button.text,
                          selectedText,        button.padding,      button.light ? Backdrop::Light : Backdrop::Art,
                          button.captionBelow, button.captionDrop,  button.captionOverhang};
    }
    for (const auto& [name, panel] : file.panels) {
        panels_[name] = {
            .picture = panel.picture, .color = color(panel.color), .size = sizeOf(panel.size), .halo = panel.halo};
        if (panel.light) panels_[name].backdrop = *panel.light ? Backdrop::Light : Backdrop::Dark;
    }
    for (const auto& [name, bar] : file.bars) bars_[name] = {bar.track, bar.fill, bar.knob, sizeOf(bar.size)};
}

const TextLook& Theme::text(std::string_view style) const { return styleIn(texts_, "text style", style); }
const ButtonLook& Theme::button(std::string_view style) const { return styleIn(buttons_, "button style", style); }
const PanelLook& Theme::panel(std::string_view style) const { return styleIn(panels_, "panel style", style); }
const BarLook& Theme::bar(std::string_view style) const { return styleIn(bars_, "bar style", style); }

bool Theme::isLightPicture(std::string_view picture) const {
    // One light style with this picture is enough, even if another style draws the same picture as
    // dark. A style without a backdrop does not match.
    return std::ranges::any_of(panels_, [&](const auto& style) {
        return style.second.picture == picture && style.second.backdrop == Backdrop::Light;
    });
}

Color Theme::color(std::string_view nameOrDigits) const {
    return nameOrDigits.starts_with('#') ? Color::parse(nameOrDigits) : styleIn(colors_, "colour", nameOrDigits);
}

const Theme& theme() { return state<Theme>(); }

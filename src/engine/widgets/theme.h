#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/geometry.h"

// What a text stands on. On `Art`, a picture of unknown brightness, it is light and outlined.
enum class Backdrop { Light, Dark, Art };

struct TextLook {
    double size = 20;
    bool bold = false;
    Color onLight;
    Color onDark;
    double outline = 0;
    Color outlineColor = colors::black;
};

struct ButtonLook {
    std::string normal, pressed, disabled, selected;
    Size size;  // empty: that of the picture
    std::string text, selectedText;
    double padding = 0;  // left and right of the title
    Backdrop backdrop = Backdrop::Art;
    bool captionBelow = false;  // the title lies over the picture's lower edge
    // Of a title below: how far its foot stands under the button's, and how far it may reach past each side.
    double captionDrop = 4, captionOverhang = 12;
};

struct PanelLook {
    std::string picture;
    Color color = colors::clear;
    std::optional<Backdrop> backdrop;
    Size size;
    std::string halo;  // a shadow drawn round it, as under a dialog that lifts off the screen behind
};

struct BarLook {
    std::string track, fill, knob;
    Size size;
};

// The styles of "theme.json". Asking for one that is not there throws and names those that are.
class Theme {
public:
    Theme();

    const TextLook& text(std::string_view style) const;
    const ButtonLook& button(std::string_view style) const;
    const PanelLook& panel(std::string_view style) const;
    const BarLook& bar(std::string_view style) const;
    // Whether a panel style draws this picture as a light ground, as parchment is.
    bool isLightPicture(std::string_view picture) const;
    // A colour's name, or "#rrggbb" with an optional opacity.
    Color color(std::string_view nameOrDigits) const;

private:
    template <class Look>
    using Styles = std::map<std::string, Look, std::less<>>;

    Styles<Color> colors_;
    Styles<TextLook> texts_;
    Styles<ButtonLook> buttons_;
    Styles<PanelLook> panels_;
    Styles<BarLook> bars_;
};

const Theme& theme();

#pragma once

#include "engine/widgets/text.h"

namespace helper {

// Rich text for screens that build theirs in code: white at size 20 until told otherwise.
// Each setter redraws the plain text without its colour runs, so the text is set last.
class ColorText : public RichText {
public:
    ColorText();

    void setFontSize(double size);
    void setBaseColor(Color color);
    void setBaseColor(std::string_view digits);  // "#512f1e"
    void setOutLine(Color color, double width);

    // Of the plain text on one line.
    double getWidth() const;
    double getHeight() const;
    // Of the text as it is wrapped.
    Size getSize() const { return getTextSize(); }

protected:
    Node* cloneAlone() const override;

private:
    void dropRuns() { setRuns({{getString()}}); }
};

}  // namespace helper

// A height of 0 follows the text.
helper::ColorText* createColorText(std::string_view markup, double fontSize, Size size, Color baseColor,
                                   Color outlineColor = colors::white, double outlineWidth = 0);

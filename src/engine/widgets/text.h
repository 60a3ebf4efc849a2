#pragma once

#include "base/text.h"
#include "engine/widgets/caption.h"
#include "engine/widgets/widget.h"

// A label, anchored at its centre. It is as large as its words until it is given a size: then it wraps at that width,
// and shrinks its font to that height. A side of 0 goes on following the words.
class Text : public Widget {
public:
    explicit Text(std::string_view text = {}, std::string_view style = "body");

    virtual void setString(std::string_view text);
    void setString(std::integral auto number) { setString(std::to_string(number)); }
    void setNumber(double number);
    template <class... Args>
    void setKey(std::string_view key, const Args&... arguments) {
        setString(textByKey(key, arguments...));
    }
    virtual std::string getString() const { return caption_.text(); }

    void setStyle(std::string_view textStyle);
    const std::string& getStyle() const { return style_; }  // the theme's name of it, as "title"
    double getFontSize() const { return caption_.look.size; }
    void setFontSize(double size);
    void setBold(bool bold);
    // `setColor` with anything but white does the same, and goes first.
    void setTextColor(Color color) { caption_.color = color; }
    Color getTextColor() const;
    void enableOutline(Color color, double width);
    void setTextHorizontalAlignment(TextAlign align) { caption_.align = align; }
    void setTextVerticalAlignment(VerticalAlign align) { caption_.verticalAlign = align; }
    void setTextAreaSize(Size area);
    // For a label without a width: it stays on one line, and shrinks where it would be wider than this.
    void setMaxWidth(double width);
    Size getTextSize() const { return caption_.size(); }
    // Its words, as laid out: the size that they fitted at, and their lines.
    const Caption& caption() const { return caption_; }
    // The size that its words fitted at, and the largest that they may: labels of one list fit at one size.
    double getFittedSize() const { return caption_.fittedSize(); }
    void setLargestSize(double size);
    // A paragraph that would end on a word alone takes the word before down with it, where its lines allow.
    void setKeepsLastWordsTogether(bool keeps);
    // Its words are a name, as an item's: one line while they fit it shrunk a little, else lines that keep them in
    // pairs ("Hồn / Vạn Năng").
    void setKeepsNameWhole(bool keeps);
    // The room that its words shrink to fit: a side of 0 follows them.
    Size getFittingRoom() const { return {caption_.wraps ? area_.width : maxWidth_, area_.height}; }

    // Grey shading; the colour that the label had comes back afterwards.
    virtual void setGreyed(bool greyed);
    bool isGreyed() const { return colorBeforeGrey_.has_value(); }

    std::string_view kind() const override { return "Text"; }
    unsigned classes() const override { return Widget::classes() | textClass; }
    std::optional<std::string> shownText() const override { return getString(); }
    void readLooks(LooksReader& reader) const override;
    Rect inkBox() const override { return caption_.boxIn(contentBox()); }
    bool hasTextOverflow() const override { return caption_.overflows(); }
    // For the audit: the colours and outlines that its words are drawn in.
    virtual std::vector<TextStyle> inkStyles() const;
    // For the audit: draws what it holds, as a plate laid under its words, but not the words themselves.
    void setLettersHidden(bool hidden) { lettersHidden_ = hidden; }

protected:
    Node* cloneAlone() const override;
    void onResized() override;
    void paint(DrawList& list) const override;
    void layOut();
    std::optional<Color> tint() const;  // a colour set on the node, which its words take instead of their own

    Caption caption_;
    bool lettersHidden_ = false;

private:
    std::string style_;
    Size area_;
    double maxWidth_ = 0;
    std::optional<Color> colorBeforeGrey_;
    bool isLayingOut_ = false;
};

// A label that shows "<color:#ff1b1b>runs</color>" in their colours, and pictures among its words.
class RichText : public Text {
public:
    explicit RichText(std::string_view markup = {}, std::string_view style = "body");

    using Text::setString;
    void setString(std::string_view markup) override;
    // Without the markup, and without the line breaks that end runs.
    std::string getString() const override;
    void setRuns(std::vector<TextRun> runs);
    const std::vector<TextRun>& getRuns() const { return caption_.runs; }
    void pushBack(TextRun run);

    std::string_view kind() const override { return "RichText"; }
    std::vector<std::string> shownPictures() const override;
    void readLooks(LooksReader& reader) const override;

protected:
    Node* cloneAlone() const override;
};

// Large ornate figures.
class DigitLabel : public Text {
public:
    explicit DigitLabel(std::string_view digits = {}) : Text(digits, "digits") {}
    // Draws from a strip of glyphs that begins with `first` where that file exists, else in the theme's figures.
    DigitLabel(std::string_view digits, std::string_view strip, Size glyph, char first = '0');

    std::string_view kind() const override { return "DigitLabel"; }
    std::vector<TextStyle> inkStyles() const override { return strip_ ? std::vector<TextStyle>{} : Text::inkStyles(); }

protected:
    Node* cloneAlone() const override;
    void paint(DrawList& list) const override;

private:
    Picture strip_;
    Size glyph_;
    char first_ = '0';
};

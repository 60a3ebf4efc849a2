#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "engine/text.h"
#include "engine/widgets/theme.h"

class DrawList;

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };

// A stretch of text in one colour, or a picture that stands in the line.
struct TextRun {
    std::string text;
    std::optional<Color> color = {};
    Picture picture = {};
    Size pictureSize = {};  // empty: as high as the line
};

// The style a text is drawn in on a backdrop: one that would be hard to read there gets an outline.
TextStyle readable(TextStyle style, Backdrop backdrop);

// The words that a widget shows: runs wrapped into lines, and shrunk until they fit their box.
class Caption {
public:
    Caption();

    std::vector<TextRun> runs;
    TextLook look;
    std::optional<Color> color;  // instead of the look's
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Center;
    bool wraps = true;
    double largest = 0;  // the largest size that its words may fit at, as its list's others do; 0: the look's
    // A paragraph wrapped over two lines or more that would end on a word alone takes the last word of the line before
    // down with it, where that line keeps two words and the last line still fits: a balanced wrap.
    bool keepsLastWordsTogether = false;
    // A name, as an item's or a trait's, reads as one: it keeps to one line while it fits there at four fifths of its
    // size, a name of two words, which two lines would split, down to seven tenths; wrapped, its last line takes the
    // last word of the line before, which may then hold one: "Hồn / Vạn Năng", not "Hồn Vạn / Năng".
    bool keepsNameWhole = false;

    // To be called after a change of the runs or of the look's size. A side of 0 sets no limit.
    void layOut(Size limit);

    std::string text() const;
    Size size() const { return size_; }
    bool overflows() const { return overflows_; }
    TextStyle font() const;  // at the size that fitted
    double fittedSize() const { return fittedSize_; }
    Rect boxIn(const Rect& box) const;
    // The words of each line as it wrapped them, a picture among them left out.
    std::vector<std::string> lineTexts() const;
    // How wide each line is, from the top, its pictures among its words.
    std::vector<double> lineWidths() const;
    // A colour that would be hard to read on the backdrop gets an outline.
    void paint(DrawList& list, const Rect& box, Backdrop backdrop, std::optional<Color> baseColor = {}) const;
    // The styles that `paint` draws the words in, one for each run that has words.
    std::vector<TextStyle> inkStyles(Backdrop backdrop, std::optional<Color> baseColor = {}) const;

private:
    struct Piece {
        std::size_t run;
        std::string text;
        Size size;
    };
    struct Line {
        std::vector<Piece> pieces;
        Size size;
    };

    bool fitOnOneLine(Size limit, double from, double to);
    void breakLines(double width);
    std::string wordsAfter(std::size_t run) const;
    void addWords(std::size_t run, std::string_view words, double width, std::string_view after);
    void giveLastWordCompany(std::size_t firstLine, double width);
    void addPiece(Piece piece);
    void startLine();
    bool fits(Size limit) const;
    Color baseColor(Backdrop backdrop, std::optional<Color> given) const;
    TextStyle styleOf(const Piece& piece, Color base, Backdrop backdrop) const;

    std::vector<Line> lines_;
    Size size_;
    double fittedSize_ = 0;
    bool overflows_ = false;
};

#pragma once

#include <optional>
#include <vector>

#include "engine/picture.h"
#include "engine/widgets/widget.h"

// A box for other nodes, anchored at its bottom left corner, with an optional colour or picture behind them.
class Panel : public Widget {
public:
    explicit Panel(Size size = {}) { setContentSize(size); }

    void setStyle(std::string_view panelStyle);
    void setBackGroundImage(std::string_view path) { picture_ = Picture(path); }
    void setBackGroundColor(Color color) { color_ = color; }  // with its opacity
    Color getBackGroundColor() const { return color_; }
    // Whether it hides what lies under it.
    bool isOpaque() const { return picture_ || color_.a > 0; }

    // A band of its height, from `bottom` to `top` in its own units, that stands whole in the room under the top bar
    // wherever the window pins it: a dialog's frame with what rises above it, too tall for that room at full size.
    struct BarBand {
        // What the band holds at its top, by its left end and its top, in its own units: a dialog's frame's top edge,
        // its title's plate, its close button. The top bar's left corner hangs lower than its strip and keeps those
        // that reach over it lower too; a band without them keeps under the strip.
        struct Piece {
            double left = 0, top = 0;
        };
        double bottom = 0, top = 0;
        std::vector<Piece> pieces;
    };
    void keepUnderTopBar(BarBand band) { underTopBar_ = band; }
    const std::optional<BarBand>& keptUnderTopBar() const { return underTopBar_; }

    std::string_view kind() const override { return "Panel"; }
    unsigned classes() const override { return Widget::classes() | panelClass; }
    std::vector<std::string> shownPictures() const override;
    void readLooks(LooksReader& reader) const override {
        if (picture_) reader.picture(picture_.path());
    }

protected:
    Node* cloneAlone() const override;
    void paint(DrawList& list) const override;

    Picture picture_;
    Color color_ = colors::clear;
    Picture halo_;  // drawn round it, under it
    std::optional<BarBand> underTopBar_;
};

class Text;

// The plate drawn under a title's words: the smallest panel beside them that holds their middle and hides what lies
// under it, no taller than a plate is, so not the frame the title stands on; none where the words stand alone.
Panel* plateUnder(const Text& words);

// Fills the whole window wherever it stands in the tree, and keeps touches from all that is under it.
// A picture is scaled evenly until it covers the window.
// While it dims what lies under it and keeps its touches, the close buttons drawn before its dialog hide, and show
// again when it goes, dims no more or lets touches through: the player sees one cross, the dialog's own, or none where
// a tap on the cover closes it, not the cross of the dialog under it beside its frame. A close that it hides lies where
// no touch reaches while it stands, so no stack of dialogs loses its way out. So do the titles on plates drawn before
// it whose words peek out above its dialog's frames, with their plates, looked at again as the frames move (as the
// dialog pops in, or the window changes its size): a title peeking above the dialog's ribbon reads as a torn label.
class Cover : public Panel {
public:
    static constexpr int defaultOpacity = 165;
    // Of 255: a cover fainter than this leaves what lies under it as bright as before.
    static constexpr int faintestDim = 40;
    explicit Cover(int opacity = defaultOpacity);

    // The tutorial's cover holds back taps while its step points at what it leaves lit, its crosses among them.
    void keepClosesUnder() { hidesClosesUnder_ = false; }
    // Whether it hides the closes and fades the cut words drawn before its dialog: all but the tutorial's do.
    bool hidesClosesUnder() const { return hidesClosesUnder_; }
    // A question or notice over another dialog hides the closes under it even where it leaves that dialog lit: no tap
    // reaches them while it stands, and a cross beside its frame would read as its own. So do the titles and banners
    // that its frames cut or bear, which read there as a torn label or a second title.
    void hideClosesUnderWhenLit() { hidesWhenLit_ = true; }
    // Whether it dims what lies under it and holds back the touches meant for it.
    bool dimsWhatLiesUnder() const;
    // Whether it hides the closes, titles and banners drawn before its dialog: while it dims them, or lit where told.
    bool hidesWhatLiesUnder() const;
    void onEnter() override;
    void onExit() override;

    bool hitTest(Vec2) const override { return true; }
    bool isControl() const override { return false; }
    std::string_view kind() const override { return "Cover"; }
    unsigned classes() const override { return Panel::classes() | coverClass; }

protected:
    Node* cloneAlone() const override;
    void paint(DrawList& list) const override;

private:
    void followWhatItDims();
    void hideClosesUnder();
    void fadeCutButtons();
    void showClosesAgain();
    std::vector<Rect> framesOfItsDialog() const;

    bool hidesClosesUnder_ = true;
    bool hidesWhenLit_ = false;
    bool following_ = false;  // at the end of every frame
    bool hiding_ = false;
    int scannedAt_ = -1;              // the number of covers that had entered when it last looked for closes
    std::vector<Weak<Node>> hidden_;  // the closes that it hid
    std::vector<Weak<Node>> faded_;   // the buttons cut by its dialog's frames that it faded out
    std::vector<Rect> framesSeen_;    // of its dialog, where they stood when it last looked for titles
};

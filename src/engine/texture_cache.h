#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/state.h"
#include "engine/art/art.h"
#include "engine/font.h"
#include "engine/picture.h"
#include "engine/text.h"

class DrawList;

namespace art {
class KeptPictures;
}

struct Texture {
    Texture() = default;
    Texture(art::Pixels bitmap, int margin) : bitmap(std::move(bitmap)), margin(margin) {}

    art::Pixels bitmap;
    int margin = 0;  // pixels around a line of text
    std::int64_t lastFrame = 0;

    // A box of texels that are all wholly opaque, from `left` and `top` up to, but not including, `right` and
    // `bottom`: where the picture hides whatever lies below it. Empty for a texture still to be rendered.
    struct TexelBox {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    const TexelBox& opaqueCore() const;

    // Whether any texel of the box shows: all of them are wholly clear where it does not. True for a texture still to
    // be rendered, which shows nothing yet but may by the time it is asked again.
    bool inks(const TexelBox& box) const;

    // Where texels show, a bit for each block of 8 by 8 texels that holds one that is not wholly clear: the rows of
    // blocks one after another, `wordsARow` words each, the leftmost block in a word's lowest bit. Asked only of a
    // texture already rendered.
    static constexpr int INK_BLOCK = 8;
    struct InkMap {
        int wordsARow = 0;
        std::vector<std::uint64_t> words;
        // Above and left of each corner of the blocks, the count of blocks that show: a row for each row of corners,
        // of `columns` + 1 counts each.
        int columns = 0;
        std::vector<std::uint32_t> counts;

        // Whether a block shows from `left` up to `right` across and from `top` up to `bottom` down, in blocks.
        bool inks(int left, int top, int right, int bottom) const {
            const auto at = [&](int row, int column) {
                return counts[static_cast<std::size_t>(row) * (columns + 1) + column];
            };
            return at(bottom, right) + at(top, left) - at(top, right) - at(bottom, left) > 0;
        }
    };
    const InkMap& inkMap() const;

    // What it holds in memory: its texels, and the map of where they show, made or not.
    std::size_t bytes() const;

private:
    TexelBox findOpaqueCore() const;

    mutable std::optional<TexelBox> opaqueCore_;  // found when first asked
    mutable std::optional<InkMap> inkMap_;        // made when first asked
};

// The pictures and lines of text drawn lately. Past its budget it drops those unused for longest.
class TextureCache {
public:
    static constexpr Scope scope = Scope::Run;

    // A picture or line not drawn before stays empty until `renderWaiting`, which renders all of a frame's at once.
    // A line's size is known at once.
    const std::shared_ptr<Texture>& picture(const Picture& picture, double pixelsPerPoint, bool grey);
    const std::shared_ptr<Texture>& text(std::string_view line, const TextStyle& styleInPixels, bool grey);
    void renderWaiting();
    void renderFor(const DrawList& list) { renderWaiting(&list); }  // what the list shows, before its frame ends
    // Renders what the frame's list asks for. A picture that none of the list's pixels show, being wholly under an
    // opaque one drawn later, stays empty until a list shows it: as a map's backdrop under the map.
    void endFrame(const DrawList& list);
    // Counts the pictures rendered only once a list showed them: a frame drawn over the last one must then be drawn
    // whole, since their quads are drawn as before.
    std::size_t renderedLate() const { return renderedLate_; }

    std::size_t bytes() const { return pictures_.bytes + texts_.bytes; }
    static constexpr std::size_t pictureBudget = 128 << 20;
    static constexpr std::size_t textBudget = 16 << 20;

private:
    template <class Key, class Order = std::less<Key>>
    struct Shelf {
        std::map<Key, std::shared_ptr<Texture>, Order> textures;
        std::size_t bytes = 0;

        // Finds the texture by what `Key` is made from, and makes both when there is none.
        template <class Lookup, class Make>
        const std::shared_ptr<Texture>& get(const Lookup& lookup, std::int64_t frame, Make make);
        void trim(std::size_t budget, std::int64_t frame);
    };

    // How a line is drawn.
    struct LineLook {
        double size, outline;
        std::uint32_t color, outlineColor;
        bool bold, grey;

        auto operator<=>(const LineLook&) const = default;
    };
    using LineKey = std::pair<LineLook, std::string>;  // the look and the words
    // Lines by their look and then their words, found by words that need not be copied to be looked for.
    struct LineOrder {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.first != b.first) return a.first < b.first;
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };

    struct Waiting {
        std::shared_ptr<Texture> texture;
        std::string path;
        double pixelsPerPoint;
        bool grey;
        double pixels;  // of the picture rendered
        bool hiddenBefore = false;
    };

    struct WaitingText {
        std::shared_ptr<Texture> texture;
        font::LaidLine line;
        std::string keptAs;  // its look and its words
        bool grey;
    };

    // The lines still waiting, read back or drawn on the art's threads beside the pictures.
    struct LinesBeside {
        explicit LinesBeside(std::vector<WaitingText>& lines);
        art::Besides besides();

        std::vector<WaitingText>& lines;
        art::KeptPictures* kept;
        std::vector<char> readBack;
        std::vector<std::exception_ptr> errors;
    };

    static bool readKeptText(WaitingText& text, art::KeptPictures* kept);
    static void drawText(WaitingText& text, art::KeptPictures* kept);
    void renderWaiting(const DrawList* list);
    void readFewKeptTexts();
    void renderWaitingPictures(const DrawList* list, const art::Besides& lines);
    void renderPictures(std::vector<Waiting> pictures, const art::Besides& besides = {});
    void takeBackShown(const DrawList& list);                // of the hidden pictures, those that the list draws
    std::size_t takeWaitingTexts(const LinesBeside& lines);  // the bytes of the lines drawn, not read back

    Shelf<std::tuple<std::shared_ptr<const Picture::Info>, double, bool>> pictures_;
    Shelf<LineKey, LineOrder> texts_;
    std::vector<Waiting> waiting_;
    std::vector<Waiting> hidden_;  // not rendered, since no frame has shown them yet
    std::size_t renderedLate_ = 0;
    std::vector<WaitingText> waitingTexts_;
    std::int64_t frame_ = 0;
    static constexpr std::size_t TRIM_AFTER_BYTES = 2 << 20;
    static constexpr std::size_t TRIM_WHILE_DRAWING_BYTES = 32 << 20;
    // A smaller picture is rendered at once whether it shows or not: asking would cost more than it saves.
    static constexpr double LEAST_HIDDEN_PIXELS = 256 * 256;
    static constexpr std::size_t FEW_LINES = 24;
    std::size_t drawnSinceTrim_ = 0;  // the bytes of what was drawn, not read back, since the heaps were last trimmed
};

#include "engine/texture_cache.h"

#include <fmt/core.h>
#include <malloc.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <unordered_set>
#include <utility>

#include "engine/art/kept.h"
#include "engine/art/parallel.h"
#include "engine/draw_list.h"
#include "engine/font.h"
#include "engine/raster_damage.h"

namespace {

void makeGrey(art::Pixels& pixels) {
    for (std::uint8_t *pixel = pixels.rgba.data(), *end = pixel + pixels.rgba.size(); pixel < end; pixel += 4) {
        pixel[0] = pixel[1] = pixel[2] = Color(pixel[0], pixel[1], pixel[2]).greyed().r;
    }
}

// What an entry holds besides its pixels: its key, its texture and its place in the map.
constexpr std::size_t ENTRY_BYTES = sizeof(Texture) + 96;
template <class Look>
std::size_t entryBytes(const std::pair<Look, std::string>& key) {
    return ENTRY_BYTES + key.second.capacity();
}
template <class Key>
std::size_t entryBytes(const Key&) {
    return ENTRY_BYTES;
}

constexpr int BLOCK = Texture::INK_BLOCK;  // texels a side, of the blocks in which a texture tells where it shows

// Of the texels from `first` on, `count` of them, the alphas of all put together with `op`, as whole words where
// there are: two texels a word, their alphas in the bytes that `ALPHAS` keeps.
constexpr std::uint64_t ALPHAS = 0xff000000ff000000;
static_assert(std::endian::native == std::endian::little);
template <class Op>
std::uint64_t alphasOf(const std::uint8_t* first, int count, Op op, std::uint64_t all) {
    for (; count >= 2; count -= 2, first += 8) {
        std::uint64_t word;
        std::memcpy(&word, first, sizeof word);
        all = op(all, word);
    }
    if (count == 1) all = op(all, std::uint64_t{first[3]} << 24 | std::uint64_t{first[3]} << 56);
    return all & ALPHAS;
}

// Above and left of each corner of the blocks, the count of blocks that hold a texel that is not opaque, or with
// `ink`, one that is not clear. A block once found is not read again.
std::vector<std::uint32_t> countBlocks(const art::Pixels& bitmap, bool ink) {
    const int columns = (bitmap.width + BLOCK - 1) / BLOCK, rows = (bitmap.height + BLOCK - 1) / BLOCK;
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(rows + 1) * (columns + 1));
    const auto at = [&](int row, int column) -> std::uint32_t& {
        return sums[static_cast<std::size_t>(row) * (columns + 1) + column];
    };
    const auto counts = [&](const std::uint8_t* texels, int count) {
        return ink ? alphasOf(texels, count, std::bit_or{}, 0) != 0
                   : alphasOf(texels, count, std::bit_and{}, ~std::uint64_t{0}) != ALPHAS;
    };
    for (int y = 0; y < bitmap.height; ++y) {
        const std::uint8_t* row = &bitmap.rgba[4 * static_cast<std::size_t>(y) * bitmap.width];
        for (int column = 0; column < columns; ++column) {
            std::uint32_t& block = at(y / BLOCK + 1, column + 1);
            const int x = column * BLOCK;
            if (block == 0 && counts(row + 4 * x, std::min(BLOCK, bitmap.width - x))) block = 1;
        }
    }
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column)
            at(row, column) += at(row - 1, column) + at(row, column - 1) - at(row - 1, column - 1);
    }
    return sums;
}

}  // namespace

const Texture::TexelBox& Texture::opaqueCore() const {
    static constexpr TexelBox none;
    // One still to be rendered, as a picture hidden under another, may yet be: its core is found once it is.
    if (bitmap.rgba.empty() || bitmap.rgba.size() < 4 * static_cast<std::size_t>(bitmap.width) * bitmap.height)
        return none;
    if (!opaqueCore_) opaqueCore_ = findOpaqueCore();
    return *opaqueCore_;
}

// Counts, in blocks of texels, those that hold a texel that is not opaque, and moves in the side of the box with the
// most of them until none is left: a frame's soft edge, a shadow or a rounded corner costs only the rows and
// columns of blocks that hold it.
Texture::TexelBox Texture::findOpaqueCore() const {
    const int columns = (bitmap.width + BLOCK - 1) / BLOCK, rows = (bitmap.height + BLOCK - 1) / BLOCK;
    // Above and left of each corner of the blocks, the count of blocks that show through.
    const std::vector<std::uint32_t> counts = countBlocks(bitmap, false);
    const auto at = [&](int row, int column) { return counts[static_cast<std::size_t>(row) * (columns + 1) + column]; };
    const auto within = [&](int left, int top, int right, int bottom) {
        return at(bottom, right) + at(top, left) - at(top, right) - at(bottom, left);
    };
    int left = 0, top = 0, right = columns, bottom = rows;
    while (left < right && top < bottom && within(left, top, right, bottom) > 0) {
        const std::uint32_t sides[4] = {within(left, top, left + 1, bottom), within(left, top, right, top + 1),
                                        within(right - 1, top, right, bottom), within(left, bottom - 1, right, bottom)};
        switch (std::max_element(sides, sides + 4) - sides) {
            case 0: ++left; break;
            case 1: ++top; break;
            case 2: --right; break;
            default: --bottom;
        }
    }
    if (left >= right || top >= bottom) return {};
    return {left * BLOCK, top * BLOCK, std::min(right * BLOCK, bitmap.width), std::min(bottom * BLOCK, bitmap.height)};
}

bool Texture::inks(const TexelBox& box) const {
    const int width = bitmap.width, height = bitmap.height;
    if (bitmap.rgba.size() < 4 * static_cast<std::size_t>(width) * height || width == 0 || height == 0) return true;
    if (std::min(box.right, width) <= std::max(box.left, 0) || std::min(box.bottom, height) <= std::max(box.top, 0))
        return false;
    const int left = std::max(box.left, 0) / BLOCK, top = std::max(box.top, 0) / BLOCK;
    const int right = (std::min(box.right, width) + BLOCK - 1) / BLOCK;
    const int bottom = (std::min(box.bottom, height) + BLOCK - 1) / BLOCK;
    return inkMap().inks(left, top, right, bottom);
}

const Texture::InkMap& Texture::inkMap() const {
    if (inkMap_) return *inkMap_;
    InkMap& map = inkMap_.emplace();
    map.counts = countBlocks(bitmap, true);
    const int columns = (bitmap.width + BLOCK - 1) / BLOCK, rows = (bitmap.height + BLOCK - 1) / BLOCK;
    map.columns = columns;
    map.wordsARow = (columns + 63) / 64;
    map.words.resize(static_cast<std::size_t>(rows) * map.wordsARow);
    for (int row = 0; row < rows; ++row) {
        std::uint64_t* words = &map.words[static_cast<std::size_t>(row) * map.wordsARow];
        for (int column = 0; column < columns; ++column) {
            if (map.inks(column, row, column + 1, row + 1)) words[column / 64] |= std::uint64_t{1} << (column % 64);
        }
    }
    return map;
}

std::size_t Texture::bytes() const {
    if (bitmap.rgba.empty()) return 0;
    const std::size_t columns = (bitmap.width + INK_BLOCK - 1) / INK_BLOCK;
    const std::size_t rows = (bitmap.height + INK_BLOCK - 1) / INK_BLOCK;
    return bitmap.rgba.size() + (columns + 1) * (rows + 1) * sizeof(std::uint32_t) +
           rows * ((columns + 63) / 64) * sizeof(std::uint64_t);
}

template <class Key, class Order>
template <class Lookup, class Make>
const std::shared_ptr<Texture>& TextureCache::Shelf<Key, Order>::get(const Lookup& lookup, std::int64_t frame,
                                                                     Make make) {
    auto found = textures.find(lookup);
    if (found == textures.end()) {
        Key key(lookup);
        auto texture = std::make_shared<Texture>(make(std::as_const(key)));
        bytes += texture->bytes() + entryBytes(key);
        found = textures.emplace(std::move(key), std::move(texture)).first;
    }
    found->second->lastFrame = frame;
    return found->second;
}

// Trims to three quarters, so that it is not needed again on the next frame. This frame's textures stay.
template <class Key, class Order>
void TextureCache::Shelf<Key, Order>::trim(std::size_t budget, std::int64_t frame) {
    if (bytes <= budget) return;
    std::vector<decltype(textures.begin())> unused;
    for (auto entry = textures.begin(); entry != textures.end(); ++entry) {
        if (entry->second->lastFrame < frame) unused.push_back(entry);
    }
    std::ranges::sort(unused, {}, [](auto entry) { return entry->second->lastFrame; });
    for (const auto entry : unused) {
        if (bytes <= budget / 4 * 3) break;
        bytes -= entry->second->bytes() + entryBytes(entry->first);
        textures.erase(entry);
    }
}

const std::shared_ptr<Texture>& TextureCache::picture(const Picture& picture, double pixelsPerPoint, bool grey) {
    bool made = false;
    const auto& texture = pictures_.get(std::tuple(picture.info_, pixelsPerPoint, grey), frame_, [&](const auto&) {
        made = true;
        return Texture{};
    });
    if (made) {
        const Size natural = picture.size();
        const double pixels = natural.width * natural.height * pixelsPerPoint * pixelsPerPoint;
        waiting_.push_back({texture, picture.path(), pixelsPerPoint, grey, pixels});
    }
    return texture;
}

const std::shared_ptr<Texture>& TextureCache::text(std::string_view line, const TextStyle& style, bool grey) {
    const LineLook look{.size = style.size,
                        .outline = style.outline,
                        .color = std::bit_cast<std::uint32_t>(style.color),
                        .outlineColor = std::bit_cast<std::uint32_t>(style.outlineColor),
                        .bold = style.bold,
                        .grey = grey};
    bool made = false;
    font::LaidLine laid;
    std::string keptAs;
    const auto& texture = texts_.get(std::pair(look, line), frame_, [&](const LineKey&) {
        made = true;
        keptAs = fmt::format("{} {} {} {} {} {}\n{}", style.size, style.bold, std::bit_cast<int>(style.color),
                             style.outline, std::bit_cast<int>(style.outlineColor), grey, line);
        laid = font::layOut(line, style);
        return Texture{{laid.width, laid.height, {}}, laid.margin};
    });
    if (made) waitingTexts_.push_back({texture, std::move(laid), std::move(keptAs), grey});
    return texture;
}

void TextureCache::renderWaiting() { renderWaiting(nullptr); }

void TextureCache::renderWaiting(const DrawList* list) {
    const std::size_t picturesBefore = art::bytesDrawn();
    readFewKeptTexts();
    LinesBeside lines(waitingTexts_);
    renderWaitingPictures(list, lines.besides());
    // Drawing leaves freed memory in the heaps about as large as what it made, which the system gets back only when
    // asked; what is read back leaves none. Asking costs a walk over every heap, so a few new lines wait for more.
    // Pages given back while a screen's first pictures are drawn are faulted in again by the next frame's, so the
    // heaps are trimmed once a frame draws nothing new, or else only past a larger amount.
    const std::size_t drawn = art::bytesDrawn() - picturesBefore + takeWaitingTexts(lines);
    drawnSinceTrim_ += drawn;
    if ((drawn == 0 && drawnSinceTrim_ >= TRIM_AFTER_BYTES) || drawnSinceTrim_ >= TRIM_WHILE_DRAWING_BYTES) {
        malloc_trim(0);
        drawnSinceTrim_ = 0;
    }
}

// A few lines read back cost less than waking the art's threads for them, so those are read on this one.
void TextureCache::readFewKeptTexts() {
    if (waitingTexts_.size() > FEW_LINES) return;
    art::KeptPictures* const kept = art::openKeptPictures();
    std::erase_if(waitingTexts_, [&](WaitingText& text) {
        if (!readKeptText(text, kept)) return false;
        texts_.bytes += text.texture->bytes();
        return true;
    });
}

TextureCache::LinesBeside::LinesBeside(std::vector<WaitingText>& lines)
    : lines(lines), kept(art::openKeptPictures()), readBack(lines.size()), errors(lines.size()) {}

art::Besides TextureCache::LinesBeside::besides() {
    return {lines.size(), [this](std::size_t i) {
                try {
                    readBack[i] = readKeptText(lines[i], kept);
                    if (!readBack[i]) drawText(lines[i], kept);
                } catch (...) {
                    errors[i] = std::current_exception();
                }
            }};
}

std::size_t TextureCache::takeWaitingTexts(const LinesBeside& lines) {
    for (const std::exception_ptr& error : lines.errors) {
        if (error) std::rethrow_exception(error);  // and the lines wait for the next frame
    }
    std::size_t drawn = 0;
    for (std::size_t i = 0; i < waitingTexts_.size(); ++i) {
        const Texture& texture = *waitingTexts_[i].texture;
        texts_.bytes += texture.bytes();
        if (!lines.readBack[i]) drawn += texture.bitmap.rgba.size();
    }
    waitingTexts_.clear();
    return drawn;
}

// A line that an earlier run kept is read back when it has the size that it was laid out at.
bool TextureCache::readKeptText(WaitingText& text, art::KeptPictures* kept) {
    art::Pixels& bitmap = text.texture->bitmap;
    std::optional<art::Pixels> read = art::readKeptLine(kept, text.keptAs);
    if (!read || read->width != bitmap.width || read->height != bitmap.height) return false;
    bitmap = std::move(*read);
    return true;
}

void TextureCache::drawText(WaitingText& text, art::KeptPictures* kept) {
    art::Pixels& bitmap = text.texture->bitmap;
    bitmap = font::rasterise(text.line);
    if (text.grey) makeGrey(bitmap);
    art::keepLine(kept, text.keptAs, bitmap);
}

namespace {

std::unordered_set<const Texture*> texturesOf(const auto& pictures, double leastPixels = 0) {
    std::unordered_set<const Texture*> textures;
    for (const auto& each : pictures) {
        if (each.pixels >= leastPixels) textures.insert(each.texture.get());
    }
    return textures;
}

}  // namespace

// First what shows for certain, which tells what the rest may lie under, with the lines beside; then of the rest what
// shows after all.
void TextureCache::renderWaitingPictures(const DrawList* list, const art::Besides& lines) {
    if (list) takeBackShown(*list);
    if (!list || waiting_.empty()) return renderPictures(std::exchange(waiting_, {}), lines);
    const raster::Target window{nullptr, static_cast<int>(list->pixels().width),
                                static_cast<int>(list->pixels().height), 0};
    const auto mayBeHidden = raster::hiddenPictures(*list, window, texturesOf(waiting_, LEAST_HIDDEN_PIXELS), true);
    std::vector<Waiting> shown, doubtful;
    for (Waiting& each : waiting_)
        (mayBeHidden.contains(each.texture.get()) ? doubtful : shown).push_back(std::move(each));
    waiting_.clear();
    renderPictures(std::move(shown), lines);
    if (doubtful.empty()) return;
    const auto hidden = raster::hiddenPictures(*list, window, texturesOf(doubtful), false);
    std::vector<Waiting> shownAfterAll;
    for (Waiting& each : doubtful)
        (hidden.contains(each.texture.get()) ? hidden_ : shownAfterAll).push_back(std::move(each));
    renderPictures(std::move(shownAfterAll));
}

void TextureCache::takeBackShown(const DrawList& list) {
    std::erase_if(hidden_,
                  [](const Waiting& each) { return each.texture.use_count() == 1; });  // dropped from the shelf
    if (hidden_.empty()) return;
    std::unordered_set<const Texture*> drawn;
    for (const Batch& batch : list.batches()) drawn.insert(batch.texture.get());
    std::erase_if(hidden_, [&](Waiting& each) {
        if (!drawn.contains(each.texture.get())) return false;
        each.hiddenBefore = true;
        waiting_.push_back(std::move(each));
        return true;
    });
}

void TextureCache::renderPictures(std::vector<Waiting> pictures, const art::Besides& besides) {
    if (pictures.empty()) return art::inParallel(besides.count, besides.work);
    std::vector<art::Request> requests;
    for (const Waiting& each : pictures) requests.push_back({each.path, static_cast<float>(each.pixelsPerPoint)});
    std::vector<art::Pixels> rendered = art::renderAll(requests, besides);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Texture& texture = *pictures[i].texture;
        texture.bitmap = std::move(rendered[i]);
        if (pictures[i].grey) makeGrey(texture.bitmap);
        pictures_.bytes += texture.bytes();
        renderedLate_ += pictures[i].hiddenBefore;
    }
}

void TextureCache::endFrame(const DrawList& list) {
    renderWaiting(&list);
    pictures_.trim(pictureBudget, frame_);
    texts_.trim(textBudget, frame_);
    ++frame_;
}

/*
 * Checks that drawing only what changed between two frames gives the same pixels as drawing the
 * later frame whole. Scenes are painted into a DrawList by director::draw, and raster::draw puts
 * that list into a pixel buffer, limited to the differences when it is also given the list shown
 * before. Some tests compare a single pair of lists through redraw; others carry one buffer, one
 * Underlay and the last list from frame to frame, so an error left in an early frame stays to be
 * found later. The last tests look at what this saving rests on: which textures are rendered,
 * which texels show and which are surely opaque.
 */
#include "engine/draw_list.h"
#include "engine/raster.h"
#include "engine/raster_damage.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "support/canvas.h"
#include "support/scene_test.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct Redraw : SceneTest {
    // The painter copies the colour and box, so such a square stays the same in later draws; tests
    // that move something paint it from a variable captured by reference instead.
    Node* square(Color color, Rect box) {
        return scene->add<Canvas>([=](DrawList& list) { list.fill(box, color); });
    }

    // Draws the frame before, then the one after over it where they differ, and expects that to equal the one after
    // drawn whole. Gives what was drawn again.
    raster::Damage redraw(const DrawList& before, const DrawList& after) {
        const Size pixels = director::windowPixels();
        const auto frame = [&] { return std::vector<std::uint32_t>(pixels.width * pixels.height, 0x123456); };
        // Both buffers start from the same filler, so they can differ only through what is drawn.
        std::vector<std::uint32_t> updated = frame(), whole = frame();
        const auto onto = [&](std::vector<std::uint32_t>& target) {
            return raster::Target{target.data(), int(pixels.width), int(pixels.height), int(pixels.width)};
        };
        raster::draw(before, onto(updated));
        // The next draw overwrites the buffer in place, so the pixels of the first frame are
        // copied now for expectSent.
        const std::vector<std::uint32_t> shown = updated;
        const std::vector<raster::Region> drawn = raster::draw(after, onto(updated), &before);
        raster::draw(after, onto(whole));
        EXPECT_EQ(updated, whole);
        expectSent(shown, updated, drawn);
        // Works the damage out a second time without drawing, for its lists of quads and counts of
        // tiles; it must agree with the draw on the number of regions.
        raster::Damage damage = raster::damageOf(after, before, pixels);
        EXPECT_EQ(drawn.size(), damage.regions.size());
        return damage;
    }

    // The window sends the display only the regions drawn, so every pixel that the frame changed lies in one of them.
    static void expectSent(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& updated,
                           const std::vector<raster::Region>& drawn) {
        const int width = static_cast<int>(director::windowPixels().width);
        // One flag for each pixel, set where a region covers it. The regions must lie inside the
        // window, since the fill below does not clip them.
        std::vector<char> sent(shown.size());
        for (const raster::Region& region : drawn) {
            for (int y = region.y; y < region.y + region.height; ++y)
                std::fill_n(sent.begin() + static_cast<std::ptrdiff_t>(y) * width + region.x, region.width, 1);
        }
        int unsent = 0;
        // Counts pixels that differ from the frame before and have no flag. Pixels sent without
        // having changed are allowed.
        for (std::size_t at = 0; at < shown.size(); ++at) unsent += shown[at] != updated[at] && !sent[at];
        EXPECT_EQ(unsent, 0) << "pixels changed outside the regions sent";
    }
};

TEST_F(Redraw, AQuadPutInOrTakenOutChangesThatQuadAloneAndNotThoseAfterIt) {
    for (int i = 0; i < 20; ++i) square(colors::green, {40.0 * i, 300, 30, 30});
    const DrawList without = director::draw();
    // With z -1 it is painted first and becomes quad 0, which shifts the twenty others by one
    // place in the list. Matching quads by index alone would report them all as changed.
    square(colors::red, {10, 10, 20, 20})->setLocalZOrder(-1);
    const DrawList with = director::draw();

    const raster::Damage putIn = redraw(without, with);
    // The indices in changed refer to the later list and those in former to the earlier one, so a
    // quad put in shows up only in changed and one taken out only in former.
    EXPECT_THAT(putIn.changed, ElementsAre(0));
    EXPECT_THAT(putIn.former, IsEmpty());
    EXPECT_EQ(putIn.tiles, 2);  // 20 pixels tall, from y 610 to 630, over two bands
    const raster::Damage takenOut = redraw(with, without);
    EXPECT_THAT(takenOut.changed, IsEmpty());
    EXPECT_THAT(takenOut.former, ElementsAre(0));
}

// A small square stepped down across the edges of a ground drawn before it: wherever it lies, even in the ground's
// first or last band alone, the ground comes out drawn again under it.
TEST_F(Redraw, AChangeInAQuadsFirstOrLastBandDrawsThatQuadAgainThere) {
    square(colors::green, {100, 101, 300, 205});
    Rect moving{150, 90, 30, 6};
    scene->add<Canvas>([&](DrawList& list) { list.fill(moving, colors::red); });
    // The ground spans y 101 to 306. The square, 6 tall, starts wholly below it at 90, crosses
    // both edges in steps of 5 and ends wholly above it at 310. The first step changes nothing,
    // which must work too.
    for (double y = 90; y <= 310; y += 5) {
        SCOPED_TRACE(y);
        // The painter reads moving by reference, so this list still has the place of the last step
        // and the next one the new place.
        const DrawList before = director::draw();
        moving.y = y;
        const DrawList after = director::draw();
        redraw(before, after);
    }
}

TEST_F(Redraw, AChangeUnderAnOpaqueQuadDrawnLaterIsSeenOnlyWhereItShows) {
    struct Case {
        std::string_view what;
        Color cover;
        Rect moved;  // where the square beneath goes
        bool seen;
    };
    // The cover spans x 200 to 600. A square moved to 420 stays beneath it, while one at 580, 60
    // wide, sticks out by 40.
    for (const Case& each : {Case{"under an opaque square", colors::green, {420, 320, 40, 40}, false},
                             Case{"under a dim cover", colors::black.withAlpha(160), {420, 320, 40, 40}, true},
                             Case{"reaching out from under it", colors::green, {580, 320, 60, 40}, true}}) {
        SCOPED_TRACE(each.what);
        // The canvas of the last case refers to a local of that round which no longer exists, so
        // it must leave the scene before anything is drawn again.
        scene->removeAllChildren();
        Rect beneath{300, 300, 40, 40};
        scene->add<Canvas>([&](DrawList& list) { list.fill(beneath, colors::red); });
        square(each.cover, {200, 200, 400, 200});
        const DrawList before = director::draw();
        beneath = each.moved;
        const DrawList after = director::draw();
        const raster::Damage damage = redraw(before, after);
        EXPECT_EQ(!damage.regions.empty(), each.seen);
    }
}

TEST_F(Redraw, APicturesOpaqueCoreHidesWhatChangesUnderItAndItsSeeThroughEdgeDoesNot) {
    Rect beneath{0, 0, 20, 20};
    scene->add<Canvas>([&](DrawList& list) { list.fill(beneath, colors::red); });
    Sprite* window = scene->add<Sprite>("theme/window.png");
    window->setContentSize(400, 400);
    window->setPosition(480, 320);
    // Moves the square beneath from one place to the other and tells whether anything was drawn
    // again. The window covers x 280 to 680 and y 120 to 520, so (281, 121) is just inside its
    // corner.
    const auto seenAt = [&](Vec2 from, Vec2 to) {
        beneath.x = from.x, beneath.y = from.y;
        const DrawList before = director::draw();
        beneath.x = to.x, beneath.y = to.y;
        return !redraw(before, director::draw()).regions.empty();
    };
    EXPECT_FALSE(seenAt({400, 300}, {420, 310}));  // its parchment
    EXPECT_TRUE(seenAt({281, 121}, {282, 121}));   // its rounded corner
}

TEST_F(Redraw, ATileInsideAnOpaqueQuadIsDrawnFromThatQuadUp) {
    square(Color(40, 60, 200), {0, 0, 960, 640});
    square(colors::green, {100, 100, 600, 400});
    Rect above{200, 200, 30, 30};
    // Half see-through, so the green below it has to be drawn again first, but nothing under the
    // green does.
    scene->add<Canvas>([&](DrawList& list) { list.fill(above, colors::red.withAlpha(128)); });
    const DrawList before = director::draw();
    above.x = 400;
    const raster::Damage damage = redraw(before, director::draw());
    EXPECT_GT(damage.coveredTiles, 0);
    // Both places of the small square lie well inside the green one, so every tile drawn can start
    // from an opaque quad.
    EXPECT_EQ(damage.coveredTiles, damage.tiles);
}

TEST_F(Redraw, APictureBetweenItsTexelsComesOutTheSameWhenOnlyPartOfItsRowIsDrawnAgain) {
    // Sizes from 300 to 485 and turns from 0 to 35 degrees make the samples fall between texels. A
    // row drawn again in part starts midway through the picture and must still sample exactly as
    // the full row does.
    for (int i = 0; i < 6; ++i) {
        Sprite* turned = scene->add<Sprite>("theme/star.png");
        turned->setContentSize(300 + 37 * i, 300 + 37 * i);
        turned->setPosition(480, 320);
        turned->setRotation(7 * i);
        turned->setOpacity(120);
    }
    Rect moving{300, 300, 20, 20};
    scene->add<Canvas>([&](DrawList& list) { list.fill(moving, colors::red.withAlpha(90)); });
    const DrawList before = director::draw();
    moving.x = 330;
    EXPECT_FALSE(redraw(before, director::draw()).regions.empty());
}

TEST_F(Redraw, AChangeWhereAPicturesTexelsAreAllClearIsNotDrawnAgain) {
    Sprite* ring = scene->add<Sprite>("mote/ring?color=#ffd84a&size=128");
    ring->setContentSize(600, 600);
    ring->setPosition(480, 320);
    ring->setOpacity(90);
    const DrawList before = director::draw();
    // The new opacity alters the whole quad, hole included, so only a look at the texels can tell
    // that the middle stays the same.
    ring->setOpacity(200);
    const raster::Damage damage = redraw(before, director::draw());
    const Size pixels = director::windowPixels();
    EXPECT_FALSE(damage.regions.empty()) << "its ring";
    EXPECT_TRUE(std::ranges::none_of(damage.regions, [&](const raster::Region& region) {
        // The ring is centred in the window, so the window's middle pixel lies in its hole. A
        // region holds its left and top edges but not its right and bottom ones.
        const double x = pixels.width / 2, y = pixels.height / 2;
        return region.x <= x && x < region.x + region.width && region.y <= y && y < region.y + region.height;
    })) << "the hole in its middle";
}

TEST_F(Redraw, ASmallChangeIsDrawnAgainInItsOwnBoxAndNotInTheWholeOfItsTiles) {
    square(Color(40, 60, 200), {0, 0, 960, 640});
    Rect moving{101, 101, 6, 6};
    scene->add<Canvas>([&](DrawList& list) { list.fill(moving, colors::red.withAlpha(160)); });
    const DrawList before = director::draw();
    moving.x += 3;
    const raster::Damage damage = redraw(before, director::draw());
    const double scale = director::windowPixels().width / 960.0;
    int drawn = 0;
    for (const raster::Region& region : damage.regions) drawn += region.width * region.height;
    EXPECT_GT(drawn, 0);
    // The square covers 101 to 107 and then 104 to 110, together 9 by 6 units. The limit allows
    // one unit more on each side, 11 by 8, turned into pixels and rounded up.
    EXPECT_LE(drawn, std::ceil(11 * scale) * std::ceil(8 * scale));
}

// A change two rows tall whose box ends where a changed tile of the same band begins: the regions sent hold every row
// of both.
TEST_F(Redraw, ChangesOfUnequalHeightsSideBySideAreSentWhole) {
    square(Color(40, 60, 200), {0, 0, 960, 640});
    // After the moves low ends at x 128 and tall starts at 132. Low covers y 110 to 112 and tall
    // 80 to 110, so they have no row in common, and a joined region with the height of just one
    // would lose rows of the other.
    Rect low{118, 110, 7, 2}, tall{130, 80, 40, 30};
    scene->add<Canvas>([&](DrawList& list) {
        list.fill(low, colors::red.withAlpha(160));
        list.fill(tall, colors::green);
    });
    const DrawList before = director::draw();
    low.x += 3;
    tall.x += 2;
    redraw(before, director::draw());
}

TEST_F(Redraw, FrameAfterFrameTheUnderlayKeepsTheWindowAsEachFrameDrawnWhole) {
    struct Frame {
        Vec2 moving;          // a square in the middle of the pile
        bool extraAtTheFoot;  // a square put in under all
        int lowShade;         // of a layer low in the pile, which the underlay holds
    };
    // The steps are chosen for what the underlay has to survive: small moves above it, a quad put
    // in at the foot in the fourth frame and taken out in the seventh, a new shade in the sixth, a
    // frame without change in the eighth, and a jump far away in the ninth.
    const std::vector<Frame> frames{{{100, 100}, false, 90},  {{104, 100}, false, 90},  {{108, 102}, false, 90},
                                    {{112, 104}, true, 90},   {{116, 106}, true, 90},   {{120, 108}, true, 140},
                                    {{124, 110}, false, 140}, {{124, 110}, false, 140}, {{300, 400}, false, 140}};
    Frame now = frames[0];
    // The painters hold now by reference, so setting it before a draw changes the whole scene at
    // once. The extra square comes and goes in the first canvas, which shifts the index of every
    // quad after it.
    scene->add<Canvas>([&](DrawList& list) {
        if (now.extraAtTheFoot) list.fill({90, 90, 60, 60}, colors::white);
    });
    for (int layer = 0; layer < 3; ++layer) {
        scene->add<Canvas>([&, layer](DrawList& list) {
            list.gradient({0, 0, 960, 640}, Color(now.lowShade, 40 * layer, 200, 120), Color(20, 200, 40 * layer, 90));
        });
    }
    scene->add<Canvas>([&](DrawList& list) { list.fill({now.moving, {50, 50}}, colors::red.withAlpha(200)); });
    square(colors::green.withAlpha(150), {80, 80, 120, 40});

    const Size pixels = director::windowPixels();
    std::vector<std::uint32_t> updated(pixels.width * pixels.height), whole(updated.size());
    const auto onto = [&](std::vector<std::uint32_t>& target) {
        return raster::Target{target.data(), int(pixels.width), int(pixels.height), int(pixels.width)};
    };
    // Belongs to the one buffer that is updated and must live as long as it does, since it carries
    // what was kept in one frame into the next. The whole draws below do without it.
    raster::Underlay underlay;
    std::optional<DrawList> shown;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        now = frames[i];
        const DrawList list = director::draw();
        // The first frame has no earlier list and passes null, so it is drawn in full.
        raster::draw(list, onto(updated), shown ? &*shown : nullptr, &underlay);
        raster::draw(list, onto(whole));
        EXPECT_EQ(updated, whole);
        shown = list;
    }
    // Without this the test could pass with an underlay that never held anything.
    EXPECT_TRUE(std::ranges::any_of(underlay.depths, [](std::size_t depth) { return depth > 0; }));
}

// Tiles of a band that start from different quads (inside an opaque square, restored from the underlay, over black)
// are drawn together, each quad's row found once for all of them: each comes out as if it were drawn alone.
TEST_F(Redraw, AQuadAcrossTilesThatStartDifferentlyComesOutAsEachFrameDrawnWhole) {
    square(Color(30, 90, 60), {0, 0, 960, 640});
    // Its right edge at x 256 cuts through both stars, so their rows run over tiles with different
    // opaque quads at the bottom.
    scene->add<Canvas>([](DrawList& list) { list.fill({0, 0, 256, 640}, Color(200, 180, 40)); });
    Sprite* below = scene->add<Sprite>("theme/star.png");
    below->setContentSize(260, 260);
    below->setOpacity(160);
    Sprite* above = scene->add<Sprite>("theme/star.png");
    above->setContentSize(420, 300);
    above->setPosition(260, 300);
    above->setOpacity(140);

    const Size pixels = director::windowPixels();
    std::vector<std::uint32_t> updated(pixels.width * pixels.height), whole(updated.size());
    const auto onto = [&](std::vector<std::uint32_t>& target) {
        return raster::Target{target.data(), int(pixels.width), int(pixels.height), int(pixels.width)};
    };
    raster::Underlay underlay;
    std::optional<DrawList> shown;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // The lower star moves and turns in each frame and the upper one turns over it, so changes
        // occur at two depths of the pile.
        below->setPosition(150 + 23 * i, 290 + 5 * i);
        below->setRotation(11 * i);
        above->setRotation(3 + 4 * i);
        const DrawList list = director::draw();
        raster::draw(list, onto(updated), shown ? &*shown : nullptr, &underlay);
        raster::draw(list, onto(whole));
        EXPECT_EQ(updated, whole);
        shown = list;
    }
}

TEST_F(Redraw, ATileDoesNotKeepItsUnderlayAgainForChangesElsewhereThatLieBelowItsOwn) {
    for (int layer = 0; layer < 3; ++layer) square(Color(40 * layer, 90, 200, 120), {0, 0, 960, 640});
    int frame = 0;
    // It is added before the square and so painted below it: its changes come earlier in the list
    // than the square's own.
    scene->add<Canvas>([&](DrawList& list) {  // a shower, far from the square
        for (int i = 0; i < 8; ++i) list.fill({600.0 + 30 * i, 100.0 + frame, 10, 10}, colors::white.withAlpha(200));
    });
    // Steps between x 100 and 101, so its tiles change in each frame.
    scene->add<Canvas>([&](DrawList& list) { list.fill({100.0 + frame % 2, 300, 20, 20}, colors::red); });

    const Size pixels = director::windowPixels();
    std::vector<std::uint32_t> frameBuffer(pixels.width * pixels.height);
    const raster::Target target{frameBuffer.data(), int(pixels.width), int(pixels.height), int(pixels.width)};
    raster::Underlay underlay;
    std::optional<DrawList> shown;
    // The painters read this same counter. It ends at 4, so the draw after the loop gives a fifth
    // frame, compared with the fourth but never put into the buffer.
    for (; frame < 4; ++frame) {
        const DrawList list = director::draw();
        raster::draw(list, target, shown ? &*shown : nullptr, &underlay);
        shown = list;
    }
    const std::vector<raster::Drawn> before = raster::quadsOf(*shown);
    // Only plans the boxes for that fifth frame, which shows what the underlay would be used for.
    const std::vector<raster::DamagedBox> boxes =
        raster::damagedBoxes(raster::quadsOf(director::draw()), &before, target, &underlay);
    // The left quarter ends at 240 units; the square stays below 122 and the shower starts at 600.
    const auto isTheSquares = [&](const raster::DamagedBox& each) { return each.box.left < pixels.width / 4; };
    // The loop below would pass without checking anything if no box were found.
    ASSERT_TRUE(std::ranges::any_of(boxes, isTheSquares));
    for (const raster::DamagedBox& each : boxes | std::views::filter(isTheSquares)) {
        EXPECT_TRUE(each.restored);
        // The underlay already kept still serves the tile, so no quad is named at which to keep it
        // again.
        EXPECT_EQ(each.keptAt, raster::NOWHERE);
    }
}

// A square moving under the corner of a window's parchment, with a see-through shade over both: frame after frame the
// window comes out as each frame drawn whole, though where the parchment hides the square its pixels are left as they
// are shown (one marked there stays marked), until the window moves and they are drawn again.
TEST_F(Redraw, PixelsThatTheQuadsAboveEveryChangeHideAreLeftAsShown) {
    square(Color(40, 90, 200), {0, 0, 960, 640});
    int frame = 0;
    scene->add<Canvas>([&](DrawList& list) { list.fill({230.0 + frame, 90, 120, 120}, colors::red.withAlpha(220)); });
    Sprite* window = scene->add<Sprite>("theme/window.png");
    window->setContentSize(400, 400);
    window->setPosition(480, 320);
    square(colors::green.withAlpha(90), {200, 100, 200, 60});

    const Size pixels = director::windowPixels();
    std::vector<std::uint32_t> updated(pixels.width * pixels.height), whole(updated.size());
    const auto onto = [&](std::vector<std::uint32_t>& target) {
        return raster::Target{target.data(), int(pixels.width), int(pixels.height), int(pixels.width)};
    };
    // On the parchment under the square, in a tile where the square shows too.
    const std::size_t underParchment = std::size_t{455} * pixels.width + 316;
    constexpr std::uint32_t MARK = 0xABCDEF;
    raster::Underlay underlay;
    std::optional<DrawList> shown;
    for (; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 6) window->setPositionX(window->getPositionX() + 1);
        const DrawList list = director::draw();
        raster::draw(list, onto(whole));
        // Marks are set in the frames 3 to 5, when earlier frames have filled the underlay, and
        // stop before the window moves in frame 6.
        const bool marked = frame >= 3 && frame < 6;
        // Set just before the draw: if the pixel were drawn again, the mark would be gone.
        if (marked) updated[underParchment] = MARK;
        raster::draw(list, onto(updated), shown ? &*shown : nullptr, &underlay);
        if (marked) {
            EXPECT_EQ(updated[underParchment], MARK);
            // Puts the right value back, so that the comparison of the full buffers holds and the
            // next frame starts from a correct one.
            updated[underParchment] = whole[underParchment];
        }
        EXPECT_EQ(updated, whole);
        shown = list;
    }
}

// The textures of the pictures that a node painted in a list.
std::vector<const Texture*> texturesOf(const DrawList& list, const Node* node) {
    std::vector<const Texture*> textures;
    // Runs on over all batches, because painters has one entry for each quad of the list. It must
    // also count the quads of batches without a texture, or later ones would be matched to the
    // wrong node.
    std::size_t quad = 0;
    for (const Batch& batch : list.batches()) {
        // A quad takes four vertices.
        for (std::size_t each = 0; each < batch.vertexCount / 4; ++each, ++quad) {
            if (list.painters().at(quad) == node && batch.texture) textures.push_back(batch.texture.get());
        }
    }
    // The pointers are borrowed, so the list must outlive them.
    return textures;
}

// A texture put off has an empty bitmap until it is rendered.
bool rendered(const Texture* texture) { return !texture->bitmap.rgba.empty(); }

// Rays under a plain square, and a glow under a window's parchment, which is known to hide it only once the window is
// rendered, wait until a frame shows them; a spinner under a see-through shade, which may hide it until rendered,
// shows after all. A star under the square is too small to be worth asking about.
TEST_F(Redraw, ALargePictureWhollyUnderAnOpaqueOneIsRenderedOnlyOnceAFrameShowsIt) {
    const auto picture = [&](const char* path, Vec2 at, double scale = 1) {
        Sprite* sprite = scene->add<Sprite>(path);
        sprite->setPosition(at);
        sprite->setScale(scale);
        return sprite;
    };
    // The order of adding is the order of painting: each picture to be hidden goes in before its
    // cover.
    Sprite* underSquare = picture("theme/rays.png", {150, 150});
    Sprite* smallUnderSquare = picture("theme/star.png", {60, 60});
    // The local variable hides the fixture's method of the same name, hence the explicit this.
    Node* square = this->square(colors::green, {10, 10, 290, 290});
    Sprite* underShade = picture("theme/spinner.png", {800, 170}, 3);
    picture("theme/shade.png", {800, 170})->setContentSize(300, 300);
    Sprite* underParchment = picture("theme/glow.png", {480, 320}, 2);
    Sprite* window = picture("theme/window.png", {480, 320});
    window->setContentSize(400, 400);

    const DrawList covered = director::draw();
    TextureCache& cache = state<TextureCache>();
    EXPECT_FALSE(rendered(texturesOf(covered, underSquare).at(0)));
    EXPECT_FALSE(rendered(texturesOf(covered, underParchment).at(0)));
    EXPECT_TRUE(rendered(texturesOf(covered, smallUnderSquare).at(0)));
    EXPECT_TRUE(rendered(texturesOf(covered, underShade).at(0)));
    EXPECT_TRUE(rendered(texturesOf(covered, window).at(0)));
    // Counts only textures that were put off and rendered by a later draw; those rendered in this
    // first frame leave it at 0.
    EXPECT_EQ(cache.renderedLate(), 0);

    square->setVisible(false);
    const DrawList shown = director::draw();
    EXPECT_TRUE(rendered(texturesOf(shown, underSquare).at(0)));
    // Uncovering the rays must not bring in the glow, still hidden by the window.
    EXPECT_FALSE(rendered(texturesOf(shown, underParchment).at(0)));
    EXPECT_EQ(cache.renderedLate(), 1);
    window->setVisible(false);
    director::draw();
    // Read through the first list on purpose: the texture it holds is filled in place, not
    // replaced by another.
    EXPECT_TRUE(rendered(texturesOf(covered, underParchment).at(0)));
    EXPECT_EQ(cache.renderedLate(), 2);
}

TEST(TextureInk, TellsWhetherATexelOfABoxShows) {
    art::Pixels pixels{40, 36, std::vector<std::uint8_t>(40 * 36 * 4, 0)};
    // Sets the alpha byte of the texels (20, 20), (21, 20) and (39, 35) to 1, the least that still
    // shows.
    for (const int at : {20 * 40 + 20, 20 * 40 + 21, 35 * 40 + 39}) pixels.rgba[4 * at + 3] = 1;
    const Texture texture(std::move(pixels), 0);
    struct Case {
        std::string_view what;
        Texture::TexelBox box;
        bool inks;
    };
    for (const Case& each :
         {Case{"the whole", {0, 0, 40, 36}, true}, Case{"far from any ink", {0, 0, 12, 12}, false},
          Case{"on a dot", {19, 19, 21, 21}, true}, Case{"the last texel", {39, 35, 40, 36}, true},
          Case{"beyond its sides", {-20, -20, 0, 0}, false}, Case{"an empty box", {20, 20, 20, 20}, false}}) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(texture.inks(each.box), each.inks);
    }
    EXPECT_TRUE(Texture().inks({0, 0, 8, 8})) << "a texture still to be rendered may show anything";
}

TEST(OpaqueCore, LeavesOutTheBlocksOfTexelsThatShowThrough) {
    struct Case {
        std::string_view what;
        int clearFromX, clearToX, clearFromY, clearToY;  // texels of alpha 128
        Texture::TexelBox core;
    };
    // The core is cut in blocks of 8 texels. A soft edge 3 wide costs the first 8 columns; a
    // shadow from row 30 costs the block from row 24 on. The clear corner costs its whole row of
    // blocks, so the core starts at row 8.
    for (const Case& each :
         {Case{"all opaque", 0, 0, 0, 0, {0, 0, 40, 36}}, Case{"a soft left edge", 0, 3, 0, 36, {8, 0, 40, 36}},
          Case{"a shadow under it", 0, 40, 30, 36, {0, 0, 40, 24}}, Case{"a corner", 36, 40, 0, 2, {0, 8, 40, 36}},
          Case{"all see-through", 0, 40, 0, 36, {0, 0, 0, 0}}}) {
        SCOPED_TRACE(each.what);
        art::Pixels pixels{40, 36, std::vector<std::uint8_t>(40 * 36 * 4, 255)};
        for (int y = each.clearFromY; y < each.clearToY; ++y) {
            for (int x = each.clearFromX; x < each.clearToX; ++x) pixels.rgba[4 * (y * 40 + x) + 3] = 128;
        }
        const Texture texture(std::move(pixels), 0);
        const Texture::TexelBox core = texture.opaqueCore();
        EXPECT_EQ(std::tie(core.left, core.top, core.right, core.bottom),
                  std::tie(each.core.left, each.core.top, each.core.right, each.core.bottom));
    }
    // A texture not yet rendered promises no opaque texel, so it can hide nothing.
    EXPECT_EQ(Texture().opaqueCore().right, 0);
}

// A texture whose width is no whole number of blocks: its last blocks are read two texels at a time and then one.
TEST(OpaqueCore, ReadsTheBlocksCutShortAtTheRightSide) {
    // The last block starts at column 40 and is 3 wide. Texel 39 lies in the full block before it,
    // 41 in the pair and 42 is the single one left.
    for (const int seeThrough : {39, 41, 42}) {
        SCOPED_TRACE(seeThrough);
        art::Pixels pixels{43, 9, std::vector<std::uint8_t>(43 * 9 * 4, 255)};
        // Alpha 254 is already enough to spoil a block.
        pixels.rgba[4 * (8 * 43 + seeThrough) + 3] = 254;
        const Texture opaque(std::move(pixels), 0);
        const Texture::TexelBox core = opaque.opaqueCore();
        // The texel is in row 8, a block row only one texel tall. For 39 that row is given up,
        // leaving 43 by 8; for 41 and 42 the narrow last column goes instead, leaving 40 by 9.
        const int right = seeThrough < 40 ? 43 : 40, bottom = seeThrough < 40 ? 8 : 9;
        EXPECT_EQ(std::tuple(core.left, core.top, core.right, core.bottom), std::tuple(0, 0, right, bottom));
        art::Pixels clear{43, 9, std::vector<std::uint8_t>(43 * 9 * 4, 0)};
        clear.rgba[4 * (8 * 43 + seeThrough) + 3] = 1;
        const Texture dot(std::move(clear), 0);
        EXPECT_TRUE(dot.inks({seeThrough, 8, seeThrough + 1, 9}));
        // The box stops just short of the dot's row.
        EXPECT_FALSE(dot.inks({0, 0, 43, 8}));
    }
}

}  // namespace

#include "engine/draw_list.h"
#include "engine/font.h"
#include "engine/letters.h"
#include "engine/raster.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine/widgets/caption.h"
#include "engine/widgets/panel.h"
#include "engine/window.h"
#include "support/canvas.h"
#include "support/scene_test.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

struct Drawing : SceneTest {
    Node* square(Node* parent, Color color, Rect box) {
        return parent->add<Canvas>([=](DrawList& list) { list.fill(box, color); });
    }

    static Color pixelAt(const art::Pixels& frame, int x, int y) {
        const std::uint8_t* pixel = &frame.rgba.at(4 * ((frame.height - 1 - y) * frame.width + x));
        return {pixel[0], pixel[1], pixel[2]};
    }
};

std::vector<std::string> linesOf(std::string_view text, double width) {
    std::vector<std::string> lines;
    for (const TextLine& line : layoutText(text, {}, width).lines) lines.push_back(line.text);
    return lines;
}

TEST_F(Drawing, OrderClippingOpacityAndGreyReachThePixels) {
    Node* clipper = square(scene, colors::red, {0, 0, 20, 20});
    clipper->setContentSize(40, 40);
    clipper->setClippingEnabled(true);
    square(clipper, colors::green, {0, 0, 90, 90})->setLocalZOrder(-1);
    Node* faint = scene->add<Node>();
    faint->setOpacity(128);
    square(faint, colors::white, {100, 0, 20, 20});
    Node* grey = square(scene, colors::red, {200, 0, 20, 20});
    square(grey, colors::red, {300, 0, 20, 20});
    grey->setGrey(true);

    const art::Pixels frame = captureFrame();
    EXPECT_EQ(pixelAt(frame, 10, 10), colors::red);
    EXPECT_EQ(pixelAt(frame, 30, 30), colors::green);
    EXPECT_EQ(pixelAt(frame, 50, 30), colors::black);
    EXPECT_NEAR(pixelAt(frame, 110, 10).r, 128, 2);
    EXPECT_EQ(pixelAt(frame, 210, 10), colors::red.greyed());
    EXPECT_EQ(pixelAt(frame, 310, 10), colors::red);
    grey->setGreyTree(true);
    EXPECT_EQ(pixelAt(captureFrame(), 310, 10), colors::red.greyed());
}

// A node that fades as one is laid as the picture that it shows at rest: its top square hides the one under it
// however far it has faded, and a fade that changes nothing else renders that picture once.
TEST_F(Drawing, ANodeThatFadesAsOneIsLaidAsOnePicture) {
    square(scene, colors::green, {0, 0, 200, 40});
    const auto fading = [&](double x, bool asOne) {
        Node* node = scene->add<Node>();
        square(node, colors::red, {x, 0, 40, 40});
        square(node, colors::white, {x + 10, 10, 20, 20});
        node->setFadesAsOne(asOne);
        return node;
    };
    Node* apart = fading(0, false);
    Node* one = fading(100, true);
    const art::Pixels rest = captureFrame();
    EXPECT_EQ(pixelAt(rest, 120, 20), colors::white);
    EXPECT_EQ(pixelAt(rest, 102, 2), colors::red);

    for (Node* node : {apart, one}) node->setOpacity(128);
    const DrawList half = director::draw();
    const art::Pixels frame = captureFrame();
    EXPECT_NEAR(pixelAt(frame, 20, 20).r, 192, 3) << "apart, the red square shows through the white one";
    EXPECT_NEAR(pixelAt(frame, 20, 20).g, 191, 3);
    EXPECT_NEAR(pixelAt(frame, 120, 20).r, 128, 3) << "as one, the white square hides the red one";
    EXPECT_NEAR(pixelAt(frame, 120, 20).g, 255, 2);
    EXPECT_NEAR(pixelAt(frame, 102, 2).r, 128, 3);
    EXPECT_NEAR(pixelAt(frame, 102, 2).g, 127, 3);

    one->setOpacity(60);
    const DrawList faint = director::draw();
    const auto pictureOf = [](const DrawList& list) { return list.batches().back().texture; };
    ASSERT_TRUE(pictureOf(half));
    EXPECT_EQ(pictureOf(faint), pictureOf(half));
    for (Node* node : {apart, one}) node->setOpacity(255);
    EXPECT_EQ(captureFrame().rgba, rest.rgba) << "opaque, it is drawn as any other node";
}

TEST_F(Drawing, TurnedGradedAndAddedQuadsReachThePixels) {
    Node* turned = square(scene, colors::white, {-20, -20, 40, 40});
    turned->setPosition(100, 100);
    turned->setRotation(45);
    scene->add<Canvas>([](DrawList& list) { list.gradient({200, 0, 20, 100}, colors::white, colors::black); });
    square(scene, colors::red, {300, 0, 20, 20});
    square(scene, colors::green.withAlpha(128), {300, 0, 20, 20})->setAdditive(true);

    const art::Pixels frame = captureFrame();
    EXPECT_EQ(pixelAt(frame, 100, 100), colors::white);
    EXPECT_EQ(pixelAt(frame, 100, 126), colors::white);  // a corner points up, past the upright square's edge
    EXPECT_EQ(pixelAt(frame, 81, 119), colors::black);   // the upright square's corner is cut off
    EXPECT_NEAR(pixelAt(frame, 210, 50).r, 128, 3);
    EXPECT_GT(pixelAt(frame, 210, 90).r, pixelAt(frame, 210, 10).r);
    EXPECT_EQ(pixelAt(frame, 310, 10), Color(255, 128, 0));
}

TEST_F(Drawing, AFrameDrawnOverTheLastWhereItDiffersEqualsOneDrawnWhole) {
    Sprite* star = scene->add<Sprite>("theme/star.png");
    star->setPosition(100, 100);
    Node* faint = square(scene, colors::green.withAlpha(100), {90, 90, 300, 40});
    const DrawList first = director::draw();
    star->setPosition(400, 300);
    star->setRotation(30);
    faint->setVisible(false);
    const DrawList second = director::draw();

    const Size pixels = director::windowPixels();
    const auto frame = [&] { return std::vector<std::uint32_t>(pixels.width * pixels.height, 0x123456); };
    std::vector<std::uint32_t> updated = frame(), whole = frame();
    const auto onto = [&](std::vector<std::uint32_t>& target) {
        return raster::Target{target.data(), int(pixels.width), int(pixels.height), int(pixels.width)};
    };
    raster::draw(first, onto(updated));
    const std::vector<raster::Region> redrawn = raster::draw(second, onto(updated), &first);
    raster::draw(second, onto(whole));
    EXPECT_EQ(updated, whole);
    EXPECT_FALSE(redrawn.empty());
    EXPECT_TRUE(raster::draw(second, onto(updated), &second).empty());
}

// What a picture gives a pixel of `ground`: the texels around texel coordinates x, y (their centres at whole numbers)
// weighted by how near they lie, tinted, and laid over the ground by their opacity or added to it.
Color sampledOver(const art::Pixels& picture, double x, double y, Color tint, bool additive, Color ground) {
    const auto texel = [&](int column, int row, int channel) -> double {
        column = std::clamp(column, 0, picture.width - 1), row = std::clamp(row, 0, picture.height - 1);
        return picture.rgba[4 * (row * picture.width + column) + channel];
    };
    const int column = static_cast<int>(std::floor(x)), row = static_cast<int>(std::floor(y));
    const double across = x - column, down = y - row;
    double sampled[4];
    for (int channel = 0; channel < 4; ++channel) {
        const double above = texel(column, row, channel) * (1 - across) + texel(column + 1, row, channel) * across;
        const double below =
            texel(column, row + 1, channel) * (1 - across) + texel(column + 1, row + 1, channel) * across;
        sampled[channel] = above * (1 - down) + below * down;
    }
    const double tints[4] = {double(tint.r), double(tint.g), double(tint.b), double(tint.a)};
    const double alpha = sampled[3] * tints[3] / 255 / 255;
    const auto laid = [&](int channel, double under) {
        const double colour = sampled[channel] * tints[channel] / 255;
        return static_cast<int>(
            std::lround(additive ? std::min(255.0, under + colour * alpha) : colour * alpha + under * (1 - alpha)));
    };
    return {laid(0, ground.r), laid(1, ground.g), laid(2, ground.b)};
}

TEST_F(Drawing, APictureIsSampledTintedAndLaidOrAddedAsAGraphicsCardWould) {
    struct Case {
        Color tint;
        bool additive;
        double scale;  // 1 lies on the texels
        bool flipped = false;
        double turn = 0;  // clockwise degrees: the star's clear corners are then left out a few pixels at a time
    };
    const Color ground(40, 90, 160);
    square(scene, ground, {0, 0, 400, 400});
    Sprite* star = scene->add<Sprite>("theme/star.png");
    star->setAnchorPoint(0, 0);
    for (const Case& each :
         {Case{colors::white, false, 1}, Case{colors::white.withAlpha(150), false, 1},
          Case{Color(255, 128, 40, 200), false, 2}, Case{colors::white, true, 2.5},
          Case{Color(90, 200, 255, 120), true, 1}, Case{colors::white.withAlpha(90), false, 0.75},
          Case{colors::white, false, 3.5, true}, Case{Color(255, 128, 40, 200), true, 4.25, true},
          Case{colors::white, false, 3, false, 30}, Case{Color(90, 200, 255, 160), true, 2, true, -63},
          Case{colors::white.withAlpha(200), false, 4, false, 171}}) {
        star->setColor(each.tint);
        star->setOpacity(each.tint.a);
        star->setAdditive(each.additive);
        star->setScale(each.scale);
        star->setFlippedX(each.flipped);
        star->setRotation(each.turn);
        star->setPosition(each.turn == 0 ? Vec2(20, 20) : Vec2(200, 200));
        const art::Pixels frame = captureFrame();
        const art::Pixels& picture = director::draw().batches().at(1).texture->bitmap;
        const Size size = star->getContentSize();
        const Transform toStar = star->toWorld().inverse();
        int checked = 0, wrong = 0;
        // Every pixel inside, but those on its edge, which may fall either way.
        for (int x = 0; x < 400; ++x) {
            for (int y = 0; y < 400; ++y) {
                const Vec2 at = toStar.apply(Vec2(x + 0.5, y + 0.5));
                const double edge = 1 / each.scale;
                if (at.x < edge || at.x > size.width - edge || at.y < edge || at.y > size.height - edge) continue;
                const double across = each.flipped ? size.width - at.x : at.x;
                const double u = across * picture.width / size.width - 0.5;
                const double v = (size.height - at.y) * picture.height / size.height - 0.5;
                const Color expected = sampledOver(picture, u, v, each.tint, each.additive, ground);
                const Color shown = pixelAt(frame, x, y);
                ++checked;
                wrong += std::abs(shown.r - expected.r) > 2 || std::abs(shown.g - expected.g) > 2 ||
                         std::abs(shown.b - expected.b) > 2;
            }
        }
        EXPECT_GT(checked, 300);
        EXPECT_EQ(wrong, 0) << "scale " << each.scale << ", additive " << each.additive << ", flipped " << each.flipped
                            << ", turned " << each.turn;
    }
}

// Pictures laid four pixels at a time come out as when laid two at a time: on their texels or between them, scaled,
// turned, mirrored, tinted, added, reaching past their picture's edges and in rows of a few pixels.
TEST_F(Drawing, FourPixelsLaidAtOnceComeOutAsTwoAtATime) {
    if (!raster::canLayFourAtOnce()) GTEST_SKIP() << "the processor lays two pixels at a time only";
    square(scene, Color(40, 90, 160), {0, 0, 960, 640});
    Sprite* rays = scene->add<Sprite>("ui_main/gain_hero_bg1");
    rays->setPosition(700, 420);
    rays->setScale(1.3);
    rays->setRotation(-21);
    rays->setColor(Color(255, 200, 120));
    struct Star {
        Vec2 at;
        double scale, turn;
        Color tint;
        bool additive = false, flipped = false;
    };
    for (const Star& each :
         {Star{{30.3, 40.6}, 2.5, 0, colors::white}, Star{{300, 300}, 3, 30, colors::white},
          Star{{150, 420}, 4.25, -63, Color(90, 200, 255, 160), true, true},
          Star{{420, 80}, 0.75, 171, colors::white.withAlpha(200)},
          Star{{620, 560}, 0.4, 12, Color(255, 128, 40, 200), true},
          Star{{950, 10}, 3.5, 45, colors::white, false, true}, Star{{60, 300}, 1, 0, Color(255, 128, 40, 200)},
          Star{{500, 300}, 1, 0, colors::white}, Star{{520, 310}, 1, 0, colors::white.withAlpha(120), true, true},
          Star{{3, 630}, 1, 0, colors::white}}) {
        Sprite* star = scene->add<Sprite>("theme/star.png");
        star->setPosition(each.at);
        star->setScale(each.scale);
        star->setRotation(each.turn);
        star->setColor(each.tint);
        star->setOpacity(each.tint.a);
        star->setAdditive(each.additive);
        star->setFlippedX(each.flipped);
    }
    captureFrame();
    state<raster::Fill>().fourAtOnce = true;
    const art::Pixels four = captureFrame();
    state<raster::Fill>().fourAtOnce = false;
    const art::Pixels two = captureFrame();
    state<raster::Fill>().fourAtOnce = true;
    ASSERT_EQ(four.rgba.size(), two.rgba.size());
    std::size_t unlike = 0;
    for (std::size_t at = 0; at < four.rgba.size(); ++at) unlike += four.rgba[at] != two.rgba[at];
    EXPECT_EQ(unlike, 0);
    EXPECT_NE(pixelAt(four, 700, 420), Color(40, 90, 160));
}

TEST_F(Drawing, ALargeSlantedPictureIsDrawnWhole) {
    game.resize({2880, 1920});
    Sprite* rays = scene->add<Sprite>("ui_main/gain_hero_bg1");
    rays->setPosition(480, 320);
    rays->setScale(1.6);
    rays->setRotation(27);
    const art::Pixels frame = captureFrame();
    for (const auto& [x, y] : {std::pair{1440, 960}, {1000, 1400}, {1900, 500}}) {
        EXPECT_NE(pixelAt(frame, x, y), colors::black) << x << "," << y;
    }
}

// A picture squeezed to a sliver of a pixel, as a flip or a closing animation passes through, draws nothing wrong.
TEST_F(Drawing, APictureSqueezedToASliverOfAPixelLeavesTheRestAsItWas) {
    Sprite* rays = scene->add<Sprite>("ui_main/gain_hero_bg1");
    rays->setPosition(480, 320);
    rays->setRotation(27);
    square(scene, colors::red, {100, 100, 20, 20});
    for (const double squeeze : {1e-5, 1e-4, 1e-3}) {
        rays->setScaleX(squeeze);
        const art::Pixels frame = captureFrame();
        EXPECT_EQ(pixelAt(frame, 110, 110), colors::red) << squeeze;
        EXPECT_EQ(pixelAt(frame, 300, 500), colors::black) << squeeze;
    }
}

TEST_F(Drawing, AFrameThatShowsNothingNewEqualsTheLast) {
    Sprite* star = scene->add<Sprite>("theme/star.png");
    const DrawList first = director::draw();
    EXPECT_EQ(director::draw(), first);
    star->setPosition(1, 0);
    EXPECT_NE(director::draw(), first);
    star->setPosition(0, 0);
    star->setOpacity(200);
    EXPECT_NE(director::draw(), first);
}

TEST_F(Drawing, SpritesOfOnePictureShareABatchAndNothingIsRasterisedBeforeADraw) {
    for (int i = 0; i < 50; ++i) scene->add<Sprite>("theme/star.png")->setPosition(10 * i, 100);
    scene->add<Sprite>("theme/window.png")->setContentSize(400, 300);
    game.wait(1);
    EXPECT_EQ(state<TextureCache>().bytes(), 0);
    const DrawList list = director::draw();
    ASSERT_EQ(list.batches().size(), 2);
    EXPECT_EQ(list.batches()[1].vertexCount, 9 * 4);
}

TEST_F(Drawing, AHiddenNodeOutOfViewPreparedAheadShowsWithNothingRenderedAgain) {
    Node* away = scene->add<Node>();
    away->setPosition(5000, 0);
    Sprite* star = away->add<Sprite>("theme/star.png");
    star->setScale(2);
    star->setVisible(false);
    DrawList::prepare(*star);
    const std::size_t prepared = state<TextureCache>().bytes();
    EXPECT_GT(prepared, 0);
    away->setPosition(0, 0);
    star->setVisible(true);
    director::draw();
    EXPECT_EQ(state<TextureCache>().bytes(), prepared);
}

TEST_F(Drawing, WhatLiesUnderAFullScreensGroundIsLeftUndrawnUnlessTheGroundLetsItShow) {
    struct Case {
        const char* what;
        std::function<void(Node& screen, Cover& ground)> change;
        bool hides;
    };
    square(scene, colors::red, {0, 0, 20, 20});
    for (const Case& each :
         {Case{"a ground", [](Node&, Cover&) {}, true},
          Case{"a screen that moves and grows",
               [](Node&screen, Cover&) {
                   screen.setPosition(300, 100);
                   screen.setScale(0.2);
               },
               true},
          Case{"a fading screen", [](Node&screen, Cover&) { screen.setOpacity(200); }, false},
          Case{"a fading ground", [](Node&, Cover&ground) { ground.setOpacity(200); }, false},
          Case{"a hidden ground", [](Node&, Cover&ground) { ground.setVisible(false); }, false},
          Case{"a ground without a picture", [](Node&, Cover&ground) { ground.setBackGroundImage(""); }, false}}) {
        Node* screen = scene->add<Node>();
        auto* ground = screen->add<Cover>(0);
        ground->setBackGroundImage("theme/window.png");
        each.change(*screen, *ground);
        const DrawList list = director::draw();
        const bool underDrawn = std::ranges::any_of(list.batches(), [](const Batch& batch) { return !batch.texture; });
        EXPECT_EQ(underDrawn, !each.hides) << each.what;
        screen->removeFromParent();
    }
}

TEST_F(Drawing, TextIsRasterisedForTheWindowAndItsCacheIsBounded) {
    int counter = 0;
    scene->add<Canvas>([&](DrawList& list) { list.text(fmt::format("Đào viên {}", counter), {.size = 100}, {0, 0}); });
    const int small = director::draw().batches().at(0).texture->bitmap.width;
    game.resize({1920, 1280});
    EXPECT_NEAR(director::draw().batches().at(0).texture->bitmap.width, 2 * small, 6);
    for (; counter < 20; ++counter) director::draw();
    EXPECT_LE(state<TextureCache>().bytes(), TextureCache::textBudget);
}

TEST_F(Drawing, TextBreaksBetweenWordsAndInsideOneThatIsTooLong) {
    const double width = textWidth("Quan Vân", {});
    EXPECT_THAT(linesOf("Quan Vân Trường\n\nLưu Bị", width), ElementsAre("Quan Vân", "Trường", "", "Lưu Bị"));
    EXPECT_THAT(linesOf("ệệệ", textWidth("ệệ", {})), ElementsAre("ệệ", "ệ"));
    EXPECT_THAT(linesOf("ab", 1), ElementsAre("a", "b"));
    EXPECT_THAT(linesOf("", 50), ElementsAre(""));
    EXPECT_EQ(layoutText("a\nb", {}).size.height, 2 * lineHeight({}));
}

// Lines laid out alone and the words of a widget wrap alike.
TEST_F(Drawing, WordsInBracketsStayOnOneLineWhereTheyFitOne) {
    const struct {
        const char* text;
        const char* widest;  // the words that fit a line exactly
        std::vector<std::string> lines;
    } cases[] = {
        {"Rượu (Đã mua)", "(Đã mua)", {"Rượu", "(Đã mua)"}},
        {"Nhận [Rượu Đỗ Khang x10] rồi", "[Rượu Đỗ Khang x10]", {"Nhận", "[Rượu Đỗ Khang x10]", "rồi"}},
        {"(Đã mua) Rượu Nếp", "(Đã mua) Rượu", {"(Đã mua) Rượu", "Nếp"}},
        {"Rượu (Đã mua hôm nay)", "Rượu (Đã mua", {"Rượu (Đã mua", "hôm nay)"}},  // too wide for any line
        {"Rượu (Đã mua", "Rượu (Đã", {"Rượu (Đã", "mua"}},                        // never closed
    };
    for (const auto& wrap : cases) {
        EXPECT_THAT(linesOf(wrap.text, textWidth(wrap.widest, {})), ElementsAreArray(wrap.lines)) << wrap.text;
        Caption caption;
        caption.runs = {TextRun{.text = wrap.text}};
        caption.layOut({});
        caption.layOut({textWidth(wrap.widest, caption.font()), 0});
        EXPECT_THAT(caption.lineTexts(), ElementsAreArray(wrap.lines)) << wrap.text;
    }
}

// So do words in brackets whose middle is of another colour, as "Rượu (Đã mua)" with "Đã mua" in red: the group
// spans three runs and breaks as it would in one.
TEST_F(Drawing, WordsInBracketsAcrossColourRunsStayOnOneLineWhereTheyFitOne) {
    const struct {
        std::vector<std::string> runs;  // in turn plain and red
        const char* widest;             // the words that fit a line exactly
        std::vector<std::string> lines;
    } cases[] = {
        {{"Rượu (", "Đã mua", ")"}, "(Đã mua)", {"Rượu", "(Đã mua)"}},
        {{"Nhận [", "Rượu Đỗ Khang x10", "] rồi"}, "[Rượu Đỗ Khang x10]", {"Nhận", "[Rượu Đỗ Khang x10]", "rồi"}},
        {{"Mua Rượu Nếp (", "Đã", " mua)"}, "Mua Rượu Nếp", {"Mua Rượu Nếp", "(Đã mua)"}},
        {{"Rượu (", "Đã mua hôm nay", ")"}, "Rượu (Đã mua", {"Rượu (Đã mua", "hôm nay)"}},   // too wide for any line
        {{"Rượu (", "Đã mua\nhôm", " nay)"}, "Rượu (Đã mua", {"Rượu (Đã mua", "hôm nay)"}},  // broken by the text
    };
    for (const auto& wrap : cases) {
        Caption caption;
        for (std::size_t i = 0; i < wrap.runs.size(); ++i)
            caption.runs.push_back({.text = wrap.runs[i], .color = i % 2 ? std::optional(colors::red) : std::nullopt});
        caption.layOut({});
        caption.layOut({textWidth(wrap.widest, caption.font()), 0});
        EXPECT_THAT(caption.lineTexts(), ElementsAreArray(wrap.lines)) << wrap.widest;
    }
}

// A caption that keeps last words together ends no paragraph of two lines or more on a word alone where the line before
// spares one and the last line still holds both; one that does not wraps as it fits.
TEST_F(Drawing, ALastWordAloneTakesTheWordBeforeItDownWhereTheLinesAllow) {
    const struct {
        const char* text;
        const char* widest;  // the words that fit a line exactly
        std::vector<std::string> greedy, balanced;
    } cases[] = {
        {"Lưu Bị Quan Vũ Trương Phi\nTào Tháo",
         "Lưu Bị Quan Vũ Trương",
         {"Lưu Bị Quan Vũ Trương", "Phi", "Tào Tháo"},
         {"Lưu Bị Quan Vũ", "Trương Phi", "Tào Tháo"}},
        {"Lưu Bị Vũ", "Lưu Bị", {"Lưu Bị", "Vũ"}, {"Lưu Bị", "Vũ"}},                         // one word left above
        {"ab cd ef mmmm", "ab cd ef", {"ab cd ef", "mmmm"}, {"ab cd ef", "mmmm"}},           // both too wide
        {"Lưu Bị (Vũ) Phi", "Lưu Bị (Vũ)", {"Lưu Bị (Vũ)", "Phi"}, {"Lưu Bị (Vũ)", "Phi"}},  // a bracketed word stays
    };
    for (const auto& wrap : cases) {
        for (const bool keeps : {false, true}) {
            Caption caption;
            caption.runs = {TextRun{.text = wrap.text}};
            caption.keepsLastWordsTogether = keeps;
            caption.layOut({});
            caption.layOut({textWidth(wrap.widest, caption.font()), 0});
            EXPECT_THAT(caption.lineTexts(), ElementsAreArray(keeps ? wrap.balanced : wrap.greedy)) << wrap.text;
            if (keeps) {
                EXPECT_EQ(caption.lineWidths().back(), textWidth(wrap.balanced.back(), caption.font()));
            }
        }
    }
}

// A name in a box of two lines, as an item's under its icon or a trait's tile, keeps its words together: one line while
// it fits there shrunk a little (a pair, which any wrap splits, shrunk further), else its last two words on the last
// line. Each box is `share` of the name's width at the full size, or as wide as `widest` when `share` is 0.
TEST_F(Drawing, ANameKeepsItsWordsTogetherWhereItsBoxAllows) {
    const struct {
        const char* name;
        double share;
        const char* widest;
        std::vector<std::string> lines;
    } cases[] = {
        {"Chính Trực", 0.9, "", {"Chính Trực"}},                             // shrunk a tenth
        {"Chính Trực", 0.75, "", {"Chính Trực"}},                            // a pair shrinks past four fifths
        {"Chính Trực", 0.55, "", {"Chính", "Trực"}},                         // too narrow for one line
        {"Quà Ngày Mai", 0.85, "", {"Quà Ngày Mai"}},                        // shrunk
        {"Hồn Vạn Năng", 0, "Hồn Vạn Năng", {"Hồn Vạn Năng"}},               // fits as it is
        {"Hồn Vạn Năng", 0.72, "", {"Hồn", "Vạn Năng"}},                     // not "Hồn Vạn / Năng"
        {"Trang Bị Vạn Năng", 0, "Trang Bị Vạn", {"Trang Bị", "Vạn Năng"}},  // not "Trang Bị Vạn / Năng"
        {"Rượu Đỗ Khang", 0.72, "", {"Rượu", "Đỗ Khang"}},
    };
    for (const auto& each : cases) {
        Caption caption;
        caption.runs = {TextRun{.text = each.name}};
        caption.look.size = 18;
        caption.keepsNameWhole = true;
        caption.layOut({});
        const double width = each.share > 0 ? each.share * textWidth(each.name, caption.font())
                                            : textWidth(each.widest, caption.font()) + 0.5;
        caption.layOut({width, 2 * lineHeight(caption.font())});
        EXPECT_THAT(caption.lineTexts(), ElementsAreArray(each.lines)) << each.name << " at " << each.share;
        EXPECT_FALSE(caption.overflows()) << each.name;
        EXPECT_GE(caption.fittedSize(), 0.7 * 18) << each.name;
    }
}

TEST_F(Drawing, InvalidBytesReadAsReplacementMarks) {
    for (const std::string_view bad : {"\xFF", "\x80", "\xE1\xBB", "\xC0\x80", "\xED\xA0\x80", "\xF7\xBF\xBF\xBF"}) {
        EXPECT_DOUBLE_EQ(textWidth(bad, {}), bad.size() * textWidth("\uFFFD", {}));
    }
    for (const char32_t character : {U'a', U'đ', U'ệ', U'🍑'}) {
        std::size_t offset = 0;
        EXPECT_EQ(nextCodePoint(toUtf8(character), offset), character);
    }
}

// Vietnamese capitals with their marks begin a name; their small letters, digits and signs do not.
TEST_F(Drawing, AWordBeginsWithACapitalOfItsMarkedLetters) {
    for (const std::string_view name : {"Lữ", "Ải", "Đào", "Ấp", "Ỹ", "Ơn", "Ưng", "Ĩ", "Ũ", "Ăn", "Ý"})
        EXPECT_TRUE(startsWithCapital(name)) << name;
    for (const std::string_view word : {"", "ải", "đào", "ấp", "ỹ", "ơn", "ưng", "5", "×", "(Đã", "\xFF"})
        EXPECT_FALSE(startsWithCapital(word)) << word;
}

// Lines keep the glyphs they draw for later lines; a line must come out as it does when nothing was kept. 15 and 30
// are both drawn from glyphs of 60 pixels, at four and at two times their size.
TEST(Glyphs, ALineHasTheSamePixelsWhateverWasDrawnBefore) {
    const TextStyle styles[] = {{.size = 30}, {.size = 15}, {.size = 15, .outline = 2}, {.size = 30, .bold = true}};
    const auto drawn = [](const TextStyle& style) { return font::rasterise(font::layOut("Đào viên jỷ", style)).rgba; };
    std::vector<std::vector<std::uint8_t>> alone;
    for (const TextStyle& style : styles) {
        destroyAllState();
        alone.push_back(drawn(style));
    }
    destroyAllState();
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < std::size(styles); ++i) EXPECT_EQ(drawn(styles[i]), alone[i]) << i;
    }
    destroyAllState();
}

}  // namespace

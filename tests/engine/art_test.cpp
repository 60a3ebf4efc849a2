/*
 * Checks how pictures are made from JSON rules and SVG drawings, kept on disk between runs and
 * shown by figures, effects and text, mostly by reading single pixels back. Many tests write a few
 * rules into a temporary folder on the search path, render them, and take the reported faults from
 * game.takeErrors, which has to be emptied before the next check of it means anything. Tests of
 * kept art divide their work into runs: a run must be ended before its files are read or changed,
 * since that is what finishes the writing. Others walk over the game's own rules, tables and
 * layouts, so a new rule is checked without a new test. The rest covers the helpers for threads,
 * recipes and sounds.
 */
#include "engine/art/art.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <numbers>
#include <thread>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/state.h"
#include "engine/art/codec.h"
#include "engine/art/kept.h"
#include "engine/art/parallel.h"
#include "engine/art/picture_header.h"
#include "engine/art/pixels.h"
#include "engine/art/recipe.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/effect.h"
#include "engine/figure.h"
#include "engine/font.h"
#include "engine/rig.h"
#include "engine/sound.h"
#include "engine/text.h"
#include "engine/texture_cache.h"
#include "engine/widgets/panel.h"
#include "engine/window.h"
#include "support/scene_test.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Gives each test a folder of its own whose files are found like the game's resources. The game's
// own art stays reachable beside it, which is why tests can show theme/star without writing a rule
// for it.
class Art : public SceneTest {
protected:
    Art() {
        std::filesystem::create_directories(folder.path() / "art/svg");
        addSearchPath(folder.path());
    }

    void write(const std::string& path, std::string_view content) {
        writeFileAtomically(folder.path() / path, content);
    }

    static std::string centreOf(std::string_view path) {
        const art::Pixels pixels = art::render(path, 1);
        // Pixels lie row by row from the top, four bytes each in the order red, green, blue,
        // alpha. For a picture of 40 x 20 the centre is pixel 10 * 40 + 20 = 420, which starts at
        // byte 1680.
        const std::uint8_t* pixel = &pixels.rgba[4 * (pixels.height / 2 * pixels.width + pixels.width / 2)];
        return art::colorText({pixel[0], pixel[1], pixel[2], pixel[3]});
    }

    // Draws it small: a fault in the recipe reaches the error hook and fails the test.
    void expectDrawn(const std::string& path) {
        // A recipe with parts describes a moving rig and not one picture, so the pictures that its
        // parts show are checked one by one in its place.
        const std::optional<art::Recipe> recipe = art::findRecipe(path);
        const bool moves = recipe && recipe->has("parts");
        for (const std::string& picture : moves ? Rig::load(path)->pictures : std::vector{path}) {
            const art::PictureInfo info = art::describe(picture);
            EXPECT_TRUE(info.covered) << picture;
            // The scale makes the longer side 16 pixels: a picture of 64 x 32 is drawn at 0.25, as
            // 16 x 8. That keeps a walk over many rules quick while each layer of the recipe is
            // still read.
            if (isFirstOfItsKind(picture)) art::render(picture, 16 / std::max(info.width, info.height));
        }
    }

    // Of the paths that one wildcard rule serves by number, drawing one is enough.
    bool isFirstOfItsKind(std::string path) {
        // Without their digits, images/item/a_1 and images/item/a_2 both become images/item/a_,
        // and only the first is drawn. A path with a plain rule of its own keeps its digits, as it
        // may look like nothing else. Only the test that walks the rule names fills plainRules;
        // elsewhere the set is empty and digits are dropped from all paths.
        if (!plainRules.contains(path)) std::erase_if(path, [](char letter) { return letter >= '0' && letter <= '9'; });
        return drawn.insert(path).second;
    }

    TemporaryFolder folder;
    // Both last for one test: drawn holds the shortened paths already rendered, and plainRules
    // must hold a name before that name is passed to expectDrawn.
    std::set<std::string> plainRules, drawn;
};

// Searches the whole value, however deep the rows are nested, for fields named like the column. A
// field that is not text, such as a number, adds nothing, and a text found twice is kept once
// because the result is a set.
void collectTexts(const Value& value, std::string_view column, std::set<std::string>& texts) {
    if (value.isArray()) {
        for (const Value& element : value.array()) collectTexts(element, column, texts);
    } else if (value.isMap()) {
        for (const auto& [key, field] : value.map()) {
            if (key == Value(column) && field.isText()) texts.insert(field.text());
            collectTexts(field, column, texts);
        }
    }
}

// One kind of reference from the game's tables to pictures. Tables and paths are lists separated
// by spaces, and {} in a path stands for the text found in the column. A card whose card_res is x
// thus needs player/x, hero/card_x_04 and images/ChapterIcon/x.
struct PictureColumn {
    const char* tables;
    const char* column;
    const char* paths;
};

// Each row combines all its tables with all its paths. The creatures' test picks rows by comparing
// the whole text of the tables field, so "monster boss" written in another order would no longer
// be picked there.
constexpr PictureColumn pictureColumns[] = {
    {"amulet color_material currency equipment_color_material equipment_fragment equipment_star_material exchange_item "
     "exp_drink game_item gift_package gold_brick home_furnitureitem home_item jewel pet_item tactics treasure_box",
     "icon", "images/item/{}"},
    {"currency", "icon", "ui_main/common_item/{}"},
    {"fashion", "icon_male", "images/item/{}"},
    {"fashion", "icon_female", "images/item/{}"},
    {"fashion", "card_res_male", "player/{}"},
    {"fashion", "card_res_female", "player/{}"},
    {"hero_equipment hero_personal", "icon", "images/EquipItem/{}"},
    {"skill_basic_gen", "skill_image", "images/skill/{}"},
    {"amulet", "img", "images/skill/{}"},
    {"pet", "specialty_icon", "images/skill/{}"},
    {"pet", "pet_res", "player/{}"},
    {"card", "card_res", "player/{} hero/card_{}_04 images/ChapterIcon/{}"},
    {"card_frame", "face_frame", "images/HeadIcon/{}"},
    {"card_frame", "card_frame", "ui_main/{}"},
    {"card_frame", "small_card_border", "ui_main/common_item/{}"},
    {"card_frame", "big_card_border", "ui_main/common_item/{}"},
    {"god_config", "god_res", "player/{}"},
    {"monster boss", "res", "player/{}"},
    {"monster boss", "image", "images/ChapterIcon/{}"},
    {"avatar", "avatar_icon", "images/ChapterIcon/{}"},
    {"avatar", "border_img", "{}"},
    {"hero_mystery", "image", "images/Mystery/{}"},
    {"level", "icon", "images/StageIcon/{}_1"},
    {"chapter", "bg", "ui_main/common_bg/{}"},
    {"challenge", "imgbtn", "ui_main/common_bg/{}"},
    {"save_road", "icon", "images/SaveRoad/{}"},
    {"save_road", "bigIcon", "images/SaveRoad/{}"},
    {"team_war", "page_img", "images/TeamWar/{}"},
    {"team_war", "city_img", "images/TeamWar/{}"},
    {"fair_pvp", "box_icon", "ui_main/common_item/{}"},
    {"qiyu", "mapBg", "ui_main/QiYu/{}"},
    {"activity_config activity_normal_config", "activity_icon", "images/ActivityIcon/{}"},
};

// A glyph of the colour emoji font, not the path of a picture of ours.
bool isEmoji(std::string_view glyph) {
    // In UTF-8 a byte from 0xe2 on can only begin a character from U+2000 up, as continuation
    // bytes end at 0xbf. Vietnamese letters begin with 0xe1 or less and so do not count, while the
    // star U+2B50 begins with 0xe2. The cast is needed because char may be signed, which would
    // make such bytes negative.
    return glyph.find('/') == glyph.npos &&
           std::ranges::any_of(glyph, [](char byte) { return std::uint8_t(byte) >= 0xe2; });
}

// The first emoji that a picture shows, following the pictures it is made of.
std::string emojiShownBy(const std::string& path, int depth = 0) {
    const std::optional<art::Recipe> recipe = art::findRecipe(path);
    // The depth limit ends the search where rules show each other in a circle. A path without a
    // recipe, such as a plain file, shows no emoji.
    if (!recipe || depth > 8) return "";
    std::vector<std::string> shown;
    if (recipe->has("parts")) shown = Rig::load(path)->pictures;
    if (recipe->has("glyph")) shown.push_back(recipe->text("glyph"));
    if ((*recipe)["layers"].isArray()) {
        for (const Value& entry : (*recipe)["layers"].array()) {
            // A layer's own glyph stands in for that of the template it uses.
            const art::Recipe layer = recipe->part(entry);
            if (layer.has("glyph") || layer.has("use"))
                shown.push_back(layer.text(layer.has("glyph") ? "glyph" : "use"));
        }
    }
    // Goes depth first, so the answer is the first emoji in the order of the parts or layers.
    // Whatever is not itself an emoji is looked up as a path; a glyph that is an ordinary letter
    // finds no recipe and gives the empty string.
    for (const std::string& picture : shown) {
        if (isEmoji(picture)) return picture;
        if (std::string inner = emojiShownBy(picture, depth + 1); !inner.empty()) return inner;
    }
    return "";
}

// The first character of the colour emoji font's ranges in a text (arrows, signs, dingbats, pictographs and the
// selector that asks for the emoji form), or nothing.
std::string firstEmojiIn(std::string_view text) {
    // nextCodePoint moves the offset past the character that it reads, so the loop has no step of
    // its own. Dashes and curly quotes, around U+2013 and U+201C, lie below the first range and
    // pass, while the arrow U+2192 and the star U+2605 lie within it.
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t character = nextCodePoint(text, offset);
        const bool emoji = (character >= 0x2190 && character <= 0x2bff) ||
                           (character >= 0x1f000 && character <= 0x1faff) || character == 0xfe0f;
        if (emoji) return toUtf8(character);
    }
    return "";
}

}  // namespace

TEST_F(Art, RulesMatchMostSpecificFirstAndPassParametersOn) {
    // A star stands for any name and # for a number, and a rule without wildcards wins over both.
    // The number matched is $1 in the rule's fields, where it can choose from a list or be
    // calculated with; what follows the question mark in a path sets fields as well.
    write("art/a.json", R"({
        "t/base": {"fill": "$color", "color": "#000000", "size": [40, 20], "slice": [4, 2]},
        "t/*": {"use": "t/base", "color": "#111111"},
        "t/rank_#": {"use": "t/base", "color": "${1|#ff0000|#00ff00}", "size": "${1*10}"},
        "t/rank_3": "t/base?color=@red",
        "t/stack": {"color": "#804020", "layers": [{"fill": "#fff"}, {"fill": "${color-50}", "box": [25, 25, 50, 50]}]}})");
    EXPECT_EQ(centreOf("t/other.png"), "#111111");
    // The number is 2 whatever zeros precede it, so the second colour of the list is taken.
    EXPECT_EQ(centreOf("t/rank_002.png"), "#00ff00");
    EXPECT_EQ(centreOf("t/rank_3"), "#b8281e");
    // The number 1 alone would choose #ff0000; the parameter in the path overrides the rule's own
    // colour.
    EXPECT_EQ(centreOf("t/rank_1?color=#0000ff"), "#0000ff");
    // Taking 50 off halves each channel: 80, 40 and 20 become 40, 20 and 10 in hex. The box covers
    // the middle half of the picture, so the centre shows this layer and not the white one under
    // it.
    EXPECT_EQ(centreOf("t/stack"), "#402010");
    // The size is calculated from the number in the name: 5 * 10.
    EXPECT_EQ(art::describe("t/rank_5").width, 50);
    EXPECT_EQ(art::describe("t/other").slice.bottom, 2);
    EXPECT_EQ(art::render("t/other", 2).width, 80);
    EXPECT_FALSE(art::describe("t/deeper/other").covered);
}

TEST_F(Art, ARealFileWins) {
    std::filesystem::create_directories(folder.path() / "theme");
    // The odd size and colour can only come from the file. The describing and the drawing side
    // must both prefer it, and the file is found with and without the extension.
    art::savePng(art::blankPixels(30, 10, {1, 2, 3, 255}), folder.path() / "theme/panel.png");
    EXPECT_EQ(art::describe("theme/panel").width, 30);
    EXPECT_EQ(centreOf("theme/panel.png"), "#010203");
}

TEST_F(Art, APictureTellsWhereItsArtWritesWords) {
    write("art/a.json", R"({"t/title": {"text": "Lưu", "size": [100, 30]},
        "t/button": {"size": [180, 180], "layers": [{"fill": "#ff0000"}, {"use": "t/title", "box": [0, 70, 100, 26]}]},
        "t/framed": {"size": [200, 100], "layers": [{"use": "t/button", "box": [50, 0, 50, 100]},
                                                    {"use": "t/title", "if": "0"}, {"use": "no/such/rule"}]},
        "t/plain": {"fill": "#00ff00"},
        "t/captioned": {"size": [150, 56], "text": "", "layers": [{"fill": "#ff0000"},
                                                                  {"use": "t/title", "text": "$text", "box": [8, 19, 84, 54]}]},
        "t/star_up": {"use": "t/captioned", "text": "Tăng sao"}})");
    EXPECT_EQ(art::describe("t/title").words, art::Area{});
    EXPECT_EQ(art::describe("t/star_up").words, (art::Area{0.08f, 0.19f, 0.84f, 0.54f})) << "where its layer writes it";
    // Boxes are written in percent and reported as fractions, so [0, 70, 100, 26] becomes 0, 0.7,
    // 1 and 0.26.
    EXPECT_EQ(art::describe("t/button").words, (art::Area{0, 0.7f, 1, 0.26f}));
    // The button fills the right half of the frame, so its area is scaled into that half: x is 0.5
    // + 0 * 0.5, the width 1 * 0.5, and the height keeps its values. The title whose condition is
    // 0 is not counted, and the layer without a rule is passed over in silence.
    EXPECT_EQ(art::describe("t/framed").words, (art::Area{0.5f, 0.7f, 0.5f, 0.26f}));
    EXPECT_EQ(art::describe("t/plain").words, std::nullopt);
    EXPECT_THAT(game.takeErrors(), testing::IsEmpty()) << "a layer that cannot be read is told when it is drawn";
}

TEST_F(Art, MalformedInputIsReportedWithItsPlaceAndDrawnAsTheMarker) {
    // One rule for each kind of fault: a rule that leads to itself, a wrong colour, a picture that
    // contains itself, a broken drawing, a field that refers to itself, and a wrong colour inside
    // a drawing large enough to be rasterised in bands, where several threads may meet the same
    // fault.
    write("art/a.json", R"({"t/loop": "t/loop", "t/colour": {"fill": "red"}, "t/self": {"layers": ["t/self"]},
                            "t/drawing": {"svg": "broken#a"}, "t/value": {"text": "$text"},
                            "t/bands": {"svg": "red#wall", "size": 800}})");
    write("art/svg/broken.svg", "<svg><symbol>");
    write("art/svg/red.svg", R"(<svg><symbol id="wall"><rect width="$w" height="$h" fill="red"/></symbol></svg>)");
    write("damaged.png", "not a picture");
    // A header of 20000 x 20000 and no pixels: refused by its size, before any decoding.
    write("bomb.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x06\0\0\0", 29));
    const std::pair<const char*, const char*> cases[] = {{"bomb.png", "bomb.png: a picture of 20000 x 20000 pixels"},
                                                         {"t/loop", "art/a.json, rule \"t/loop\""},
                                                         {"t/colour", "\"red\" is not a colour"},
                                                         {"t/self", "contains itself"},
                                                         {"t/drawing", "art/svg/broken.svg, byte"},
                                                         {"t/value", "refers to itself"},
                                                         {"t/bands", "\"red\" is not a colour"},
                                                         {"damaged.png", "damaged.png"}};
    for (const auto& [path, message] : cases) {
        // The picture of an unknown path is the marker, and a faulty one must match it byte for
        // byte.
        EXPECT_EQ(art::render(path, 1).rgba, art::render("no/such/picture", 1).rgba) << path;
        // Taken after each picture, so ElementsAre proves that the fault was told exactly once and
        // that drawing the marker itself reported nothing.
        EXPECT_THAT(game.takeErrors(), ElementsAre(HasSubstr(message))) << path;
    }
}

// Small pictures are written on the calling thread, large ones in bands on the art's threads; the memory that a
// picture is given may hold an earlier picture's bytes.
TEST(Pixels, EveryByteIsClearedFilledOrCopiedWhateverTheMemoryHeldBefore) {
    // The three sizes run from one well below a band to one of several bands, with odd sides whose
    // rows do not divide evenly.
    for (const auto& [width, height] : {std::pair{30, 10}, std::pair{300, 200}, std::pair{1203, 701}}) {
        art::Pixels pattern = art::blankPixels(width, height);
        // The values repeat every 251 bytes, which fits none of the three row lengths, so a band
        // copied to the wrong row would not match.
        for (std::size_t i = 0; i < pattern.rgba.size(); ++i) pattern.rgba[i] = static_cast<std::uint8_t>(i % 251);
        // These pictures are dropped at once, which gives later ones of the same size a good
        // chance to receive memory full of 171 instead of zeros.
        for (int round = 0; round < 2; ++round) art::blankPixels(width, height, {171, 171, 171, 171});
        const art::Pixels blank = art::blankPixels(width, height);
        EXPECT_EQ(std::ranges::count(blank.rgba, 0), std::ssize(blank.rgba)) << width;
        const art::Pixels filled = art::blankPixels(width, height, {1, 2, 3, 4});
        // Each pixel holds one byte of 3 and one of 4, so either count has to equal the number of
        // pixels, a quarter of the bytes.
        EXPECT_EQ(std::ranges::count(filled.rgba, 3), std::ssize(filled.rgba) / 4) << width;
        EXPECT_EQ(std::ranges::count(filled.rgba, 4), std::ssize(filled.rgba) / 4) << width;
        EXPECT_TRUE(art::copied(pattern).rgba == pattern.rgba) << width;
    }
}

TEST(PictureHeaders, GiveTheSizeThatEachFormatStatesBeforeItsPixels) {
    using namespace std::string_literals;
    // The literals end in s because they hold zero bytes, at which a plain string would stop. All
    // five headers state 300 x 200, in hex 12c and c8: PNG with the high byte first, GIF and BMP
    // with the low byte first. The BMP's height is -200, which marks rows stored from the top. The
    // JPEG has a segment to step over and gives the height before the width, and the WebP stores
    // each side less one. The last three are a cut header, a segment shorter than its own length
    // field, and no picture.
    const std::pair<std::string, std::optional<art::PictureSize>> cases[] = {
        {"\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\xc8"s, art::PictureSize{300, 200}},
        {"GIF89a\x2c\x01\xc8\x00"s, art::PictureSize{300, 200}},
        {"BM"s + std::string(12, '\0') + "\x28\0\0\0\x2c\x01\0\0\x38\xff\xff\xff"s, art::PictureSize{300, 200}},
        {"\xff\xd8\xff\xe0\x00\x04\0\0\xff\xc0\x00\x11\x08\x00\xc8\x01\x2c"s, art::PictureSize{300, 200}},
        {"RIFF\0\0\0\0WEBPVP8X"s + std::string(8, '\0') + "\x2b\x01\0\xc7\0\0"s, art::PictureSize{300, 200}},
        {"\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0"s, std::nullopt},
        {"\xff\xd8\xff\xe0\x00\x00"s, std::nullopt},
        {"<svg/>"s, std::nullopt},
    };
    for (const auto& [bytes, size] : cases) {
        const auto read = art::pictureHeaderSize(bytes);
        // Stops the test when only one side has a size, since the comparison below reads both.
        ASSERT_EQ(read.has_value(), size.has_value()) << testing::PrintToString(bytes);
        if (size) {
            EXPECT_EQ(std::pair(read->width, read->height), std::pair(size->width, size->height));
        }
    }
}

TEST_F(Art, RulesReadAsideDrawAsRulesReadAtOnceAndTheFileThatCannotBeReadIsReportedOnTheGamesThread) {
    write("art/a.json", R"({"t/red": {"fill": "#ff0000", "size": 40}})");
    write("art/b.json", R"({"t/blue": )");
    // Only starts the reading; the first picture asked for needs the rules. Its file must work
    // although the one beside it cannot be read.
    art::readRulesAside();
    EXPECT_EQ(centreOf("t/red"), "#ff0000");
    EXPECT_THAT(game.takeErrors(), ElementsAre(HasSubstr("art/b.json: not valid JSON")));
    EXPECT_EQ(centreOf("t/red"), "#ff0000");
    // Drawing again with the rules already read must not tell the same fault a second time.
    EXPECT_THAT(game.takeErrors(), testing::IsEmpty());
}

TEST_F(Art, PicturesRenderedTogetherKeepTheirOrderAndReportFaultsOnTheCallingThread) {
    write("art/a.json", R"({"t/red": {"fill": "#ff0000", "size": 40}, "t/broken": {"fill": "red"},
                            "t/blue": {"svg": "d#square", "color": "#0000ff", "size": [300, 200]}})");
    write("art/svg/d.svg", R"(<svg><symbol id="square"><rect width="$w" height="$h" fill="$color"/></symbol></svg>)");
    // The broken picture stands between good ones, and the same path appears at two scales, so a
    // result put in the wrong place or shared between the scales would show.
    const std::vector<art::Request> requests{{"t/red", 1}, {"t/broken", 1}, {"t/blue", 1}, {"t/red", 2}};
    const std::vector<art::Pixels> drawn = art::renderAll(requests);
    ASSERT_EQ(drawn.size(), requests.size());
    EXPECT_EQ(drawn[0].rgba, art::render("t/red", 1).rgba);
    EXPECT_EQ(drawn[1].rgba, art::render("no/such/picture", 1).rgba);
    EXPECT_EQ(drawn[2].width, 300);
    EXPECT_EQ(art::colorText({drawn[2].rgba[0], drawn[2].rgba[1], drawn[2].rgba[2], drawn[2].rgba[3]}), "#0000ff");
    // 40 points at two pixels a point.
    EXPECT_EQ(drawn[3].width, 80);
    EXPECT_THAT(game.takeErrors(), ElementsAre(HasSubstr("\"red\" is not a colour")));
}

// Pictures that dye, tint, mirror or turn a drawing that others share change a copy of their own.
TEST_F(Art, ADrawingThatPicturesShareStaysAsDrawnWhateverEachChangesInItsOwn) {
    write("art/svg/d.svg", R"(<svg><symbol id="halves"><rect width="20" height="40" fill="#204080"/>
        <rect x="20" width="20" height="40" fill="#c0c0c0"/></symbol></svg>)");
    write("art/a.json", R"({"t/plain": {"svg": "d#halves", "size": 40},
        "t/stack": {"size": 40, "layers": [{"svg": "d#halves"}]},
        "t/dyed": {"svg": "d#halves", "size": 40, "dye": "#ff0000"},
        "t/tinted": {"svg": "d#halves", "size": 40, "tint": "#00ff00", "opacity": 0.5},
        "t/flipped": {"svg": "d#halves", "size": 40, "flip": 1},
        "t/turned": {"svg": "d#halves", "size": 40, "rotate": 90}})");
    // Drawn first as the reference, and so that the drawing has already been used when the other
    // pictures change theirs.
    const art::Pixels first = art::render("t/stack", 1);
    // The changing pictures come before the two plain ones in the same batch: a change made in
    // shared pixels would show in the last two.
    const std::vector<art::Request> changing{{"t/dyed", 1},   {"t/tinted", 1}, {"t/flipped", 1},
                                             {"t/turned", 1}, {"t/plain", 1},  {"t/stack", 1}};
    const std::vector<art::Pixels> drawn = art::renderAll(changing);
    // The centre of a picture 40 wide is column 20, the first of the right half. That half is grey
    // as drawn, and mirrored it shows the left half's blue.
    EXPECT_EQ(centreOf("t/flipped"), "#204080");
    for (const char* changed : {"t/dyed", "t/tinted", "t/turned"}) EXPECT_NE(art::render(changed, 1).rgba, first.rgba);
    EXPECT_EQ(art::render("t/stack", 1).rgba, first.rgba);
    EXPECT_EQ(art::render("t/plain", 1).rgba, first.rgba);
    EXPECT_EQ(drawn[4].rgba, first.rgba);
    EXPECT_EQ(drawn[5].rgba, first.rgba);
    EXPECT_EQ(centreOf("t/stack"), "#c0c0c0");
    EXPECT_THAT(game.takeErrors(), ElementsAre());
}

// A drawing is expanded once for all the scales it is drawn at; another size or parameter expands it anew.
TEST_F(Art, ADrawingOfAnotherSizeScaleOrParameterIsDrawnAsItsOwn) {
    write("art/svg/d.svg", R"(<svg><symbol id="bar"><rect width="$h" height="$h" fill="$color"/></symbol></svg>)");
    write("art/a.json",
          R"({"t/bar": {"size": [40, 20], "color": "#ff0000", "layers": [{"svg": "d#bar", "color": "$color"}]},
        "t/short": {"size": [40, 10], "color": "#ff0000", "layers": [{"svg": "d#bar", "color": "$color"}]}})");
    struct Case {
        const char* path;
        float pixelsPerPoint;
        int x, y;
        const char* color;
    };
    // The bar is as wide as the picture is high. At 40 x 20 points it ends at column 20, so 15 is
    // red and 25 is clear; at two pixels a point it ends at 40 and column 25 is red. At a height
    // of 10 it ends before column 15. The order matters: each case follows one that left a drawing
    // behind which would be wrong for it.
    for (const Case& each : {Case{"t/bar", 1, 15, 15, "#ff0000"}, Case{"t/bar", 1, 25, 5, "#00000000"},
                             Case{"t/bar", 2, 25, 5, "#ff0000"}, Case{"t/bar?color=#0000ff", 1, 5, 15, "#0000ff"},
                             Case{"t/bar", 1, 5, 15, "#ff0000"}, Case{"t/short", 1, 15, 5, "#00000000"}}) {
        const art::Pixels drawn = art::render(each.path, each.pixelsPerPoint);
        ASSERT_LT(each.y, drawn.height) << each.path;
        const std::uint8_t* pixel = &drawn.rgba[4 * (each.y * drawn.width + each.x)];
        EXPECT_EQ(art::colorText({pixel[0], pixel[1], pixel[2], pixel[3]}), each.color)
            << each.path << " at " << each.pixelsPerPoint;
    }
    EXPECT_THAT(game.takeErrors(), ElementsAre());
}

// The words of pictures and the lines of text are drawn on the art's threads at once, each thread with faces of its
// own.
TEST_F(Art, PicturesWordsAndLinesDrawnTogetherAreThoseDrawnAlone) {
    write("art/a.json",
          R"({"t/word#": {"text": "Chữ số $1", "size": [160, 40]}, "t/star": {"glyph": "⭐", "size": 40}})");
    // Thirteen pictures, the emoji among them, at scales 1 to 3, together with twelve lines of
    // growing size, every other one bold: threads have to switch between faces and sizes while
    // others do the same.
    std::vector<art::Request> requests{{"t/star", 2}};
    std::vector<font::LaidLine> lines;
    for (int i = 0; i < 12; ++i) {
        requests.push_back({fmt::format("t/word{}", i), 1.f + i % 3});
        lines.push_back(font::layOut(fmt::format("Dòng thứ {}", i), {.size = 12.0 + i, .bold = i % 2 == 1}));
    }
    // The places are made beforehand and each job writes only its own, so the threads need no
    // lock. The lines are laid out on this thread; only the rasterising is handed over.
    std::vector<art::Pixels> drawnLines(lines.size());
    const std::vector<art::Pixels> drawn =
        art::renderAll(requests, {lines.size(), [&](std::size_t i) { drawnLines[i] = font::rasterise(lines[i]); }});
    // Drawn once more, one after another, as the reference for what the threads made together.
    for (std::size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(drawn[i].rgba, art::render(requests[i].path, requests[i].pixelsPerPoint).rgba) << requests[i].path;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_GT(drawnLines[i].width, 0) << i;
        EXPECT_EQ(drawnLines[i].rgba, font::rasterise(lines[i]).rgba) << i;
    }
    EXPECT_THAT(game.takeErrors(), testing::IsEmpty());
}

// Ends the run, and what it was writing with it.
void endRun() {
    // The order matters: the run's state is first put aside and then freed, and the freeing is
    // where its unfinished writing ends. Only after both can a test read, damage or replace the
    // kept files.
    restartState(Scope::Run);
    freeRetiredState();
}

// Adds a second folder where drawn pictures, descriptions and lines are kept from run to run. The
// rules and the kept files lie apart, so a test can change either without touching the other.
class KeptArt : public Art {
protected:
    KeptArt() {
        write("art/a.json", R"({"t/square": {"svg": "d#square", "color": "#0000ff", "size": [30, 20]},
                                "t/broken": {"fill": "red"}})");
        writeSquare("$color");
        art::keepPicturesIn(kept.path());
    }

    // By default the colour is left to the rule; with a fixed one only the drawing's file changes,
    // which must count as changed art although no rule did.
    void writeSquare(std::string_view fill) {
        write("art/svg/d.svg", fmt::format(R"(<svg><symbol id="square"><rect width="$w" height="$h" fill="{}"/>
                                              </symbol></svg>)",
                                           fill));
    }

    // A run of its own: the rules, the drawings and the version of the art are read afresh.
    static art::Pixels drawnInANewRun(const art::Request& request) {
        // What the last run was writing has to be finished before the new run looks for it.
        endRun();
        return art::renderAll(std::vector{request}).front();
    }

    // Searches below the folder because the files lie in a subfolder for the version of the art.
    // The path is empty as long as no line has been kept.
    std::filesystem::path packFile() const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kept.path())) {
            if (entry.path().filename() == "lines.pack") return entry.path();
        }
        return {};
    }

    // The pictures' files, each of its own; the lines share one.
    std::vector<std::filesystem::path> keptFiles() const {
        std::vector<std::filesystem::path> files;
        // The order of a directory's entries is not defined, so tests that take the first file
        // keep just one picture.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kept.path())) {
            if (entry.path().extension() == ".picture") files.push_back(entry.path());
        }
        return files;
    }

    TemporaryFolder kept;
    const art::Request square{"t/square", 2};
};

TEST_F(KeptArt, APictureKeptByOneRunIsTheSameInTheNextAndAFaultIsNeverKept) {
    const std::vector<art::Pixels> drawn = art::renderAll(std::vector<art::Request>{square, {"t/broken", 1}});
    EXPECT_THAT(game.takeErrors(), ElementsAre(HasSubstr("\"red\" is not a colour")));
    // The square makes 60 * 40 * 4 = 9600 bytes, to which the marker's are added.
    EXPECT_EQ(art::bytesDrawn(), drawn[0].rgba.size() + drawn[1].rgba.size()) << "the marker is drawn too";
    endRun();
    // Only the square has a file; the picture with the fault left none.
    ASSERT_EQ(keptFiles().size(), 1);
    const art::Pixels again = drawnInANewRun(square);
    EXPECT_EQ(again.width, 60);
    EXPECT_EQ(again.height, 40);
    EXPECT_EQ(again.rgba, drawn[0].rgba);
    // The count starts afresh with the run, so zero proves that nothing was rendered and the equal
    // pixels came from the file.
    EXPECT_EQ(art::bytesDrawn(), 0) << "read back, which leaves the heaps nothing to give back";
    // Had the marker been kept, this run would show it without telling anyone why.
    art::renderAll(std::vector<art::Request>{{"t/broken", 1}});
    EXPECT_THAT(game.takeErrors(), ElementsAre(HasSubstr("\"red\" is not a colour")));
}

TEST_F(KeptArt, ChangedArtIsDrawnAnewAndTheOldVersionRemoved) {
    const art::Pixels blue = art::renderAll(std::vector{square}).front();
    endRun();
    // The path has to be taken while the old version exists, as the new one has another folder.
    const std::filesystem::path old = keptFiles().at(0);
    writeSquare("#00ff00");
    const art::Pixels green = drawnInANewRun(square);
    EXPECT_EQ(art::colorText({green.rgba[0], green.rgba[1], green.rgba[2], green.rgba[3]}), "#00ff00");
    endRun();  // lets the tidying of the new version and its writing end
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_FALSE(std::filesystem::exists(old.parent_path()));
    ASSERT_EQ(keptFiles().size(), 1);
    EXPECT_EQ(art::colorText({blue.rgba[0], blue.rgba[1], blue.rgba[2], blue.rgba[3]}), "#0000ff");
}

TEST_F(KeptArt, ADamagedOrForeignFileIsDrawnAnewAndKeptWhole) {
    const art::Pixels drawn = art::renderAll(std::vector{square}).front();
    endRun();
    const std::filesystem::path file = keptFiles().at(0);
    const std::string whole = readFile(file);
    // A whole file that names another picture with a name of the same length: the lengths agree,
    // so only the name tells that it does not belong to this request.
    const std::string foreign = std::string(whole).replace(whole.find("t/square"), 8, "t/squarf");
    // Half a file, the foreign one, and one of four bytes that is shorter than any header. Each is
    // to be treated as absent: the picture is drawn, and the file is written again byte for byte
    // as it was.
    for (const std::string& damaged : {whole.substr(0, whole.size() / 2), foreign, std::string("PPG2")}) {
        writeFileAtomically(file, damaged);
        EXPECT_EQ(drawnInANewRun(square).rgba, drawn.rgba);
        // Lets the new file be finished before it is compared.
        endRun();
        EXPECT_EQ(readFile(file), whole);
    }
    EXPECT_THAT(game.takeErrors(), testing::IsEmpty());
}

// The rule's file is rewritten as long and as old as it was, so that only a description kept from before can still
// give the old size.
void changeUnseen(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    // The time is read before the rewriting and put back after it. The two texts must be of equal
    // length or the file's size would give the change away, and a text that does not occur makes
    // replace throw.
    const auto written = std::filesystem::last_write_time(file);
    std::string content = readFile(file);
    writeFileAtomically(file, content.replace(content.find(from), from.size(), to));
    std::filesystem::last_write_time(file, written);
}

TEST_F(KeptArt, ADescriptionKeptByOneRunIsReadByTheNextUnlessARealFileWinsOrItIsDamaged) {
    // The rule without a size is faulty on purpose. It is asked in each of the first two runs to
    // see that its fault is told again.
    write("art/b.json", R"({"t/flat": {"fill": "#ffffff", "size": [0, 0]}, "t/title": {"text": "A", "size": 20}})");
    EXPECT_EQ(art::describe("t/square").width, 30);
    EXPECT_EQ(art::describe("t/title").words, art::Area{});
    EXPECT_FALSE(art::describe("t/flat").covered);
    EXPECT_THAT(game.takeErrors(), ElementsAre(HasSubstr("the size must be positive")));
    endRun();
    // The new width of 40 is the mark for the rest of the test: an answer of 30 was kept from
    // before, and 40 was read from the rule.
    changeUnseen(folder.path() / "art/a.json", "[30, 20]", "[40, 20]");
    endRun();
    EXPECT_EQ(art::describe("t/square").width, 30) << "kept";
    EXPECT_EQ(art::describe("t/title").words, art::Area{});
    EXPECT_EQ(art::describe("t/square").words, std::nullopt);
    EXPECT_FALSE(art::describe("t/flat").covered);
    EXPECT_THAT(game.takeErrors(), ElementsAre(HasSubstr("the size must be positive"))) << "a fault is never kept";

    std::filesystem::create_directories(folder.path() / "t");
    art::savePng(art::blankPixels(7, 5), folder.path() / "t/square.png");
    endRun();
    // The file appeared after the description was kept and still wins over it.
    EXPECT_EQ(art::describe("t/square").width, 7);
    std::filesystem::remove(folder.path() / "t/square.png");
    endRun();

    std::filesystem::path file;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kept.path())) {
        if (entry.path().filename() == "descriptions") file = entry.path();
    }
    // Flips bits in the middle of the file. The xor with a value other than zero is sure to change
    // the byte.
    std::string damaged = readFile(file);
    damaged[damaged.size() / 2] ^= 0x55;
    writeFileAtomically(file, damaged);
    endRun();
    // The kept 30 is gone with the damaged file, so the answer comes from the rewritten rule.
    EXPECT_EQ(art::describe("t/square").width, 40) << "looked up anew";
    // Ends the run that had to look anew, so that its descriptions are on the disk for the two
    // checks below.
    endRun();
    EXPECT_NE(readFile(file), damaged) << "and kept whole";
    EXPECT_EQ(art::describe("t/square").width, 40);
    EXPECT_THAT(game.takeErrors(), testing::IsEmpty());
}

TEST_F(KeptArt, ALargePictureIsKeptInBandsThatJoinInTheirPlaces) {
    write("art/b.json", R"({"t/stripes": {"svg": "s#stripes", "size": 600}})");
    write("art/svg/s.svg", R"(<svg><symbol id="stripes" viewBox="0 0 600 600">
        <rect width="600" height="100" fill="#ff0000"/><rect y="100" width="600" height="350" fill="#00ff00"/>
        <rect y="450" width="600" height="150" fill="#0000ff"/></symbol></svg>)");
    const art::Request stripes{"t/stripes", 1};
    const art::Pixels drawn = art::renderAll(std::vector{stripes}).front();
    endRun();
    // Drawn anew, the middle stripe would come out in another colour. Equal pixels therefore prove
    // that the picture was read back, with its bands in the right order.
    changeUnseen(folder.path() / "art/svg/s.svg", "#00ff00", "#ff00ff");
    EXPECT_EQ(drawnInANewRun(stripes).rgba, drawn.rgba) << "read back";
    EXPECT_THAT(game.takeErrors(), testing::IsEmpty());
}

// A run of its own, which draws the line, or reads it back, as a frame does.
art::Pixels lineInANewRun(std::string_view line) {
    // After the old run has ended, the loop waits until the lines kept on disk are loaded; asked
    // for earlier, the line could be drawn although it was kept, and the tests could not tell a
    // lost line from a late one.
    endRun();
    while (!art::keptLinesReady(art::openKeptPictures())) std::this_thread::yield();
    const std::shared_ptr<Texture> texture =
        state<TextureCache>().text(line, {.size = 30, .color = colors::yellow, .outline = 2}, false);
    // The texture was only requested so far, and its bitmap may be read once the waiting work is
    // done.
    state<TextureCache>().renderWaiting();
    return texture->bitmap;
}

TEST_F(KeptArt, ALineKeptByOneRunIsReadByTheNextAndADamagedOrCutOneIsDrawnAnew) {
    const std::string_view first = "Đào Viên kết nghĩa", second = "Quan Vũ";
    const art::Pixels drawnFirst = lineInANewRun(first);
    endRun();
    const std::filesystem::path pack = packFile();
    // Lines are appended to one file. With only the first line in it, the whole file is that
    // line's record, and what the second run adds behind it is the other's.
    const std::string firstRecord = readFile(pack);
    const art::Pixels drawnSecond = lineInANewRun(second);
    endRun();
    const std::string whole = readFile(pack), secondRecord = whole.substr(firstRecord.size());
    ASSERT_FALSE(firstRecord.empty());
    ASSERT_FALSE(secondRecord.empty());

    EXPECT_EQ(lineInANewRun(first).rgba, drawnFirst.rgba);
    EXPECT_EQ(lineInANewRun(second).rgba, drawnSecond.rgba);
    endRun();
    // Had the lines been drawn and kept again, the file would have grown by their records.
    EXPECT_EQ(readFile(pack), whole) << "a line read back is not kept again";

    std::string damaged = whole;
    damaged.back() ^= 0x55;  // the second line's pixels
    writeFileAtomically(pack, damaged);
    // The first of the two runs finds the record damaged, draws the line and appends it anew; the
    // second reads the new record. So exactly one copy is added, although the damaged one stays in
    // place.
    for (int run = 0; run < 2; ++run) EXPECT_EQ(lineInANewRun(second).rgba, drawnSecond.rgba);
    endRun();
    EXPECT_EQ(readFile(pack), damaged + secondRecord) << "kept anew once, and read from there";

    // The last record now ends too early, so whatever would be appended behind it could not be
    // told apart from its end. The next line kept begins a new file, and the first line, whole in
    // the old one, has to be kept again behind it.
    writeFileAtomically(pack, whole.substr(0, whole.size() - 3));
    EXPECT_EQ(lineInANewRun(second).rgba, drawnSecond.rgba);
    EXPECT_EQ(lineInANewRun(first).rgba, drawnFirst.rgba);
    endRun();
    EXPECT_EQ(readFile(pack), secondRecord + firstRecord) << "a cut file starts afresh";
    EXPECT_THAT(game.takeErrors(), testing::IsEmpty());
}

// Large enough to be rasterised in bands, which must join in their places.
TEST_F(Art, ALargeDrawingComesOutWholeAndInPlace) {
    write("art/a.json", R"({"t/stripes": {"svg": "d#stripes", "size": 600}})");
    write("art/svg/d.svg", R"(<svg><symbol id="stripes" viewBox="0 0 600 600">
        <rect width="600" height="100" fill="#ff0000"/><rect y="100" width="600" height="150" fill="#00ff00"/>
        <rect y="250" width="600" height="200" fill="#0000ff"/><rect y="450" width="600" height="150" fill="#ffff00"/>
        </symbol></svg>)");
    const art::Pixels drawn = art::render("t/stripes", 1);
    ASSERT_EQ(drawn.height, 600);
    // Samples a column in the middle of the picture.
    const auto colorAt = [&](int y) {
        const std::uint8_t* pixel = &drawn.rgba[4 * (y * drawn.width + 300)];
        return art::colorText({pixel[0], pixel[1], pixel[2], pixel[3]});
    };
    // The first and the last row of each stripe, so a band that is lost, swapped or moved by a
    // single row changes at least one of the colours.
    const std::pair<int, const char*> rows[] = {{0, "#ff0000"},   {99, "#ff0000"},  {100, "#00ff00"}, {249, "#00ff00"},
                                                {250, "#0000ff"}, {449, "#0000ff"}, {450, "#ffff00"}, {599, "#ffff00"}};
    for (const auto& [y, color] : rows) EXPECT_EQ(colorAt(y), color) << y;
}

// A drawing a few pixels high, so wide that it still makes several bands, some of them empty.
TEST_F(Art, AWideShortDrawingComesOutWhole) {
    write("art/a.json", R"({"t/ribbon": {"svg": "d#ribbon", "size": [8192, 36]}})");
    write("art/svg/d.svg", R"(<svg><symbol id="ribbon"><rect width="$w" height="$h" fill="#00ff00"/></symbol></svg>)");
    const art::Pixels drawn = art::render("t/ribbon", 1);
    ASSERT_EQ(drawn.height, 36);
    // The last pixel, in the corner to the right and below, belongs to the last part to be laid.
    const std::uint8_t* last = &drawn.rgba[drawn.rgba.size() - 4];
    EXPECT_EQ(art::colorText({last[0], last[1], last[2], last[3]}), "#00ff00");
    EXPECT_THAT(game.takeErrors(), ElementsAre());
}

namespace {

// The largest difference of a channel between `part` and the pixels of `whole` that it stands for, each colour
// weighted by its alpha: what a clear pixel holds is never seen.
int largestDifference(const art::Pixels& whole, const art::Pixels& part, int left, int top) {
    // The offsets tell where the part's first pixel lies in the whole, and the part must lie fully
    // inside it, as nothing checks the bounds. Multiplying by alpha lets two clear pixels of
    // different colours count as equal. With both at alpha 128, reds of 255 and 250 differ by 5 *
    // 128 / 255, which is 2.
    int largest = 0;
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
            const std::uint8_t* ours = &part.rgba[4 * (y * part.width + x)];
            const std::uint8_t* wholes = &whole.rgba[4 * ((y + top) * whole.width + left + x)];
            largest = std::max(largest, std::abs(ours[3] - wholes[3]));
            for (int channel = 0; channel < 3; ++channel) {
                largest = std::max(largest, std::abs(ours[channel] * ours[3] - wholes[channel] * wholes[3]) / 255);
            }
        }
    }
    return largest;
}

}  // namespace

// Each shape is drawn only in the parts its ink may reach: a thick mitred stroke, a turned and scaled shape and a
// gradient that ends just outside a part must still show in it as they do in the whole.
TEST_F(Art, APartOfADrawingHasThePixelsOfTheWhole) {
    const art::SvgDrawing drawing(R"svg(<svg width="120" height="90"><defs>
        <linearGradient id="g" x1="0%" y1="0%" x2="100%" y2="0%"><stop offset="0%" stop-color="#ff0000"/>
        <stop offset="100%" stop-color="#0000ff"/></linearGradient></defs>
        <path d="M10 40 L60 20 L110 40" fill="none" stroke="#00ff00" stroke-width="14" stroke-miterlimit="10"/>
        <g transform="translate(60 60) rotate(30) scale(2 1)"><rect x="-15" y="-8" width="30" height="16" fill="url(#g)"/></g>
        <circle cx="20" cy="75" r="12" fill="#ffcc00" stroke="#000000" stroke-width="3"/></svg>)svg");
    const art::Pixels whole = drawing.rasterise(0, 0, 120, 90);
    struct Window {
        int left, top, columns, rows;
    };
    // Three bands as wide as the drawing that together cover its 90 rows (13 + 9 + 68). No shape
    // is cut at a side here, so each pixel has to be equal.
    for (const Window& band : {Window{0, 0, 120, 13}, Window{0, 13, 120, 9}, Window{0, 22, 120, 68}}) {
        const art::Pixels drawn = drawing.rasterise(band.left, band.top, band.columns, band.rows);
        EXPECT_EQ(largestDifference(whole, drawn, 0, band.top), 0) << band.top;
    }
    // Where a shape crosses the side of a part, the library antialiases its edges a little differently.
    constexpr int ANTIALIASING = 24;
    // These parts are also cut at the left or right, through the shapes, where the small tolerance
    // applies.
    for (const Window& part : {Window{30, 5, 40, 30}, Window{57, 0, 63, 90}, Window{0, 70, 33, 20}}) {
        const art::Pixels drawn = drawing.rasterise(part.left, part.top, part.columns, part.rows);
        ASSERT_EQ(drawn.width, part.columns);
        EXPECT_LE(largestDifference(whole, drawn, part.left, part.top), ANTIALIASING) << part.left << "," << part.top;
    }
}

// A stack draws only the part of a layer that falls on it, and lays it where the whole would have been.
TEST_F(Art, AStackShowsTheSamePartOfALayerLargerThanItself) {
    write("art/svg/d.svg", R"(<svg><symbol id="split" viewBox="0 0 300 100">
        <rect width="100" height="100" fill="#ff0000"/><rect x="100" width="100" height="100" fill="#00ff00"/>
        <rect x="200" width="100" height="100" fill="#0000ff"/></symbol></svg>)");
    // The first layer is three times as wide as the card and begins one card to its left, so the
    // middle, green third covers it exactly.
    write("art/a.json", R"({"t/card": {"size": [100, 100], "layers": [{"svg": "d#split", "box": [-100, 0, 300, 100]}]},
        "t/flipped": {"size": [100, 100], "layers": [{"svg": "d#split", "flip": 1, "box": [-150, 0, 300, 100]}]}})");
    EXPECT_EQ(centreOf("t/card"), "#00ff00");
    const art::Pixels flipped = art::render("t/flipped", 1);
    // Mirrored, the thirds run blue, green, red from the left. The layer begins at -150, so green
    // covers -50 to 50 and red 50 to 150, which gives green at 20 and red at 80. Cutting the layer
    // before mirroring it on the wrong side would show blue.
    const auto colorAt = [&](int x) {
        const std::uint8_t* pixel = &flipped.rgba[4 * (50 * flipped.width + x)];
        return art::colorText({pixel[0], pixel[1], pixel[2], pixel[3]});
    };
    EXPECT_EQ(colorAt(20), "#00ff00");
    EXPECT_EQ(colorAt(80), "#ff0000");
    EXPECT_THAT(game.takeErrors(), ElementsAre());
}

// Where the picture's ink lies, from its top (0) to its bottom (1) and from its left to its right.
std::pair<double, double> inkMiddle(std::string_view path) {
    const art::Pixels pixels = art::render(path, 2);
    // Sums each pixel's centre, hence the 0.5, weighted by its ink. Divided by the total ink, this
    // is the ink's centre of gravity as a fraction of the picture. Without any gold the result is
    // not a number, which fails each comparison made with it.
    double across = 0, down = 0, weight = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint8_t* pixel = &pixels.rgba[4 * (y * pixels.width + x)];
            // The arrow's gold, not the plate's dark wood under it.
            const double ink = pixel[3] * (pixel[0] + pixel[1]) / 510.0 * (pixel[0] > 160);
            across += ink * (x + 0.5) / pixels.width;
            down += ink * (y + 0.5) / pixels.height;
            weight += ink;
        }
    return {across / weight, down / weight};
}

TEST_F(Art, AListsSignPointsTheWayItsBareArrowPoints) {
    // Each pair's ends, and whether they differ across (else down).
    for (const auto& [one, other, across] : {std::tuple{"up", "down", false}, std::tuple{"left", "right", true}}) {
        // Picks the coordinate in which the pair differs.
        const auto along = [across](std::pair<double, double> middle) { return across ? middle.first : middle.second; };
        const double arrows = along(inkMiddle(fmt::format("theme/arrow_{}", other))) -
                              along(inkMiddle(fmt::format("theme/arrow_{}", one)));
        const double signs =
            along(inkMiddle(fmt::format("theme/sign_{}", other))) - along(inkMiddle(fmt::format("theme/sign_{}", one)));
        // The arrows have to differ clearly, or the sign of the difference would mean nothing.
        // Which way an arrow's weight lies is not assumed: the product is positive when the signs
        // differ in the same direction as the arrows.
        ASSERT_GT(std::abs(arrows), 0.02) << "the bare arrows tell " << one << " from " << other;
        EXPECT_GT(signs * arrows, 0) << one << " and " << other;
    }
    EXPECT_THAT(game.takeErrors(), ElementsAre());
}

namespace {

// Gradients go first, among the definitions.
art::Pixels drawTen(std::string_view shapes) {
    // When the text begins with a linear gradient, all before the first rect goes into the
    // definitions and the rest is drawn. Such a text must therefore go on with a rect; without one
    // it would be taken wholly as definitions and nothing would be drawn.
    const std::string_view definitions = shapes.starts_with("<linear") ? shapes.substr(0, shapes.find("<rect")) : "";
    return art::rasteriseSvg(fmt::format(R"(<svg width="10" height="10"><defs>{}</defs>{}</svg>)", definitions,
                                         shapes.substr(definitions.size())));
}

// Does not check the bounds; callers keep to the picture or test the position first.
int alphaAt(const art::Pixels& pixels, int x, int y) { return pixels.rgba[4 * (y * pixels.width + x) + 3]; }

// The sum of all alpha values measures the area, as pixels partly covered count in part: a sharp
// square of 6 x 6 gives 36 * 255 = 9180.
int coverage(const art::Pixels& pixels) {
    int sum = 0;
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) sum += pixels.rgba[i];
    return sum;
}

}  // namespace

TEST_F(Art, EachWayOfWritingAnOutlineFillsTheSamePixels) {
    // The same square from 2 to 8 in nine notations: absolute and relative commands, implied
    // lines, numbers separated only by a sign, transforms, and curves that stay straight. For T
    // the control point (3.5, 2) is reflected at (5, 2) to (6.5, 2), and for S (4, 2) becomes (6,
    // 2); both lie on the upper side, so a wrong reflection would bend it.
    const char* squares[] = {
        R"s(<rect x="2" y="2" width="6" height="6"/>)s",
        R"s(<path d="M2 2H8V8H2Z"/>)s",
        R"s(<path d="m2 2h6v6h-6z"/>)s",
        R"s(<path d="M2,2 L8,2 8,8 2,8z"/>)s",
        R"s(<path d="M2 2l6 0 0 6-6 0z"/>)s",
        R"s(<path d="M2 2Q3.5 2 5 2T8 2Q8 5 8 8H2Z"/>)s",
        R"s(<path d="M2 2C3 2 4 2 5 2S7 2 8 2V8H2Z"/>)s",
        R"s(<g transform="translate(2 2) scale(2)"><rect width="3" height="3"/></g>)s",
        R"s(<g transform="rotate(90 5 5)"><rect x="2" y="2" width="6" height="6" rx="0"/></g>)s",
    };
    for (const char* square : squares) {
        const art::Pixels drawn = drawTen(square);
        // The square covers pixels 2 to 7 either way with no partly covered edge, so the area is
        // exact, the first pixel full and the one at 8 clear.
        EXPECT_EQ(coverage(drawn), 36 * 255) << square;
        EXPECT_EQ(alphaAt(drawn, 2, 2), 255) << square;
        EXPECT_EQ(alphaAt(drawn, 8, 8), 0) << square;
    }
    const int circle = coverage(drawTen(R"s(<circle cx="5" cy="5" r="3"/>)s"));
    // The area of a circle of radius 3, about 7210, give or take what one full pixel holds.
    EXPECT_NEAR(circle, 255 * 9 * std::numbers::pi, 255);
    // An arc's two flags may be written without a space, so "01-6" holds the flags 0 and 1 and the
    // number -6. A corner radius of half the side turns the square into the circle.
    const char* circles[] = {
        R"s(<ellipse cx="5" cy="5" rx="3" ry="3"/>)s",
        R"s(<path d="M2 5A3 3 0 0 1 8 5a3 3 0 01-6 0"/>)s",
        R"s(<rect x="2" y="2" width="6" height="6" rx="3"/>)s",
    };
    for (const char* same : circles) EXPECT_NEAR(coverage(drawTen(same)), circle, 40) << same;
}

// A pixel not quite opaque between two opaque ones, across or down, within two pixels: a seam inside a stroke.
int seamsIn(const art::Pixels& pixels) {
    // A position outside the picture counts as not opaque, so the picture's edge never closes a
    // gap.
    const auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < pixels.width && y < pixels.height && alphaAt(pixels, x, y) == 255;
    };
    int seams = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (alphaAt(pixels, x, y) == 255) continue;
            // The pixel before must be opaque and one of the next two as well. A gap of two pixels
            // is thus counted once, at its first, and a gap of three or more is taken for a
            // counter or the space between letters.
            const bool across = opaque(x - 1, y) && (opaque(x + 1, y) || opaque(x + 2, y));
            const bool down = opaque(x, y - 1) && (opaque(x, y + 1) || opaque(x, y + 2));
            seams += across || down;
        }
    }
    return seams;
}

// The pixels short of opaque that the ground around the picture cannot reach.
int enclosedClearPixels(const art::Pixels& pixels) {
    const int width = pixels.width, height = pixels.height;
    std::vector<bool> outside(width * height);
    std::vector<int> open;
    // Marks a pixel as soon as it is put on the list, so each is put there at most once and the
    // loop ends. Opaque pixels stop the fill, while half covered edges let it through.
    const auto reach = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height || outside[y * width + x] || alphaAt(pixels, x, y) == 255)
            return;
        outside[y * width + x] = true;
        open.push_back(y * width + x);
    };
    // The fill starts from all four edges of the picture, as letters may divide the ground around
    // them into several parts.
    for (int x = 0; x < width; ++x) reach(x, 0), reach(x, height - 1);
    for (int y = 0; y < height; ++y) reach(0, y), reach(width - 1, y);
    while (!open.empty()) {
        const int x = open.back() % width, y = open.back() / width;
        open.pop_back();
        reach(x + 1, y), reach(x - 1, y), reach(x, y + 1), reach(x, y - 1);
    }
    int enclosed = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) enclosed += !outside[y * width + x] && alphaAt(pixels, x, y) != 255;
    }
    return enclosed;
}

// The strokes of a letter meet without a hairline, and an outline leaves no specks of the ground in narrow counters.
TEST_F(Art, LargeLettersHaveNoSeamsWhereTheirStrokesMeet) {
    // Drawn without an outline, which would otherwise cover a hairline between two strokes.
    EXPECT_EQ(seamsIn(art::render("art/title?text=Đào Viên&outline=&size=0,124", 2)), 0);
    EXPECT_EQ(enclosedClearPixels(art::render("art/title?text=Đào Viên&size=0,124", 2)), 0);
    // The wide counter of an O stays open within its outline, which shows that the count does find
    // enclosed ground.
    EXPECT_GT(enclosedClearPixels(art::render("art/title?text=O&size=0,124&outline=#000", 2)), 0);
}

TEST_F(Art, StrokesOpacitiesAndGradientsLookAsTheArtExpects) {
    // Four times as wide, a stroke of 2 is 5 pixels thick whichever way it runs.
    const art::Pixels across =
        drawTen(R"s(<g transform="scale(4 1)"><path d="M0 5H2.5" stroke="#000" stroke-width="2"/></g>)s");
    const art::Pixels down =
        drawTen(R"s(<g transform="scale(4 1)"><path d="M1.25 0V10" stroke="#000" stroke-width="2"/></g>)s");
    // The mean of the scales 4 and 1 is 2.5, which makes the width of 2 into 5. Both lines are 10
    // pixels long, so either way the ink covers 10 * 5 pixels.
    EXPECT_NEAR(coverage(across), 10 * 5 * 255, 64);
    EXPECT_NEAR(coverage(down), 10 * 5 * 255, 64);
    // The upright line stands at 1.25 * 4 = 5 and reaches from 2.5 to 7.5: pixel 3 is full and
    // pixel 8 clear.
    EXPECT_EQ(alphaAt(down, 3, 5), 255);
    EXPECT_EQ(alphaAt(down, 8, 5), 0);

    // An element's own opacity replaces its group's.
    EXPECT_NEAR(alphaAt(drawTen(R"s(<g opacity="0.5"><rect width="10" height="10"/></g>)s"), 5, 5), 128, 1);
    EXPECT_EQ(alphaAt(drawTen(R"s(<g opacity="0.5"><rect width="10" height="10" opacity="1"/></g>)s"), 5, 5), 255);
    EXPECT_NEAR(alphaAt(drawTen(R"s(<rect width="10" height="10" fill="#fff" fill-opacity="0.25"/>)s"), 5, 5), 64, 1);

    // A gradient runs over its own shape, and a clear pixel beside it takes its colour.
    const art::Pixels shaded = drawTen(
        R"s(<linearGradient id="g1" x1="0%" y1="0%" x2="100%" y2="0%"><stop offset="0%" stop-color="#ff0000"/>)s"
        R"s(<stop offset="100%" stop-color="#0000ff"/></linearGradient><rect x="4" width="6" height="10" fill="url(#g1)"/>)s");
    const auto colorAt = [&](int x) {
        const std::uint8_t* pixel = &shaded.rgba[4 * (5 * shaded.width + x)];
        return std::array<int, 4>{pixel[0], pixel[1], pixel[2], pixel[3]};
    };
    // The shape is 6 wide and begins at 4, so the middle of pixel 4 lies a twelfth of the way
    // along and is still nearly red. Were the gradient laid over the whole picture, it would be
    // almost half blue there.
    EXPECT_GT(colorAt(4)[0], 220);
    EXPECT_GT(colorAt(9)[2], 220);
    // Pixel 3 is not covered at all, yet it holds the red of its neighbour.
    EXPECT_EQ(colorAt(3)[3], 0);
    EXPECT_EQ(colorAt(3)[0], colorAt(4)[0]);

    // A shaded stroke inks only its lines, and a shaded shape that runs past the picture is laid up to its edges.
    const art::Pixels stroked = drawTen(
        R"s(<linearGradient id="g1" x1="0%" y1="0%" x2="100%" y2="0%"><stop offset="0%" stop-color="#ff0000"/>)s"
        R"s(<stop offset="100%" stop-color="#0000ff"/></linearGradient>)s"
        R"s(<rect x="-5" y="4" width="20" height="2" fill="none" stroke="url(#g1)" stroke-width="2"/>)s");
    const auto strokedAt = [&](int x, int y) {
        const std::uint8_t* pixel = &stroked.rgba[4 * (y * stroked.width + x)];
        return std::array<int, 4>{pixel[0], pixel[1], pixel[2], pixel[3]};
    };
    // The rect reaches from y 4 to 6 and its stroke one pixel to either side, so the two long
    // lines together fill rows 3 to 6; the short sides lie beyond the picture. The gradient runs
    // over the rect's 20 pixels from -5, so pixel 9 is almost three quarters of the way to blue.
    for (const int y : {3, 4, 5, 6}) {
        EXPECT_EQ(strokedAt(0, y)[3], 255) << y;
        EXPECT_EQ(strokedAt(9, y)[3], 255) << y;
        EXPECT_GT(strokedAt(0, y)[0], strokedAt(0, y)[2]) << y;  // a quarter of the way from red to blue
        EXPECT_GT(strokedAt(9, y)[2], strokedAt(9, y)[0]) << y;
    }
    EXPECT_EQ(strokedAt(5, 1)[3], 0);
    EXPECT_EQ(strokedAt(5, 8)[3], 0);
}

// A gradient along the pixels' rows or columns is laid by a loop of our own, and any other by cairo. Turned by a whole
// circle, a shape draws the same but goes to cairo, so each of these is drawn both ways and must come out the same.
namespace {

// A shape drawn over others by our own loops, and by cairo's, which a turn of 360 degrees leaves it to.
std::pair<art::Pixels, art::Pixels> oursAndCairos(std::string_view gradients, std::string_view shape) {
    // The shape is laid over bare ground, a translucent circle and an opaque rect, so the blending
    // with each kind of ground is compared too. Between the two pictures nothing differs but the
    // group's transform.
    const auto drawn = [&](std::string_view turn) {
        return art::rasteriseSvg(fmt::format(
            R"(<svg width="64" height="48"><defs>{}</defs><circle cx="20" cy="30" r="16" fill="#30a050c0"/>)"
            R"(<rect x="30" width="34" height="48" fill="#203040"/><g transform="{}">{}</g></svg>)",
            gradients, turn, shape));
    };
    return {drawn(""), drawn("rotate(360)")};
}

// Makes sure that there is something to compare: two empty pictures would be equal as well.
int paintedBytes(const art::Pixels& pixels) {
    return static_cast<int>(std::ranges::count_if(pixels.rgba, [](std::uint8_t byte) { return byte != 0; }));
}

}  // namespace

TEST_F(Art, AGradientAlongTheRowsOrColumnsComesOutAsCairoLaysIt) {
    const std::string_view gradients =
        R"s(<linearGradient id="down" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#f8d04080"/>)s"
        R"s(<stop offset="40%" stop-color="#2080e0"/><stop offset="100%" stop-color="#40206000"/></linearGradient>)s"
        R"s(<linearGradient id="across" x1="0%" y1="0%" x2="100%" y2="0%"><stop offset="0%" stop-color="#e02010"/>)s"
        R"s(<stop offset="100%" stop-color="#10e0a0c0"/></linearGradient>)s";
    // Each shape adds a difficulty: edges between pixels, an opacity of its own, a mirroring and
    // uneven scale, and a stroke whose gradient runs over the whole curve.
    const std::vector<std::string_view> shapes = {
        R"s(<rect x="3.3" y="2.6" width="50.2" height="37.9" fill="url(#down)"/>)s",
        R"s(<ellipse cx="30" cy="22" rx="27.4" ry="18.3" fill="url(#across)" opacity="0.7"/>)s",
        R"s(<g transform="translate(61.5 3.25) scale(-1.3 0.85)"><circle cx="20" cy="24" r="17" fill="url(#down)"/></g>)s",
        R"s(<path d="M5 44Q30 2 58 40" fill="none" stroke="url(#across)" stroke-width="5.5"/>)s",
    };
    for (const std::string_view shape : shapes) {
        const auto [ours, cairos] = oursAndCairos(gradients, shape);
        EXPECT_GT(paintedBytes(ours), 2000) << shape;
        // Along rows and columns the two must agree in each byte, the colours of clear pixels
        // included.
        EXPECT_TRUE(ours.rgba == cairos.rgba) << shape;
    }
}

// A radial gradient, such as a sun's glow, is laid by our own loop within a level of cairo's colours.
TEST_F(Art, ARadialGradientComesOutAsCairoLaysItWithinALevel) {
    const std::string_view gradients =
        R"s(<radialGradient id="glow" cx="50%" cy="50%" r="50%"><stop offset="0%" stop-color="#fff8d0"/>)s"
        R"s(<stop offset="35%" stop-color="#f8c040c0"/><stop offset="100%" stop-color="#f0602000"/></radialGradient>)s"
        R"s(<radialGradient id="aside" cx="30%" cy="70%" r="40%"><stop offset="20%" stop-color="#2040e0"/>)s"
        R"s(<stop offset="80%" stop-color="#e0e0f080"/></radialGradient>)s";
    // The second gradient begins at 20% and ends at 80% of a circle that does not fill its shape,
    // so the flat colours inside the first stop and beyond the last are compared as well.
    const std::vector<std::string_view> shapes = {
        R"s(<circle cx="30" cy="24" r="22.6" fill="url(#glow)"/>)s",
        R"s(<rect x="1.3" y="2.6" width="60.2" height="43.9" fill="url(#aside)" opacity="0.7"/>)s",
        R"s(<g transform="translate(62.5 1.25) scale(-1.3 0.85)"><ellipse cx="24" cy="27" rx="23" ry="25" fill="url(#glow)"/></g>)s",
        R"s(<path d="M5 44Q30 2 58 40" fill="none" stroke="url(#aside)" stroke-width="5.5"/>)s",
    };
    for (const std::string_view shape : shapes) {
        const auto [ours, cairos] = oursAndCairos(gradients, shape);
        EXPECT_GT(paintedBytes(ours), 2000) << shape;
        // The loops may round differently, so one level is allowed; the difference is weighted by
        // alpha.
        EXPECT_LE(largestDifference(ours, cairos, 0, 0), 1) << shape;
    }
}

// Clear pixels are passed over eight at a time where they and all around them are clear: a painted pixel at either
// end of such a run, or above or below it, still gives its colour to the clear pixels beside it.
TEST_F(Art, EachClearPixelBesideAPaintedOneTakesItsColourWhereverItLies) {
    // With runs of eight, columns 7 and 15 are the last of a run and 8 and 16 the first of the
    // next, so the painted pixel touches a run from either end.
    for (const int x : {7, 8, 15, 16}) {
        const art::Pixels dot = art::rasteriseSvg(fmt::format(
            R"(<svg width="24" height="5"><rect x="{}" y="2" width="1" height="1" fill="#ff0000"/></svg>)", x));
        const auto redAt = [&](int across, int down) { return dot.rgba[4 * (down * dot.width + across)]; };
        EXPECT_EQ(alphaAt(dot, x, 2), 255) << x;
        // The four direct neighbours stay clear but hold the painted red.
        for (const auto& [across, down] : {std::pair{x - 1, 2}, {x + 1, 2}, {x, 1}, {x, 3}}) {
            EXPECT_EQ(alphaAt(dot, across, down), 0) << x << " " << across << "," << down;
            EXPECT_EQ(redAt(across, down), 255) << x << " " << across << "," << down;
        }
        // Two pixels away nothing is filled in: the colour spreads by one pixel only.
        EXPECT_EQ(redAt(x - 2, 2), 0) << x;
        EXPECT_EQ(redAt(x, 0), 0) << x;
    }
}

TEST_F(Art, AMalformedDrawingIsRefused) {
    // Each path breaks one rule of the notation: coordinates before a command, a letter that is no
    // command, an arc flag other than 0 or 1, and half a pair. The others name a transform, a
    // gradient and a colour that are not known.
    const std::pair<const char*, const char*> cases[] = {
        {R"s(<path d="2 2H8"/>)s", "a number without a command"},
        {R"s(<path d="M2 2X8"/>)s", "unknown command"},
        {R"s(<path d="M2 2A3 3 0 2 1 8 5"/>)s", "no arc flag"},
        {R"s(<path d="M2 2L8"/>)s", "no number"},
        {R"s(<rect width="6" height="6" transform="skewX(3)"/>)s", "not a transform"},
        {R"s(<rect width="6" height="6" fill="url(#nowhere)"/>)s", "no gradient"},
        {R"s(<rect width="6" height="6" fill="red"/>)s", "not a colour"},
    };
    for (const auto& [shape, message] : cases) {
        // Called directly, the drawing throws. Through art::render the same kind of fault goes to
        // the error hook instead and the marker is drawn.
        EXPECT_THAT([&] { drawTen(shape); }, testing::ThrowsMessage<Error>(HasSubstr(message))) << shape;
    }
}

TEST_F(Art, EveryRuleForAGamePathCanBeDrawn) {
    const std::set<std::string> folders{"theme", "cast", "images", "ui_main", "effect", "particle", "player"};
    for (const std::string& name : art::ruleNames()) {
        const bool plain = name.find_first_of("*#") == name.npos;
        // Entered before the name is drawn, so that its digits are kept and rules that differ only
        // in a number are each drawn.
        if (plain) plainRules.insert(name);
        // A name with a wildcard is no path, and rules outside these folders are not tested on
        // their own here.
        if (plain && folders.contains(name.substr(0, name.find('/')))) expectDrawn(name);
    }
}

// Of two rules for one picture only the first file's is drawn, so the other's words never show.
TEST_F(Art, EachPictureHasOneRule) {
    std::map<std::string, int> rules;
    for (const std::string& name : art::ruleNames()) ++rules[name];
    for (const auto& [name, count] : rules) EXPECT_EQ(count, 1) << name;
}

TEST_F(Art, EveryPictureThatTheTablesNameCanBeDrawn) {
    for (const auto& [tables, column, paths] : pictureColumns) {
        std::set<std::string> names;
        for (const std::string& table : art::splitText(tables, " ")) {
            collectTexts(readJsonResource("xml/" + table + "_xml.json"), column, names);
        }
        // An empty cell and the word "hide" name no picture.
        std::erase_if(names, [](const std::string& name) { return name.empty() || name == "hide"; });
        // A column that yields no name at all fails here, as the loop below would otherwise pass
        // without drawing anything.
        EXPECT_FALSE(names.empty()) << tables << " " << column;
        for (const std::string& path : art::splitText(paths, " ")) {
            // The pattern comes from the table at run time, so fmt::runtime is needed to let it
            // pass fmt's check at compile time.
            for (const std::string& name : names) expectDrawn(fmt::format(fmt::runtime(path), name));
        }
    }
}

// One stone serves attackers, defenders and supporters alike: the kind's mark on its picture tells the three apart.
TEST_F(Art, AnUpgradeStoneShowsWhichKindOfHeroItServes) {
    std::set<std::string> icons;
    collectTexts(readJsonResource("xml/color_material_xml.json"), "icon", icons);
    std::vector<art::Pixels> kinds;
    for (const char* icon : {"material_coral_1_1", "material_coral_1_2", "material_coral_1_3"}) {
        // The names are fixed in the test, so they are first looked up in the table; otherwise the
        // pictures compared might be some that the game no longer uses.
        EXPECT_TRUE(icons.contains(icon)) << icon;
        kinds.push_back(art::render(fmt::format("images/item/{}", icon), 1));
    }
    // All three pairs are needed, as two differences do not rule out that the first and the last
    // are alike.
    EXPECT_NE(kinds[0].rgba, kinds[1].rgba);
    EXPECT_NE(kinds[1].rgba, kinds[2].rgba);
    EXPECT_NE(kinds[0].rgba, kinds[2].rgba);
}

TEST_F(Art, CreaturesAndSkillsAreDrawnRatherThanEmoji) {
    // The tables' pets, monsters, war gods and skill signs, and each creature's own rule.
    const std::set<std::string> drawnTables{"pet", "monster boss", "god_config", "skill_basic_gen", "amulet"};
    std::set<std::string> paths;
    for (const auto& [tables, column, patterns] : pictureColumns) {
        // Compares the row's whole text, so "amulet" picks the row of that table alone and not the
        // long list that begins with the same word.
        if (!drawnTables.contains(tables)) continue;
        std::set<std::string> names;
        for (const std::string& table : art::splitText(tables, " ")) {
            collectTexts(readJsonResource("xml/" + table + "_xml.json"), column, names);
        }
        for (const std::string& pattern : art::splitText(patterns, " ")) {
            for (const std::string& name : names) paths.insert(fmt::format(fmt::runtime(pattern), name));
        }
        // A pet's item shows the pet.
        if (std::string_view(column) == "pet_res") {
            for (const std::string& name : names) paths.insert("images/item/" + name);
        }
    }
    for (const std::string& name : art::ruleNames()) {
        if (name.find_first_of("*#") != name.npos) continue;
        for (const char* folder : {"pet/", "beast/", "images/ChapterIcon/", "player/"}) {
            if (name.starts_with(folder)) paths.insert(name);
        }
    }
    // Guards against a list that came out nearly empty and would pass unnoticed.
    EXPECT_GT(paths.size(), 60U);
    for (const std::string& path : paths) EXPECT_EQ(emojiShownBy(path), "") << path;
}

// What the game shows is drawn in its own style, plain pictograms and the chat's faces included.
TEST_F(Art, NoRuleOrLayoutOfTheGameAsksForAGlyphOfTheEmojiFont) {
    // Tries the search itself first: Vietnamese letters, the middle dot, dashes and curly quotes
    // are allowed, and of two signs the first is returned.
    EXPECT_EQ(firstEmojiIn("Tôn Thượng Hương · Lv60 – “Đến ngay”"), "");
    EXPECT_EQ(firstEmojiIn("Chào cả nhà 🍑"), "🍑");
    EXPECT_EQ(firstEmojiIn("a→b ★"), "→");
    std::vector<std::string> files = listResources("art", ".json");
    for (const std::string& layout : listResources("ui_main", ".xml")) files.push_back(layout);
    // Ensures that the files were found at all before each is searched.
    EXPECT_GT(files.size(), 200U);
    for (const std::string& file : files) EXPECT_EQ(firstEmojiIn(readResource(file)), "") << file;
}

TEST_F(Art, AHerosHeadLeavesItsCornersClearForTheGroundOfTheGradeFrameUnderIt) {
    // The pixel near the upper left corner must be clear, and the one in the middle, three
    // quarters down, opaque.
    const art::Pixels head = art::render("images/card/100028/11.png", 1);
    EXPECT_EQ(alphaAt(head, 4, 10), 0);
    EXPECT_EQ(alphaAt(head, head.width / 2, head.height * 3 / 4), 255);
}

TEST_F(Art, AnEffectPlaysItsTimesStopsOnAFrameAndServesAsAnAction) {
    write("art/a.json", R"({"effect/t": {"frames": 5, "seconds": 1, "parts": [{"picture": "theme/star"}]}})");
    auto* effect = scene->add<FrameEffect>("t");
    int ends = 0;
    effect->play(2, [&] { ++ends; });
    // Five frames a second last 0.2 each. After 1.5 seconds the second round is at 0.5, which is
    // frame 2, and the end is not yet told. After 2.2 both rounds are over: one call, and -1 for
    // no frame shown.
    game.wait(1.5);
    EXPECT_EQ(std::pair(ends, effect->currentFrame()), std::pair(0, 2));
    game.wait(0.7);
    EXPECT_EQ(std::pair(ends, effect->currentFrame()), std::pair(1, -1));

    effect->loop();
    // Called while the effect loops, this lets it run on to frame 4 and stay there.
    effect->playToFrame(4);
    game.wait(3);
    EXPECT_EQ(effect->currentFrame(), 4);

    // Held weakly because the sequence removes the host: the reference then becomes empty and can
    // still be asked, where a plain pointer would dangle.
    const Weak<Node> host = scene->add<Node>();
    host->runAction(act::sequence({createAnimateByAttr("t", 10, 20), act::removeSelf()}));
    game.wait(0.25);
    EXPECT_EQ(host->child<FrameEffect>("frames")->currentFrame(), 2);
    game.wait(0.4);
    EXPECT_FALSE(host);
}

TEST_F(Art, AFigureTellsWhenAMovementEndsAndKeepsToItsLooks) {
    auto* hero = scene->add<Figure>("hero12");
    std::vector<std::string> ended;
    hero->setMovementListener([&](const std::string& movement) { ended.push_back(movement); });
    // The attack ends within the second waited and idle takes over by itself. The listener hears
    // of attack and die, but not of idle.
    hero->playThenIdle("attack");
    game.wait(1);
    EXPECT_EQ(hero->movement(), "idle");
    hero->play("die");
    game.wait(3);
    EXPECT_THAT(ended, ElementsAre("attack", "die"));
    // A movement that the rig lacks throws, and the message names it.
    EXPECT_THAT(errorOf([&] { hero->play("dance"); }), HasSubstr("dance"));

    auto* pet = scene->add<Figure>("pet_fox");
    // A look beyond those a figure has becomes its highest: 9 turns into 4 for the hero, and 4
    // into 1 for the pet.
    hero->setLook(9);
    pet->setLook(4);
    EXPECT_EQ(std::pair(hero->getLook(), pet->getLook()), std::pair(4, 1));
    // Made straight in a look, as put in it.
    const auto* heroInLook = scene->add<Figure>("hero12", 9);
    const auto* petInLook = scene->add<Figure>("pet_fox", 4);
    EXPECT_EQ(std::pair(heroInLook->getLook(), petInLook->getLook()), std::pair(4, 1));
    EXPECT_EQ(heroInLook->shownPictures(), hero->shownPictures());
    EXPECT_EQ(petInLook->shownPictures(), pet->shownPictures());
}

namespace {

// Where the pixels of a node lie in the window, in world coordinates: those that change when it is hidden.
Rect seenInk(Node& node) {
    // Nothing moves between the two captures, as no time passes, so the pixels that differ are the
    // node's. It is shown again before the result is worked out, and it must have been visible to
    // begin with.
    const art::Pixels shown = captureFrame();
    node.setVisible(false);
    const art::Pixels bare = captureFrame();
    node.setVisible(true);
    // Starts with limits that any pixel will narrow. A node that changes nothing leaves them so,
    // and the result has a negative width and height.
    int left = shown.width, right = -1, top = shown.height, bottom = -1;
    for (int row = 0; row < shown.height; ++row) {
        for (int column = 0; column < shown.width; ++column) {
            const std::size_t at = 4 * (static_cast<std::size_t>(row) * shown.width + column);
            if (std::equal(shown.rgba.begin() + at, shown.rgba.begin() + at + 4, bare.rgba.begin() + at)) continue;
            left = std::min(left, column), right = std::max(right, column);
            top = std::min(top, row), bottom = std::max(bottom, row);
        }
    }
    // Rows count from the top down but the world's y grows upwards, so the lower edge is the
    // window's top less the last row's end. With a window 640 high from 0, drawn 1280 pixels high,
    // rows 100 to 199 become y = 640 - 200 / 2 = 540 with a height of 50.
    const Rect window = director::visibleRect();
    const double scale = shown.height / window.height;
    return {left / scale, window.top() - (bottom + 1) / scale, (right + 1 - left) / scale, (bottom + 1 - top) / scale};
}

}  // namespace

// A figure tells where it draws as it moves: about all its pixels, and, standing, close about them, not the room of its
// rig, where a pet's picture leaves air above it.
TEST_F(Art, AFigureTellsWhereItDraws) {
    scene->add<Panel>(director::visibleSize())->setBackGroundColor(colors::white);  // where its shadow shows
    for (const auto& [name, movement] : {std::pair("pet_penguin", "idle"), {"hero12", "idle"}, {"hero12", "attack"}}) {
        auto* figure = scene->add<Figure>(name);
        figure->setPosition(480, 160);
        figure->setScale(1.5);
        figure->play(movement);
        // Worked out once, at the start: the box has to hold for the whole movement and not only
        // for the present pose.
        const Rect told = figure->toWorld().apply(figure->drawnBox());
        for (const double seconds : {0.0, 0.2, 0.2}) {
            game.wait(seconds);
            const Rect seen = seenInk(*figure);
            // Widened by one point, as antialiased edges may reach a little past the box.
            EXPECT_TRUE(told.inset(-1).contains(seen)) << name << " " << movement;
            if (movement == std::string("idle")) {
                // Only standing must the box be close: the ink seen fills more than 0.8 of its
                // area. While attacking, the box covers poses that are not on the screen together.
                EXPECT_GT(seen.width * seen.height, 0.8 * told.width * told.height) << name;
            }
        }
        figure->removeFromParent();
    }
}

// A figure tells where its head is from the part that draws it, so what it holds does not pull the head its way: the
// head stands over the feet, whichever way the figure faces, at the top of what it draws standing, and moves with it
// through a movement. A pet, whose rig marks no head, is taken by the upper middle of what it draws.
TEST_F(Art, AFigureTellsWhereItsHeadIsWhatItHoldsLeftOut) {
    for (const char* name : {"hero67", "hero15", "hero12", "hero35"}) {
        // A negative scale mirrors the figure. A head pulled aside by a weapon would then leave
        // 480 to one side or the other.
        for (const double facing : {1.0, -1.0}) {
            auto* figure = scene->add<Figure>(name);
            figure->setPosition(480, 160);
            figure->setScale(0.5 * facing, 0.5);
            const Rect drawn = figure->toWorld().apply(figure->drawnBox());
            const Rect head = figure->toWorld().apply(figure->headBox());
            EXPECT_NEAR(head.center().x, 480, 8) << name << " facing " << facing;
            EXPECT_NEAR(head.top(), drawn.top(), 2) << name;
            EXPECT_TRUE(drawn.contains(head)) << name;
            figure->play("hit");
            // Asked again after the movement has changed, as headBox then covers the head's whole
            // way through it, while headNow gives the head at the moment. The second must stay
            // within the first, with 2 points to spare.
            const Rect thrownBack = figure->toWorld().apply(figure->headBox());
            for (const double seconds : {0.1, 0.1}) {
                game.wait(seconds);
                EXPECT_TRUE(thrownBack.inset(-2).contains(figure->toWorld().apply(figure->headNow()))) << name;
            }
            // Being hit throws the head about, so the box for the movement has to be clearly wider
            // than that of the head at rest; one left from standing would fail here.
            EXPECT_GT(thrownBack.width, head.width + 20) << name;
            figure->removeFromParent();
        }
    }
    auto* pet = scene->add<Figure>("pet_fox");
    const Rect drawn = pet->drawnBox();
    // For a pet drawn in a box of 100 x 80 at the origin, this is 50 x 40 at (25, 40): the middle
    // half across and the upper half in height.
    EXPECT_EQ(pet->headBox(),
              (Rect{drawn.x + drawn.width / 4, drawn.y + drawn.height / 2, drawn.width / 2, drawn.height / 2}));
}

// Rigs whose tracks are written alike share their motions; a placeholder moves each rig by its own value.
TEST_F(Art, RigsWrittenAlikeMoveAlikeAndAPlaceholderMovesEachByItsOwnValue) {
    write("art/a.json", R"({
        "t/rig": {"movements": "idle walk", "walk.x": "0 $r", "parts": [
            {"picture": "$pic", "size": [10, 10], "pivot": [0, 0], "walk.y": "0 ${r*2}", "idle.turn": "0 90"}]},
        "t/near": {"use": "t/rig", "r": 10, "pic": "theme/star"},
        "t/far": {"use": "t/rig", "r": 30, "pic": "theme/star"},
        "t/other": {"use": "t/rig", "r": 10, "pic": "theme/plus"}})");
    // Paints the rig alone into a fresh list and returns the first corner of its picture. The
    // movement is given by its place in the "movements" field, so 0 is idle and 1 is walk; a phase
    // of 1 is the end of the track.
    const auto corner = [](const std::string& path, std::size_t movement, double phase) {
        DrawList list({400, 400}, 1);
        Rig::load(path)->paint(list, movement, phase);
        return std::pair(list.vertices().at(0).x, list.vertices().at(0).y);
    };
    const auto [nearX, nearY] = corner("t/near", 1, 1);
    const auto [farX, farY] = corner("t/far", 1, 1);
    // At the end of the walk the near rig has moved by (10, 20) and the far one by (30, 60), so
    // they differ by 20 and 40. The y values are subtracted the other way round, because they grow
    // downwards in the draw list.
    EXPECT_EQ(std::pair(farX - nearX, nearY - farY), std::pair(20.f, 40.f));
    EXPECT_EQ(corner("t/other", 1, 1), corner("t/near", 1, 1));
    EXPECT_EQ(corner("t/other", 0, 0.5), corner("t/near", 0, 0.5));
    // The pivot lies at a corner of the picture and the turn is halfway, so the first vertex shows
    // that idle moves at all; without this the equality above could hold for two rigs at rest.
    EXPECT_NE(corner("t/near", 0, 0.5), corner("t/near", 0, 0));
    EXPECT_THAT(Rig::load("t/other")->pictures, ElementsAre("theme/plus"));
}

TEST_F(Art, TheVideoEndsOnceWhetherTappedOrNot) {
    auto* video = scene->add<VideoPlayer>("ui_main/common_bg/story.mp4");
    video->setContentSize(director::visibleSize());
    int ends = 0;
    video->play([&] { ++ends; });
    // The tap ends the video early, and its callback has run before the next line.
    game.tapAt({300, 300});
    EXPECT_EQ(ends, 1);
    video->play([&] { ++ends; });
    // The second time it is left to end by itself. The tap after that must not call the callback
    // again, so the count stays at 2.
    game.wait(10.5);
    game.look("art/video");
    game.wait(2);
    game.tapAt({300, 300});
    EXPECT_EQ(ends, 2);
}

TEST_F(Art, FiguresAndEffectsPassTheAudit) {
    const char* movements[] = {"idle", "attack", "walk", "hit", "die", "win"};
    const char* figures[] = {"nan1",   "hero12",  "hero29_sz_pink", "hero61",  "bandit",  "hero62",
                             "wushen", "wushen2", "wushen3",        "wushen4", "wushen5", "pet_horse"};
    const char* effects[] = {"effect_283", "effect_239",  "effect_211",      "effect_359",
                             "effect_447", "guildhuoyan", "effect_luckycat", "effect_explore_xuanwo"};
    // Two rows of six figures, at x from 110 to 850 and y 420 and 200. The first six each show
    // another movement, the others stand, and the looks go round from 1 to 4.
    for (int i = 0; i < std::ssize(figures); ++i) {
        auto* figure = scene->add<Figure>(figures[i]);
        figure->setPosition(110 + i % 6 * 148, 420 - i / 6 * 220);  // each whole in the window
        figure->setScale(0.6);
        figure->setLook(1 + i % 4);
        figure->play(i < 6 ? movements[i] : "idle");
    }
    for (int i = 0; i < std::ssize(effects); ++i) {
        auto* effect = scene->add<FrameEffect>(effects[i]);
        effect->setPosition(64 + i * 118, 90);
        effect->loop();
    }
    // Stops the figures and effects in the middle of their movements, so that the picture audited
    // is not that of their first pose.
    game.wait(0.28);
    game.look("art/figures");
}

TEST_F(Art, AMissingSoundIsSilent) {
    sound::playEffect("no_such_effect");
    sound::playMusic("no_such_music");
    // The music counts as current although there is no file for it, and no line is logged.
    EXPECT_EQ(sound::currentMusic(), "no_such_music");
    EXPECT_THAT(logLines, testing::IsEmpty());
}

// Once the host opens the device, a file found wins over the game's own sound, on a device that makes no noise.
TEST_F(Art, AFoundSoundIsPlayed) {
    // A tenth of a second of silence: 4410 samples at 44100 a second, two bytes each, 8820 bytes
    // in all.
    constexpr std::uint32_t samples = 4410, bytes = 2 * samples;
    std::string wave = "RIFF";
    // Writes a number with its lowest byte first, as the WAV format asks, whatever order the
    // machine uses.
    const auto put = [&wave](std::uint32_t value, int size) {
        for (int byte = 0; byte < size; ++byte) wave += static_cast<char>(value >> (8 * byte));
    };
    // The size counts what follows this field: 36 bytes of header and the samples, here 8856.
    put(36 + bytes, 4);
    wave += "WAVEfmt ";
    // The fields of the format chunk: its length of 16, uncompressed samples, one channel, 44100
    // samples and 88200 bytes a second, 2 bytes a sample and 16 bits.
    for (const auto& [value, size] : {std::pair{16, 4}, {1, 2}, {1, 2}, {44100, 4}, {88200, 4}, {2, 2}, {16, 2}}) {
        put(value, size);
    }
    wave += "data";
    put(bytes, 4);
    wave.append(bytes, '\0');
    write("sound/click.wav", wave);
    // Has to be set before the device is opened, as SDL chooses its driver then. The last argument
    // of 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    sound::openDevice();
    sound::playEffect("click");
    sound::playMusic("click");
    EXPECT_THAT(logLines, testing::IsEmpty());
}

TEST(Parallel, CallsInsideCallsShareTheThreadsAndEachRunsOnce) {
    constexpr int outer = 20, inner = 50;
    // An atomic cannot be copied or moved, so the vector is made in its full size at once, with
    // all counts at 0.
    std::vector<std::atomic<int>> calls(outer * inner);
    // An outer call waits for its inner calls while it occupies a thread. If the waiting threads
    // did not help, twenty of them could hold all threads and the test would hang. Each pair i, j
    // has a counter of its own, so a call run twice or left out shows.
    art::inParallel(outer,
                    [&](std::size_t i) { art::inParallel(inner, [&](std::size_t j) { ++calls[i * inner + j]; }); });
    EXPECT_TRUE(std::ranges::all_of(calls, [](const std::atomic<int>& count) { return count == 1; }));
    // With nothing to do, the function must not be called and the call must return.
    art::inParallel(0, [](std::size_t) { FAIL(); });
}

TEST(Parallel, TheFirstFaultIsThrownOnceAllCallsHaveEnded) {
    std::atomic<int> ended = 0;
    const auto faulty = [&](std::size_t i) {
        // Uneven pauses let the calls end out of order, so a fault is thrown while others are
        // still running.
        std::this_thread::sleep_for(std::chrono::milliseconds(i % 3));
        // Counted before the fault is thrown, so the four faulty calls, 3, 13, 23 and 33, are
        // among the 40.
        ++ended;
        if (i % 10 == 3) fail("call {} failed", i);
    };
    // Which of the four faults comes first depends on the threads, so only the end of the message
    // is compared. The calls use a local variable by reference, which is why all must have ended
    // before inParallel returns.
    EXPECT_THAT([&] { art::inParallel(40, faulty); }, testing::ThrowsMessage<Error>(testing::EndsWith("failed")));
    EXPECT_EQ(ended, 40);
}

// A symbol's scope lies within its user's: it reads the outer fields it lacks, its own hide them, and the outer keeps
// its own.
TEST(Recipe, AScopeWithinAnotherReadsTheFieldsItLacksAndHidesThoseItHas) {
    art::Recipe outer;
    outer.set("size", "10");
    outer.set("side", "${size*2}");
    art::Recipe inner = art::Recipe::within(outer);
    inner.set("size", "3");
    const art::Recipe innermost = art::Recipe::within(inner);
    // The field "side" comes from the outermost scope, but its formula is worked out where it is
    // asked for: the nearer size of 3 gives 6, while the outer scope still gets 20 from its 10.
    EXPECT_EQ(innermost.fill("$side $size"), "6 3");
    EXPECT_EQ(outer.fill("$side $size"), "20 10");
    EXPECT_FLOAT_EQ(innermost.number("side"), 6);
    EXPECT_FALSE(innermost.has("colour"));
    art::Recipe flat;
    flat.set("side", "${size*2}");
    flat.set("size", "3");
    // The fingerprint depends on the fields as seen from the scope, not on how they are nested or
    // in which order they were set.
    EXPECT_EQ(innermost.fingerprint(), flat.fingerprint());
    EXPECT_NE(outer.fingerprint(), flat.fingerprint());
    art::Recipe wordy;
    wordy.set("size", "large");
    // Text that is no number throws instead of passing for 0.
    EXPECT_THROW(wordy.number("size"), std::exception);
}

TEST(Recipe, AColourIsWrittenAsHexWithItsOpacityOnlyWhenTranslucent) {
    EXPECT_EQ(art::colorText({0x12, 0xab, 0xff, 255}), "#12abff");
    // Each channel takes two digits, so 0x0f keeps its zero, and the alpha of 0x80 is added at the
    // end.
    EXPECT_EQ(art::colorText({0, 0x0f, 0xf0, 0x80}), "#000ff080");
}

namespace {

// The seal's paper, where a stamp's words stand inside its rings.
bool isPaper(const std::uint8_t* pixel) {
    // A pixel of (240, 230, 210) differs by 15 + 16 + 14 = 45 and still counts as paper, which
    // lets in slightly tinted edges, while the red of a ring is far beyond 60.
    constexpr int nearest = 60;  // of the three channels' differences from the paper's colour, summed
    return pixel[3] >= 200 &&
           std::abs(pixel[0] - 0xff) + std::abs(pixel[1] - 0xf6) + std::abs(pixel[2] - 0xe0) < nearest;
}

// The paper reached from the stamp's middle without crossing a ring.
std::vector<bool> innerField(const art::Pixels& seal) {
    std::vector<bool> field(static_cast<std::size_t>(seal.width * seal.height));
    std::vector<std::pair<int, int>> open{{seal.width / 2, seal.height / 2}};
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        // The index is worked out before the bounds are checked, but it is used only after x and y
        // have passed, as the conditions are tested from left to right.
        const auto at = static_cast<std::size_t>(y * seal.width + x);
        if (x < 0 || y < 0 || x >= seal.width || y >= seal.height || field[at] || !isPaper(&seal.rgba[4 * at]))
            continue;
        field[at] = true;
        open.insert(open.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return field;
}

// How near the stamp's letters come to the edge of the paper that holds them, in pixels: 0 for letters off it.
int nearestToTheRing(const art::Pixels& seal, const art::Pixels& lettered) {
    const std::vector<bool> field = innerField(seal);
    // Each pixel's distance from the nearest one off the paper, in steps that may go aslant.
    std::vector<int> reach(field.size(), -1);
    std::deque<int> open;
    // All pixels off the paper, and those on the picture's border, are the starting points with
    // distance 0. The border must be among them, since the picture could otherwise end beside the
    // paper with no edge found.
    for (int at = 0; at < static_cast<int>(field.size()); ++at) {
        const int x = at % seal.width, y = at / seal.width;
        if (field[at] && x > 0 && y > 0 && x < seal.width - 1 && y < seal.height - 1) continue;
        reach[at] = 0;
        open.push_back(at);
    }
    while (!open.empty()) {
        const int at = open.front(), x = at % seal.width, y = at / seal.width;
        open.pop_front();
        // Spreads in rings from all starting points at once, so the first distance a pixel gets is
        // its smallest. A diagonal step counts as one: a pixel three across and two down from the
        // edge is 3 away.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int next = (y + dy) * seal.width + x + dx;
                if (x + dx < 0 || y + dy < 0 || x + dx >= seal.width || y + dy >= seal.height || reach[next] >= 0)
                    continue;
                reach[next] = reach[at] + 1;
                open.push_back(next);
            }
        }
    }
    // Starts above any distance that can occur; it is returned unchanged when no pixel differs.
    int nearest = std::max(seal.width, seal.height);
    for (std::size_t at = 0; at < field.size(); ++at) {
        int difference = 0;
        for (std::size_t channel = 0; channel < 3; ++channel)
            difference += std::abs(seal.rgba[4 * at + channel] - lettered.rgba[4 * at + channel]);
        // The same stamp with and without words differs only where letters are. Faint differences
        // below 48 over the three channels are left out, as the palest rim of a letter is hardly
        // seen.
        if (difference >= 48) nearest = std::min(nearest, reach[at]);
    }
    return nearest;
}

// Ink in the outermost rows or columns means that the turned seal reaches the end of its box and
// may be cut there.
bool touchesItsEdge(const art::Pixels& pixels) {
    for (int x = 0; x < pixels.width; ++x) {
        if (alphaAt(pixels, x, 0) > 0 || alphaAt(pixels, x, pixels.height - 1) > 0) return true;
    }
    for (int y = 0; y < pixels.height; ++y) {
        if (alphaAt(pixels, 0, y) > 0 || alphaAt(pixels, pixels.width - 1, y) > 0) return true;
    }
    return false;
}

}  // namespace

// Words outlined in their own colour are only thickened: at a stamp's size their letters run together and the gaps
// between the words close. No rule of the game writes them so.
TEST_F(Art, NoRuleThickensItsWordsWithAnOutlineOfTheirOwnColour) {
    write("art/a.json", R"({"t/seal": {"size": [112, 60], "color": "#c8281e", "text": "Đã thu phục", "layers": [
                                {"fill": "#fff"}, {"text": "$text", "color": "$color", "outline": "$color"}]},
                            "t/inked": {"size": [112, 60], "color": "#c8281e", "layers": [
                                {"fill": "#fff"}, {"text": "Đã thu phục", "color": "$color"}]},
                            "t/rimmed": {"text": "Đã thu phục", "color": "#fff", "outline": "#2a1208", "size": [0, 28]}})");
    // The seal names its colour twice through $color, so the two are equal only once the fields
    // are filled in. The inked one has no outline, and the rimmed one an outline of another
    // colour.
    EXPECT_TRUE(art::thickensItsWords("t/seal"));
    EXPECT_FALSE(art::thickensItsWords("t/inked"));
    EXPECT_FALSE(art::thickensItsWords("t/rimmed"));
    const std::set<std::string> folders{"theme", "cast", "images", "ui_main", "effect", "particle", "player"};
    for (const std::string& name : art::ruleNames()) {
        if (name.find_first_of("*#") == name.npos && folders.contains(name.substr(0, name.find('/')))) {
            EXPECT_FALSE(art::thickensItsWords(name)) << name;
        }
    }
}

// A stamp is turned within its box: its seal stays whole, and its words keep clear of the seal's inner ring at every
// scale it is drawn at, the smallest stamps included.
TEST_F(Art, EveryStampsWordsKeepAMarginInsideItsSealAndTheSealStaysWhole) {
    constexpr float leastMargin = 1;  // points
    std::vector<std::string> stamps;
    for (const std::string& name : art::ruleNames()) {
        if (name.find_first_of("*#") != name.npos || !name.starts_with("ui_main/")) continue;
        const std::optional<art::Recipe> recipe = art::findRecipe(name);
        // The list has to hold a layer before front may be called on it.
        if (!recipe || !(*recipe)["layers"].isArray() || (*recipe)["layers"].array().empty()) continue;
        const Value& first = (*recipe)["layers"].array().front();
        // A stamp is known by its lowest layer, the seal's drawing, and not by its name.
        if (first.isMap() && first["svg"] == Value("theme#seal")) stamps.push_back(name);
    }
    // Guards the walk below against a list that came out too short, as after a change of the
    // drawing's name.
    EXPECT_GE(stamps.size(), 35U);
    for (const std::string& stamp : stamps) {
        for (const float pixelsPerPoint : {0.75f, 1.f, 1.125f, 1.6875f, 2.5f}) {
            // The first picture leaves the words out, so the paper inside the ring is seen whole
            // and the difference from the second is the letters alone.
            const art::Pixels seal = art::render(stamp, pixelsPerPoint, art::Words::None);
            const art::Pixels lettered = art::render(stamp, pixelsPerPoint);
            // One point in pixels, rounded, but at least one pixel: 1 at the scales 0.75, 1 and
            // 1.125, 2 at 1.6875 and 3 at 2.5.
            EXPECT_GE(nearestToTheRing(seal, lettered), std::max(1L, std::lround(leastMargin * pixelsPerPoint)))
                << stamp << " at " << pixelsPerPoint;
            EXPECT_FALSE(touchesItsEdge(seal)) << stamp << " at " << pixelsPerPoint;
        }
    }
}

// A hero among the save road's cities is a round portrait, as on the stage map, not a square among round pictures.
TEST_F(Art, AHeroOnTheSaveRoadIsARoundPortrait) {
    std::set<std::string> icons;
    collectTexts(readJsonResource("xml/save_road_xml.json"), "icon", icons);
    // Only the heroes are round portraits; the cities' pictures in the same column are left out.
    std::erase_if(icons, [](const std::string& icon) { return !icon.starts_with("hero"); });
    EXPECT_FALSE(icons.empty());
    for (const std::string& icon : icons) {
        const art::Pixels portrait = art::render("images/SaveRoad/" + icon, 1);
        // A round picture leaves its corners clear, so the pixel at (3, 3) tells it from a square
        // one, and the opaque centre shows that it is not simply empty.
        EXPECT_EQ(alphaAt(portrait, 3, 3), 0) << icon;
        EXPECT_EQ(alphaAt(portrait, portrait.width / 2, portrait.height / 2), 255) << icon;
    }
}

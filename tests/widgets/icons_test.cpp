/*
 * Draws the icons, item cells, lists and tips of the widgets and checks what they show and how
 * they answer touches. The fixture puts a page in a fresh scene, and spot() lays out small panels
 * on it to hold what is drawn. Some tests save pictures of the result, others run an audit rule on
 * the whole scene at several window sizes, and others read labels and picture names. The later
 * tests follow icons into the game: to the stages that drop an item, to the refresh dialog and to
 * purchases. Expected values come from the tables where they can.
 */
#include <fmt/format.h>

#include "app/host_icons.h"
#include "base/duration.h"
#include "base/log.h"
#include "engine/art/art.h"
#include "engine/audit/rules.h"
#include "engine/director.h"
#include "player/base.h"
#include "player/heros.h"
#include "player/item_sources.h"
#include "player/modes/opponent.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "protocol/refresh_token.h"
#include "routes/buy_resource.h"
#include "rules/effect_texts.h"
#include "rules/stage_preview.h"
#include "support/player_test.h"
#include "support/see_through.h"
#include "tables/fashions.h"
#include "tables/heroes.h"
#include "tables/home_items.h"
#include "tables/homestead.h"
#include "tables/pay.h"
#include "tables/pets.h"
#include "tables/skills.h"
#include "tables/stages.h"
#include "ui/game_color.h"
#include "widgets/hero_figure.h"
#include "widgets/icon_spots.h"
#include "widgets/image_icons.h"
#include "widgets/item_cells.h"
#include "widgets/item_source.h"
#include "widgets/item_strips.h"
#include "widgets/pet_icon.h"
#include "widgets/refresh_dialog.h"
#include "widgets/skill_icon.h"
#include "widgets/war_god_icon.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int GUAN_YU = 12;
const ItemTriple TOKENS{ITEM_EXCHANGE, REFRESH_TOKEN_ID, 3};
const ItemTriple GOLD{ITEM_GOLD, 1001, 250000};

// The first picture that the named part shows; the part must exist and show at least one.
std::string pictureOf(const Node* icon, std::string_view part) { return icon->child(part)->shownPictures().at(0); }
// Takes whichever entry comes first in the table, so the table must not be empty. The same holds
// for the fashion, boss and monster below.
int furnitureId() { return homeItemTables().home_furnitureitem_xml.items.begin()->first; }
// The first two attributes that furniture rolls, by name.
std::string furnitureAttribute(int index) { return std::next(getHomeProName().begin(), index)->second.name; }
int fashionItemId() { return fashionTables().fashion_xml.root.item.begin()->first; }
int secondSkill() { return card_skill_data(GUAN_YU, 2)->skill_id; }
PreviewEnemy boss() { return {.id = stageTables().boss_xml.boss_list.begin()->first, .isBoss = true, .color = 9}; }
PreviewEnemy monster() { return {.id = stageTables().monster_xml.monster_list.begin()->first, .level = 7}; }

// The scene is replaced before anything is drawn, so the page starts empty for each test. Icons go
// into spots on the page, and press and release let a test look at the state while the finger is
// down.
class Icons : public PlayerTest {
protected:
    Icons() {
        director::replaceScene(make<Scene>());
        page_ = director::runningScene()->add<Panel>(director::designSize);
        page_->setStyle("panel");
    }

    // The x and y are the panel's lower left corner: to centre an icon of 72 points on a place, a
    // caller subtracts 36 from both.
    Panel* spot(double x, double y, Size size = {72, 72}) {
        auto* panel = page_->add<Panel>(size);
        panel->setPosition(x, y);
        return panel;
    }

    // Leaves the finger down, so a release has to follow. The frame lets the touch take effect
    // before the caller checks anything.
    void press(const Node* node) {
        input::touchBegan(node->worldBox().center());
        game.frame();
    }

    // Touches the node's present middle, so the node must still be alive; where the icon has been
    // redrawn, its holder is passed instead.
    void release(const Node* node) {
        input::touchEnded(node->worldBox().center());
        game.frame();
    }

    // The frame rule's verdict on words laid on an icon, at every size: the fault that it names, or none.
    void expectFrameVerdict(std::string_view words, const char* fault) {
        // The rule looks at the whole running scene, so a fault elsewhere on the page would fail
        // the check too: a given fault must be the only one. The window is left at the last size,
        // which later checks in the same test then start from.
        for (const Size window : game.lookedSizes) {
            game.resize(window);
            game.frame();
            const std::vector<std::string> faults = audit::runRule("across-frame", *director::runningScene());
            if (fault) {
                EXPECT_THAT(faults, ElementsAre(HasSubstr(fault))) << words << " at " << window.width;
            } else {
                EXPECT_THAT(faults, IsEmpty()) << words << " at " << window.width;
            }
        }
    }

    void drawItems() {
        const ItemTriples items{GOLD,
                                TOKENS,
                                {ITEM_DIAMOND, 1004, 60},
                                {ITEM_HERO, 61, 1},
                                {ITEM_HERO_SOUL, 20, 15},
                                {ITEM_LEAD_SOUL, 1, 5},
                                {ITEM_FASHION, fashionItemId(), 1},
                                {ITEM_GEM, 1, 9}};
        // The same eight items go into a wide row, one too narrow for them at full size, and one
        // with names, so the three ways of fitting can be compared in one picture.
        showItemRow(spot(20, 560, {560, 60}), items);
        showItemRow(spot(600, 560, {200, 60}), items);
        showItemRow(spot(20, 440, {920, 110}), items, {.align = TextAlign::Center, .named = true});
        showCost(spot(820, 595, {120, 30}), GOLD);
        showCost(spot(820, 560, {120, 30}), {ITEM_EXCHANGE, REFRESH_TOKEN_ID, 999}, CostStyle::OwnedOfNeeded);
        auto* list = spot(20, 140, {320, 94})->add<PropList>();
        list->ShowEffect();
        list->UpdatePropList({TOKENS, GOLD, {ITEM_FURNITURE, furnitureId(), 1}});
        for (int i = 0; i < 4; ++i) {
            auto* piece = spot(350 + 95 * i, 140)->add<EquipItem>();
            piece->SetBgMode(i == 3);
            // The four pieces run through slots 1 to 4 with the values 3, 6, 9, 12, then 1, 6, 11,
            // 16, then 0, 30, 60, 90. The last one is drawn in the other background mode.
            piece->SetItemData(GUAN_YU, i + 1, 3 * i + 3, 5 * i + 1, 30 * i);
        }
    }

    void drawCreatures() {
        // One icon for each star count from 0 to the highest, 62 points apart and 60 wide, so 2
        // points stay free between them. The other values grow with the stars: at 3 stars the hero
        // is 23, with 42 and 8.
        for (int star = 0; star <= MAX_HERO_STAR; ++star) {
            showHeroIcon(spot(62 * star + 20, 360, {60, 60}), {20 + star, star, 14 * star, 2 * star + 2});
        }
        showPlayerIcon(spot(520, 355), 3, 20002, 80);
        showPlayerIcon(spot(600, 355, {60, 60}), 10012, 20005, 9);
        addFitted<SkillIcon>(spot(20, 260))->setSkillData({.id = secondSkill()});
        auto* locked = addFitted<SkillIcon>(spot(100, 260));
        locked->setSkillId(secondSkill());
        locked->setGray(true);
        locked->showLimitLevel(20);
        addFitted<WuShenIcon>(spot(180, 260))->setHeroId(3);
        addFitted<WuShenIcon>(spot(260, 260))->setCardId(ITEM_HERO, 2);
        auto* pet = addFitted<PetIcon>(spot(350, 260));
        pet->setPetID(getAllPetData().begin()->first);
        pet->setStar(7);
        pet->setLevel(45);
        pet->setPos(1);
        addFitted<PetIcon>(spot(440, 260))->setSkillID(secondSkill());
        spot(20, 30, {220, 94})->add<EnemyList>()->UpdateEnemyList({monster(), boss()});
        setHorseIcon(spot(290, 77)->add<ImageView>());
        setSkillIcon(spot(380, 77)->add<ImageView>(), secondSkill(), 0.7);
        setBodyIcon(spot(860, 320)->add<ImageView>(), GUAN_YU);
        showFigure(spot(780, 30, {150, 170}), createHeroArmature(*qxdata::Heros().getLeadHero()));
        create_item_icon(*spot(460, 45), GOLD.type, GOLD.id);
    }

    // The scene owns the panel, and some tests move on to another scene, so it is held weakly.
    Weak<Panel> page_;
};

TEST_F(Icons, EveryKindIsDrawn) {
    drawItems();
    drawCreatures();
    game.wait(0.3);
    game.look("icons/gallery");
}

// Whether each cell of a side-by-side grid over the picture holds ink.
std::vector<bool> inkGrid(std::string_view picture, int side) {
    const art::PictureInfo info = art::describe(picture);
    // Scales the longer side to about 4 pixels a cell, 96 for a side of 24, so pictures of
    // different sizes are compared on the same grid.
    const art::Pixels pixels = art::render(picture, static_cast<float>(4.0 * side / std::max(info.width, info.height)));
    std::vector<bool> grid;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            // Samples the middle of each cell. With 24 cells over 96 pixels the first column reads
            // pixel 2 and the last reads 94, so the index never leaves the picture.
            const int x = (2 * column + 1) * pixels.width / (2 * side), y = (2 * row + 1) * pixels.height / (2 * side);
            // Each pixel takes four bytes, the last of them its opacity; a cell holds ink when it
            // is more than half opaque. The colour plays no part, so only outlines are compared.
            grid.push_back(pixels.rgba[4 * (y * pixels.width + x) + 3] > 128);
        }
    }
    return grid;
}

// A hero's kind rides the corner of its icon, where the red point of something to see also rides: its crest must not
// take the point's round shape.
TEST_F(Icons, AHerosKindMarkIsNotShapedAsTheRedPoint) {
    constexpr int SIDE = 24;
    const std::vector<bool> point = inkGrid("ui_main/common_item/new.png", SIDE);
    for (const char* kind : {"attack", "defense", "assist"}) {
        const std::vector<bool> mark = inkGrid(fmt::format("ui_main/common_item/{}.png", kind), SIDE);
        int differing = 0;
        for (std::size_t cell = 0; cell < mark.size(); ++cell) differing += mark[cell] != point[cell];
        // Of the 576 cells more than 57 must differ. Both grids have the same number of cells,
        // which the comparison by index needs.
        EXPECT_GT(differing, SIDE * SIDE / 10) << kind << " has the red point's outline: " << differing;
    }
}

TEST_F(Icons, EveryTipIsDrawn) {
    using namespace CardInfoTip;
    const std::map<std::string, std::function<void()>> tips{
        {"hero", [] { showHero(GUAN_YU, TipMode::Click); }},
        {"item", [] { showItem(ITEM_EXP_DRINK, 2001, TipMode::Click); }},
        {"soul", [] { showItem(ITEM_LEAD_SOUL, 1, TipMode::Click); }},
        {"fake",
         [] {
             showFakeItem({"Quà bí ẩn", UNKNOWN_ITEM_ICON, 1, "Mở ra mới biết."});
         }},
        {"furniture",
         [] {
             showHomeItem(ITEM_FURNITURE, furnitureId(), TipMode::Click, {},
                          {{furnitureAttribute(0), 120}, {furnitureAttribute(1), 250}});
         }},
        {"boss", [] { showMonster(boss(), TipMode::Click); }},
        {"stake", [] { showHorse(); }},
        {"skill",
         [] {
             showSkill({secondSkill(), 4, 1}, TipMode::Click);
         }},
        {"text", [] { showText("1. Mỗi ngày được khiêu chiến 5 lần.\n2. Phần thưởng gửi qua thư lúc 21 giờ."); }},
        {"fashion", [] { showfashionItem(ITEM_FASHION, fashionItemId(), TipMode::Click); }}};
    // The map is walked in the order of its names, not as written above. Each tip has to close
    // before the next opens, or the check at the end would see the wrong one.
    for (const auto& [name, show] : tips) {
        show();
        game.wait(0.3);
        game.look("icons/tip_" + name);
        if (name == "furniture") {
            // The two attributes are written differently: the first is a plain number, while the
            // second is in hundredths of a percent, so 250 reads as 2.5%.
            EXPECT_TRUE(game.shows(furnitureAttribute(0) + "+120") && game.shows(furnitureAttribute(1) + "+2.5%"));
            EXPECT_TRUE(game.shows("Vị trí đồ dùng:" + home_item_xml_data(furnitureId())->position));
        }
        if (name == "skill") {
            // The level and the bonus are shown apart, 4 and 1, not as their sum.
            EXPECT_TRUE(game.shows("Lv.4+1"));
        }
        game.tapAt({20, 20});
        EXPECT_FALSE(game.sees("info_tip")) << name;
    }
}

// A tip's ground hides what lies behind it: the words of the screen under it do not read through.
TEST_F(Icons, ATipsGroundHidesTheWordsBehindIt) {
    auto* behind = page_->add<Text>("Chiến lực 12345 Chiến lực 12345 Chiến lực 12345");
    behind->setFontSize(40);
    behind->setPosition(480, 320);
    CardInfoTip::showItem(ITEM_EXP_DRINK, 2001, TipMode::Click);
    game.wait(0.3);
    // The inset of 8 points leaves the tip's border out, so only its ground is judged. Not one
    // pixel of the words may show through.
    EXPECT_EQ(pixelsShowingThrough(*behind, game.find("Panel_3")->worldBox().inset(8)), 0);
}

TEST_F(Icons, ATipLastsAsLongAsTheHoldAndStaysInTheWindow) {
    // Each pair is the icon's middle and the place expected for the tip. The icon at 100, 300 ends
    // at 336 and its tip is placed above that, at 352. The one at 800, 500 begins at 464 and its
    // tip is placed lower, at 233.
    for (const auto& [at, corner] : {std::pair<Vec2, Vec2>{{100, 300}, {5, 352}}, {{800, 500}, {513, 233}}}) {
        HeadIcon* icon = showItemIcon(spot(at.x - 36, at.y - 36), TOKENS);
        press(icon);
        EXPECT_EQ(game.textOf("Label_5"), GameItem::getName(TOKENS.type, TOKENS.id));
        EXPECT_LT((game.find("Panel_3")->getPosition() - corner).length(), 0.01);
        // The tip must be gone within the release's own frame, as no wait follows.
        release(icon);
        EXPECT_FALSE(game.sees("info_tip"));
    }
}

// A help tip hangs from its button's side, its words wrapped within that half of the window, under or over the
// button, and follows it to another window size.
TEST_F(Icons, AHelpTipHangsFromItsButtonsSideOfTheWindow) {
    const std::string help = "Sau khi mở thẻ tháng, lượt luyện hồi cực nhanh, 1 phút hồi 1 điểm\nSau khi mở Thẻ Vàng";
    for (const Vec2 at : {Vec2(880, 40), Vec2(40, 560)}) {
        const Panel* button = spot(at.x, at.y, {48, 48});
        for (const Size window : {Size(960, 640), Size(2400, 1080)}) {
            game.resize(window);
            // The tip is opened once, in the smaller window, and the same tip is measured again
            // after the resize. Opening it anew there would not show that it follows its button.
            if (window.width == 960) CardInfoTip::showText(help, *button);
            game.wait(0.3);
            const Rect opener = button->worldBox(), tip = game.find("Panel_3")->worldBox();
            const double middle = director::visibleSize().width / 2;
            const bool right = at.x > 480;
            // The tip's outer edge lines up with the button's: for the button at 880 both right
            // edges are at 928 in the first window, and for the one at 40 both left edges are at
            // 40.
            EXPECT_NEAR(right ? tip.right() : tip.x, right ? opener.right() : opener.x, 1)
                << at.x << " " << window.width;
            const bool withinHalf = right ? tip.x >= middle - 1 : tip.right() <= middle + 1;
            EXPECT_TRUE(withinHalf || window.width != 960) << at.x;  // the words wrap there
            // The tip may lie over or under the button but must not cover it, whichever side it
            // takes.
            EXPECT_FALSE(tip.intersects(opener)) << at.x << " " << window.width;
            EXPECT_TRUE(tip.contains(game.find("Label_5")->worldBox())) << at.x << " " << window.width;
        }
        game.tapAt({480, 320});
        game.wait(0.5);
        EXPECT_FALSE(game.sees("info_tip"));
        game.resize({960, 640});
    }
}

// A long rule from a button near the middle, which leaves no column beside it, keeps the tip's whole width and stays in
// the window, under its button and across from it.
TEST_F(Icons, ARuleFromAButtonNearTheMiddleKeepsItsWholeWidth) {
    std::string rule;
    for (int line = 1; line <= 5; ++line)
        rule += fmt::format("{}. Mỗi lượt, hệ thống chia cho chúa công một nhóm tướng cùng cấp và sao\n", line);
    // The button spans 500 to 548 of a window 960 wide, which leaves 500 points on its left and
    // 412 on its right. Neither holds the 560 asked for below, so the tip has to go under the
    // button.
    const Panel* button = spot(500, 520, {48, 48});
    CardInfoTip::showText(rule, *button);
    game.wait(0.3);
    const Rect opener = button->worldBox(), tip = game.find("Panel_3")->worldBox();
    EXPECT_GE(tip.width, 560);
    EXPECT_TRUE(director::visibleRect().contains(tip));
    EXPECT_LE(tip.top(), opener.y);
    // The two overlap from left to right, so the tip is still joined to its button and has not
    // been pushed aside.
    EXPECT_TRUE(tip.x < opener.right() && opener.x < tip.right());
    game.look("icons/tip_rule_from_the_middle");
}

// A rule's tip that would cut the caption beside its button, as a column's wider caption over a rule's button, reaches
// on across it to the border of the frame that holds them, and no further.
TEST_F(Icons, ARulesTipCoversTheCaptionAtItsEdgeWholeWithinItsFrame) {
    // The frame spans 120 to 940 across. The button ends at 888, where the tip would end if it
    // kept to the button's edge, so 52 points remain for it to reach on across the caption.
    auto* frame = page_->add<Panel>(Size{820, 520});
    frame->setStyle("panel");
    frame->setPosition(120, 60);
    const Panel* button = spot(840, 80, {48, 48});
    auto* caption = page_->add<Text>("Nhật ký");
    caption->setPosition(button->worldBox().right() - 16, 150);  // past the button's right edge
    CardInfoTip::showText("1. Mỗi ngày được khiêu chiến năm lần.\n2. Thắng được cộng điểm.", *button);
    game.wait(0.3);
    // The ink box is in the label's own points and has to be brought into the world before it is
    // compared with the tip. It holds the drawn words, not the label's whole box.
    const Rect tip = game.find("Panel_3")->worldBox(), words = caption->toWorld().apply(caption->inkBox());
    // Both outcomes are allowed, the caption wholly covered or wholly free; what fails is a
    // caption that is cut.
    EXPECT_TRUE(tip.contains(words) || !tip.intersects(words)) << "a sliver of the caption shows past the tip";
    const Rect box = frame->worldBox();
    EXPECT_TRUE(box.contains(tip)) << fmt::format("{} {} {} {} in {} {} {} {}", tip.x, tip.y, tip.right(), tip.top(),
                                                  box.x, box.y, box.right(), box.top());
    EXPECT_FALSE(tip.intersects(button->worldBox()));
}

// A locked skill's level laid over its icon, in a spot of an item's size: on one line it runs across the gold frame on
// both sides; on two, or as a count within the frame, it keeps inside. A count laid on the frame's corner lies over the
// border on purpose, and spills when it runs out past the frame's outer edge.
TEST_F(Icons, WordsOverAnIconThatRunAcrossItsFrameAreRefused) {
    constexpr Vec2 MIDDLE{65, 65}, FRAMES_CORNER{84, 24}, PAST_CORNER{112, 16};  // in the icon's points
    const struct {
        const char* words;
        Vec2 at;
        const char* fault;
    } cases[] = {{"Cấp 40 mở", MIDDLE, "runs across the frame of"},
                 {"Lv.40\nmở", MIDDLE, nullptr},
                 {"x5", MIDDLE, nullptr},
                 {"x5000", FRAMES_CORNER, nullptr},
                 {"x5000", PAST_CORNER, "spills over the edge of"}};
    auto* skill = addFitted<SkillIcon>(spot(400, 300, {96, 96}));
    skill->setSkillData({.id = secondSkill()});
    // Puts the label called limit on the icon, which the loop then reuses with other words and
    // places. Without this call there would be no label to find.
    skill->showLimitLevel(40);
    for (const auto& [words, at, fault] : cases) {
        auto* label = skill->getChildByName<Text>("limit");
        label->setString(words);
        // The place is in the icon's points, so it holds at each window size that the check goes
        // through.
        label->setPosition(at);
        expectFrameVerdict(words, fault);
    }
}

// Words on an item's icon, whose quality frame draws its ground under the item's picture: over the middle they keep
// within the ring, where the picture lies; laid on the ring at a corner, as its count, they keep on the frame.
TEST_F(Icons, WordsOnAnItemIconThatRunAcrossOrOffItsFrameAreRefused) {
    // The corners are used with an anchor at the words' lower right, so longer words grow to the
    // left, over the icon. That is why x250000 still keeps on the frame, while x5000 set 21 points
    // further right runs off it.
    constexpr Vec2 MIDDLE{ICON_SIDE / 2, ICON_SIDE / 2}, CORNER{ICON_SIDE - 5, 1}, PAST_CORNER{ICON_SIDE + 16, 1};
    const struct {
        const char* words;
        Vec2 at, anchor;
        const char* fault;
    } cases[] = {{"x250000", CORNER, {1, 0}, nullptr},
                 {"Cấp 40 mở", MIDDLE, {0.5, 0.5}, "runs across the frame of"},
                 {"Lv.40\nmở", MIDDLE, {0.5, 0.5}, nullptr},
                 {"x5000", PAST_CORNER, {1, 0}, "spills over the edge of"}};
    HeadIcon* icon = showItemIcon(spot(400, 300, {96, 96}), GOLD);
    for (const auto& [words, at, anchor, fault] : cases) {
        auto* label = icon->getChildByName<Text>("count");
        label->setString(words);
        // The anchor differs between the cases and the label is shared, so it has to be set each
        // time; one left over from the case before would shift the words.
        label->setAnchorPoint(anchor);
        label->setPosition(at);
        expectFrameVerdict(words, fault);
    }
}

// A count that falls short, drawn in the caller's warning red, reads on every item's picture, the deep blue of a pet's
// star gem too, where its dark rim alone was lost: it stands on a dark ground of its own, which goes once the count is
// white again.
TEST_F(Icons, ACountInWarningRedReadsOnADeepBlueItem) {
    // Taken from the first star of the first pet in the table, so both maps must hold an entry.
    const ItemTriple gem = getAllPetData().begin()->second.stardata.begin()->second.cost;
    HeadIcon* icon = showItemIcon(spot(400, 300, {96, 96}), gem);
    // Looked up anew at each call rather than kept, because the ground belongs to the count and is
    // checked both with the red count and after the change to white.
    const auto ground = [&] { return icon->getChildByName("count")->getChildByName("name_ground"); };
    icon->setCustomNumber("8/120", GameColor::Red);
    for (const Size window : game.lookedSizes) {
        game.resize(window);
        game.frame();
        // The rule measures the whole scene, so an empty list means that the red count reads at
        // this window size and that nothing else on the page fails either.
        EXPECT_THAT(audit::runRule("contrast", *director::runningScene()), IsEmpty()) << window.width;
    }
    ASSERT_NE(ground(), nullptr);
    EXPECT_TRUE(ground()->isVisible());
    icon->setCustomNumber("120/120", colors::white);
    // The ground is hidden, not removed: the lookup must still find it once the count is white.
    EXPECT_FALSE(ground()->isVisible());
}

// An equipment's cell holds its frame and its picture in panels of their own: its level keeps on the frame.
TEST_F(Icons, AnEquipmentsLevelThatSpillsOffItsFrameIsRefused) {
    const struct {
        const char* words;
        Vec2 at;
        const char* fault;
    } cases[] = {{"+30", {70, 70}, nullptr}, {"+300000", {90, 24}, "spills over the edge of"}};
    auto* piece = spot(400, 300, {90, 100})->add<EquipItem>();
    // The cell is filled first, and its level label is then given each case's words and place.
    piece->SetItemData(GUAN_YU, 1, 3, 5, 30);
    for (const auto& [words, at, fault] : cases) {
        auto* label = piece->getChildByName<Text>("m_TxtLevel");
        label->setString(words);
        label->setPosition(at);
        expectFrameVerdict(words, fault);
    }
}

TEST_F(Icons, ATipClosesWhenItsIconIsRedrawnUnderTheFinger) {
    Panel* place = spot(400, 300);
    press(showItemIcon(place, TOKENS));
    // Drawing into the same panel replaces the icon, so the one that was pressed is gone while the
    // finger is still down and cannot close the tip on release. The tip has to close all the same.
    showItemIcon(place, GOLD);
    // Released on the panel, since the pressed icon no longer exists to ask for its place.
    release(place);
    game.wait(0.2);
    EXPECT_FALSE(game.sees("info_tip"));
    // The first icon must have been taken out, not covered by the second.
    EXPECT_EQ(place->getChildrenCount(), 1);
}

TEST_F(Icons, UnknownIdsAreNeutralAndLogged) {
    const auto log = std::make_shared<std::string>();
    // The sink holds a share of the string, so a line logged after this function has returned
    // still has somewhere to go. A reference to a local string would dangle.
    setLogSink([log](std::string_view line) { *log += line; });
    int x = 0;
    for (const int type : {ITEM_HERO, ITEM_HERO_SOUL, ITEM_GEM, ITEM_FASHION, ITEM_FURNITURE}) {
        // Adding the type gives each icon an id of its own, so finding it in the log shows that
        // this very icon reported it and not an earlier one.
        HeadIcon* icon = showItemIcon(spot(x += 80, 300), {type, 987650 + type, 1});
        EXPECT_EQ(pictureOf(icon, "head"), UNKNOWN_ITEM_ICON);
        EXPECT_NE(log->find(std::to_string(987650 + type)), std::string::npos);
        // An unknown item must also bear a tap, which asks for a tip about something the tables do
        // not have.
        game.tap(icon);
    }
    // No result is checked for these four; they have to come through the calls without failing and
    // appear in the picture taken below.
    showHeroIcon(spot(80, 100), HeroIconData{.id = 987, .color = 99});
    addFitted<PetIcon>(spot(160, 100))->setPetID(987);
    addFitted<WuShenIcon>(spot(240, 100))->setHeroId(987);
    addFitted<SkillIcon>(spot(320, 100))->setSkillId(-1);
    PlayerIcon* player = showPlayerIcon(spot(400, 100), 4321, 8765);
    // The avatar and the border fall back separately: 4321 becomes avatar 1 and 8765 becomes
    // border 1001, and the border's id is written to the log.
    EXPECT_EQ(player->getAvatarIconId(), 1);
    EXPECT_EQ(pictureOf(player, "kuang"), "images/PlayerKuang/1001.png");
    EXPECT_NE(log->find("player border id is 8765"), std::string::npos);
    game.look("icons/unknown");
}

TEST_F(Icons, SoulsAreFramedByAptitudeAndAHeroIconCanFollowItsHero) {
    for (const auto& [id, card] : card_xml_all_data()) {
        const HeadIcon* soul = showItemIcon(spot(0, 0), {ITEM_HERO_SOUL, id, 1});
        // A soul has one of two frames, chosen by its card's quality: 13 and above gives colour
        // 14, and 12 or below gives colour 9. The loop goes through the cards of the whole table.
        EXPECT_EQ(pictureOf(soul, "kuang"), frameOfColor(card.main.quality >= 13 ? 14 : 9));
    }
    HeroInfo& lead = *qxdata::Heros().getLeadHero();
    HeadIcon* icon = showHeroIcon(spot(300, 300), lead.getID());
    // From here the icon follows its hero: the two setters below change its level and frame with
    // no further call on the icon.
    icon->openHeroEvent();
    lead.setLevel(3);
    lead.setColor(5);
    EXPECT_EQ(icon->textAt("level_node")->getString(), "3");
    EXPECT_EQ(pictureOf(icon, "kuang"), frameOfColor(5));
}

TEST_F(Icons, AReusedCellShowsOnlyItsLatestItem) {
    auto* cell = spot(300, 300)->add<PackageItem>();
    // Kept by reference through the changes below, so the cell must go on using the same label and
    // not build a new one for each item.
    const Text& count = *cell->textAt("m_TxtItemNum");
    cell->SetItemData(ITEM_FURNITURE, furnitureId(), 2);
    EXPECT_TRUE(game.sees("imageType"));
    // Furniture shows its type mark and no count, though 2 are given.
    EXPECT_EQ(count.getString(), "");
    // With a fourth number the count is written as owned of needed, and 3 of 10 falls short, so it
    // loses its white. The 10 of 10 below is enough and must bring the white back.
    cell->SetItemData(TOKENS.type, TOKENS.id, 3, 10);
    EXPECT_FALSE(game.sees("imageType"));
    EXPECT_EQ(count.getString(), "3/10");
    EXPECT_NE(count.getTextColor(), colors::white);
    cell->SetItemData(TOKENS.type, TOKENS.id, 10, 10);
    EXPECT_EQ(count.getTextColor(), colors::white);
}

TEST_F(Icons, AnItemListMergesEqualItemsUnlessToldNotTo) {
    auto* list = spot(20, 300)->add<PropList>();
    list->UpdatePropList({TOKENS, GOLD, TOKENS}, true);
    // With the flag set the two lots of tokens stay apart, giving three cells of 106 points, 318
    // in all.
    EXPECT_EQ(list->GetListW(), 3 * 106);
    list->UpdatePropList({TOKENS, GOLD, TOKENS});
    // The second update must clear the three earlier cells before it adds its two. The tokens are
    // joined in the first place as 3 and 3, hence x6.
    EXPECT_EQ(game.findAll<PackageItem>().size(), 2);
    EXPECT_EQ(game.textOf("item_0"), "x6");
}

TEST_F(Icons, AMissingMaterialListsTheStagesThatDropIt) {
    // Picks the first colour material that stage 1 drops, so stage 1 must be among the sources
    // listed for it.
    const auto drop = findFirst(level_drop_xml_data(level_xml_data(1)->cardbag_id),
                                [](const BagRow& row) { return row.item_type == ITEM_COLOR_MATERIAL; });
    const std::vector<int>& stages = g_items_source_tbl().at(drop->card_id);
    ASSERT_GT(stages.size(), 1);
    EXPECT_EQ(stages.front(), 1);
    // Finds the first neighbour that is not larger than the one before. Reaching the end means
    // that the stages strictly rise, so none is listed twice: 1, 4, 4 would stop at the first 4.
    EXPECT_EQ(std::ranges::adjacent_find(stages, std::greater_equal()), stages.end());
    qxdata::Stage().getStage(1).setStar(3);

    showItemIcon(spot(100, 100), drop->item())->getJumptoTip();
    game.tap("icon");
    game.look("icons/sources");
    // One row for each stage that the table names, neither fewer nor more.
    EXPECT_EQ(game.findAll<ItemSourceComponent>().size(), stages.size());
    // This tap must leave the list of sources open, as the steps below work in it.
    game.tapAt({480, 500});
    ASSERT_TRUE(game.find<ItemSourceLayer>());
    // With three stars the stage is swept where the sources stand, for the material sought.
    game.tap("Button_17[0]");
    EXPECT_TRUE(game.sees("SweepLayer"));
    EXPECT_TRUE(game.find<ItemSourceLayer>());
    // The sweep has to be closed before the same button can be tapped again.
    game.tap("SweepLayer.btn_close");

    // Short of them, the stage's chapter, to fight it for its third star.
    qxdata::Stage().getStage(1).setStar(2);
    game.tap("Button_17[0]");
    // With two stars the tap makes stage 1 the current one and closes the sources, unlike the
    // sweep, which kept them open.
    EXPECT_EQ(g_stageData().level, 1);
    EXPECT_FALSE(game.find<ItemSourceLayer>());
    // Leaves time for the chapter to open before its button is looked for.
    game.wait(3);
    EXPECT_TRUE(game.sees("button_level_1"));
}

TEST_F(Icons, AClosedStageShowsNoStarsAndOnlySaysSo) {
    // The last stage of the last normal chapter, which a new player has not opened. Both maps are
    // read from their ends and must not be empty.
    const int last = getLevelsByChapter(tables::_chapter2(STAGE_MODE_NORMAL)->rbegin()->first)->rbegin()->first;
    // The stars are set to show that being closed decides first: even a stage with three shows
    // none.
    qxdata::Stage().getStage(last).setStar(3);
    spot(200, 100)->add<ItemSourceComponent>()->setLevelId(last, 0);
    EXPECT_FALSE(game.sees("star_1"));
    game.tap("Button_17");
    EXPECT_TRUE(game.shows(textByKey("item_source_txt_1")));
    // The tap must not make the closed stage the current one.
    EXPECT_NE(g_stageData().level, last);
}

TEST_F(Icons, ARefreshBuysItsWholeCostWhenTokensAreShort) {
    const std::int64_t held = getPropNumber(TOKENS), diamonds = server.count(ITEM_DIAMOND);
    int refreshes = 0;
    // The cost is one more than the player holds, yet the whole cost is bought and not just the
    // one that is short. If 4 were held, the cost would be 5 and 250 diamonds would go, at 50
    // each, leaving 9 tokens. The callback only counts, so no token is spent here.
    showRefreshDialog({TOKENS.type, TOKENS.id, held + 1}, [&] { ++refreshes; });
    game.tap("Button_3");
    EXPECT_EQ(getPropNumber(TOKENS), 2 * held + 1);
    EXPECT_EQ(getPropNumber(ITEM_DIAMOND, 0), diamonds - 50 * (held + 1));
    // A cost of 1 is now covered by the tokens held, so the refresh goes ahead without a purchase:
    // two refreshes, but one message to the server.
    showRefreshDialog({TOKENS.type, TOKENS.id, 1}, [&] { ++refreshes; });
    game.tap("Button_3");
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(server.sent(BUY_REFRESH_TOKEN).size(), 1);
}

TEST_F(Icons, APurchaseNeedsItsVipLevelAndNoOtherPurchaseOpen) {
    using routes::buy_resource::createBuyResource;
    const int needed = vip_unlock_xml_data("refresh_elite_refresh")->vip_level;
    // One level under the limit is the highest that must still be refused.
    qxdata::Base().setVipLevel(needed - 1);
    EXPECT_EQ(createBuyResource(BUY_RESOURCE_ELITE_LEVEL_TIMES), PurchaseOffer::Refused);
    EXPECT_TRUE(game.shows(textByKey("vip_level_is_not_enough")));
    qxdata::Base().setVipLevel(vip_unlock_xml_data("buy_energy")->vip_level);
    EXPECT_EQ(createBuyResource(BUY_RESOURCE_ENERGY), PurchaseOffer::Opened);
    // Once the page bears this tag, a purchase of energy answers AlreadyOpen, while one of money
    // still opens.
    page_->setTag(CURRENCY_COMMON_LAYER_TAG);
    EXPECT_EQ(createBuyResource(BUY_RESOURCE_ENERGY), PurchaseOffer::AlreadyOpen);
    EXPECT_EQ(createBuyResource(BUY_RESOURCE_MONEY), PurchaseOffer::Opened);
}

// A star that brings a new look shows it: each look adds something that a player sees at a glance.
TEST_F(Icons, EachLookOfAHeroIsToldApartFromTheOneBefore) {
    for (const int hero : {10, 12, 30}) {
        art::Pixels before = art::render(fmt::format("cast/{}?look=1", hero), 1);
        for (int look = 2; look <= 4; ++look) {
            const art::Pixels after = art::render(fmt::format("cast/{}?look={}", hero, look), 1);
            // The pictures are compared byte by byte at the same index, so they must be of one
            // size; otherwise the loop could read past the end of the smaller one.
            ASSERT_EQ(after.rgba.size(), before.rgba.size());
            int changed = 0;
            for (std::size_t at = 0; at < after.rgba.size(); at += 4) {
                int difference = 0;
                for (int channel = 0; channel < 4; ++channel)
                    difference += std::abs(after.rgba[at + channel] - before.rgba[at + channel]);
                // The differences of the four channels are added up, and a pixel counts as changed
                // above 60: 20 in each of three channels is not enough, while 21 in each gives 63
                // and is.
                changed += difference > 60;
            }
            // Dividing by 4 turns bytes into pixels, and by 50 leaves 2 percent of them. In a
            // picture of 20000 pixels more than 400 must have changed.
            EXPECT_GT(changed, static_cast<int>(after.rgba.size() / 4 / 50))
                << "hero " << hero << ", look " << look << ": " << changed << " of " << after.rgba.size() / 4;
            // Each look is measured against the one just before it, not against the first.
            before = after;
        }
    }
}

TEST_F(Icons, FiguresSkillTextsAndDurations) {
    EXPECT_EQ(createHeroArmatureByInfo(GUAN_YU, 12)->getLook(), 4);
    EXPECT_EQ(createHeroArmatureByInfo(LEAD_FEMALE_CARD, 1, 1)->figureName(), get_fashion_info(1)->card_res_female);
    for (const auto& [id, skill] : skillTables().skill_basic_gen_xml.skill_data) {
        // Goes through the skills in the table, so a kind of skill added there without a text of
        // its own fails here, with its id.
        EXPECT_NE(createSkillTip(skill.effect.skill_type, 1, 1), "") << id;
    }
    EXPECT_EQ(createSkillTip("HpVal", 0, 0), "");
    // The value is a share of one and is written as a percentage, 0.07 as 7%.
    EXPECT_EQ(createSkillTip("BeStun", 0.07, 0), "Tỉ lệ gây choáng 7%");
    // 36 hours and 54 seconds make 1 day, 12 hours, 0 minutes and 54 seconds.
    EXPECT_EQ(convert_timestamp_diff_to_tbl(36 * 3600 + 54), (Duration{1, 12, 0, 54}));
    // A negative span rounds its days down and keeps the other parts positive: minus one day plus
    // 23:59:50 is minus 10 seconds.
    EXPECT_EQ(convert_timestamp_diff_to_tbl(-10), (Duration{-1, 23, 59, 50}));
}

}  // namespace

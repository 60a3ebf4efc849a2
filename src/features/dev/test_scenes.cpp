/*
 * Defines the developer's tests and the constant table that names them. A test that shows
 * something first makes a scene, through appScene, plainScene or by hand, and then fills it with a
 * screen or with widgets around the middle of the visible area. The catalogue and the host reach
 * the tests through devTests(), and runTest calls them.
 */
#include "features/dev/test_scenes.h"

#include "base/clock.h"
#include "base/duration.h"
#include "base/item_type.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/director.h"
#include "features/dev/catalogue_layer.h"
#include "features/dev/login_layer.h"
#include "features/dev/select_server_layer.h"
#include "routes/hero.h"
#include "routes/login.h"
#include "routes/stage.h"
#include "routes/war_god.h"
#include "ui/color_text.h"
#include "ui/layout_paths.h"
#include "widgets/gain_hero.h"
#include "widgets/head_icon.h"
#include "widgets/item_source.h"
#include "widgets/skill_icon.h"
#include "widgets/war_god_icon.h"

namespace dev {
namespace {

constexpr int MISSING_SERVER_ID = 100;
constexpr Vec2 TEMPLATE_POSITION{400, 400}, ROW_POSITION{400, 300};
constexpr int GAINED_HERO = 11;
constexpr int ICON_HERO = 22;
constexpr double ICON_SCALE = 0.7 * 1.05;
constexpr double SKILL_SPACING = 150, FIRST_SKILL_OFFSET = 300;
constexpr int SOUL_ID = 14;
constexpr int FIRST_STAGE = 1;
constexpr int WAR_GOD = 1;
constexpr std::string_view COLOUR_TEXT =
    "showData.nextValueTip1<color:#ff0000>red area</color><color:#00ff00>blue area</color>";
constexpr Size COLOUR_TEXT_SIZE{380, 30};
constexpr double COLOUR_TEXT_FONT = 20;
constexpr Vec2 COLOUR_TEXT_CORNER{700, 100};
constexpr const char* BACKDROP = "ui_main/Dev/NightBackdrop";  // a dark ground that each colour reads on
constexpr const char* CENTRE_MARK = "theme/red_dot";

// Registered as the screens' scene.
Scene* appScene() {
    auto* scene = make<Scene>();
    runAppScene(scene);
    return scene;
}

Scene* plainScene() {
    auto* scene = make<Scene>();
    director::replaceScene(scene);
    return scene;
}

Vec2 middle() { return director::visibleRect().center(); }

// Adds to the running scene, so the test has to open its own scene first. The position is the
// middle of the visible area; callers may move the node afterwards.
template <class T>
T* placeInMiddle(T* node) {
    node->setPosition(middle());
    director::runningScene()->addChild(node);
    return node;
}

// Serves layers that open without arguments; the scene must run before openScreen is called.
template <class Layer>
void run_scene_with_layer_name() {
    appScene();
    openScreen<Layer>();
}

// Shows the bare template above a row made from it. The row has no owner and gets an id meant to
// be missing, which tries the path where set_server_id returns early and the template's own texts
// remain.
void test_ui_component() {
    auto* scene = make<Scene>();
    auto* layer = scene->add<Panel>();
    auto* itemTemplate = layer->add<View>(common::res::component_server_item);
    itemTemplate->setPosition(TEMPLATE_POSITION);
    auto* row = layer->add<ServerItemComponent>();
    row->init(*itemTemplate, nullptr);
    row->setPosition(ROW_POSITION);
    row->set_server_id(MISSING_SERVER_ID);
    runAppScene(scene);
}

// The layer is shown on a scene that is not running yet, so the scene is passed to show by hand
// and started last.
void test_ui_frame() {
    auto* scene = make<Scene>();
    auto* login = make<LoginLayer1>();
    login->show(scene);
    login->test_1();
    runAppScene(scene);
}

void test_create_role_layer() {
    appScene();
    routes::login::openCreateRoleLayer();
}

void test_select_lead_card() {
    appScene();
    routes::login::openSelectLeadCardLayer();
}

void test_ui_layer() {
    appScene();
    openScreen<GainHeroLayer>(GAINED_HERO, nullptr, false);
}

void test_wushen_layer() {
    plainScene();
    routes::war_god::openWarGods();
    // The screen is looked up by name and may not be there, hence the check before its whole tree
    // is greyed.
    if (Node* screen = helper::UIManager::getLayer("WuShen_Layer")) screen->setGreyTree(true);
}

void test_soul_source_layer() {
    plainScene();
    routes::hero::openSoulSources(ITEM_HERO_SOUL, SOUL_ID);
}

void test_sweep_layer() {
    appScene();
    routes::stage::openSweep({.level = FIRST_STAGE});
}

void test_hero_icon() {
    plainScene();
    auto* icon = placeInMiddle(make<HeadIcon>());
    icon->setCardId(ITEM_HERO, ICON_HERO);
    icon->setScale(ICON_SCALE);
    icon->showColor(true);
    icon->setStarNum(3);
    icon->setPercent(20);
    icon->showExpBar(true);
}

void test_skill_icon() {
    plainScene();
    // Places icons in a row, 150 apart: index 0 lies 300 left of the middle, index 2 at -300 + 150
    // * 2 = 0, the middle itself, and index 3 lies 150 to the right.
    const auto skillAt = [](int index) {
        auto* icon = placeInMiddle(make<SkillIcon>());
        icon->setPositionX(middle().x - FIRST_SKILL_OFFSET + SKILL_SPACING * index);
        return icon;
    };
    skillAt(0)->setSkillId(2903);
    skillAt(0)->setGray(true);
    SkillIcon* second = skillAt(1);
    second->setSkillData({.id = 2901, .level = 1});
    second->setGray(true);
    skillAt(2)->setSkillData({.id = 2902, .level = 1});
    SkillIcon* fourth = skillAt(3);
    fourth->setSkillData({.id = 5603, .level = 1});
    fourth->showPressTip();
    // Marks the middle of the visible area, where the icon of index 2 also lies, so that an icon
    // drawn off its origin shows.
    auto* mark = placeInMiddle(make<ImageView>());
    mark->setImage(CENTRE_MARK);
}

// The god is first put with its origin in the middle, then moved back by the centre of its figure.
// A figure centred at 50, 80 in the node moves the node 50 left and 80 down. With several children
// the last one decides, and with none the node stays where it is.
void test_wushen_node() {
    Scene* scene = plainScene();
    auto* ground = scene->add<Panel>();
    ground->setContentSize(director::visibleSize());
    ground->setBackGroundColor({127, 127, 127});
    auto* god = placeInMiddle(make<WuShenNode>());
    god->set_wushen_id(WAR_GOD);
    god->setGray(false);
    // The node draws its figure up and to the right of its origin.
    for (const Node* figure : god->children()) god->setPosition(middle() - figure->getBoundingBox().center());
}

void test_select_server_layer() { run_scene_with_layer_name<SelectServerLayer>(); }
// On a scene of its own, as the start scene is, so that entering the game leaves it behind.
void test_login_layer() {
    plainScene();
    openScreen<LoginLayer1>();
}
void test_item_source_layer() { run_scene_with_layer_name<ItemSourceLayer>(); }

// The order here is the order of the catalogue's rows. A name is also part of a text key, "dev_"
// and the name, so a new test needs a text of that key for its title. The flag decides whether
// runGlobalTest accepts the name; the catalogue ignores it.
constexpr DevTest DEV_TESTS[] = {
    {"test_ui_component", true, test_ui_component},
    {"test_ui_frame", true, test_ui_frame},
    {"test_select_server_layer", false, test_select_server_layer},
    {"test_login_layer", false, test_login_layer},
    {"test_create_role_layer", false, test_create_role_layer},
    {"test_select_lead_card", false, test_select_lead_card},
    {"test_ui_layer", false, test_ui_layer},
    {"test_item_source_layer", false, test_item_source_layer},
    {"test_wushen_layer", false, test_wushen_layer},
    {"test_soul_source_layer", false, test_soul_source_layer},
    {"test_sweep_layer", false, test_sweep_layer},
    {"test_hero_icon", false, test_hero_icon},
    {"test_skill_icon", false, test_skill_icon},
    {"test_wushen_node", true, test_wushen_node},
    {"test_time", true, test_time},
    {"test_rich_text", true, test_rich_text},
};

}  // namespace

std::span<const DevTest> devTests() { return DEV_TESTS; }

// Opens no scene and only prints. The span is 129654 seconds, which is 1 day, 12 hours, 0 minutes
// and 54 seconds, so it covers both a carry into days and an empty minutes field.
void test_time() {
    constexpr std::int64_t span = 36 * 3600 + 54;
    const std::string rule(22, '-');
    printLine(rule);
    printLine(std::to_string(deviceTime()));
    convert_timestamp_diff_to_tbl(span);
    printLine(rule);
}

void test_rich_text() {
    Scene* scene = plainScene();
    createWidgetFromFile(scene, BACKDROP);
    auto* text = createColorText(COLOUR_TEXT, COLOUR_TEXT_FONT, COLOUR_TEXT_SIZE, Color::parse("#FFFFFF"));
    // The anchor is the lower right corner, so a block 380 wide placed at x 700 reaches left to x
    // 320.
    text->setAnchorPoint(1, 0);
    text->setPosition(COLOUR_TEXT_CORNER);
    text->setBackdrop(Backdrop::Dark);
    scene->addChild(text);
}

}  // namespace dev

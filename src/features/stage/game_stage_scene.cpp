#include "features/stage/game_stage_scene.h"

#include "base/game_constants.h"
#include "base/globals.h"
#include "engine/director.h"
#include "engine/node_timers.h"
#include "engine/readable.h"
#include "engine/sprite.h"
#include "features/stage/level_icon.h"
#include "features/stage/save_road_button.h"
#include "features/stage/stage_boxes.h"
#include "features/stage/stage_memory.h"
#include "host/review_mode.h"
#include "player/base.h"
#include "player/function_open.h"
#include "player/models/market_models.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "player/tasks.h"
#include "routes/city.h"
#include "routes/guide.h"
#include "routes/market.h"
#include "routes/stage.h"
#include "rules/badges/heroes.h"
#include "tables/guidance.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "ui/dialog.h"
#include "ui/game_sound.h"
#include "ui/layers.h"
#include "ui/scenery.h"

namespace {

constexpr double STRIP_HEIGHT = 640;
constexpr double SCROLL_SECONDS = 0.5;
constexpr double EDGE_ROOM = 10;  // between a level and the window's edge
constexpr double FREE_LOOK_SECONDS = 0.5;
constexpr double SCENERY_ROOM = 6;     // between a piece of scenery and what it keeps clear of
constexpr double CONTROL_ROOM = 16;    // between a piece of scenery and the map's own controls, so as not to join them
constexpr double LEVEL_ROOM = 48;      // between a piece of scenery and a level, so as not to read as marking it
constexpr double SCENERY_SHIFT = 120;  // the farthest a piece of scenery moves along the land to stand clear
constexpr std::array BROUGHT_SIZES{1.0, 0.9, 0.8};  // a piece brought into view stands smaller where it must
constexpr double BROUGHT_EDGE_ROOM = 16;  // between a piece brought into view and the window's edge, lest it slip off
constexpr int BLACK_MARKET_WAIT_TAG = 7101, JADE_SEAL_WAIT_TAG = 7102;  // the map's timers

int withinCampaign(int mode, int chapter) {
    if (mode == STAGE_MODE_NORMAL) return std::min(chapter, max_nomal_chapter_num);
    return mode == STAGE_MODE_ELITE ? std::min(chapter, max_elite_chapter_num) : chapter;
}

StageInfo& firstLevelOf(int chapter) {
    const int mode = modeByChapter(chapter);
    return qxdata::Stage().getStage(levelIDByCounting(mode, withinCampaign(mode, chapter)) + 1);
}

double getScrollviewWidth(const ChapterStages& levels) {
    constexpr double margin = 300;
    double rightmost = 0;
    for (const auto& [id, level] : levels) rightmost = std::max(rightmost, level.icon_pos.x);
    return rightmost + margin;
}

// How badly the window's edges cut the levels' discs and words with the strip's left end at `left`: what they hide,
// and less what lies within `EDGE_ROOM` of them.
double cutAt(std::span<const Rect> parts, double left, double view) {
    constexpr double hiddenWeight = 10, far = std::numeric_limits<double>::infinity();
    const auto cutOf = [](double from, double to, double edgeFrom, double edgeTo) {
        return std::max(0.0, std::min(to, edgeTo) - std::max(from, edgeFrom));
    };
    double cut = 0;
    for (const Rect& box : parts) {
        if (box.right() <= left || box.x >= left + view) continue;  // wholly out of view: not cut
        const double right = left + view;
        cut += hiddenWeight * (cutOf(box.x, box.right(), -far, left) + cutOf(box.x, box.right(), right, far));
        cut += cutOf(box.x, box.right(), left, left + EDGE_ROOM) + cutOf(box.x, box.right(), right - EDGE_ROOM, right);
    }
    return cut;
}

bool checkLevelCanEnter(const StageInfo& level) {
    if (level.isOpen()) return true;
    const int rank = level_xml_data(level.getID())->player_rank;
    helper::Dialog::ShowQuick(qxdata::Base().getLevel() < rank ? textByKey("stage_next_limit_level", rank)
                                                               : textByKey("stage_next_limit_pre"));
    return false;
}

// Whether something waits for the player in the city.
bool isCityWaiting() {
    return (isFunctionOpen(FUNCTION_HEROES) && (isNeedHerosCanUpgrate() || isHeroCanRecruit())) ||
           (isFunctionOpen(FUNCTION_TASKS) && getTaskCount() != 0);
}

void returnToCity() {
    routes::city::jumpToMainCity();
    routes::city::setBackCircle(false);
}

// Shows a prompt of the map once `waits` says no more, looking again while the map lives. The prompt's mark stays set
// meanwhile, so that a map closed first shows it when it is next built.
void whenFree(Node& map, int tag, bool (*waits)(), std::function<void()> show) {
    safeTimer(
        &map, FREE_LOOK_SECONDS,
        [&map, tag, waits, show = std::move(show)] {
            if (waits()) return;
            map.stopActionByTag(tag);
            show();
        },
        tag);
}

// The tutorial's frame lies over every screen: a prompt under it could be neither read nor tapped. A status that the
// map's opening starts begins on the next frame, before the first look.
bool tutorialPlays() { return isNowInGuide(); }

bool blackMarketOffered() {
    const Scene* scene = director::runningScene();
    return BlackMarketModel().getIsGoToBlackMarketLayer() || (scene && scene->getChildByTag(BLACK_MARKET_LAYER_TAG));
}

// The jade seal comes after the tutorial and after the black market's notice, which the map offers as it opens.
bool tutorialOrBlackMarket() { return tutorialPlays() || blackMarketOffered(); }

void offerBlackMarket(Node& map) {
    if (!BlackMarketModel().getIsGoToBlackMarketLayer()) return;
    whenFree(map, BLACK_MARKET_WAIT_TAG, tutorialPlays, [] {
        if (!BlackMarketModel().getIsGoToBlackMarketLayer()) return;
        BlackMarketModel().setIsGoToBlackMarketLayer(false);
        routes::market::showGoToBlackMarket();
    });
}

void rest(Button& button, std::string_view picture) {
    button.stopAllActions();
    button.setOpacity(255);
    button.setImages(picture);
}

}  // namespace

void GameStageScene::load(std::optional<int> mode, std::optional<int> index, const std::function<void()>& onBuilt) {
    initStageMemory(mode, index);
    const bool entersScene = !helper::UIManager::checkUISceneExist();
    helper::UIManager::getScene();
    closeScreen<GameStageScene>();
    closeScreen<StageBoxLayer>();
    auto* map = openScreen<GameStageScene>();
    map->boxLayer_ = openScreen<StageBoxLayer>();
    map->followWindow();
    if (entersScene) excuteFunction(map, 0, [] { routes::guide::checkGuide(); });
    routes::city::showMarquee();
    if (common::config().guide_test) routes::guide::showTestPanel();
    if (onBuilt) onBuilt();

    routes::city::restartBackSteps(returnToCity);
    routes::city::showBackOnlyTopMenu();
    map->initStageButton();
    map->update();
    offerBlackMarket(*map);
}

void GameStageScene::AutoToPass(int mode) {
    if (mode < STAGE_MODE_NORMAL || mode >= STAGE_MODE_FESTIVAL) mode = STAGE_MODE_NORMAL;
    const int reached = StageMemoryState::GetGIndex(mode);
    const bool movesOn = reached < max_nomal_chapter_num && firstLevelOf(chapterIDByMode(mode) + reached + 1).isOpen();
    load(mode, movesOn ? reached + 1 : reached, {});
}

GameStageScene::GameStageScene()
    : Screen("ui_main/GameStage/GameStageScene",
             {.name = "GameScene", .order = COMMON_LAYER_ORDER, .tag = GAME_LEVEL_LAYER_TAG}) {
    addCover(255);
    strip_ = make<ScrollView>(Size(), ScrollDirection::Horizontal);
    at("left")->addChild(strip_.get(), -1, "strip");
    backgroundLayer_ = strip_->add<Node>();
    levelLayer_ = strip_->add<Node>();
    levelLayer_->setName("scrollViewNode");
    fitStrip();
    strip_->onScroll([this](ScrollEvent) { showPlatesInView(); });
    last_->setCallback([this] { turnPage(-1); }, feedback::soundOnly);
    next_->setCallback([this] { turnPage(1); }, feedback::soundOnly);
}

// Heard after the boxes' layer has fitted the new window, whose controls the scenery keeps clear of.
void GameStageScene::followWindow() {
    director::onVisibleSizeChanged(this, [this] {
        fitStrip();
        if (levelLayer_->getChildrenCount() > 0) updateByNoOffsetAndCloud();
    });
}

void GameStageScene::fitStrip() {
    const Size window = director::visibleSize();
    const double spare = (window.height - STRIP_HEIGHT) / 2;
    strip_->setContentSize(window);
    strip_->setPosition(0, -spare);
    backgroundLayer_->setPositionY(spare);
    levelLayer_->setPositionY(spare);
}

void GameStageScene::initStageButton() {
    routes::city::setBackCircle(isCityWaiting());
    boxLayer_->onModeChosen([this](int mode) { chooseMode(mode); });
    const int mode = g_stageData().mode;
    if (mode != STAGE_MODE_NORMAL && mode != STAGE_MODE_ELITE) return;
    GameSound::PlayButtonDefault();
    if (mode == STAGE_MODE_NORMAL || checkFunctionOpen(FUNCTION_ELITE)) boxLayer_->lightMode(mode);
}

void GameStageScene::chooseMode(int mode) {
    if (mode != STAGE_MODE_ELITE || checkFunctionOpen(FUNCTION_ELITE)) showMode(mode);
}

void GameStageScene::showMode(int mode) {
    boxLayer_->lightMode(mode);
    initStageMemory(mode);
    update();
}

void GameStageScene::update(MapRedraw how) {
    StageContext& context = g_stageData();
    context.chapter = withinCampaign(context.mode, context.chapter);
    const ChapterRecord& chapter = *tables::_chapter(context.mode, context.chapter);
    const ChapterStages& levels = *getLevelsByChapter(context.chapter);
    const double width = getScrollviewWidth(levels);

    levelLayer_->removeAllChildren();
    const LevelIcon* current = nullptr;
    for (const auto& [id, level] : levels) {
        if (const LevelIcon* icon = addLevel(level)) current = icon;
    }
    strip_->setInnerContainerSize({width, STRIP_HEIGHT});
    const double view = strip_->getContentSize().width;
    double openingLeft = -strip_->getInnerContainerPosition().x;
    if (!how.noOffset) {
        const Vec2 middle = current ? openingMiddle(*current) : Vec2(view / 2, 0);
        openingLeft = std::clamp(middle.x - view / 2, 0.0, std::max(0.0, width - view));
        strip_->scrollToPercentHorizontal(0, SCROLL_SECONDS);
        if (current) strip_->centerOn(middle, SCROLL_SECONDS);
    }

    textAt("up.plate.title_label")
        ->setString(textByKey("stage_title_tip", context.chapterIndex) + chapter.chapter_name);
    boxLayer_->showChapter(context.chapter);
    checkLastAndNext();
    if (sdk::GetIOSDebug()) {
        drawBackground("ui_main/iosonly/chapter_map.png", {}, width, openingLeft);
    } else {
        drawBackground("ui_main/common_bg/" + chapter.bg + ".png", sceneryOf(chapter.bg), width, openingLeft);
    }
    if (!how.noCloud) playClouds();
    showPlatesInView();
}

// A level's name plate shows while its words are whole in the window, kept so as the strip scrolls.
void GameStageScene::showPlatesInView() {
    const Rect view = strip_->worldBox().intersection(director::visibleRect());
    for (Node* node : levelLayer_->children()) {
        if (auto* icon = dynamic_cast<LevelIcon*>(node)) icon->showPlateIn(view);
    }
}

void GameStageScene::updateChapterBox() { boxLayer_->updateThreeStarBox(); }

void GameStageScene::createBonusNode(const StageRecord& level) {
    if (level.bonus_pos) levelLayer_->add<LevelBonusBox>(level);
}

const LevelIcon* GameStageScene::addLevel(const StageRecord& level) {
    createBonusNode(level);
    auto* icon = levelLayer_->add<LevelIcon>(level, [this, id = level.id] { enterLevel(id); });
    if (!qxdata::Stage().getStage(level.id).isMaxLevel()) return nullptr;
    icon->markAsCurrent(level);
    return icon;
}

// In the level layer, the icon and the words (a name, a requirement, a bubble) of every level under `root`, and with
// `plates` their name plates, faded ends and all; rightmost first.
std::vector<Rect> GameStageScene::levelBoxes(const Node& root, bool plates) const {
    const Transform toLayer = levelLayer_->toWorld().inverse();
    std::vector<Rect> boxes;
    // A floating level holds all the places it passes through.
    const auto visit = [&](const auto& self, const Node& node, double rise) -> void {
        if (!node.isVisible()) return;
        if (const auto* icon = dynamic_cast<const LevelIcon*>(&node)) rise = icon->floatHeight();
        const bool isPart = (plates && node.getName() == "namebg") || node.getName().starts_with("button_level_");
        if (isPart || !node.shownText().value_or("").empty()) {
            const Rect box = toLayer.apply(node.worldBox());
            boxes.push_back(box.united({box.origin() + Vec2(0, rise), box.size()}));
        }
        for (const Node* child : node.children()) self(self, *child, rise);
    };
    visit(visit, root, 0.0);
    std::ranges::sort(boxes, std::greater{}, &Rect::x);
    return boxes;
}

// The current level stands in the middle, unless that cuts a level's disc or words at the window's edge: then the
// strip stops at the nearest place that shows the current level whole and cuts the least of the others, none where
// it can. The least cut lies where an edge meets the end of a part or of the room kept from it.
Vec2 GameStageScene::openingMiddle(const LevelIcon& current) const {
    const double view = strip_->getContentSize().width;
    const double widest = std::max(0.0, strip_->getInnerContainerSize().width - view);
    const double middle = std::clamp(current.getPositionX() - view / 2, 0.0, widest);
    const std::vector<Rect> parts = levelBoxes(*levelLayer_, false);
    Rect shown = current.getBoundingBox();
    for (const Rect& part : levelBoxes(current, false)) shown = shown.united(part);
    const double first = std::max(0.0, shown.right() - view), last = std::min(widest, shown.x);
    std::vector<double> lefts{middle, first, last};
    for (const Rect& box : parts) {
        for (const double end : {box.x, box.right()}) {
            for (const double left : {end - EDGE_ROOM, end, end + EDGE_ROOM - view, end - view}) lefts.push_back(left);
        }
    }
    std::optional<double> best;
    double bestCut = 0;
    for (const double left : lefts) {
        if (left < first || left > last) continue;
        const double cut = cutAt(parts, left, view);
        const bool nearer = best && std::abs(left - middle) < std::abs(*best - middle);
        if (!best || cut < bestCut - 0.5 || (cut < bestCut + 0.5 && nearer)) best = left, bestCut = cut;
    }
    return {best.value_or(middle) + view / 2, current.getPositionY()};
}

void GameStageScene::enterLevel(int levelId) {
    if (!checkLevelCanEnter(qxdata::Stage().getStage(levelId))) return;
    GameSound::PlayButtonDefault();
    // A sweep or a challenge opened over the map may have moved the context on.
    initStageMemory();
    g_stageData().level = levelId;
    hideStageButtons();
    routes::city::pushBackStep([] {
        routes::stage::showStageButtons();
        routes::stage::closeBattleReady();
    });
    routes::stage::showBattleReady();
    routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_maoxian.png");
}

void GameStageScene::drawBackground(const std::string& picture, std::span<const SceneryPiece> scenery,
                                    double stripWidth, double openingLeft) {
    constexpr double firstEdge = -1136;
    backgroundLayer_->removeAllChildren();
    const Size window = director::visibleSize();
    std::vector<const Sprite*> tiles;
    for (double edge = firstEdge; edge <= stripWidth + window.width;) {
        auto* tile = backgroundLayer_->add<Sprite>(picture);
        const Size size = tile->getContentSize();
        if (size.isEmpty()) return;
        tile->setScale(std::max(1.0, window.height / size.height));
        tile->setFlippedX(tiles.size() % 2 == 1);  // so that neighbours meet without a seam
        tile->setAnchorPoint(0, 0.5);
        tile->setPosition(edge, STRIP_HEIGHT / 2);
        edge += std::floor(size.width * tile->getScale()) - 1;
        tiles.push_back(tile);
    }
    SceneryRoom room = sceneryRoom(openingLeft);
    std::vector<PlantedPiece> planted;
    for (const bool moved : {false, true}) {  // those that move find their places among those that stand
        for (const Sprite* tile : tiles) {
            for (const SceneryPiece& piece : scenery) plantScenery(*tile, piece, room, moved, planted);
        }
    }
    if (std::ranges::none_of(room.planted, [&](const Rect& box) { return box.intersects(room.opening); }))
        bringSceneryIntoView(tiles, scenery, room, planted);
}

namespace {

// Where the tile draws a piece of its backdrop.
struct ScenerySpot {
    Vec2 foot;
    double size = 1;
    bool flipped = false;
    Rect box;  // what it draws
};

ScenerySpot spotOf(const Sprite& tile, const SceneryPiece& piece, double smaller = 1) {
    const double scale = tile.getScale() * tile.getContentSize().width / BACKDROP_WIDTH;
    ScenerySpot spot{.size = scale * std::abs(piece.scale) * smaller,
                     .flipped = (piece.scale < 0) != tile.isFlippedX()};
    spot.foot = {tile.getPositionX() + (tile.isFlippedX() ? BACKDROP_WIDTH - piece.x : piece.x) * scale,
                 tile.getPositionY() + (BACKDROP_HEIGHT / 2 - piece.y) * scale};
    spot.box = propBox(piece.drawn, spot.foot, spot.size, spot.flipped);
    return spot;
}

}  // namespace

// A piece of the backdrop stands where the tile would draw it, unless it would stand at a level, where it would read
// as another one or as marking it, or the map opens on it half shown, cut by the window's edge or under one of the
// map's own controls, where it would read as part of that. Such a piece moves along the land, as little as it can and
// no further than stays near its place (`SCENERY_SHIFT`), to stand whole and clear, and off the pieces that stand,
// once they all stand (`moved`); else the tile goes without it. Its box is what it draws.
void GameStageScene::plantScenery(const Sprite& tile, const SceneryPiece& piece, SceneryRoom& kept, bool moved,
                                  std::vector<PlantedPiece>& planted) {
    const ScenerySpot spot = spotOf(tile, piece);
    if (kept.isClear(spot.box) == moved) return;
    const std::optional<double> shift = moved ? kept.nearestClearShift(spot.box) : 0.0;
    if (shift) plant(tile, piece, *shift, kept, planted);
}

void GameStageScene::plant(const Sprite& tile, const SceneryPiece& piece, double shift, SceneryRoom& kept,
                           std::vector<PlantedPiece>& planted, double smaller) {
    const ScenerySpot spot = spotOf(tile, piece, smaller);
    Node* node =
        plantProp(*backgroundLayer_, piece.picture, piece.drawn, spot.foot + Vec2(shift, 0), spot.size, spot.flipped);
    node->setName("scenery");
    kept.planted.push_back({spot.box.origin() + Vec2(shift, 0), spot.box.size()});
    planted.push_back({&tile, &piece, node});
}

// A map whose opening shows none of its land's pieces, its levels crowding them off their places, takes the piece
// that stands nearest a clear place in view there, at the height the backdrop draws it, off its own place if it stood
// elsewhere: a map opens on its land, not on a bare picture. Where no piece has room at its size, one a little smaller
// may (`BROUGHT_SIZES`), though no smaller than still reads as the same land's.
void GameStageScene::bringSceneryIntoView(std::span<const Sprite* const> tiles, std::span<const SceneryPiece> scenery,
                                          SceneryRoom& kept, std::vector<PlantedPiece>& planted) {
    struct Choice {
        const Sprite* tile = nullptr;
        const SceneryPiece* piece = nullptr;
        double shift = 0;
        double smaller = 1;
    };
    const auto plantedAs = [&](const Sprite* tile, const SceneryPiece* piece) {
        return std::ranges::find_if(planted, [&](const PlantedPiece& p) { return p.tile == tile && p.piece == piece; });
    };
    const auto nearestAt = [&](double smaller) {
        std::optional<Choice> best;
        for (const Sprite* tile : tiles) {
            for (const SceneryPiece& piece : scenery) {
                SceneryRoom others = kept;
                if (const auto own = plantedAs(tile, &piece); own != planted.end())
                    others.planted.erase(others.planted.begin() + (own - planted.begin()));
                const std::optional<double> shift = others.clearShiftInView(spotOf(*tile, piece, smaller).box);
                if (shift && (!best || std::abs(*shift) < std::abs(best->shift)))
                    best = Choice{tile, &piece, *shift, smaller};
            }
        }
        return best;
    };
    std::optional<Choice> best;
    for (const double smaller : BROUGHT_SIZES) {
        if ((best = nearestAt(smaller))) break;
    }
    if (!best) return;
    if (const auto own = plantedAs(best->tile, best->piece); own != planted.end()) {
        own->node->removeFromParent();
        kept.planted.erase(kept.planted.begin() + (own - planted.begin()));
        planted.erase(own);
    }
    plant(*best->tile, *best->piece, best->shift, kept, planted, best->smaller);
}

// A piece keeps its room from every level; one in view as the map opens stands whole, and as far from the controls as
// not to join them.
bool GameStageScene::SceneryRoom::isClear(const Rect& box) const {
    const auto nearsLevel = [&](const Rect& other) { return box.inset(-LEVEL_ROOM).intersects(other); };
    const auto nearsControl = [&](const Rect& other) { return box.inset(-CONTROL_ROOM).intersects(other); };
    if (std::ranges::any_of(levels, nearsLevel)) return false;
    if (!box.intersects(opening)) return true;
    return opening.inset(SCENERY_ROOM).contains(box) && std::ranges::none_of(fixed, nearsControl);
}

// The moves along x that set the box beside one of `edges` (the window's, where it is wanted), a level, a control or a
// piece that stands, least first.
std::vector<double> GameStageScene::SceneryRoom::shiftsBeside(const Rect& box, std::vector<double> edges) const {
    std::vector<double> shifts;
    for (const double edge : edges) shifts.push_back(edge - box.x);
    for (const std::vector<Rect>* boxes : {&levels, &fixed, &planted}) {
        const double room = boxes == &levels ? LEVEL_ROOM : boxes == &fixed ? CONTROL_ROOM : SCENERY_ROOM;
        for (const Rect& other : *boxes) {
            shifts.push_back(other.right() + room + 1 - box.x);
            shifts.push_back(other.x - room - 1 - box.right());
        }
    }
    std::ranges::sort(shifts, {}, [](double shift) { return std::abs(shift); });
    return shifts;
}

bool GameStageScene::SceneryRoom::clearOfPlanted(const Rect& box) const {
    return std::ranges::none_of(planted, [&](const Rect& other) { return box.inset(-SCENERY_ROOM).intersects(other); });
}

// The least move along x, of those that set the box beside the window's edges, a level, a control or a piece that
// stands, that leaves it clear and off the pieces that stand.
std::optional<double> GameStageScene::SceneryRoom::nearestClearShift(const Rect& box) const {
    const std::vector<double> edges{opening.x + SCENERY_ROOM, opening.right() - SCENERY_ROOM - box.width,
                                    opening.x - 1 - box.width, opening.right() + 1};
    for (const double shift : shiftsBeside(box, edges)) {
        if (std::abs(shift) > SCENERY_SHIFT) break;
        const Rect moved{box.origin() + Vec2(shift, 0), box.size()};
        const bool staysInView = moved.intersects(opening) || !box.intersects(opening);
        if (staysInView && isClear(moved) && clearOfPlanted(moved)) return shift;
    }
    return std::nullopt;
}

// The least move along x that sets the box whole in view, clear and off the pieces that stand, however far.
std::optional<double> GameStageScene::SceneryRoom::clearShiftInView(const Rect& box) const {
    const Rect inside{{opening.x + BROUGHT_EDGE_ROOM, opening.y + SCENERY_ROOM},
                      {opening.width - 2 * BROUGHT_EDGE_ROOM, opening.height - 2 * SCENERY_ROOM}};
    for (const double shift : shiftsBeside(box, {inside.x, inside.right() - box.width})) {
        const Rect moved{box.origin() + Vec2(shift, 0), box.size()};
        if (inside.contains(moved) && isClear(moved) && clearOfPlanted(moved)) return shift;
    }
    return std::nullopt;
}

// What the scenery keeps clear of: every level's icon and words, and the boxes on the way; and where the strip will
// show its part as it opens at `openingLeft`, the map's own controls and words over it, all in the background's
// coordinates.
GameStageScene::SceneryRoom GameStageScene::sceneryRoom(double openingLeft) const {
    SceneryRoom room{.levels = levelBoxes(*levelLayer_, true)};
    for (const Node* child : levelLayer_->children()) {
        if (dynamic_cast<const LevelBonusBox*>(child)) room.levels.push_back(child->getBoundingBox());
    }
    const Vec2 scrolled{openingLeft + strip_->getInnerContainerPosition().x, 0};
    const Transform toLayer = backgroundLayer_->toWorld().inverse();
    const auto toOpening = [&](const Rect& world) {
        const Rect box = toLayer.apply(world);
        return Rect{box.origin() + scrolled, box.size()};
    };
    room.opening = toOpening({{0, 0}, director::visibleSize()});
    // A control, words, or a plate or backing that draws under them, smaller than a quarter of the window.
    const double plate = director::visibleSize().width * director::visibleSize().height / 4;
    const auto isFixed = [&](const Node& node) {
        const auto* widget = dynamic_cast<const Widget*>(&node);
        const auto* panel = dynamic_cast<const Panel*>(&node);
        const Rect box = node.worldBox();
        return (widget && widget->isControl()) || !node.shownText().value_or("").empty() ||
               (panel && panel->isOpaque() && box.width * box.height < plate);
    };
    const auto visit = [&](const auto& self, const Node& node) -> void {
        if (!node.isVisible() || &node == strip_.get()) return;
        if (isFixed(node)) room.fixed.push_back(toOpening(node.worldBox()));
        for (const Node* child : node.children()) self(self, *child);
    };
    visit(visit, *this);
    if (boxLayer_) visit(visit, *boxLayer_);
    return room;
}

void GameStageScene::playClouds() {
    constexpr double seconds = 2;
    const auto part = [this](std::string_view path, double startX, double distance, Action then) {
        Widget* cloud = at(path);
        cloud->stopAllActions();
        cloud->setPositionX(startX);
        cloud->setScale(2);
        cloud->setOpacity(255);
        cloud->runAction(
            act::sequence({act::spawn({act::moveBy(seconds, {distance, 0}), act::fadeOut(seconds)}), std::move(then)}));
    };
    part("left.im_cloud", 240, -1286, act::call([this] { showGetYuxi(); }));
    part("right.im_cloud", 720, 1280, {});
}

// In world coordinates, what the map shows that `prompt` keeps clear of: its words, icons and controls, its levels
// and its star bar.
std::vector<Rect> GameStageScene::mapShownBeside(const Node& prompt) const {
    std::vector<Rect> shown = readableUnder(*director::runningScene(), prompt);
    for (const Node* level : levelLayer_->children())
        if (level->isShown()) shown.push_back(level->worldBox());
    shown.push_back(boxLayer_->starBarBox());
    return shown;
}

void GameStageScene::showGetYuxi() {
    if (!qxdata::Base().getNeedShowJiushi()) return;
    whenFree(*this, JADE_SEAL_WAIT_TAG, tutorialOrBlackMarket, [this] {
        if (!qxdata::Base().getNeedShowJiushi()) return;
        qxdata::Base().setNeedShowJiushi(false);
        auto* prompt = leftUp_->add<JadeSealPrompt>(boxLayer_->saveRoadButton());
        prompt->standClearOf(mapShownBeside(*prompt));
        routes::city::holdMarqueeWhile(*prompt);
    });
}

void GameStageScene::checkLastAndNext() {
    const StageContext& context = g_stageData();
    const auto exists = [&](int chapter) { return tables::_chapter2(context.mode)->contains(chapter); };
    const bool hasLast = exists(context.chapter - 1), hasNext = exists(context.chapter + 1);
    const bool nextIsOpen = hasNext && firstLevelOf(context.chapter + 1).isOpen();
    const bool nextIsNew = nextIsOpen && !firstLevelOf(context.chapter + 1).isPassed();

    rest(*last_, hasLast ? "ui_main/common_btn/15.png" : "ui_main/common_btn/12.png");
    last_->setTouchEnabled(hasLast);
    if (hasLast && !nextIsNew) commonFadeInOut(last_.get());

    rest(*next_, nextIsOpen ? "ui_main/common_btn/14.png" : "ui_main/common_btn/13.png");
    next_->setVisible(hasNext);
    if (nextIsOpen) commonFadeInOut(next_.get(), nextIsNew ? 5 : 1);
}

void GameStageScene::turnPage(int step) {
    initStageMemory();
    const StageContext& context = g_stageData();
    if (step > 0 && !checkLevelCanEnter(firstLevelOf(context.chapter + step))) return;
    initStageMemory({}, context.chapterIndex + step);
    update();
}

void GameStageScene::hideStageButtons() {
    strip_->setTouchEnabled(false);
    levelLayer_->setVisible(false);
    leftUp_->setVisible(false);
    if (boxLayer_) boxLayer_->showOverMap(false);
    routes::city::setBackCircle(false);
}

void GameStageScene::showStageButtons() {
    strip_->setTouchEnabled(true);
    levelLayer_->setVisible(true);
    leftUp_->setVisible(true);
    if (boxLayer_) boxLayer_->showOverMap(true);
    checkLastAndNext();
    routes::city::showBackOnlyTopMenu();
    routes::city::setBackCircle(isCityWaiting());
}

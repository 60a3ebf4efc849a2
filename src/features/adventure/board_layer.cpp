/*
 * Draws an adventure map as a grid of nodes and takes the player through them. A tap on an
 * enterable node queues the move in moves_ and sends it; recNoticeEvent() pairs the event that
 * comes back with the oldest move, stores it, and either finishes a plain reward at once or pops
 * the node and opens its event panel. When a node is finished, completeEvent() marks it, uncovers
 * the nodes behind it and presents the rewards. refreshGrid() rebuilds the whole board from the
 * map in the player data.
 */
#include "features/adventure/board_layer.h"

#include "base/game_constants.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/action.h"
#include "engine/director.h"
#include "features/adventure/event_kinds.h"
#include "features/adventure/event_panel.h"
#include "features/adventure/fragments_panel.h"
#include "features/adventure/guide_layer.h"
#include "features/adventure/step_panels.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "routes/arena.h"
#include "routes/challenge.h"
#include "routes/city.h"
#include "rules/badges/challenges.h"
#include "tables/adventure.h"
#include "tables/items.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "widgets/card_info_tip.h"
#include "widgets/item_gain_texts.h"
#include "widgets/reward_box.h"
#include "widgets/treasure_preview.h"

namespace {

constexpr double CELL = 90;
constexpr Vec2 GRID_ORIGIN{90, 70};
constexpr Vec2 DECORATION_AT{45, 45};
constexpr Vec2 BADGE_AT{74, 74};
constexpr double SCROLL_HEIGHT = 590;
constexpr const char* SELECT_EFFECT = "effect_qiyu_select";
constexpr const char* GUIDE_KEY = "guide_qiyu_main";
constexpr int BACKGROUND_Z = 10, GRID_Z = 20, UNDERLAY_Z = -2;
constexpr int BACKGROUND_TAG = 1;
constexpr double EVENT_PAUSE = 0.2, REVEAL_PAUSE = 0.1;  // seconds after a node's pop, before its event or a tap

std::string picture(std::string_view name) { return "ui_main/QiYu/" + std::string(name); }

// Cells are counted from 0 and lie 90 apart: the cell at pos (2, 1) has its centre at (90 + 180,
// 70 + 90) = (270, 160).
Vec2 centreOf(const AdventureCell& cell) { return GRID_ORIGIN + Vec2{CELL * cell.pos_x, CELL * cell.pos_y}; }

// Does nothing when a child of that name is there already, so dressing the same node twice adds no
// second picture.
void addUnder(ImageView& widget, std::string_view name, std::string_view file) {
    if (widget.getChildByName(name)) return;
    auto* under = make<ImageView>(picture(file));
    under->setPosition(DECORATION_AT);
    under->setAnchorPoint(0.5, 0.5);
    widget.addChild(under, UNDERLAY_Z, std::string(name));
}

void addDoneMark(ImageView& widget) {
    if (widget.getChildByName("wancheng")) return;
    auto* mark = make<ImageView>(picture("wancheng.png"));
    mark->setPosition(DECORATION_AT);
    mark->setAnchorPoint(0.5, 0.5);
    widget.addChild(mark, 1, "wancheng");
}

void setSelected(ImageView& widget, bool on) {
    GameEffect::ShowEffect(SELECT_EFFECT, &widget, on, 0.35, DECORATION_AT);
}

bool isDone(const Found<AdventureNodeRow>& node) { return node && node->state == AdventureNodeState::Finished; }

// Returns a flat list in which each hero id is followed by its power: heroes 3 and 7 with 500 and
// 800 give 3, 500, 7, 800. Only the move to an Insight event carries it.
std::vector<std::int64_t> heroesWithPower() {
    std::vector<std::int64_t> heroes;
    for (const int id : qxdata::Heros().getAllRealHeroID()) {
        heroes.push_back(id);
        heroes.push_back(qxdata::Heros().getHero(id)->getFight());
    }
    return heroes;
}

bool hasAllFragments(std::string_view bits) {
    for (int fragment = 1; fragment <= TREASURE_MAP_FRAGMENTS; ++fragment) {
        if (!isFragmentOwned(bits, fragment)) return false;
    }
    return true;
}

}  // namespace

QiYuMainLayer::QiYuMainLayer(int kind)
    : Screen(common::res::qiyu_main_layer, {.name = "qiyu_main_layer", .order = COMMON_LAYER_ORDER, .stretches = true}),
      kind_(kind) {
    director::onVisibleSizeChanged(this, [this] {
        if (mapId_) fitBoard();
    });
    onTap(
        "center.closeBtn", [this] { closePanel(); }, feedback::back);
    onTap("center.cangbaoBtn", [] { openFragmentsPanel(false); });
    onTap("center.awardPreview", [this] { showReward(); });
    onTap("center.ruleBtn", [this] { CardInfoTip::showText(textByKey("qiyumain_rule"), *at("center.ruleBtn")); });
    onTap("center.exploreRecord", [this] {
        routes::arena::openBattleRecord(kind_ == DAILY_ADVENTURE ? E_FIGHT_REPORT_QIYU : E_FIGHT_REPORT_CANGBAOTU);
    });
    mask_->setVisible(false);
    scroll_->jumpToLeft();
}

QiYuMainLayer* QiYuMainLayer::find() { return getDialog<QiYuMainLayer>(); }

// The kind is stored in the player data first, as closePanel() reads it from there to choose where
// to go back to. The board opens without waiting for the answer to AdventureGetInfo, and its grid
// stays empty until refreshGrid() is called.
void QiYuMainLayer::open(int kind) {
    qxdata::QiYu().setQiYuType(kind);
    if (kind == DAILY_ADVENTURE) deviceStore().setInteger("qiyu_visit_time", getServerTime());
    sendMessage(AdventureGetInfo{});
    auto* board = openScreen<QiYuMainLayer>(kind);
    routes::city::pushBackStep(board->ifOpen([board] { board->closePanel(); }));  // the device's back key
    routes::city::showBackOnlyTopMenu();
    routes::city::setBackVisible(false);
    // A device with no value stored reads as "10" and gets the guide; another value returns here.
    // The 1 is written before the guide opens.
    if (deviceStore().getString(GUIDE_KEY, "10") != "10") return;
    deviceStore().setInteger(GUIDE_KEY, 1);
    QiyuGuideLayer::open(1, 1);
}

void QiYuMainLayer::closePanel() {
    qxdata::QiYu().removeCurOpenPanel();
    close();
    if (qxdata::QiYu().getQiYuType() != DAILY_ADVENTURE) return routes::city::jumpToMainCity();
    routes::challenge::openChallengeHub(1);
    routes::city::restartBackSteps();
    routes::city::showSmallTopMenu("");  // the hall may have stood under the board, which hid the bar's panels
}

void QiYuMainLayer::showReward() {
    const auto info = get_mapinfo(mapId_);
    const auto bag = info ? tables::_cardbag(info->award_preview) : nullptr;
    if (bag) openScreen<TreasurePreview>(*bag);
}

void QiYuMainLayer::OverDay() {
    if (kind_ == DAILY_ADVENTURE) return GameNotice::ShowTextNotice("Đã làm mới, hãy thăm dò lại");
    if (qxdata::QiYu().getTargetMap(TREASURE_MAP_ADVENTURE).mapId == 0)
        GameNotice::ShowTextNotice("Bảo đồ đã biến mất, mau đi tìm bảo đồ mới");
}

void QiYuMainLayer::refreshGrid() {
    grid_->removeAllChildren();
    mask_->setVisible(false);  // a node popping open went with the others, and will not lift it
    const AdventureMapRow map = qxdata::QiYu().getTargetMap(kind_);
    qxdata::QiYu().setCurCangBaoTuId(map.treasureMapId);
    mapId_ = map.mapId;
    // Without a map the grid stays empty, and the width and the background are left as they were.
    if (mapId_ == 0) return;
    // Takes in the hidden nodes too, so the board does not grow as nodes are uncovered. With a
    // rightmost pos_x of 9 the width is 10 * 90 + 100 = 1000, and the last cell, centred at 900,
    // ends at 945.
    int widest = 0;
    for (const AdventureNodeRow& node : map.nodes) {
        const auto cell = get_gezi_position(mapId_, node.id);
        if (!cell) continue;
        addNode(node, *cell);
        widest = std::max(widest, cell->pos_x);
    }
    boardWidth_ = (widest + 1) * CELL + 100;
    fitBoard();
}

// The board spans its view, however wide the window makes it, and its cells however many there are. The view opens on
// the cells the player has walked and those he can go to, in its middle as far as the board allows: a board narrower
// than a wide window stands whole in it, with the map's parchment on either side.
void QiYuMainLayer::fitBoard() {
    const double view = scroll_->getContentSize().width;
    const Size inner{std::max(boardWidth_, view), SCROLL_HEIGHT};
    scroll_->setInnerContainerSize(inner);
    const double walked = walkedMiddle();
    // Moves a narrow board towards the middle without pushing it out of the view. With a view of
    // 1600, a board of 1000 and walked at 300, 800 - 300 = 500 lies within 0 to 600, so the cells
    // stand at 800; with walked at 100 the 700 is cut to 600. A board wider than the view gets
    // margin 0 and is centred by scrolling. The inner max keeps the limits in the order std::clamp
    // requires.
    const double margin = std::clamp(view / 2 - walked, 0.0, std::max(0.0, view - boardWidth_));
    grid_->setPosition(margin, 0);
    grid_->setContentSize({boardWidth_, SCROLL_HEIGHT});
    scroll_->centerOn({margin + walked, SCROLL_HEIGHT / 2});
    // Comes last, as the background reads the inner width and the grid position set above.
    if (const auto info = get_mapinfo(mapId_)) drawBackground(*info);
}

// Across the grid, the middle of the cells shown: those walked and those that they open.
double QiYuMainLayer::walkedMiddle() const {
    std::optional<Rect> shown;
    for (const Node* cell : grid_->children()) {
        if (cell->isVisible()) shown = shown ? shown->united(cell->getBoundingBox()) : cell->getBoundingBox();
    }
    return shown ? shown->x + shown->width / 2 : boardWidth_ / 2;
}

// The node id becomes the tag, which nodeWidget() searches by. A node that cannot be reached yet
// is created as well, only hidden, so that refreshNearEvent() can show it later.
ImageView* QiYuMainLayer::addNode(const AdventureNodeRow& node, const AdventureCell& cell) {
    auto* widget = make<ImageView>(picture("canselectbg.png"));
    widget->setContentSize(CELL, CELL);
    widget->setAnchorPoint(0.5, 0.5);
    widget->setPosition(centreOf(cell));
    widget->setTag(node.id);
    widget->setName("node_" + std::to_string(node.id));
    widget->setCallback([this, id = node.id] { tapNode(id); }, feedback::none);
    const int type = node.event.type;
    if (node.state == AdventureNodeState::Opened) {
        widget->setImage(picture(eventPicture(type)));
        dressOpened(*widget, type);
        setSelected(*widget, true);
    } else if (node.state == AdventureNodeState::Finished) {
        widget->setImage(picture(eventPicture(type)));
        widget->setTouchEnabled(false);
        if (type != static_cast<int>(AdventureEventKind::PlainReward)) {
            dressOpened(*widget, type);
            addDoneMark(*widget);
        }
    }
    // A node shows when it has no predecessor or its predecessor is finished, the same rule that
    // isEnterable() applies to taps.
    const bool shown = cell.pre_node == 0 || isDone(qxdata::QiYu().getNodeInfo(mapId_, cell.pre_node));
    widget->setVisible(shown);
    if (shown && node.state == AdventureNodeState::Hidden) setSelected(*widget, true);
    grid_->addChild(widget);
    if (hasAdventureRewardWaiting(node)) GameEffect::SetCircle(widget, BADGE_AT.x, BADGE_AT.y, 0.9);
    return widget;
}

void QiYuMainLayer::dressOpened(ImageView& widget, int eventType) {
    addUnder(widget, "weiwanchengbg", "weiwancheng.png");
    addUnder(widget, "yinying", "yinying.png");
    widget.setImage(picture(eventPicture(eventType)));
}

// Removes the old copies one at a time, since they share one tag, then lays at least two pictures
// side by side until the inner width is covered. With a width of 1600 and a picture of 1000,
// copies go to 0 and 1000, and the loop ends with x at 2000.
void QiYuMainLayer::drawBackground(const AdventureBoardInfo& info) {
    while (scroll_->getChildByTag(BACKGROUND_TAG)) scroll_->removeChildByTag(BACKGROUND_TAG);
    const std::string file = picture(info.mapBg + ".png");
    const double width = scroll_->getInnerContainerSize().width;
    double x = 0;  // from the view's left end, which the grid leaves when it stands in the middle of a wide window
    for (int copy = 0; copy < 2 || x < width; ++copy) {
        auto* background = make<ImageView>(file);
        background->setAnchorPoint(0, 0);
        background->setPosition(x, grid_->getPositionY());
        background->setStacked(true);
        background->setFlippedX(copy % 2 == 1);  // mirrored, so the picture's edge meets itself at the joins
        scroll_->addChild(background, BACKGROUND_Z, BACKGROUND_TAG);
        // A picture without width would never move x on, so the loop has to end here.
        if (background->getContentSize().width <= 0) break;
        x += background->getContentSize().width;
    }
    grid_->setLocalZOrder(GRID_Z);
}

ImageView* QiYuMainLayer::nodeWidget(int nodeId) const { return grid_->getChildByTag<ImageView>(nodeId); }

bool QiYuMainLayer::isEnterable(const AdventureNodeRow& node) const {
    if (node.state == AdventureNodeState::Finished) return false;
    const auto cell = get_gezi_position(mapId_, node.id);
    return cell && (cell->pre_node == 0 || isDone(qxdata::QiYu().getNodeInfo(mapId_, cell->pre_node)));
}

// Ignores taps while an event panel is open and for 1 second after the last one let through. The
// guard is set before the node is checked, so a tap that leads nowhere also starts that second.
void QiYuMainLayer::tapNode(int nodeId) {
    const AdventurePanelInfo& panel = qxdata::QiYu().getCurPanelInfo();
    if (!panel.registryName.empty() && helper::UIManager::getLayer(panel.registryName)) return;
    if (tapGuard_) return;
    tapGuard_ = true;
    runAction(act::sequence({act::delay(1), act::call([this] { tapGuard_ = false; })}));
    const auto node = qxdata::QiYu().getNodeInfo(mapId_, nodeId);
    if (!node) return;
    tapped_ = {mapId_, nodeId, node->event.type};
    qxdata::QiYu().setCurEventType(node->event.type);
    qxdata::QiYu().setCurEventId(node->event.id);
    if (!isEnterable(*node)) return;
    const bool insight = node->event.type == static_cast<int>(AdventureEventKind::Insight);
    // Queued before sending, so that the notice finds it. An error takes the oldest entry out
    // again, or the next notice would be matched to the move that failed.
    moves_.push_back(tapped_);
    sendMessage(AdventureMove{mapId_, nodeId, insight ? heroesWithPower() : std::vector<std::int64_t>{}},
                {.onError = ifOpen([this] { takeOldestMove(); })});
}

// Moves and notices are matched by order alone: if nodes 4 and 5 were tapped in turn, the first
// notice belongs to 4. With nothing queued, the last tap stands in.
QiYuMainLayer::Tapped QiYuMainLayer::takeOldestMove() {
    if (moves_.empty()) return tapped_;
    const Tapped oldest = moves_.front();
    moves_.pop_front();
    return oldest;
}

// The event is stored even when its map is not on screen; only the drawing stops there. A plain
// reward opens no panel, so the board itself sends the finish, and completeEvent() takes the reply
// to such a message.
void QiYuMainLayer::recNoticeEvent(const AdventureEvent& notice) {
    const Tapped move = takeOldestMove();
    qxdata::QiYu().setCurEventType(notice.type);
    qxdata::QiYu().setCurEventId(notice.id);
    qxdata::QiYu().replaceEventState(move.mapId, move.nodeId, notice);
    ImageView* widget = move.mapId == mapId_ ? nodeWidget(move.nodeId) : nullptr;
    if (!widget) return;
    const bool plain = notice.type == static_cast<int>(AdventureEventKind::PlainReward);
    if (plain) {
        sendMessage(AdventureFinish{move.mapId, move.nodeId});
    } else {
        dressOpened(*widget, notice.type);
        const auto node = qxdata::QiYu().getNodeInfo(move.mapId, move.nodeId);
        if (node && hasAdventureRewardWaiting(*node)) GameEffect::SetCircle(widget, BADGE_AT.x, BADGE_AT.y, 0.9);
    }
    // Ends a pop that may still be running and restores full size, as stopping midway would leave
    // the node at some scale in between.
    widget->stopAllActions();
    widget->setScale(1);
    if (plain) return;
    widget->setTouchEnabled(false);
    // Shown for the 0.6 seconds of the pop, 0.4 of growing and 0.2 of pause. The callback hides it
    // before testing the widget.
    mask_->setVisible(true);
    const EventOpening opening{notice, move.mapId, move.nodeId};
    popIn(*widget, 1, EVENT_PAUSE, [this, widget = weak(widget), opening] {
        mask_->setVisible(false);
        if (!widget) return;
        widget->setTouchEnabled(true);
        widget->stopAllActions();
        openEventPanel(opening);
    });
}

// Grows from 0.1 past full size to 1.2, back to 0.7 and on to endScale in 0.4 seconds, then pauses
// and calls back. The callback is part of the widget's own action, so stopping the actions or
// removing the widget first means it does not run.
void QiYuMainLayer::popIn(ImageView& widget, double endScale, double pause, std::function<void()> then) {
    widget.setScale(0.1);
    const Action grow = act::easeSineInOut(
        act::sequence({act::scaleTo(0.2, 1.2), act::scaleTo(0.1, 0.7), act::scaleTo(0.1, endScale)}));
    widget.runAction(act::sequence({grow, act::delay(pause), act::call(std::move(then))}));
}

// The rewards are presented whichever map is on screen, while the mark and the circle concern only
// the board shown. A node that the player data does not know drops the whole reply.
void QiYuMainLayer::completeEvent(const AdventureFinish::Reply& reply) {
    const auto node = qxdata::QiYu().getNodeInfo(reply.mapId, reply.nodeId);
    if (!node) return;
    markNode(reply.mapId, *node);
    present(*node, reply);
    if (ImageView* widget = reply.mapId == mapId_ ? nodeWidget(reply.nodeId) : nullptr)
        GameEffect::RemoveCircle(widget);
}

void QiYuMainLayer::markNode(int mapId, const AdventureNodeRow& node) {
    if (node.state == AdventureNodeState::Finished && mapId == mapId_) refreshNearEvent(node.id);
}

void QiYuMainLayer::present(const AdventureNodeRow& node, const AdventureFinish::Reply& reply) {
    ItemTriples rewards = reply.rewards;
    switch (static_cast<AdventureEventKind>(node.event.type)) {
        case AdventureEventKind::PlainReward:
            for (const ItemTriple& item : rewards) ShowAddText(item.type, item.id, item.amount);
            return;
        case AdventureEventKind::Fate: {
            auto* box = make<RanBoxLayer>(BOX_REWARD_LAYER_ORDER);
            box->UpdateRanBoxList(rewards);
            box->setMingYun(qxdata::QiYu().getCurMingYunAnswer());
            box->ShowRanBoxLayer();
            return;
        }
        case AdventureEventKind::Riddle: {
            // The reward box appears only when getMiTi() is true, while the notice comes either
            // way and picks its text by the same flag. An event id without a table row gives no
            // notice.
            const auto verdict = get_miti_answer(qxdata::QiYu().getCurEventId().value_or(0));
            if (qxdata::QiYu().getMiTi()) showRewardBox(rewards);
            if (verdict)
                GameNotice::ShowTextNotice(qxdata::QiYu().getMiTi() ? verdict->right_content : verdict->wrong_content);
            return;
        }
        case AdventureEventKind::HealingSpring:
        case AdventureEventKind::WarTotem: return;
        case AdventureEventKind::Vault: return refreshVault(reply);
        default: return showRewardBox(rewards);
    }
}

// Uncovers the nodes whose pre_node is the finished one, then redraws that node itself. A map
// without table rows gives an empty loop, so only the second part runs.
void QiYuMainLayer::refreshNearEvent(int nodeId) {
    const auto cells = get_qiyu_node(mapId_);
    for (const auto& [id, cell] : cells ? *cells : std::map<int, AdventureCell>{}) {
        ImageView* next = cell.pre_node == nodeId ? nodeWidget(id) : nullptr;
        if (!next) continue;
        setSelected(*next, true);
        next->setVisible(true);
        // Taps stay off for the 0.5 seconds of the pop and its pause; the callback turns them on
        // again.
        next->setTouchEnabled(false);
        // getScale() is read before popIn() sets 0.1, so the node returns to the size it had.
        popIn(*next, next->getScale(), REVEAL_PAUSE, [next = weak(next)] {
            if (next) next->setTouchEnabled(true);
        });
    }
    ImageView* done = nodeWidget(nodeId);
    if (!done) return;
    done->setTouchEnabled(false);
    const auto node = qxdata::QiYu().getNodeInfo(mapId_, nodeId);
    if (node && node->event.type == static_cast<int>(AdventureEventKind::PlainReward)) {
        done->setImage(picture("gezhi.png"));
    } else {
        addDoneMark(*done);
    }
    setSelected(*done, false);
}

void QiYuMainLayer::checkNineSuiPian() {
    const bool all = hasAllFragments(qxdata::QiYu().getTargetMap(kind_).fragments);
    // Removed first, so that a repeated call adds no second circle and an incomplete set loses the
    // one it had.
    GameEffect::RemoveCircle(fragments_);
    if (all) GameEffect::SetCircle(fragments_, BADGE_AT.x, BADGE_AT.y, 1);
}

void QiYuMainLayer::removeNineSuiPianRedPoint() { GameEffect::RemoveCircle(fragments_); }

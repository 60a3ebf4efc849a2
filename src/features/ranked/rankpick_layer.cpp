#include "features/ranked/rankpick_layer.h"

#include <optional>

#include <fmt/format.h>

#include "base/game_constants.h"
#include "base/random.h"
#include "base/text.h"
#include "engine/audit.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/node_timers.h"
#include "engine/sound.h"
#include "features/ranked/ranked_views.h"
#include "features/ranked/rankpick_award_layer.h"
#include "features/ranked/rankpick_shop_layer.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/heros.h"
#include "player/modes/pvp.h"
#include "protocol/ranked.h"
#include "routes/arena.h"
#include "routes/city.h"
#include "routes/fight_manager.h"
#include "routes/ranking.h"
#include "routes/team.h"
#include "rules/badges/challenges.h"
#include "rules/badges/festivals.h"
#include "rules/fight_rules.h"
#include "tables/matches.h"
#include "ui/game_effect.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"
#include "ui/text_gap.h"
#include "ui/turning_light.h"
#include "widgets/card_info_tip.h"
#include "widgets/hero_figure.h"
#include "widgets/icon_spots.h"

namespace {

constexpr double SLIDE = 860;
constexpr Vec2 BOLT_DROP{-483, -659};
constexpr int WAY_OUT = 1, LINE_EASE = 2;  // the tags of a pass's way out, and of a line-up's easing
constexpr double COVER_SECONDS = 15;
constexpr double FIGURE_SCALE = 0.5;
constexpr int FIRST_POOL_HERO = 10, LAST_POOL_HERO = 72;
constexpr int MOST_LOOK = 20;
constexpr const char* TASK_LEAD = "Hôm nay cần tham gia";
constexpr int ROBOT_GROUP = 0;

// The line-ups stand apart at every window shape. A figure is wider than the 90 points between two places, so the
// second and fourth from the middle stand a row behind and above their neighbours, clear of them. The leads keep the
// VS mark's width between them, and both sides are drawn smaller where the window is too narrow or too low for them.
constexpr double OWN_LEAD_PLACE = 385, RIVAL_LEAD_PLACE = 45, PLACE_STEP = 90, LINE_LENGTH = 360;
constexpr double ROW_GAP = 6, ROOM = 10, SCALE_STEP = 0.01;
constexpr double LINE_EASE_SECONDS = 0.2;  // for the player's side to make room, as the opponent shows

bool inBackRow(int fromMiddle) { return fromMiddle % 2 == 1; }

void placeFigure(Node& figure, double x, int fromMiddle) {
    figure.setPosition(x, 0);
    figure.setLocalZOrder(inBackRow(fromMiddle) ? -1 : 0);
}

Figure* standFigure(Node* parent, Figure* figure, double x, int fromMiddle, bool facesLeft) {
    figure->setScale(facesLeft ? -FIGURE_SCALE : FIGURE_SCALE, FIGURE_SCALE);
    placeFigure(*figure, x, fromMiddle);
    parent->addChild(figure);
    return figure;
}

// How far any of the figures under these nodes draws about its place, in the line-up's points.
Rect reachOf(std::initializer_list<const Node*> lines) {
    std::optional<Rect> reach;
    for (const Node* line : lines) {
        for (const Node* child : line->children()) {
            const auto* figure = dynamic_cast<const Figure*>(child);
            if (figure == nullptr) continue;
            Rect box = figure->toParent().apply(figure->drawnBox());
            box.x -= figure->getPositionX();
            box.y -= figure->getPositionY();
            reach = reach ? reach->united(box) : box;
        }
    }
    return reach.value_or(Rect{});
}

// Where a box of a panel's stands in the window while the panel stands at its resting place.
Rect atRest(const Node& panel, Vec2 rest, Rect box) {
    const Transform parent = panel.getParent()->toWorld();
    const Vec2 shift = parent.apply(rest) - parent.apply(panel.getPosition());
    return {box.origin() + shift, box.size()};
}

Rect inkOf(const Text& text) { return text.toWorld().apply(text.inkBox()); }

Rect mirrored(const Rect& box, double middle) { return {2 * middle - box.right(), box.y, box.width, box.height}; }

class MatchCover : public Screen {
public:
    MatchCover() : Screen("ui_main/RankPick/RankPickCover") { setVisible(false); }
};

}  // namespace

// Both line-ups as they stand at one scale. Each place keeps the room of any figure of its side, so that the sides
// keep their size through every pass of the show.
struct RankpickLayer::LineUpPlan {
    Rect own, rival;  // how far a figure of each side draws about its place, in a line-up's points
    double rowStep = 0;
    double middle = 0, gap = 0, floor = 0;

    double lowest() const { return std::min(own.y, rival.y); }
    Vec2 ownOrigin(double scale) const {
        return {middle - gap / 2 - scale * (OWN_LEAD_PLACE + own.right()), floor - scale * lowest()};
    }
    Vec2 rivalOrigin(double scale) const {
        return {middle + gap / 2 - scale * (RIVAL_LEAD_PLACE + rival.x), floor - scale * lowest()};
    }
    std::vector<Rect> places(double scale) const {
        std::vector<Rect> boxes;
        const auto stand = [&](Vec2 origin, const Rect& reach, double lead, double step) {
            for (int fromMiddle = 0; fromMiddle < TEAM_SIZE; ++fromMiddle) {
                const Vec2 place{lead + step * fromMiddle, inBackRow(fromMiddle) ? rowStep : 0};
                boxes.emplace_back(origin + (place + reach.origin()) * scale, reach.size() * scale);
            }
        };
        stand(ownOrigin(scale), own, OWN_LEAD_PLACE, -PLACE_STEP);
        stand(rivalOrigin(scale), rival, RIVAL_LEAD_PLACE, PLACE_STEP);
        return boxes;
    }
};

// What the line-ups keep clear of by ROOM: the window's edges, and the words and controls around them.
struct RankpickLayer::LineUpRoom {
    Rect inside;
    std::vector<Rect> kept;

    bool holds(const std::vector<Rect>& boxes) const {
        return std::ranges::all_of(boxes, [this](const Rect& box) {
            return inside.contains(box) &&
                   std::ranges::none_of(kept, [&box](const Rect& other) { return other.intersects(box); });
        });
    }
};

RankpickLayer::RankpickLayer()
    : Screen(common::res::rank_pick_layer,
             {.name = "rank_pick_layer", .order = COMMON_LAYER_ORDER, .stretches = true}) {
    vs_->setVisible(false);
    bolt_->setVisible(false);
    cancel_->setVisible(false);
    boltStart_ = bolt_->getPosition();
    readRests();
    // The window's new width moves the panels' resting places, and the panels with them by as much, keeping what the
    // show has moved them by.
    director::onVisibleSizeChanged(this, [this] {
        readRests();
        linesLaid_ = false;
        resized_ = true;
    });
    routes::city::showBackOnlyTopMenu();
    sound::playMusic("music_bg_level02");
    bindButtons();
    if (qxdata::MatchPVP().getNeedShow()) openScreen<HistoryScoreUpLayer>(qxdata::MatchPVP().getMaxLevel() - 1);
    slideIn();
    UpdataAwardRed();
    hideEnemy();
    showMyFightTeam(qxdata::PVP().getAttackTeam());
    buildPool();
    at("left_down.double_mark")->setVisible(getMergetActivityStatus() != 0);
    showDailyTask();
    showGradePanel();
    showOwnSide();
    cover_ = openScreen<MatchCover>();
    qxdata::Base().addSystemVisited("matchpvp");
    setFramesEnabled(true);
}

// The cover stands in the scene above the back button, so it leaves with the screen.
void RankpickLayer::onExit() {
    if (cover_) cover_->removeFromParent();
}

// The show's first pass puts five of the pool's figures in view at once. They are rendered ahead instead, one a frame
// once a frame has shown the screen, while the player looks at it.
void RankpickLayer::onFrame(double seconds) {
    Screen::onFrame(seconds);
    if (!linesLaid_) layLineUps();
    if (drawn_ && prepared_ < pool_.size()) DrawList::prepare(*pool_[prepared_++]);
}

void RankpickLayer::paint(DrawList& list) const {
    Screen::paint(list);
    drawn_ = true;
}

void RankpickLayer::bindButtons() {
    onTap("btn_award", [] { openScreen<RankpickAwardLayer>(); });
    onTap("btn_team", [this] {
        setVisible(false);
        routes::team::openRankPickEditor(ifOpen([this] {
            routes::city::showBackOnlyTopMenu();
            setVisible(true);
        }));
    });
    onTap("btn_rank", [this] {
        if (!routes::ranking::openRanks("match_now")) return;
        setVisible(false);
        routes::city::pushBackStep(ifOpen([this] {
            routes::ranking::closeRanks();
            routes::city::showBackOnlyTopMenu();
            setVisible(true);
        }));
    });
    onTap("btn_shop", [] { openScreen<RankpickShopLayer>(); });
    onTap("btn_rule", [this] { CardInfoTip::showText(textByKey("rank_pick_rule"), *at("btn_rule")); });
    onTap("btn_report", [] { routes::arena::openBattleRecord(rankpick_report); });
    onTap("btn_start", [this] { startMatching(); });
    onTap("btn_cancel", [this] { cancelMatching(); });
}

// Where the layout places the panels, whatever the show has moved them by. Each slide of the show, the screen's
// entrance, a pass's way in and the found rival's, brings its panel to that place: the audit judges it there.
void RankpickLayer::readRests() {
    ownRest_ = at("center.own_rest")->getPosition();
    enemyRest_ = at("center.enemy_rest")->getPosition();
    auditAsSlidingTo(*own_, ownRest_);
    auditAsSlidingTo(*enemy_, enemyRest_);
}

void RankpickLayer::slideIn() {
    own_->setPositionX(own_->getPositionX() - SLIDE);
    own_->runAction(act::moveBy(0.4, {SLIDE, 0}));
    enemy_->setPositionX(enemy_->getPositionX() + SLIDE);
    enemy_->runAction(act::moveBy(0.4, {-SLIDE, 0}));
}

void RankpickLayer::UpdataAwardRed() {
    award_->removeAllChildren();
    if (!checkMatchPVPAwardRed()) return;
    GameEffect::ShowCircle(award_, true, {}, 0.8);
    const Size size = award_->getContentSize();
    Node* light = addTurningLight(award_.get(), "images/manual/light_1.png", {size.width / 2, size.height / 2}, 1.1);
    light->setLocalZOrder(-1);
}

void RankpickLayer::hideEnemy() {
    for (Text* text : sideTexts(*enemy_)) text->setString("???");
    randomTeam_->setVisible(false);
    enemyTeam_->setVisible(false);
    placeholder_->setVisible(true);
}

void RankpickLayer::showMyFightTeam(const LineUp& team) {
    Node* place = own_->at("own_team");
    place->removeAllChildren();
    for (int slot = 1; slot <= TEAM_SIZE; ++slot) {
        const auto hero = qxdata::Heros().getHero(team[slot - 1]);
        if (hero) standFigure(place, createHeroArmature(*hero), 115 + 90 * (TEAM_SIZE - slot - 1), slot - 1, false);
    }
    linesLaid_ = false;
}

void RankpickLayer::buildPool() {
    pool_.clear();
    for (const int id : drawShownHeroes(FIRST_POOL_HERO, LAST_POOL_HERO, POOL_SIZE)) {
        Figure* figure = standFigure(randomTeam_.get(),
                                     createHeroArmatureByInfo(id, gameRandom().between(1, MOST_LOOK)), 0, 0, true);
        figure->setName(std::to_string(pool_.size() + 1));
        figure->setVisible(false);
        pool_.emplace_back(figure);
    }
}

void RankpickLayer::layRandomTeam() {
    randomTeam_->setVisible(true);
    for (const Weak<Node>& figure : pool_) figure->setVisible(false);
    std::vector<int> positions(pool_.size());
    std::iota(positions.begin(), positions.end(), 0);
    gameRandom().shuffle(positions);
    for (int k = 0; k < std::min<int>(SHOWN_TEAM, std::ssize(positions)); ++k) {
        Node& figure = *pool_[positions[k]];
        placeFigure(figure, 45 + 90 * k, k);
        figure.setVisible(true);
    }
    linesLaid_ = false;
}

// Lays both line-ups for the window as it is now, each as its panel stands at rest: as large as they stand clear of
// the players' lines and the controls, and never smaller than fits them under the lines. Where the opponent's lines
// or figures leave less room than the show's, the player's side eases to its new place and size.
void RankpickLayer::layLineUps() {
    linesLaid_ = true;
    const bool eases = !std::exchange(resized_, false);
    Node& ownTeam = *own_->at("own_team");
    const Rect window = director::visibleRect();
    LineUpPlan plan{.own = reachOf({&ownTeam}), .rival = reachOf({randomTeam_.get(), enemyTeam_.get()})};
    plan.rowStep = rowStep_ = std::max(plan.own.height, plan.rival.height) + ROW_GAP;
    plan.middle = window.center().x;
    plan.gap = vs_->getContentSize().width + 2 * ROOM;
    plan.floor = floorOfLineUps();
    const LineUpRoom room = roomOfLineUps();
    const double underLines = leastScale(plan, room);
    double scale = 1;
    while (scale > underLines && !room.holds(plan.places(scale))) scale -= SCALE_STEP;
    scale = std::max(scale, underLines);
    placeLine(ownTeam, ownRest_, plan.ownOrigin(scale), scale, eases);
    for (Node* line : {randomTeam_.get(), enemyTeam_.get()})
        placeLine(*line, enemyRest_, plan.rivalOrigin(scale), scale, false);
}

// The scale at which both rows stand under the players' lines and both sides within the window's width.
double RankpickLayer::leastScale(const LineUpPlan& plan, const LineUpRoom& room) const {
    double ceiling = room.inside.top();
    for (const Text* line : sideTexts(*own_)) ceiling = std::min(ceiling, atRest(*own_, ownRest_, inkOf(*line)).y);
    const double rowsHeight = plan.rowStep + std::max(plan.own.top(), plan.rival.top()) - plan.lowest();
    const double wide = 2 * LINE_LENGTH + plan.own.width + plan.rival.width;
    return std::min({1.0, (room.inside.width - plan.gap) / wide, (ceiling - ROOM - plan.floor) / rowsHeight});
}

// The players' lines as they stand at rest (the opponent's as long as the player's, as long as it is unknown), the
// grade panel and the buttons at the top.
RankpickLayer::LineUpRoom RankpickLayer::roomOfLineUps() const {
    const Rect window = director::visibleRect();
    LineUpRoom room{.inside = window.inset(ROOM)};
    const auto keep = [&room](const Rect& box) { room.kept.push_back(box.inset(-ROOM)); };
    const auto own = sideTexts(*own_), rival = sideTexts(*enemy_);
    for (std::size_t i = 0; i < own.size(); ++i) {
        const Rect line = atRest(*own_, ownRest_, inkOf(*own[i]));
        keep(line);
        keep(atRest(*enemy_, enemyRest_, inkOf(*rival[i])).united(mirrored(line, window.center().x)));
    }
    keep(at("left_up.grade_frame")->worldBox());
    for (const Node* button : at("right_up")->children().front()->children()) keep(button->worldBox());
    return room;
}

// Just above the daily task and the buttons at the foot of the window.
double RankpickLayer::floorOfLineUps() const {
    Rect below = at("left_down.daily_frame")->worldBox().united(start_->worldBox());
    if (const Node* mark = at("left_down.double_mark"); mark->isVisible()) below = below.united(mark->worldBox());
    return below.top() + ROOM;
}

void RankpickLayer::placeLine(Node& line, Vec2 panelRest, Vec2 world, double scale, bool eases) const {
    const Vec2 place = world - line.getParent()->getParent()->toWorld().apply(panelRest);
    const auto ease = [](Node& node, Action action) { node.runAction(act::easeSineOut(action).withTag(LINE_EASE)); };
    const auto moveTo = [&](Node& node, Vec2 to) {
        node.stopActionByTag(LINE_EASE);
        if (!eases) return node.setPosition(to);
        ease(node, act::moveTo(LINE_EASE_SECONDS, to));
    };
    moveTo(line, place);
    if (eases) {
        ease(line, act::scaleTo(LINE_EASE_SECONDS, scale));
    } else {
        line.setScale(scale);
    }
    for (Node* figure : line.children())
        moveTo(*figure, {figure->getPositionX(), figure->getLocalZOrder() < 0 ? rowStep_ : 0});
}

void RankpickLayer::startMatching() {
    cover_->setVisible(true);
    cover_->stopAllActions();
    cover_->runAction(act::sequence({act::delay(COVER_SECONDS), act::hide()}));
    start_->setVisible(false);
    cancel_->setVisible(true);
    cancel_->setTouchEnabled(true);
    randomTeam_->setVisible(false);
    placeholder_->setVisible(false);
    counter_ = 0;
    safeTimer(count_.get(), 1, [this] { count_->setString(++counter_); });
    const int passes = gameRandom().between(2, 5);
    enemy_->stopAllActions();
    enemy_->setOpacity(255);
    enemy_->runAction(act::fadeOut(0.3));
    runPasses(passes);
}

// Each pass's way out runs as an action of its own: a fade that takes the rivals out of sight as they go on down past
// the buttons at the foot of the window, which the audit takes for gone.
void RankpickLayer::runPasses(int passes) {
    const Action wayOut =
        act::spawn({act::fadeOut(0.3), act::easeIn(act::moveBy(0.2, -PASS_OFFSET), 2)}).withTag(WAY_OUT);
    const Action pass = act::sequence({
        act::call([this] {
            enemy_->stopActionByTag(WAY_OUT);
            enemy_->setOpacity(0);
            enemy_->setPosition(enemyRest_ + PASS_OFFSET);
            layRandomTeam();
            GameSound::PlaySound("sound_matchpvp_matching");
        }),
        act::spawn({act::fadeIn(0.3), act::easeOut(act::moveBy(0.2, -PASS_OFFSET), 2)}),
        act::delay(0.6),
        act::call([this, wayOut] { enemy_->runAction(wayOut); }),
        act::delay(wayOut.getDuration()),
    });
    enemy_->runAction(act::sequence({act::delay(0.4), act::repeat(pass, passes), act::call([this] { sendMatch(); })}));
}

void RankpickLayer::sendMatch() {
    cancel_->setVisible(false);
    cancel_->setTouchEnabled(false);
    count_->stopAllActions();
    // A refusal leaves the screen as a cancel does, so that the player can start again.
    sendMessage(FightMatchPvp{}, {.onError = ifOpen([this] { cancelMatching(); })});
}

void RankpickLayer::cancelMatching() {
    cover_->stopAllActions();
    cover_->setVisible(false);
    start_->setVisible(true);
    cancel_->setVisible(false);
    count_->stopAllActions();
    randomTeam_->setVisible(false);
    enemyTeam_->setVisible(false);
    vs_->setVisible(false);
    placeholder_->setVisible(true);
    for (Node* node : {enemy_.get(), vs_.get(), bolt_.get()}) node->stopAllActions();
    enemy_->setPosition(enemyRest_);
    enemy_->setOpacity(255);
    enemy_->setScale(1);
    bolt_->setPosition(boltStart_);
    vs_->setScale(1);
}

void RankpickLayer::showEnemyTexts() {
    const PVPEnemyModel& enemy = *qxdata::MatchPVP().getEnemyInfo();
    const auto texts = sideTexts(*enemy_);
    texts[0]->setString(levelAndName(enemy.level, enemy.name));
    texts[1]->setString(enemy.m_iShowGroupID == ROBOT_GROUP ? "Bảo Vệ Đỉnh Cao"
                                                            : serverLabel(enemy.m_iShowGroupID, enemy.m_strGroupName));
    texts[2]->setString(qxdata::MatchPVP().ShowStrGrade(calMatchPVPRank(enemy.score)));
    texts[3]->setString(recordText(enemy.win_times, enemy.failed_times));
}

void RankpickLayer::buildEnemyTeam() {
    enemyTeam_->removeAllChildren();
    const auto& team = qxdata::MatchPVP().getEnemyInfo()->team;
    for (int i = 0; i < std::ssize(team); ++i) {
        const int look = team[i].m_Equips[1].iStar;  // the clothes
        standFigure(enemyTeam_.get(), createHeroArmatureByInfo(team[i].id, look), 45 + 90 * i, i, true);
    }
    linesLaid_ = false;
}

void RankpickLayer::getEnemySuccess() {
    showEnemyTexts();
    buildEnemyTeam();
    enemy_->stopAllActions();
    enemy_->setOpacity(0);
    enemy_->setPosition(enemyRest_ + PASS_OFFSET);
    const auto dropBolt = [this] {
        bolt_->setVisible(true);
        bolt_->setPosition(boltStart_);
        bolt_->runAction(act::moveBy(0.15, BOLT_DROP));
        GameSound::PlaySound("sound_matchpvp_matchend");
    };
    const auto markVs = [this] {
        vs_->setVisible(true);
        vs_->setScale(5);
        vs_->setOpacity(0);
        GameEffect::SetEffect("effect_vsfire", vs_, 1.3);
        vs_->children().back()->setLocalZOrder(-1);  // the fire burns behind the letters
        vs_->runAction(act::spawn({act::fadeIn(0.2), act::scaleTo(0.3, 1)}));
    };
    enemy_->runAction(act::sequence({
        act::call([this] {
            for (const Weak<Node>& figure : pool_) figure->setVisible(false);
            enemyTeam_->setVisible(true);
        }),
        act::spawn({act::fadeIn(0.4), act::easeOut(act::moveBy(0.2, -PASS_OFFSET), 2)}),
        act::delay(0.4),
        act::call(dropBolt),
        act::delay(0.2),
        act::call(markVs),
        act::delay(3),
        act::call([] { routes::battle::enterMatchPVP(); }),
    }));
}

void RankpickLayer::showDailyTask() {
    const int remaining = get_match_pvp_info().daily_award_count - qxdata::MatchPVP().getDailyCount();
    at("left_down.task_todo")->setVisible(remaining > 0);
    at("left_down.text_task_done")->setVisible(remaining <= 0);
    textAt("left_down.task_todo.text_remain")->setString(fmt::format("{}Trận", remaining));
    // The task's words leave fourteen blanks for the count.
    placeInGap(*textAt("left_down.task_todo.text_task"), *at("left_down.task_todo.text_remain"), TASK_LEAD);
    const auto daily = get_cur_match_pvp_daily_award(qxdata::MatchPVP().getCurLevel());
    showRewardIcons(at<ListView>("left_down.daily_rewards"), daily ? firstTwo(daily->rewards) : ItemTriples{});
}

void RankpickLayer::showGradePanel() {
    const MatchPvpData& ranked = qxdata::MatchPVP();
    const int grade = ranked.getCurLevel();
    textAt("left_up.text_segment")->setString(segmentText(grade));
    textAt("left_up.text_score")->setString(ranked.getMatchScore());
    imageAt("left_up.grade_icon")->setImage(getImgPathByLevel(grade));
    auto* bar = at<LoadingBar>("left_up.bar");
    const auto next = getCurScoreByLevel(grade + 1);
    if (!next) {
        bar->setPercent(100);
        return bar->setString(std::to_string(ranked.getMatchScore()));
    }
    bar->setPercent(*next > 0 ? 100.0 * static_cast<double>(ranked.getMatchScore()) / *next : 100);
    bar->setString(fmt::format("{}/{}", ranked.getMatchScore(), *next));
}

void RankpickLayer::showOwnSide() {
    const MatchPvpData& ranked = qxdata::MatchPVP();
    const auto texts = sideTexts(*own_);
    texts[0]->setString(levelAndName(qxdata::Base().getLevel(), qxdata::Base().getNick()));
    texts[1]->setString(serverLabel(ranked.getShowGroupID(), ranked.getGroupName()));
    texts[2]->setString(ranked.ShowStrGrade(ranked.getCurLevel()));
    texts[3]->setString(recordText(ranked.getWinCount(), ranked.getLoseCount()));
}

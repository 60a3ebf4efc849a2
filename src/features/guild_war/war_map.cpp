#include <memory>
#include <optional>
#include <utility>

#include "base/bitmap.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/node_timers.h"
#include "engine/widgets/bars.h"
#include "features/guild_war/screens.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/modes/guild_war.h"
#include "protocol/buy_resource_ids.h"
#include "protocol/login_follow_ups.h"
#include "routes/arena.h"
#include "routes/buy_resource.h"
#include "routes/chat.h"
#include "routes/city.h"
#include "rules/badges/festivals.h"
#include "rules/badges/guild.h"
#include "rules/schedules.h"
#include "tables/guild.h"
#include "ui/dialog.h"
#include "ui/fill_window.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/markers.h"
#include "ui/small_effects.h"

namespace {

constexpr int WAR_TIMER = 701, ORDER_TIMER = 702, COOL_DOWN_TIMER = 703;
constexpr const char* BADGE = "war_badge";
constexpr const char* WAR_CLOSED = "Chưa mở";
constexpr double HEADER_BAND = 172;     // from the window's top edge to the foot of the header
const Vec2 OPENING_VIEW{55, 50};        // in percent of the map, the view that keeps a full side's names clear
constexpr double NAME_PLATE = 30;       // the height of a stronghold's name plate, at the foot of its place
constexpr double WHOLE_NAMES_STEP = 4;  // points, by which the opening view is tried sideways
constexpr double SIDE_MARGIN = 8;       // points that a stronghold in view keeps from the window's sides

struct Shape {
    const char* intact;
    const char* ruined;
    const char* fire;
};

Shape shapeOf(int position) {
    if (position <= 3) return {"ui_main/GVGMain/jiefangda.png", "ui_main/GVGMain/jiefangdahuai.png", "effect_fire_big"};
    if (position <= 10)
        return {"ui_main/GVGMain/jiefangzhong.png", "ui_main/GVGMain/jiefangzhonghuai.png", "effect_fire_mid"};
    return {"ui_main/GVGMain/jiefangxiao.png", "ui_main/GVGMain/jiefangxiaohuai.png", "effect_fire_small"};
}

// A dark rim keeps the letters' edges sharp on the plate; a light one blurs the blue into a glow.
constexpr Color NAME_OUTLINE = Color::rgb(0x120a04);

Color typeColor(int type) {
    if (type == 2) return Color::rgb(0xdb0aff);
    return type == 3 ? Color::rgb(0xff9600) : Color::rgb(0x09a3f5);
}

std::string hoursClock(std::int64_t seconds) {
    return textByKey("common_text_2", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

// A side's server, as "7S-Trường An"; a side that the war has not named yet (no server held) is left blank.
std::string serverLabel(int shownId, const std::string& name) {
    return shownId == 0 && name.empty() ? std::string() : formatText("%dS-%s", shownId, name);
}

void openCoolDownPurchase() { routes::buy_resource::createBuyResource(REMOVE_GVG_ATK_DEF_CD); }

// A one-second countdown on a label; its first step runs at once. `step` gets what is left and says whether to go on.
void countDown(Node* label, std::int64_t seconds, int tag, std::function<bool(std::int64_t)> step) {
    auto left = std::make_shared<std::int64_t>(seconds);
    safeTimer(
        label, 1,
        [label, left, tag, step] {
            --*left;
            if (!step(*left)) label->stopActionByTag(tag);
        },
        tag);
}

}  // namespace

int getStarNumByBitMap(const std::string& bitmap) {
    int stars = 0;
    for (int difficulty = 1; difficulty <= DIFFICULTIES; ++difficulty) stars += isDifficultyBroken(bitmap, difficulty);
    return stars;
}

bool isDifficultyBroken(const std::string& bitmap, int difficulty) { return isBitSet(bitmap, difficulty); }

Found<const StrongholdRow> strongholdAt(GuildWarMapSide side, int position) {
    GuildWarData& war = qxdata::GVG();
    auto& list = side == my_guild_map ? war.getMyGuildRanks() : war.getEnemyGuildRanks();
    return atPosition(list, position);
}

bool GuildWarPopup::handleKey(Key key) {
    if (key != Key::Escape) return false;
    close();
    return true;
}

GVGSelectLayer::GVGSelectLayer() : GuildWarPopup(common::res::gvg_select_layer, {.name = "gvg_select_layer"}) {
    // Until the war's state comes; a refusal frees it too, and entering then goes by the state held and says why not.
    getAtkdefBtn()->setEnabled(false);
    sendMessage(GetAttackDefenseInfo{}, {.onError = ifOpen([this] { getAtkdefBtn()->setEnabled(true); })});
    updataBtnStatus();
    updataRedPoint();
    onTap(
        "btn_close", [this] { close(); }, feedback::back);
    onTap("btn_atkdef", [this] { enter_atk_def(); });
    onTap("btn_jiguan", [] { enter_jiguan(); });
    onTap("btn_xiongba", [] { enter_xiongba(); });
    onTap("btn_rule", [] { openScreen<GVGRuleLayer>(); });
}

Button* GVGSelectLayer::getAtkdefBtn() { return buttonAt("btn_atkdef"); }

void GVGSelectLayer::enter_jiguan() { GameNotice::ShowTextNotice("Sắp mở , vui lòng chờ"); }

void GVGSelectLayer::enter_xiongba() { enter_jiguan(); }

void GVGSelectLayer::updataBtnStatus() {
    const bool open = getIsGVGInLimit();
    Text* state = textAt("btn_atkdef.state");
    state->setString(open ? "Đang mở" : WAR_CLOSED);
    state->setTextColor(open ? Color::rgb(0x009f1a) : Color::rgb(0x512f1e));
    at("btn_atkdef.double_mark")->setVisible(open && getMergetActivityStatus() != 0);
}

void GVGSelectLayer::updataRedPoint() {
    Node* button = getAtkdefBtn();
    button->removeChildByName(BADGE);
    if (!checkGVGAtkDefPoint()) return;
    Node* badge = createRedPoint(0.8);
    badge->setPosition(button->getContentSize().width - 10, button->getContentSize().height - 10);
    button->addChild(badge, 1, BADGE);
}

void GVGSelectLayer::enter_atk_def() {
    if (!getIsGVGInLimit()) return helper::Dialog::ShowQuick("Mở từ 18h thứ 3 đến 18h thứ 4");
    if (!isGVG_atkdef_guild())
        return GameNotice::ShowTextNotice("Vì chưa đủ điều kiện tham gia, không thể tham gia bang chiến lần này");
    if (!isCanGuildWar())
        return GameNotice::ShowTextNotice(
            "Trong thời gian mở bang chiến, mới vào bang không thể tham gia chiến đấu lần này");
    close();
    openScreen<GVGMainLayer>();
    routes::city::pushBackStep([] {
        helper::UIManager::closeLayer("gvg_main_layer");
        routes::city::showBackOnlyTopMenu();
    });
}

GVGMainLayer::GVGMainLayer()
    : Screen(common::res::gvg_main_layer, {.name = "gvg_main_layer", .order = COMMON_LAYER_ORDER}) {
    sendMessage(GetAttackDefenseInfo{});
    routes::city::showBackOnlyTopMenu();
    Screen* clouds = make<Screen>("ui_main/GuildWar/GvgClouds");
    addChild(clouds, HIGHER_THAN_BACK_LAYER_ORDER);
    clouds->setTouchEnabled(false);
    clouds_ = clouds;
    auto* map = at<ScrollView>("map");
    // Through a change of the window's size a view still where it opened opens again at the new size; one that the
    // player moved keeps its place in the map as a share of it, and so keeps the names clear of the corner buttons.
    auto kept = std::make_shared<Vec2>();
    auto reopens = std::make_shared<bool>();
    director::onVisibleSizeChanged(this, [this, map, kept, reopens] {
        *kept = map->getScrolledPercent();
        *reopens = openedBy_ && *kept == openedAt_;
    });
    fillWindow(*map);
    director::onVisibleSizeChanged(this, [this, map, kept, reopens] {
        *reopens ? (this->*openedBy_)() : map->scrollToPercentBothDirection(*kept, 0);
    });
    map->scrollToPercentBothDirection(OPENING_VIEW, 0);
    for (const char* text :
         {"my_server", "enemy_server", "my_guild", "enemy_guild", "orders", "war_time", "order_time"})
        textAt(text)->setString("");
    for (int place = 1; place <= STRONGHOLDS; ++place) {
        at(formatText("map.place_%d", place))->setVisible(false);
        onTap(formatText("map.place_%d.building", place), [this, place] { touchLevelCallback(place); });
    }
    onTap("btn_enemy", [this] { GoEnemy(); });
    onTap("btn_home", [this] { GoHome(); });
    onTap("cool_down.btn_reset", [] { openCoolDownPurchase(); });
    onTap("btn_log", [] { routes::arena::openLogRecord("gvgatkdef"); });
    onTap("btn_contribution", [] { openScreen<GVGRankLayer>(); });
    onTap("btn_faq", [] { showFaq(); });
    onTap("btn_chat", [] { routes::chat::gotoChannel(ChatChannel::Guild); });
    at("cool_down")->setVisible(false);
}

bool GVGMainLayer::handleKey(Key key) {
    if (key != Key::Escape) return false;
    routes::city::popBackStep();
    return true;
}

void GVGMainLayer::UpdateGVG() {
    UpdateDataInfo();
    UpdateMapInfo(mapType_);
}

void GVGMainLayer::UpdateDataInfo() {
    const GuildWarSides sides = qxdata::GVG().getGroupInfo();
    textAt("my_server")->setString(serverLabel(sides.myGroupID, sides.myGroupName));
    textAt("enemy_server")->setString(serverLabel(sides.enemyGroupID, sides.enemyGroupName));
    textAt("my_guild")->setString(qxdata::Base().getGuildID() != 0 ? sides.myGuildName : std::string());
    textAt("enemy_guild")->setString(sides.enemyGuildName);
    runWarCountdown();
    const GuildWarSettings& settings = get_gvg_atk_def_info();
    textAt("orders")->setString(formatText("%d/%d", qxdata::GVG().getArmyPoint(), settings.init_army_point));
    runRegeneration();
    runCoolDown();
    for (const auto& [label, bar, stars] : {std::tuple("my_stars", "my_bar", qxdata::GVG().getSelfFightStar()),
                                            std::tuple("enemy_stars", "enemy_bar", qxdata::GVG().getDstFightStar())}) {
        textAt(label)->setString(formatText("%d/%d", stars, WAR_STARS));
        at<LoadingBar>(bar)->setPercent(100.0 * stars / WAR_STARS);
    }
    if (tag_ == 1) GotoGVGchallenge();
}

// The seconds left of the open window. A map opened outside it, by a jump, says that the war is not open, as the
// select screen does; when the window closes under the countdown, the header says so too.
void GVGMainLayer::runWarCountdown() {
    Node* label = at("war_time");
    if (!getIsGVGInLimit()) {
        label->stopActionByTag(WAR_TIMER);
        return textAt("war_time")->setString(WAR_CLOSED);
    }
    countDown(label, getGVGrestTime() + 1, WAR_TIMER, [this](std::int64_t rest) {
        textAt("war_time")->setString(rest > 0 ? hoursClock(rest) : WAR_CLOSED);
        return rest > 0;
    });
}

void GVGMainLayer::runRegeneration() {
    const GuildWarSettings& settings = get_gvg_atk_def_info();
    Node* label = at("order_time");
    if (qxdata::GVG().getArmyPoint() >= settings.max_army_point) {
        label->stopActionByTag(ORDER_TIMER);
        return textAt("order_time")->setString("00:00:00");
    }
    const std::int64_t next = qxdata::GVG().getLastAddTime() + settings.army_point_interval - getServerTime();
    countDown(label, next + 1, ORDER_TIMER, [this](std::int64_t left) {
        if (left > 0) {
            textAt("order_time")->setString(hoursClock(left));
            return true;
        }
        qxdata::GVG().addArmyPoint();
        qxdata::GVG().setLastAddTime(getServerTime());
        runFunctionAfeterDelay(ifOpen([this] { UpdateDataInfo(); }), 0);
        return false;
    });
}

void GVGMainLayer::runCoolDown() {
    Node* label = at("cool_down.time");
    const std::int64_t until = qxdata::GVG().getCanFightTime();
    at("cool_down")->setVisible(until != 0);
    if (until == 0) return label->stopActionByTag(COOL_DOWN_TIMER);
    const double total = std::max(get_gvg_atk_def_info().fight_fail_cd, 1);
    countDown(label, until - getServerTime() + 1, COOL_DOWN_TIMER, [this, total](std::int64_t left) {
        if (left > 0) {
            textAt("cool_down.time")->setString(textByKey("common_text_6", left % 3600 / 60, left % 60));
            at<LoadingBar>("cool_down.bar")->setPercent(std::min(100.0, 100.0 * left / total));
            return true;
        }
        qxdata::GVG().setCanFightTime(0);
        runFunctionAfeterDelay(ifOpen([this] { UpdateDataInfo(); }), 0);
        return false;
    });
}

void GVGMainLayer::UpdateMapInfo(GuildWarMapSide side) {
    const bool own = side == my_guild_map;
    at("btn_enemy")->setVisible(own);
    at("btn_home")->setVisible(!own);
    imageAt("map.ground")->setImage(own ? "ui_main/GVGMain/wofangMap.png" : "ui_main/GVGMain/difangMap.png");
    GuildWarData& war = qxdata::GVG();
    const auto& strongholds = own ? war.getMyGuildRanks() : war.getEnemyGuildRanks();
    for (int place = 1; place <= STRONGHOLDS; ++place) {
        const auto held = atPosition(strongholds, place);
        Widget* spot = at<Widget>(formatText("map.place_%d", place));
        spot->setVisible(static_cast<bool>(held));
        if (!held) continue;
        showStarImg(place, getStarNumByBitMap(held->occupation));
        Text* name = spot->textAt("name");
        name->setString(formatText("%d.%s", place, held->defender.name));
        name->setTextColor(typeColor(held->type));
        name->enableOutline(NAME_OUTLINE, 2);
        const int post = held->defender.guildPost;
        spot->at("post")->setVisible(post == post_chief || post == post_admin);
        spot->textAt("post.text")->setString(post == post_chief ? "Bang Chủ" : "Hội Phó");
    }
    const bool opening = std::exchange(opening_, false);
    if (std::exchange(bringsSideIntoView_, false)) {
        centreOnStrongholds();
    } else if (opening) {
        openOnWholeNames();
    }
}

// A guild of few members holds only the strongholds at the top of the map, which the opening view leaves out: the view
// centres on them, moved sideways where the window is too narrow for them all so that those in view read whole. Those
// of a full side cannot all be in view at once: it opens on the opening view, which keeps their names clear of the
// corner buttons.
void GVGMainLayer::centreOnStrongholds() {
    auto* map = at<ScrollView>("map");
    std::optional<Rect> shown;
    int held = 0;
    for (int place = 1; place <= STRONGHOLDS; ++place) {
        const Node* spot = at(formatText("map.place_%d", place));
        if (!spot->isVisible()) continue;
        const Rect box = spot->getBoundingBox();
        shown = shown ? shown->united(box) : box;
        ++held;
    }
    if (held == STRONGHOLDS) return openOnWholeNames();
    if (!shown) return restsAsOpenedBy(&GVGMainLayer::centreOnStrongholds);
    // Centred in the part of the window below the header band.
    map->centerOn(shown->center() + Vec2{0, HEADER_BAND / 2});
    const Rect view = map->shownArea();
    map->centerOn({wholeNamesLeft(view) + view.width / 2, view.center().y});
    restsAsOpenedBy(&GVGMainLayer::centreOnStrongholds);
}

void GVGMainLayer::restsAsOpenedBy(void (GVGMainLayer::*opener)()) {
    openedBy_ = opener;
    openedAt_ = at<ScrollView>("map")->getScrolledPercent();
}

// How far the view moves down so that no stronghold's name stands in the header band, where the back button floats: a
// tall window brings the top row's names into view there, and they then leave over the window's top edge.
double GVGMainLayer::belowTheHeader(const Rect& view) {
    const double foot = view.top() - HEADER_BAND;
    double down = 0;
    for (int place = 1; place <= STRONGHOLDS; ++place) {
        const Node* spot = at(formatText("map.place_%d", place));
        const Rect box = spot->getBoundingBox();
        const bool nameInBand = box.y + NAME_PLATE > foot && box.y < view.top();
        if (spot->isVisible() && box.right() > view.x && box.x < view.right() && nameInBand)
            down = std::max(down, view.top() - box.y);
    }
    return std::min(down, std::max(view.y, 0.0));
}

// The left edge of the view moved sideways by the least that cuts the fewest strongholds in view by the window's sides,
// or brings them nearer to a side than its margin, so that their names read whole; a player drags to those beyond. Of
// two shifts as short, the one to the right wins, which keeps the large strongholds at the top of the map in view.
double GVGMainLayer::wholeNamesLeft(const Rect& view) const {
    std::vector<Rect> spots;
    for (int place = 1; place <= STRONGHOLDS; ++place) {
        const Node* spot = at(formatText("map.place_%d", place));
        const Rect box = spot->getBoundingBox();
        if (spot->isVisible() && box.y >= view.y && box.top() <= view.top()) spots.push_back(box);
    }
    const auto cutAt = [&](double left) {
        return std::ranges::count_if(spots, [&](const Rect& box) {
            const auto cuts = [&](double edge) {
                return box.x - SIDE_MARGIN < edge && box.right() + SIDE_MARGIN > edge;
            };
            return cuts(left) || cuts(left + view.width);
        });
    };
    const double last = at<ScrollView>("map")->getInnerContainerSize().width - view.width;
    double best = view.x;
    for (double shift = 0; shift <= view.width / 2; shift += WHOLE_NAMES_STEP) {
        for (const double left : {view.x + shift, view.x - shift}) {
            if (left >= 0 && left <= last && cutAt(left) < cutAt(best)) best = left;
        }
    }
    return best;
}

// The opening view, moved sideways so that the names in view read whole, and down out of the header band.
void GVGMainLayer::openOnWholeNames() {
    auto* map = at<ScrollView>("map");
    map->scrollToPercentBothDirection(OPENING_VIEW, 0);
    const Rect view = map->shownArea();
    const Rect shifted{wholeNamesLeft(view), view.y, view.width, view.height};
    map->centerOn({shifted.center().x, view.center().y - belowTheHeader(shifted)});
    restsAsOpenedBy(&GVGMainLayer::openOnWholeNames);
}

void GVGMainLayer::showStarImg(int position, int stars) {
    Widget* spot = at<Widget>(formatText("map.place_%d", position));
    for (int star = 1; star <= DIFFICULTIES; ++star)
        spot->at(formatText("stars.star_%d", star))->setVisible(star <= stars);
    const Shape shape = shapeOf(position);
    Button* building = spot->buttonAt("building");
    building->setImages(stars == DIFFICULTIES ? shape.ruined : shape.intact);
    for (const char* fire : {"effect_fire_big", "effect_fire_mid", "effect_fire_small"})
        GameEffect::RemoveEffect(fire, building);
    if (stars > 0 && stars < DIFFICULTIES) GameEffect::SetEffect(shape.fire, building, 0.86);
}

void GVGMainLayer::touchLevelCallback(int position) {
    if (IsFightStarEnough()) {
        const bool won = qxdata::GVG().getSelfFightStar() >= WAR_STARS;
        return GameNotice::ShowTextNotice(won ? "Bang Chiến đã kết thúc, phe ta thắng"
                                              : "Bang Chiến đã kết thúc, phe địch thắng");
    }
    if (qxdata::GVG().getCanFightTime() != 0) return openCoolDownPurchase();
    index_ = position;
    openScreen<GVGChallengeLayer>(mapType_, position);
}

void GVGMainLayer::GotoGVGchallenge() {
    tag_ = 0;
    if (strongholdAt(mapType_, index_)) openScreen<GVGChallengeLayer>(mapType_, index_);
}

void GVGMainLayer::showFaq() { openScreen<GVGRuleLayer>(); }

void GVGMainLayer::switchSide(GuildWarMapSide side) {
    showCloud();
    mapType_ = side;
    bringsSideIntoView_ = true;
    sendMessage(GetAttackDefenseInfo{});
}

void GVGMainLayer::showCloud() {
    if (!clouds_) return;
    for (const auto& [name, dx] : {std::pair("left_cloud", -1286.0), std::pair("right_cloud", 1280.0)}) {
        partCloud(*clouds_->at(name), clouds_->at(std::string(name) + "_home")->getPosition(), {dx, 0});
    }
}

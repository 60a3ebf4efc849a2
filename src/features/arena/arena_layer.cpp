/*
 * Runs the arena's main screen on one ArenaDisplay held in the player's state, so a newly opened
 * layer can draw the last known values before the server answers. Replies with the player's own
 * state or with opponents go into display() first, and the show methods draw from there. A fight
 * and a sweep both have to pass mayFight(), and both store the chosen opponent in qxdata::PVP()
 * before going on. A fight continues in the team editor, while a sweep sends its request from
 * here, asks for the result and then reloads own state and opponents. Positions count from 1, as
 * in the panel names, but the enemy list is indexed from 0.
 */
#include "features/arena/arena_layer.h"

#include <fmt/format.h>

#include "base/game_constants.h"
#include "base/number.h"
#include "base/server_time.h"
#include "base/state.h"
#include "engine/node_timers.h"
#include "features/arena/arena_screens.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/data_mgr.h"
#include "player/modes/pvp.h"
#include "player/role_numbers.h"
#include "player/stats/logic_formula.h"
#include "protocol/arena.h"
#include "protocol/fight.h"
#include "protocol/mode_starts.h"
#include "routes/buy_resource.h"
#include "routes/city.h"
#include "routes/market.h"
#include "routes/player_card.h"
#include "routes/team.h"
#include "rules/fight_rules.h"
#include "rules/schedules.h"
#include "tables/arena.h"
#include "ui/dialog.h"
#include "ui/navigation.h"
#include "widgets/icon_spots.h"
#include "widgets/reward_box.h"

namespace {

constexpr int ENEMIES = 5;
constexpr int SWEEP_LEVEL = 55;
constexpr int COUNTDOWN_TAG = 1;
// More than three years, given as the time for the ArenaResult request in afterSweep().
constexpr double RESULT_WAIT_SECONDS = 100'000'000;
constexpr const char* TITLE = "ui_main/common_btn/biaoti_tiaozhan.png";

// What the arena last showed, kept for the next time it opens.
struct ArenaDisplay {
    static constexpr Scope scope = Scope::Player;
    // 0 or below means unranked: showOwnState() then shows "no_rank", and offersSweep() refuses.
    int rank = 0;
    std::int64_t score = 0;
    // 0 stands for no best rank yet, as value_or(0) stores it in requestOwnState().
    int maxRank = 0;
    int times = 0;
    int total = 0;
    // Server time in seconds, because coolDownPassed() subtracts it from getServerTime().
    std::int64_t lastFight = 0;
    int coolDown = 0;  // seconds
    std::vector<PVPEnemyModel> enemies;
};

ArenaDisplay& display() { return state<ArenaDisplay>(); }

std::int64_t teamPower() { return floorToInteger(getMyTotalFightPower(TeamKind::Pvp)); }

// Negative while the cooldown runs, and its size is then the seconds left. With a last fight at
// 1000, a cooldown of 300 and a clock at 1100 the result is -200, so 200 seconds remain; from 1300
// on it is 0 or more and a fight may start.
std::int64_t coolDownPassed() { return getServerTime() - display().lastFight - display().coolDown; }

std::string panelOf(int position) { return "enemy_" + std::to_string(position); }

// A sweep replaces the fight button only against an opponent ranked below the player whom the team
// also exceeds in power. A smaller rank number is better: own rank 40 against rank 52 passes, 52
// against 40 does not. Equal power is not enough, an unranked player gets no sweep, and the first
// position keeps its fight button whatever the numbers.
bool offersSweep(int position, const PVPEnemyModel& enemy) {
    const int own = display().rank;
    return position >= 2 && qxdata::Base().getLevel() >= SWEEP_LEVEL && own > 0 && own < enemy.rank &&
           teamPower() > enemy.fight;
}

// A refused purchase also tells which limit was met.
void offerPurchase(BuyResourceId resource, ResponseCode limit) {
    if (routes::buy_resource::createBuyResource(resource) == PurchaseOffer::Refused)
        helper::Dialog::ShowSingle(ErrorMsg(limit));
}

}  // namespace

PVPMainLayer::PVPMainLayer()
    : CommonLayer("ui_main/PVP/PVPMainLayer",
                  {.name = "PVP_MAIN", .order = COMMON_LAYER_ORDER, .tag = 1044, .stretches = true}) {
    routes::city::showSmallTopMenu(TITLE);
    requestOwnState();
    requestEnemies();
    onTap("btn_change", [this] { requestEnemies(); });
    onTap("btn_buy_times", [] { offerPurchase(BUY_RESOURCE_PVP_FIGHT_TIMES, PVP_FIGHT_TIME_REACH_MAX); });
    onTap("btn_store", [] {
        // The back step is pushed only once the market has opened; otherwise a later step back
        // would try to close a shop that is not there.
        if (!routes::market::openMarket(MarketStore::Arena)) return;
        routes::city::pushBackStep([] {
            helper::UIManager::closeLayer("Shop_Layer");
            routes::city::showSmallTopMenu(TITLE);
        });
    });
    onTap("btn_rank", [] { showRankUI(JUMP_TYPE_PVP, "pvp_now"); });
    onTap("btn_record", [] { openScreen<PVPRecordLayer>(); });
    onTap("btn_rule", [] { openScreen<PVPRuleLayer>(); });
    // Panels start blank and without buttons, as the stored list may be empty or short: with three
    // stored opponents, showEnemies() at the end fills panels 1 to 3 and leaves 4 and 5 like this.
    for (int position = 1; position <= ENEMIES; ++position) {
        Widget* panel = at(panelOf(position));
        for (const char* text : {"power", "rank", "name"}) panel->textAt(text)->setString("");
        panel->at("marker")->setVisible(false);
        panel->at("btn_sweep")->setVisible(false);
        panel->at("btn_fight")->setVisible(false);
        panel->buttonAt("btn_fight")->setTag(position);
        panel->buttonAt("btn_sweep")->setTag(position);
        panel->onTap("btn_fight", [this, position] { fight(position); });
        panel->onTap("btn_sweep", [this, position] { sweep(position); });
    }
    at("cd_panel")->setVisible(false);
    at("daily_buff")->setVisible(checkDailyBuff(daily_buff_pvprank) != 0);
    addEventListener<PvpTimesChanged>([this] {
        display().times = qxdata::PVP().getCurrentTimes();
        showTimes();
    });
    // Nothing is redrawn here, since a running countdown works out the time left from display() at
    // each tick.
    addEventListener<PvpCdChanged>([] { display().lastFight = qxdata::PVP().getLastFightTimeStamp(); });
    // Draws what display() still holds from the last visit; the replies to the two requests above
    // replace it later.
    showOwnState();
    showEnemies();
}

void PVPMainLayer::requestOwnState() {
    qxdata::PVP().initAttackTeam(ifOpen([this] { textAt("power")->setString(teamPower()); }));
    sendMessage(GetSelfPvpInfo{}, ifOpen([this] {
                    const ArenaData& arena = qxdata::PVP();
                    // The whole struct is replaced, so the enemy list has to be moved through the
                    // new value. Leaving that member out would empty the list whenever own state
                    // arrives, since opponents come with a different reply.
                    display() = {.rank = arena.getMyRank(),
                                 .score = arena.getMyScore(),
                                 .maxRank = arena.getMymaxRank().value_or(0),
                                 .times = arena.getCurrentTimes(),
                                 .total = pvp_config_xml_data().pvp_daily_challenge_time,
                                 .lastFight = arena.getLastFightTimeStamp(),
                                 .coolDown = pvp_config_xml_data().pvp_challenge_cd_time,
                                 .enemies = std::move(display().enemies)};
                    qxdata::DataMgr().set_challenge_left_times("pvp", display().times);
                    // Has to follow the assignment to display(), which coolDownPassed() reads. A
                    // finished cooldown is stored as 0, not as a negative number.
                    qxdata::DataMgr().set_pvp_cd_times(std::max<std::int64_t>(0, -coolDownPassed()));
                    showOwnState();
                    startCountdown();
                }));
}

void PVPMainLayer::requestEnemies() {
    sendMessage(ChangePvpEnemy{}, ifOpen([this](const ChangePvpEnemy::Reply& reply) {
                    display().enemies.assign(reply.enemies.begin(), reply.enemies.end());
                    // Cuts the list to the number of panels but never lengthens it: seven
                    // opponents become five, and three stay three without blank entries being
                    // added.
                    display().enemies.resize(std::min<std::size_t>(display().enemies.size(), ENEMIES));
                    showEnemies();
                }));
}

void PVPMainLayer::showOwnState() {
    showTimes();
    textAt("rank")->setString(display().rank > 0 ? std::to_string(display().rank) : "");
    at("no_rank")->setVisible(display().rank <= 0);
    textAt("score")->setString(std::to_string(display().score));
    textAt("best_rank")->setString(display().maxRank > 0 ? std::to_string(display().maxRank) : "Chưa có");
}

void PVPMainLayer::showTimes() {
    textAt("times")->setString(fmt::format("{}/{}", display().times, display().total));
    at("btn_buy_times")->setVisible(display().times == 0);
}

void PVPMainLayer::showEnemies() {
    for (int position = 1; position <= std::ssize(display().enemies); ++position) showEnemy(position);
}

void PVPMainLayer::showEnemy(int position) {
    const PVPEnemyModel& enemy = display().enemies.at(position - 1);
    Widget* panel = at(panelOf(position));
    panel->setName(panelOf(position));
    panel->textAt("power")->setString(enemy.fight);
    panel->textAt("rank")->setString(enemy.rank);
    panel->textAt("name")->setString(enemy.name);
    PlayerIcon* icon = showPlayerIcon(panel->at("icon"), enemy.m_iAvatarIcon, enemy.m_iAvatarBorder, enemy.level);
    // The key is captured by value because a later reply can replace the enemy list before the
    // icon is tapped.
    icon->setCallback([key = enemy.key()] { routes::player_card::show(key, "pvp_day"); }, feedback::click);
    const auto diamonds = getPvpRecordDiamonds(display().maxRank, enemy.rank);
    panel->at("marker")->setVisible(diamonds.has_value());
    if (diamonds) panel->textAt("marker.diamonds")->setString("x" + std::to_string(*diamonds));
    const bool sweeps = offersSweep(position, enemy);
    panel->at("btn_fight")->setVisible(!sweeps);
    panel->at("btn_sweep")->setVisible(sweeps);
}

void PVPMainLayer::startCountdown() {
    Node* clock = at("cd_panel.cd_time");
    safeTimer(
        clock, 1, [this] { tick(); }, COUNTDOWN_TAG);
}

// Each tick recomputes the time from the server clock instead of counting down, so a changed
// lastFight takes effect at the next tick. With 65 seconds left the text is "01:05"; minutes are
// not split into hours, so 3700 seconds give "61:40". Once the cooldown is over, the panel is
// hidden and the timer stops itself through COUNTDOWN_TAG.
void PVPMainLayer::tick() {
    const std::int64_t passed = coolDownPassed();
    remainTime_ = static_cast<int>(-passed);
    at("cd_panel")->setVisible(passed < 0);
    if (passed >= 0) {
        textAt("cd_panel.cd_time")->setString("");
        return at("cd_panel.cd_time")->stopActionByTag(COUNTDOWN_TAG);
    }
    textAt("cd_panel.cd_time")->setString(fmt::format("{:02}:{:02}", -passed / 60, -passed % 60));
}

// Attempts are checked before the cooldown, so a player who lacks both is offered attempts first.
// Each call that returns false has already opened a purchase or shown a message, and callers need
// only stop.
bool PVPMainLayer::mayFight() {
    if (display().times <= 0) {
        offerPurchase(BUY_RESOURCE_PVP_FIGHT_TIMES, PVP_FIGHT_TIME_REACH_MAX);
        return false;
    }
    if (coolDownPassed() < 0) {
        offerPurchase(BUY_RESOURCE_PVP_FIGHT_CD, PVP_FIGHT_IN_CD);
        return false;
    }
    return true;
}

void PVPMainLayer::fight(int position) {
    if (!mayFight()) return;
    // openArenaEditor() is given no opponent, so the choice has to be stored before the editor
    // opens.
    qxdata::PVP().setSelectEnemy(display().enemies.at(position - 1));
    setVisible(false);
    routes::team::openArenaEditor(ifOpen([this] {
        setVisible(true);
        routes::city::showSmallTopMenu(TITLE);
    }));
}

void PVPMainLayer::sweep(int position) {
    Button* button = at(panelOf(position))->buttonAt("btn_sweep");
    // Disabled before anything else so that a second tap cannot send another sweep. Each way out
    // has to enable it again: the refusal below, the error callback, and afterSweep() on success.
    button->setEnabled(false);
    if (!mayFight()) return button->setEnabled(true);
    const PVPEnemyModel& enemy = display().enemies.at(position - 1);
    qxdata::PVP().setSelectEnemy(enemy);
    const FightPvp request{
        {enemy.uin, enemy.group_id}, qxdata::PVP().getAttackTeam(), parseFightPowwer(teamPower()), true};
    const auto enable = ifOpen([this, position] { at(panelOf(position))->buttonAt("btn_sweep")->setEnabled(true); });
    sendMessage(request, ifOpen([this, position] { afterSweep(position); }),
                {.onError = [enable](ResponseCode) { enable(); }});
}

// Runs when the sweep request has succeeded, and asks for the result separately. Own state and
// opponents are loaded again only when that result arrives, while the button is enabled as soon as
// the request is sent.
void PVPMainLayer::afterSweep(int position) {
    sendMessage(ArenaResult{true}, ifOpen([this] {
                    requestOwnState();
                    requestEnemies();
                    showRewardBox(getPVPReward(true, true));
                }),
                {.time = RESULT_WAIT_SECONDS});
    at(panelOf(position))->buttonAt("btn_sweep")->setEnabled(true);
}

/*
 * Answers the requests about a chain of stages that are beaten in order, one current stage at a
 * time. The progress lives in the session's data, and the handlers reach it through chainOf(),
 * which first fits it to the stage table. Defenders are not stored: defenderOf() builds them from
 * the stage number whenever the chain is shown, and the saved losses are laid over them by
 * position in the team. A fight takes two requests: fight() remembers the line-up, then result()
 * records the reported losses and the outcome.
 */
#include <algorithm>
#include <cmath>

#include "base/item_type.h"
#include "localserver/buy_resource.h"
#include "localserver/heroes.h"
#include "localserver/other_players.h"
#include "localserver/server.h"
#include "localserver/team_power.h"
#include "protocol/buy_resource.h"
#include "protocol/fight.h"
#include "protocol/pass_kill.h"
#include "protocol/user_info.h"
#include "tables/arena.h"
#include "tables/challenges.h"
#include "tables/items.h"

// The pass-and-kill chain: fifteen defenders, the sample world's players among them, whose heroes keep the HP that
// they lost, as the player's do. A box opens once its stage is beaten; one reset a day is free, more are bought.
namespace localserver {
namespace {

// Bounds the search in stageCount(), however many rows the table holds.
constexpr int MAX_STAGES = 100;
constexpr int FREE_RESETS = 1;
constexpr int ROBOT_GROUP = 0;

// The numbers are kept as plain ints in the chain and sent unchanged in the rows of challengers(),
// so they cannot be renumbered freely.
enum StageState { Open = 0, Beaten = 1, BoxTaken = 2 };

// The two vectors run in parallel, with stage n at index n - 1. An empty list of losses stands for
// an unhurt team.
struct PassKillChain {
    static constexpr const char* savedAs = "pass_kill";
    std::vector<int> states;                       // by stage, from 1
    std::vector<std::vector<int>> defenderLosses;  // by stage, then by hero in team order, in percent
    int resetsUsed = 0;                            // since the last free or bought reset
    Timestamp lastReset = 0;
    FIELDS(states, defenderLosses, resetsUsed, lastReset)
};

// A card of 0 in heroes is an empty slot, which defenderOf() leaves out of the team.
struct Defender {
    const char* nick;
    int avatarIcon;
    int avatarBorder;
    std::array<int, TEAM_SIZE> heroes;
};

// Those that the sample world does not hold stand between its players.
constexpr Defender ROBOTS[] = {
    {"Lính Gác Ải", 10013, 20001, {13, 16, 14, 0, 0}},
    {"Hiệu Úy Trần Lục", 10017, 20001, {17, 18, 19, 0, 0}},
    {"Đô Úy Vương Hổ", 10021, 20002, {21, 22, 25, 20, 0}},
    {"Kỵ Tướng Lý Phong", 10016, 20002, {16, 27, 33, 34, 0}},
    {"Tả Quân Hứa Đạt", 10038, 20003, {38, 36, 41, 40, 0}},
    {"Hữu Quân Tống Kiệt", 10040, 20003, {40, 45, 47, 49, 50}},
    {"Giáo Úy Mạnh Sơn", 10059, 20004, {59, 55, 53, 60, 64}},
    {"Thái Thú Viên Trung", 10046, 20004, {46, 25, 22, 53, 71}},
    {"Tướng Quân Khương Mạc", 10074, 20005, {74, 49, 48, 62, 65}},
    {"Đại Tướng Tôn Liệt", 10073, 20006, {73, 63, 54, 58, 60}},
    {"Vô Song Lữ Dũng", 10061, 20010, {61, 76, 53, 71, 75}},
};

// Stages have to be numbered from 1 without a gap, for the count ends at the first number that the
// table lacks: rows 1, 2 and 4 make two stages.
int stageCount() {
    int count = 0;
    while (count < MAX_STAGES && pass_kill_item(count + 1)) ++count;
    return count;
}

// Sizes both vectors to the stage table on each call, so that the handlers can index them by any
// stage up to that size, even in a new session. Stages added to the table start open and unhurt,
// and progress on those already there is kept.
PassKillChain& chainOf(Session& s) {
    PassKillChain& chain = s.data<PassKillChain>();
    const auto size = static_cast<std::size_t>(stageCount());
    chain.states.resize(size, Open);
    chain.defenderLosses.resize(size);
    return chain;
}

// The sample world's players guard every fourth stage, the last one included.
OpponentRecord defenderOf(int stage) {
    // Stage 1 gives level 28, star 1 and colour 2; stage 7 gives 52, 3 and 4. At stage 15 star and
    // colour reach their caps of 6 and 7, while the level, 84 there, goes on rising.
    const int level = 24 + 4 * stage;
    const int star = std::min(1 + stage / 3, 6), color = std::min(2 + stage / 3, 7);
    OpponentRecord record{.uin = 0, .group_id = ROBOT_GROUP, .level = level};
    const std::vector<OtherPlayer>& world = otherPlayers();
    const std::size_t worldSlot = static_cast<std::size_t>(stage / 4 - 1);
    if (stage % 4 == 3 && worldSlot < world.size()) {
        const OtherPlayer& player = world[worldSlot];
        record.uin = player.key.uin;
        record.group_id = player.key.groupId;
        record.name = player.nick;
        record.m_iAvatarIcon = player.avatarIcon;
        record.m_iAvatarBorder = player.avatarBorder;
        for (const HeroSummary& hero : player.team) record.team.push_back({hero.cardId, color, star, level});
    } else {
        const Defender& robot = ROBOTS[static_cast<std::size_t>(stage - 1 - stage / 4) % std::size(ROBOTS)];
        record.name = robot.nick;
        record.m_iAvatarIcon = robot.avatarIcon;
        record.m_iAvatarBorder = robot.avatarBorder;
        for (const int card : robot.heroes)
            if (card != 0) record.team.push_back({card, color, star, level});
    }
    // Comes after either branch has filled the team, since the power is worked out from its
    // heroes.
    record.fight = teamPower(record.team);
    return record;
}

// Shows the whole chain, beaten stages included, with each defender built anew and then marked
// with what it has lost.
GetCrossFightChallenger::Reply challengers(Session& s) {
    PassKillChain& chain = chainOf(s);
    GetCrossFightChallenger::Reply reply{{.m_iLastResetTime = chain.lastReset}};
    for (int stage = 1; stage <= std::ssize(chain.states); ++stage) {
        PassKillStageRow row{chain.states[stage - 1], defenderOf(stage)};
        const std::vector<int>& losses = chain.defenderLosses[stage - 1];
        // The list of losses may be empty or of another length than the team, since result()
        // stores as many as the client sends; heroes beyond its end keep the value they were built
        // with.
        for (std::size_t hero = 0; hero < std::min(losses.size(), row.opponent.team.size()); ++hero)
            row.opponent.team[hero].m_iCostHp = losses[hero];
        reply.challengers.stages.push_back(std::move(row));
    }
    return reply;
}

// Starts the chain over: every stage opens again, a box not yet taken is closed with its stage,
// and both sides are healed. The healing covers the whole roster, not just the line-up. With one
// free reset, a second is refused until resetsUsed returns to 0, on a new day or after
// RefreshPassKillResetTimes.
void reset(Session& s) {
    PassKillChain& chain = chainOf(s);
    require(chain.resetsUsed < FREE_RESETS, CROSS_FIGHT_NOT_ENOUGH_RESET_TIMES);
    ++chain.resetsUsed;
    chain.lastReset = s.now();
    std::ranges::fill(chain.states, Open);
    for (auto& losses : chain.defenderLosses) losses.clear();
    for (auto& [card, hero] : s.data<HeroRoster>().heroes) hero.m_iUseHp = 0;
}

// The first open stage, counted from 1, or 0 when none is left. States 2, 1, 0, 0 give stage 3.
int currentStage(const PassKillChain& chain) {
    const auto open = std::ranges::find(chain.states, Open);
    return open == chain.states.end() ? 0 : static_cast<int>(open - chain.states.begin()) + 1;
}

// Stages past the end of the award table get its last row; an empty table is refused, as there
// would be no row to clamp to.
const CrossFightAward& awardOf(int stage) {
    const auto& awards = arenaTables().cross_fight_xml.cross_fight.award;
    require(!awards.empty(), PARAMETER_ERROR);
    return awards[static_cast<std::size_t>(std::clamp(stage, 1, static_cast<int>(awards.size())) - 1)];
}

// Beats every stage from the current one up to the last that the sweep covers.
CrossFightAutoFight::Reply sweep(Session& s) {
    const CrossFightSettings& settings = get_cross_fight_info();
    require(s.role().level >= settings.auto_fight_level, NOT_ENOUGH_ROLE_LEVEL);
    PassKillChain& chain = chainOf(s);
    const int first = currentStage(chain);
    require(first != 0 && first <= settings.auto_fight_team_count, PARAMETER_ERROR);
    CrossFightAutoFight::Reply reply;
    // Bounded by the chain as well as by the setting, so a setting larger than the stage table
    // cannot index past the states. With stage 4 current and a limit of 5, stages 4 and 5 are
    // beaten.
    for (int stage = first; stage <= std::min<int>(settings.auto_fight_team_count, std::ssize(chain.states)); ++stage) {
        chain.states[stage - 1] = Beaten;
        reply.rewards.push_back(awardOf(stage).bonus);
    }
    s.grant(reply.rewards);
    return reply;
}

// The stage comes from the client and is checked before it is used as an index. A box already
// taken is told apart from a stage not yet beaten by its error code.
GetCrossFightBox::Reply openBox(Session& s, const GetCrossFightBox& request) {
    PassKillChain& chain = chainOf(s);
    require(request.stage >= 1 && request.stage <= std::ssize(chain.states), PARAMETER_ERROR);
    int& state = chain.states[request.stage - 1];
    require(state != BoxTaken, ALREADY_DONE);
    require(state == Beaten, PARAMETER_ERROR);
    state = BoxTaken;
    const CrossFightAward& award = awardOf(request.stage);
    ItemTriples rewards{award.bonus};
    // The card bag is an extra: without a row for it, the box holds just the bonus.
    if (const auto bag = tables::_cardbag(award.bonus_cardbag))
        std::ranges::copy(itemsOf(*bag), back_inserter(rewards));
    s.grant(rewards);
    return {request.stage, rewards};
}

// Changes nothing in the chain; it only stores the line-up, which needs at least one hero, and
// refuses when no stage is open.
void fight(Session& s, const FightCrossFight& request) {
    checkedLineUp(s, request.team);
    require(std::ranges::any_of(request.team, [](int card) { return card != 0; }), PARAMETER_ERROR);
    require(currentStage(chainOf(s)) != 0, PARAMETER_ERROR);
    LineUps& teams = s.data<LineUps>();
    teams.passKill = request.team;
    teams.passKillChosen = true;
}

PassKillResult::Reply result(Session& s, const PassKillResult& request) {
    PassKillChain& chain = chainOf(s);
    // An entirely beaten chain has 0 as its current stage, so the lower bound keeps a request for
    // stage 0 from matching it and indexing at -1.
    require(request.stage >= 1 && request.stage == currentStage(chain), PARAMETER_ERROR);
    for (const CardAmount& loss : request.ownLosses)
        recruitedHero(s, loss.cardId).m_iUseHp = static_cast<double>(std::clamp<std::int64_t>(loss.amount, 0, 100));
    // The reported losses replace the earlier ones instead of adding to them, and are kept after a
    // defeat too, so the next attempt meets the same hurt defenders.
    std::vector<int>& losses = chain.defenderLosses[request.stage - 1];
    losses.clear();
    for (const int loss : request.enemyLosses) losses.push_back(std::clamp(loss, 0, 100));
    if (request.won == 1) chain.states[request.stage - 1] = Beaten;
    return {request.stage};
}

// Stages 1 to 3 beaten, the first box opened; two heroes of the line-up came back hurt and fallen.
void veteranChain(Session& s) {
    // Stage 4 is then the current one, with its first defender down and its second at 65 percent.
    // The fixed indices need a table of at least four stages.
    PassKillChain& chain = chainOf(s);
    std::ranges::copy(std::array{BoxTaken, Beaten, Beaten}, chain.states.begin());
    chain.defenderLosses[3] = {100, 35};
    recruitedHero(s, 23).m_iUseHp = 40;
    recruitedHero(s, 35).m_iUseHp = 100;
}

}  // namespace

// The reset count is shown at login and cleared by the day change or a refresh; these hooks use
// the data directly, as they touch neither vector.
void addPassKillAnswers(Server& server) {
    server.onVeteran(veteranChain);
    server.onDayChange([](Session& s) { s.data<PassKillChain>().resetsUsed = 0; });
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply& login) {
        login.avatar.m_iPassKillResetNums = s.data<PassKillChain>().resetsUsed;
    });
    server.after<RefreshPassKillResetTimes>(
        [](Session& s, const RefreshPassKillResetTimes&, auto&) { s.data<PassKillChain>().resetsUsed = 0; });
    server.on<GetCrossFightChallenger>(challengers);
    server.on<ResetCrossFightChallenger>(reset);
    server.on<CrossFightAutoFight>(sweep);
    server.on<GetCrossFightBox>(openBox);
    server.on<FightCrossFight>(fight);
    server.on<PassKillResult>(result);
}

}  // namespace localserver

/*
 * Guards jumps between screens by the feature each one needs, and opens the leaderboards with a
 * way back. dealJump turns a jump into its feature through the table and passes it on only when
 * checkFunctionOpen agrees. showRankUI asks for one fixed feature instead and leaves a back step
 * that undoes its opening.
 */
#include "ui/navigation.h"

#include "player/function_open.h"
#include "routes/ranking.h"

namespace {

// Several jumps may share a feature, as JUMP_TYPE_PVP and JUMP_TYPE_MARKET_JINGJI share
// FUNCTION_ARENA, but a jump has one row.
struct JumpGate {
    JumpType jump;
    FunctionId feature;
};

// A store needs the feature that earns its currency.
constexpr JumpGate JUMP_GATES[] = {
    {JUMP_TYPE_CALL, FUNCTION_SUMMON},
    {JUMP_TYPE_PACKAGE, FUNCTION_BAG},
    {JUMP_TYPE_LEVEL_UP, FUNCTION_HERO_LEVEL},
    {JUMP_TYPE_COLOR_UP, FUNCTION_HERO_COLOR},
    {JUMP_TYPE_SKILL_UP, FUNCTION_HERO_SKILL},
    {JUMP_TYPE_EQUIP_UP, FUNCTION_EQUIPMENT},
    {JUMP_TYPE_WUSHEN_LAYER, FUNCTION_WAR_GOD},
    {JUMP_TYPE_SAVEROAD_LAYER, FUNCTION_SAVE_ROAD},
    {JUMP_TYPE_MARKET_ZAHUO, FUNCTION_GROCERY},
    {JUMP_TYPE_MARKET_SHILIAN, FUNCTION_ENDLESS},
    {JUMP_TYPE_MARKET_JINGJI, FUNCTION_ARENA},
    {JUMP_TYPE_MARKET_CROSS, FUNCTION_PASS_KILL},
    {JUMP_TYPE_ELITE, FUNCTION_ELITE},
    {JUMP_TYPE_PVP, FUNCTION_ARENA},
    {JUMP_TYPE_UNLIMIT, FUNCTION_ENDLESS},
    {JUMP_TYPE_RUHUA, FUNCTION_WINE_OFFERING},
    {JUMP_TYPE_HORSE, FUNCTION_HORSE_RACE},
    {JUMP_TYPE_PASSKILL, FUNCTION_PASS_KILL},
    {JUMP_TYPE_CLIMBTOWER, FUNCTION_TOWER},
    {JUMP_TYPE_GUILDBOSS, FUNCTION_GUILD},
    {JUMP_TYPE_GUILD, FUNCTION_GUILD},
    {JUMP_TYPE_TASK, FUNCTION_GUILD},
    {JUMP_TYPE_PEIYANG, FUNCTION_TRAINING},
    {JUMP_TYPE_TACTICS, FUNCTION_TACTICS},
    {JUMP_TYPE_PVPTERRITORY, FUNCTION_TERRITORY},
    {JUMP_TYPE_PET_LIST, FUNCTION_PETS},
    {JUMP_HOME_MAIN, FUNCTION_HOMESTEAD},
};

// Other source types get no top bar back, so a new source that has one needs a branch here.
void returnFromRanks(int sourceJumpType) {
    routes::ranking::closeRanks();
    if (sourceJumpType == JUMP_TYPE_MAIN) {
        routes::city::showBigTopMenu();
    } else if (sourceJumpType == JUMP_TYPE_CLIMBTOWER || sourceJumpType == JUMP_TYPE_GUILD) {
        routes::city::showBackOnlyTopMenu();
    }
}

}  // namespace

int functionOfJump(int jumpType) {
    const auto gate = findFirst(JUMP_GATES, [&](const JumpGate& row) { return row.jump == jumpType; });
    return gate ? gate->feature : FUNCTION_NONE;
}

// True means that the jump was passed on, not that a screen opened.
bool dealJump(int jumpType, const JumpParams& parameters) {
    if (!checkFunctionOpen(functionOfJump(jumpType))) return false;
    jumpToUI(jumpType, parameters);
    return true;
}

void showRankUI(int sourceJumpType, const std::string& boardKey) {
    if (!checkFunctionOpen(FUNCTION_RANKINGS)) return;
    // Without this return, a failed opening would leave a back step for boards that are not there.
    if (!routes::ranking::openRanks(boardKey)) return;
    routes::city::pushBackStep([sourceJumpType] { returnFromRanks(sourceJumpType); });
}

/*
 * Gives what passed stages still offer: star boxes of a chapter, the box of a single stage,
 * sweeps, and bought refills of the daily entries. The handlers work on the rows of StageProgress,
 * where a missing row means that the stage was not passed. Requirements are checked before rewards
 * are granted, and box claims are marked in the progress record so that they pay once.
 */
#include "protocol/stage_rewards.h"

#include "base/bitmap.h"
#include "base/item_type.h"
#include "localserver/buy_back.h"
#include "localserver/fights.h"
#include "localserver/server.h"
#include "localserver/stage_progress.h"
#include "tables/buy_back_stages.h"
#include "tables/pay.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "tables/stores.h"

namespace localserver {

std::vector<BuyBackRow> challengeEntryRows(Session& s) {
    std::vector<BuyBackRow> rows;
    for (const BuyBackStage& challenge : BUY_BACK_STAGES) {
        // A challenge that was not passed has no row and is left out of the push.
        if (const auto row = lookup(s.data<StageProgress>().passed, challenge.stage))
            rows.push_back({.m_iBackType = challenge.kind, .m_iLeftBasicCount = row->m_cRestTimes});
    }
    addBuyBackCounts(s, rows);
    return rows;
}

namespace {

constexpr int SWEEP_STARS = 3;
constexpr int MOST_SWEEPS = 100;
constexpr int GOLD_ITEM_ID = 1001;

int starsOfChapter(Session& s, int chapterId) {
    int stars = 0;
    // The chapter must exist, as the result is used unchecked. claimStarBox finds its box first,
    // which proves that it does.
    for (const auto& [id, stage] : *getLevelsByChapter(chapterId)) {
        if (const auto row = lookup(s.data<StageProgress>().passed, id)) stars += row->m_cLevelStar;
    }
    return stars;
}

GetChapterThreeStarGift::Reply claimStarBox(Session& s, const GetChapterThreeStarGift& request) {
    const int mode = modeByChapter(request.chapterId);
    require(mode == STAGE_MODE_NORMAL || mode == STAGE_MODE_ELITE, PARAMETER_ERROR);
    const auto chapter = tables::_chapter(mode, request.chapterId);
    // An unknown chapter and an unknown tier both end as a null box and share the refusal below.
    const auto box = chapter ? atPosition(chapter->starBoxes, request.tier) : nullptr;
    require(static_cast<bool>(box), PARAMETER_ERROR);
    require(starsOfChapter(s, request.chapterId) >= box->star_limit, CONDITION_NOT_MET);

    // There is one bitmap for a mode and tier together, and the chapter picks the bit in it.
    std::string& claimed = *atPosition(s.data<StageProgress>().chests, chestBitmapPosition(mode, request.tier));
    require(!isTierSet(claimed, chapterIndex(request.chapterId)), REWARD_ALREADY_TAKEN);
    setTier(claimed, chapterIndex(request.chapterId));
    s.grant(box->items);
    return {request.chapterId, request.tier, claimed, box->items};
}

StageRow& passedRow(Session& s, int levelId, ResponseCode otherwise) {
    // Returns the saved row itself, so callers can change it in place. The caller names the
    // refusal, since a sweep and a box claim answer differently.
    const auto row = lookup(s.data<StageProgress>().passed, levelId);
    require(static_cast<bool>(row), otherwise);
    return *row;
}

GetLevelBonus::Reply claimLevelBox(Session& s, const GetLevelBonus& request) {
    StageRow& row = passedRow(s, request.levelId, CONDITION_NOT_MET);
    const StageRecord& stage = stageOf(request.levelId);
    require(stage.bonus_pos.has_value(), PARAMETER_ERROR);
    // Reads the old mark and sets the new one in one step. The test for a box stands before it, so
    // a stage without one is not marked.
    require(std::exchange(row.m_iHasGetBonus, 1) == 0, REWARD_ALREADY_TAKEN);
    s.grant(stage.boxItems);
    return {.rewards = stage.boxItems};
}

void pushChallengeEntries(Session& s) { s.push<NotifyBuyBackInfo>({challengeEntryRows(s)}); }

SweepRsp sweep(Session& s, int levelId, int difficulty, int times) {
    // The lower bound keeps costs from becoming zero or negative, and the upper one limits the
    // loop and the size of the reply.
    require(times >= 1 && times <= MOST_SWEEPS, PARAMETER_ERROR);
    StageRow& row = passedRow(s, levelId, SWEEP_LEVEL_NOT_THREE_STAR);
    require(row.m_cLevelStar >= SWEEP_STARS && row.m_iMaxSubLevel >= difficulty, SWEEP_LEVEL_NOT_THREE_STAR);
    requireEntries(s, stageOf(levelId), times);
    // One token is paid for each sweep, and the energy grows alike: 10 sweeps of a stage that
    // consumes 6 take 60.
    s.pay(ItemTriple{ITEM_SWEEP_TOKEN, 0, times});
    s.pay(ItemTriple{ITEM_ENERGY, 0, stageOf(levelId).consume * times});
    // A count that is not positive is left as it stands. Whether the entries suffice was settled
    // by requireEntries above.
    if (row.m_cRestTimes > 0) row.m_cRestTimes -= times;

    // Experience, drops and gold come from the record of the chosen difficulty, while entries and
    // energy were taken from the stage's plain record.
    const StageRecord& stage = stageOf(levelId, difficulty);
    SweepRsp reply{.m_iBonusTeamExp = stage.bonus_exp * times};
    for (int done = 0; done < times; ++done) {
        // Each sweep rolls its own drops. The reference holds only until the next emplace_back,
        // which may move the lists.
        ItemTriples& result = reply.m_stBonusListVec.emplace_back(withDailyBuff(s, levelId, rollDrops(s, stage)));
        // Added after the daily buff was applied, so the buff does not touch this gold.
        if (stage.monster_gold > 0) result.push_back({ITEM_GOLD, GOLD_ITEM_ID, stage.monster_gold});
        s.grant(result);
    }
    reply.setGrowth(grantFightExp(s, teamAt(s, levelId), reply.m_iBonusTeamExp));
    // Read after the payment and the grants, so the client gets the final amount.
    reply.m_iPhyPower = s.count(ITEM_ENERGY);
    if (hasBuyBack(levelId)) pushChallengeEntries(s);
    return reply;
}

RefreshEliteLevelTimes::Reply buyEntries(Session& s, const RefreshEliteLevelTimes& request) {
    const StageRecord& stage = stageOf(request.levelId);
    require(stage.enter_times != StageRecord::NO_DAILY_LIMIT, PARAMETER_ERROR);
    StageRow& row = passedRow(s, request.levelId, CONDITION_NOT_MET);
    const VipLevel& vip = *vip_config_xml_data_level(s.role().vipLevel);
    const bool elite = modeIDByCounting(request.levelId) == STAGE_MODE_ELITE;
    require(row.m_iRefreshTimes < (elite ? vip.refresh_elite_refresh_times : vip.refresh_daily_copy_count),
            NOT_ENOUGH_BUY_RESOURCE_TIMES);
    // The count is raised first, so it names the purchase being made: after one refill today, the
    // second step sets the price.
    const auto step = atPosition(buy_resource_xml_data().at("refresh_elite"), ++row.m_iRefreshTimes);
    require(static_cast<bool>(step), BUY_RESOURCE_IS_OUT_OF_RANGE);
    s.pay(step->consume);
    // Entries are set back to the daily number, not added to what is left, and the same value is
    // the reply.
    return {row.m_cRestTimes = stage.enter_times};
}

}  // namespace

void addStageRewardAnswers(Server& server) {
    server.on<GetChapterThreeStarGift>(claimStarBox);
    server.on<GetLevelBonus>(claimLevelBox);
    server.on<SweepLevel>([](Session& s, const SweepLevel& request) {
        require(modeIDByCounting(request.levelId) <= STAGE_MODE_ELITE, PARAMETER_ERROR);
        return sweep(s, request.levelId, 0, request.times);
    });
    // The three commands share one handler, which accepts only challenge stages and passes on the
    // difficulty. The plain sweep above uses 0.
    for (const Command command : {SWEEP_DIAOCHAN_LEVEL, SWEEP_HORSE_LEVEL, SWEEP_JOB_TEAM_LEVEL}) {
        server.on<SweepChallengeLevel>(command, [](Session& s, const SweepChallengeLevel& request) {
            require(modeIDByCounting(request.levelId) == STAGE_MODE_CHALLENGE, PARAMETER_ERROR);
            return sweep(s, request.levelId, request.difficulty, request.times);
        });
    }
    server.on<RefreshEliteLevelTimes>(buyEntries);
}

}  // namespace localserver

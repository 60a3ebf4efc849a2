/*
 * Takes the server's answers for the entire war, stores them in the player's data and redraws the
 * screens concerned if they are open. State is stored before the redraw that reads it, because
 * methods such as updateLevel and updateInfo fetch it from there and are not handed it. Questions,
 * ranks and worship are passed straight to their screen instead. registerEntireWarReplies ties
 * each message to its handler.
 */
#include "base/text.h"
#include "engine/sound.h"
#include "features/entire_war/screens.h"
#include "net/reply_handlers.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "player/levels.h"
#include "player/modes/entire_war.h"
#include "protocol/fight.h"
#include "protocol/login_follow_ups.h"
#include "routes/battle.h"
#include "tables/entire_war.h"
#include "ui/game_notice.h"
#include "widgets/reward_box.h"

namespace {

template <class T>
void ifShown(const std::function<void(T&)>& draw) {
    // The player may have closed the screen before the answer came; then the drawing is skipped,
    // while the handler's other work still counts.
    if (auto* screen = getDialog<T>()) draw(*screen);
}

void redrawMap() {
    ifShown<EntireMainLayer>([](EntireMainLayer& map) { map.updateLevel(); });
}

void onInfo(const EntireWarState& war) {
    qxdata::EntireWar().init(war);
    redrawMap();
}

void onResult(const EntireWarResult::Reply& reply) {
    FightWinRecord record{.kind = VictoryKind::EntireWar, .score = 0, .growth = reply.growth};
    // The drops have to go in before the record is moved into showVictory.
    record.addBonus(reply.drops);
    routes::battle::showVictory(std::move(record));
}

void onAnswer(const AnswerEntireWarQuestion::Reply& reply) {
    qxdata::EntireWar().setEntireWarInfo(reply.info);
    qxdata::EntireWar().setLevelData(reply.warId, reply.level);
    if (const auto city = atPosition(getEntireWarData().war, reply.warId))
        GameNotice::ShowTextGet(textByKey("entirewar_text29", city->bonus_contribution));
    // The city screen closed itself when the quiz opened, so the city is opened again here with
    // its new level data. If the map is gone, nothing opens.
    if (getDialog<EntireMainLayer>()) {
        redrawMap();
        enterLevel(reply.warId);
    }
}

// The rewards hold war contribution, so the info block, whose total wins, comes after them.
void onMapAward(const GetEntireWarMapAward::Reply& reply) {
    AddPropData(reply.rewards);
    showRewardBox(reply.rewards);
    qxdata::EntireWar().setEntireWarInfo(reply.info);
    qxdata::EntireWar().setLevelData(reply.warId, reply.level);
    if (reply.extra != 0) GameNotice::ShowTextGet(textByKey("entirewar_text20", reply.extra));
    redrawMap();
    // City and palace are one class under two names, so both are tried. The screen closes because
    // its reward has now been taken.
    for (const char* name : {"entire_level_layer", "entire_palace_layer"}) {
        if (auto* city = getDialog<EntireLevelLayer>(name)) city->close();
    }
}

void onFinalAward(const GetEntireWarFinalAward::Reply& reply) {
    // The bitmap has to be stored before updateList runs, so that the list is drawn with the
    // reward just claimed.
    qxdata::EntireWar().setAwardBitmap(reply.bitmap);
    AddPropData(reply.rewards);
    showRewardBox(reply.rewards);
    ifShown<EntireRewardLayer>([](EntireRewardLayer& rewards) { rewards.updateList(); });
}

void onPromotion(const UpgradeEntireMilitaryLevel::Reply& reply) {
    GameNotice::ShowTextNotice(textByKey("entirewar_text19"));
    // The power is read before the rank changes and again after updateTeamPower, and the
    // difference is shown as the gain: from 12000 to 12500 it reads 500. Read after the update, it
    // would show none.
    const double before = qxdata::Heros().getTeamPower();
    qxdata::Currency().setMilitaryRank(reply.rank);
    qxdata::Currency().setWarContribution(reply.contributionLeft);
    qxdata::Heros().updateTeamPower();
    GameNotice::ShowTextGet(textByKey("guild_text21", qxdata::Heros().getTeamPower() - before));
    ifShown<MilitaryLayer>([](MilitaryLayer& military) { military.updateInfo(); });
    sound::playEffect("sound_ui_end_levelup");
}

void onSweep(const SweepEntireWarCreeps::Reply& reply) {
    // Just the action points are taken from the info block. The contribution won is added in the
    // callback of EntireLevelLayer::sweep, so adding it here too would count it twice.
    qxdata::EntireWar().setActionPoint(reply.info.actionPoints);
    ifShown<EntireMainLayer>([](EntireMainLayer& map) { map.updateActionPoint(); });
    if (auto* city = getDialog<EntireLevelLayer>("entire_level_layer")) city->updateInfo();
}

void onMarket(const GetEntireWarMarket::Reply& reply) {
    qxdata::EntireWar().setMarketData(reply.warId, reply.rows);
    ifShown<EntireMarketLayer>([](EntireMarketLayer& market) { market.updateMarket(); });
}

void onPurchase(const BuyEntireWarMarket::Reply& reply) {
    qxdata::EntireWar().setMarketDataBuy(reply.warId, reply.row);
    AddPropData({reply.goods});
    // The price is paid by adding a negative amount: a cost of 50 goes in as -50.
    addPropNumber(reply.cost.type, reply.cost.id, -reply.cost.amount);
    ifShown<EntireMarketLayer>([&](EntireMarketLayer& market) { market.buySuccess(reply.row); });
}

void onTreasure(const GetEntireWarTreasure::Reply& reply) {
    qxdata::EntireWar().setTreasureData(reply.warId, reply.slots);
    ifShown<EntireTreasureLayer>([](EntireTreasureLayer& vault) { vault.updateTreasure(); });
}

void onDig(const DigEntireWarTreasure::Reply& reply) {
    AddPropData(reply.rewards, true);
    // The number of rewards tells the two kinds of dig apart. Exactly one marks the given slot and
    // leaves the display to the vault screen; any other number marks the whole vault as picked and
    // opens the reward box.
    if (reply.rewards.size() == 1) {
        qxdata::EntireWar().setTreasurePick(reply.warId, reply.slot);
        return ifShown<EntireTreasureLayer>([&](EntireTreasureLayer& vault) {
            vault.updatePick(reply.slot);
            vault.checkPickTimes();
        });
    }
    qxdata::EntireWar().setAllTreasurePick(reply.warId);
    showRewardBox(reply.rewards);
    ifShown<EntireTreasureLayer>([](EntireTreasureLayer& vault) {
        vault.updateTreasure();
        vault.checkPickTimes();
    });
}

// Serves both the request for a question and the change of one, as their answers share a type.
// Nothing is stored, so a question that arrives without its screen is dropped.
void onQuestion(const EntireWarQuestionReply& reply) {
    ifShown<EntireQuestionLayer>([&](EntireQuestionLayer& questions) { questions.updateQuestion(reply.question); });
}

void onRank(const GetEntireWarRank::Reply& reply) {
    ifShown<EntireContributionLayer>([&](EntireContributionLayer& board) { board.updateInfo(reply); });
}

void onWorship(const WorshipEntireWarGod::Reply& reply) {
    // The board gets the reply itself, so it can be updated before the rewards are added.
    ifShown<EntireContributionLayer>([&](EntireContributionLayer& board) { board.updateWorship(reply); });
    AddPropData(reply.rewards);
    showRewardBox(reply.rewards);
}

}  // namespace

void registerEntireWarReplies(ReplyHandlers& handlers) {
    handlers.on<GetEntireWarInfo>(onInfo);
    handlers.on<EntireWarResult>(onResult);
    handlers.on<AnswerEntireWarQuestion>(onAnswer);
    handlers.on<GetEntireWarMapAward>(onMapAward);
    handlers.on<GetEntireWarFinalAward>(onFinalAward);
    handlers.on<UpgradeEntireMilitaryLevel>(onPromotion);
    handlers.on<SweepEntireWarCreeps>(onSweep);
    handlers.on<GetEntireWarMarket>(onMarket);
    handlers.on<BuyEntireWarMarket>(onPurchase);
    handlers.on<GetEntireWarTreasure>(onTreasure);
    handlers.on<DigEntireWarTreasure>(onDig);
    handlers.on<GetEntireWarQuestion>(onQuestion);
    handlers.on<ChangeEntireWarQuestion>(onQuestion);
    handlers.on<GetEntireWarRank>(onRank);
    handlers.on<WorshipEntireWarGod>(onWorship);
}

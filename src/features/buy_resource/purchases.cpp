/*
 * Builds the purchase dialogs for energy, entries, cool-downs and the like, and applies what a
 * purchase gives. openPurchaseDialog picks a create function, which works out the number of the
 * next purchase and its price and hands both to offer or sell. On confirmation buy sends the
 * request, and its reply closes the dialog before player data and screens are updated. Prices are
 * taken off in the reply, not on the tap. Counts held in GoldTreeModel already are the number of
 * the next purchase, while the others count purchases made and need 1 added.
 */
#include "features/buy_resource/purchases.h"

#include "base/game_constants.h"
#include "base/text.h"
#include "features/buy_resource/curreny_common_layer.h"
#include "features/buy_resource/gold_tree_layer.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/data_mgr.h"
#include "player/events/festivals.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "player/models/gold_tree_model.h"
#include "player/modes/entire_war.h"
#include "player/modes/guild_war.h"
#include "player/modes/pvp.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "protocol/buy_resource.h"
#include "protocol/login_follow_ups.h"
#include "protocol/stage_rewards.h"
#include "routes/arena.h"
#include "routes/challenge.h"
#include "routes/entire_war.h"
#include "routes/festival.h"
#include "routes/guild_war.h"
#include "routes/pass_kill.h"
#include "routes/war_god.h"
#include "rules/schedules.h"
#include "tables/activity/score_events.h"
#include "tables/arena.h"
#include "tables/entire_war.h"
#include "tables/guild.h"
#include "tables/stage_ids.h"
#include "tables/stores.h"
#include "ui/game_notice.h"

namespace {

// Makes a price of a bare amount, for tables that give only a diamond cost and no item.
ItemTriple diamonds(std::int64_t amount) { return {ITEM_DIAMOND, 1004, amount}; }

// The offer of a key of the price table.
BuyDialogData listed(std::string_view key, int n, std::string_view descKey) {
    const PurchaseStep& step = getBuyData(key, n);
    return {textByKey(descKey, step.get.amount), n, step.consume};
}

// Returns the open dialog so that callers can still adjust it, as hideTitle does for the
// cool-downs.
CurrenyCommonLayer* offer(const BuyDialogData& data, std::function<void()> onConfirm) {
    auto* dialog = openScreen<CurrenyCommonLayer>();
    dialog->setCallback(std::move(onConfirm));
    dialog->setData(data);
    return dialog;
}

// `apply` runs after the dialog is closed, so it must not reach for that dialog. Whatever it needs
// is captured by value, since the reply comes after the caller has returned.
template <class Request, class Apply>
void buy(const Request& request, Apply apply) {
    sendMessage(request,
                [apply](const ReplyOf<Request>& reply) {
                    closeScreen<CurrenyCommonLayer>();
                    apply(reply);
                },
                {.ownAnswer = true});
}

// For a reply that does not name the price: the dialog's own is taken off.
template <class Request, class Apply>
CurrenyCommonLayer* sell(const BuyDialogData& data, Request request, Apply apply) {
    // The price is copied when the dialog opens, so the amount taken off is the one the player was
    // shown, even if the count has changed by the time the reply arrives.
    return offer(data, [request, apply, price = data.price] {
        buy(request, [apply, price](const ReplyOf<Request>& reply) {
            ConsumeData({price});
            apply(reply);
        });
    });
}

void applySale(const ResourceSale& sale) {
    ConsumeData({sale.price});
    addPropNumber(sale.goods);
}

void createBuyEnergy() {
    BuyDialogData data = listed("buy_energy", GoldTreeModel().getEnergyTimes(), "current_common_layer_1");
    data.dailyBuff = checkDailyBuff(daily_buff_buy_energy);
    offer(data, [] {
        // Disabled before sending, so a second tap cannot order energy twice while the reply is on
        // its way.
        getDialog<CurrenyCommonLayer>()->confirmBtn->setEnabled(false);
        buy(BuyEnergy{}, [](const ResourceSale& sale) {
            applySale(sale);
            // With the count at 3 the dialog showed the third purchase; 4 makes the next one use
            // the fourth row.
            GoldTreeModel().setEnergyTimes(GoldTreeModel().getEnergyTimes() + 1);
        });
    });
}

void createBuyVitality() {
    offer(listed("buy_vitality", GoldTreeModel().getVitalityTimes(), "current_common_layer_11"), [] {
        buy(BuyVitality{}, [](const ResourceSale& sale) {
            applySale(sale);
            GoldTreeModel().setVitalityTimes(GoldTreeModel().getVitalityTimes() + 1);
            routes::festival::updateVitalityText();
        });
    });
}

void createBuySkillPoint() {
    const int n = GoldTreeModel().getSkillPointTimes();
    BuyDialogData data = listed("buy_skill_points", n, "current_common_layer_2");
    // Read from the same row as the text, so the item type matches the amount offered.
    data.get_item_type = getBuyData("buy_skill_points", n).get.type;
    offer(data, [] {
        buy(BuySkillPoint{}, [](const ResourceSale& sale) {
            applySale(sale);
            GoldTreeModel().setSkillPointTimes(GoldTreeModel().getSkillPointTimes() + 1);
        });
    });
}

void refreshChallenges() {
    sendMessage(GetChallengeUIInfo{}, [](const GetChallengeUIInfoRsp& info) {
        qxdata::DataMgr().challenge_sync_data(info);
        routes::challenge::UpdateChallengeLayer();
        routes::challenge::updateMoreMode();
    });
}

void createBuyEliteLevelTimes() {
    // The level is fixed when the dialog opens. Request and reply handler both use this copy, so a
    // later change of g_stageData cannot move the purchase to another stage.
    const int level = g_stageData().level;
    const int n = qxdata::Stage().getStage(level).getRefFreshTimes() + 1;
    sell(listed("refresh_elite", n, "current_common_layer_3"), RefreshEliteLevelTimes{level},
         [level](const RefreshEliteLevelTimes::Reply& reply) {
             StageInfo& stage = qxdata::Stage().getStage(level);
             stage.setRestTimes(reply.entries);
             stage.setRefFreshTimes(stage.getRefFreshTimes() + 1);
             // The mode, unlike the level, is read when the reply arrives, and only challenge mode
             // asks for the hall's data again.
             if (g_stageData().mode == STAGE_MODE_CHALLENGE) refreshChallenges();
         });
}

void createBuyUnlimitLevelTimes() {
    sell(listed("refresh_unlimit", GoldTreeModel().getUnlimitLevelTimes(), "current_common_layer_4"),
         RefreshUnlimitLevelTimes{}, [](const auto&) {
             GoldTreeModel().setUnlimitLevelTimes(GoldTreeModel().getUnlimitLevelTimes() + 1);
             // What is reset is the count of plays used, not of plays left, hence 0.
             qxdata::Base().setUnlimitPlayTimes(0);
         });
}

void createBuyPvpFightTimes() {
    sell(listed("refresh_pvp", GoldTreeModel().getPvpFightTimes(), "current_common_layer_5"), RefreshPvpFightTimes{},
         [](const RefreshPvpFightTimes::Reply& reply) {
             // The entries left are kept in two places, and the hall's arena card reads the one in
             // DataMgr, so both must be set.
             qxdata::DataMgr().set_challenge_left_times("pvp", reply.fightsLeft);
             qxdata::PVP().setCurrentTimes(reply.fightsLeft);
             GoldTreeModel().setPvpFightTimes(GoldTreeModel().getPvpFightTimes() + 1);
         });
}

// The dialog may stay open until the cool-down ends, so the time is checked again on the tap: at 0
// or less it closes with a notice, and nothing is sent or charged.
void endArenaCooldown() {
    if (routes::arena::getRemainTime() <= 0) {
        GameNotice::ShowTextNotice("Thời gian CD đã hết, bắt đầu khiêu chiến");
        return closeScreen<CurrenyCommonLayer>();
    }
    buy(RefreshPvpFightCD{}, [](const RefreshPvpFightCD::Reply& reply) {
        qxdata::PVP().setLastFightTimeStamp(reply.lastFightTime);
        // ChallengeListItem::isInCD checks this copy; at 0 the arena's card counts as ready.
        qxdata::DataMgr().set_pvp_cd_times(0);
        ConsumeData({pvp_config_xml_data().cooldownCost});
    });
}

void createBuyPvpFightCD() {
    offer({textByKey("current_common_layer_6"), 1, pvp_config_xml_data().cooldownCost}, endArenaCooldown)->hideTitle();
}

void createBuyWushenUpgradeTimes() {
    sell(listed("refresh_wushen", GoldTreeModel().getWushenUpgradeTimes(), "current_common_layer_7"),
         RefreshWushenUpgradeTimes{}, [](const auto&) {
             qxdata::DataMgr().sync_peiyang_cishu();
             routes::war_god::update_layer_for_god();
             GoldTreeModel().setWushenUpgradeTimes(GoldTreeModel().getWushenUpgradeTimes() + 1);
         });
}

void createBuyPassKillTimes() {
    const int n = qxdata::Base().getCrossFightRefreshResetTimesTimes() + 1;
    sell({textByKey("current_statistics_13"), n, diamonds(get_cross_fight_refresh_cost(n))},
         RefreshPassKillResetTimes{}, [](const auto&) {
             auto& player = qxdata::Base();
             // The hall's card shows 1 minus this number, so 0 gives its entry back.
             player.setPassKillResetNum(0);
             player.setCrossFightRefreshResetTimesTimes(player.getCrossFightRefreshResetTimesTimes() + 1);
             routes::pass_kill::UpdatePassKillLayer();
         });
}

// The count comes back with the daily data.
void createBuyActionPoint() {
    // No count yet is taken as none bought, so n is 1.
    const int n = qxdata::Base().getBuyActionPointCount().value_or(0) + 1;
    const auto step = atPosition(getEntireWarData().buy_action_coin, n);
    // Unlike priceStep, which stays on the last step, atPosition yields nothing when n has no
    // step, and the purchase ends here with a notice.
    if (!step) return GameNotice::ShowTextNotice(textByKey("entirewar_text25"));
    sell({textByKey("current_common_layer_12"), n, diamonds(step->cost)}, BuyActionCoin{},
         [](const BuyActionCoin::Reply& reply) {
             qxdata::EntireWar().setActionPoint(reply.points);
             qxdata::EntireWar().setAddPointTime(reply.lastRegainTime);
             routes::entire_war::updateActionPoint();
         });
}

void createBuyGvGAtkDefCD() {
    const BuyDialogData data{textByKey("current_common_layer_6"), 1, diamonds(get_gvg_atk_def_info().remove_cd_cost)};
    sell(data, RemoveFightFailCD{}, [](const auto&) {
        qxdata::GVG().setCanFightTime(0);
        routes::guild_war::UpdateDataInfo();
    })->hideTitle();
}

void createBuyScoreLevelFightTimes() {
    const int n = qxdata::ScoreLevel().getBuyFightTimes() + 1;
    // Past the end of the cost list the last price goes on.
    const int cost = priceStep(getScoreLevelActivityInfo().buy_fightcount_cost, n).cost;
    sell({textByKey("current_common_layer_5"), n, diamonds(cost)}, BuyScoreLevelFight{},
         [](const BuyScoreLevelFight::Reply& reply) {
             qxdata::ScoreLevel().setBaseInfo(reply.standing);
             routes::festival::updateLeft();
         });
}

void createBuyGold() { openScreen<GoldTreeLayer>(); }
// Uses a dialog already open if there is one, which is why createBuyResource lets this kind
// through.
void createBuyMoney() { findOrOpenScreen<CurrenyCommonLayer>()->showNotEnoughMoney(); }

}  // namespace

// The key must be in the table, as the lookup is dereferenced straight away.
const PurchaseStep& getBuyData(std::string_view key, int n) {
    return priceStep(*lookup(buy_resource_xml_data(), key), n);
}

void openPurchaseDialog(BuyResourceId resource) {
    switch (resource) {
        case BUY_RESOURCE_ENERGY: return createBuyEnergy();
        case BUY_RESOURCE_GOLD: return createBuyGold();
        case BUY_RESOURCE_SKILL_POINT: return createBuySkillPoint();
        case BUY_RESOURCE_ELITE_LEVEL_TIMES: return createBuyEliteLevelTimes();
        case BUY_RESOURCE_UNLIMIT_LEVEL_TIMES: return createBuyUnlimitLevelTimes();
        case BUY_RESOURCE_PVP_FIGHT_TIMES: return createBuyPvpFightTimes();
        case BUY_RESOURCE_PVP_FIGHT_CD: return createBuyPvpFightCD();
        case BUY_RESOURCE_WUSHEN_UPGRADE_TIMES: return createBuyWushenUpgradeTimes();
        case BUY_RESOURCE_VITALITY: return createBuyVitality();
        case BUY_RESOURCE_PASS_KILL_TIMES: return createBuyPassKillTimes();
        case BUY_ACTION_POINT: return createBuyActionPoint();
        case REMOVE_GVG_ATK_DEF_CD: return createBuyGvGAtkDefCD();
        case BUY_SCORELEVEL_FIGHT_TIMES: return createBuyScoreLevelFightTimes();
        case BUY_RESOURCE_MONEY: return createBuyMoney();
    }
}

#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/found.h"
#include "tables/mode_rows.h"
#include "tables/robots.h"

enum class AdventureEventKind {
    GoodFortune = 1,
    Fate,
    Riddle,
    HealingSpring,
    WarTotem,
    UltimateTreasure,
    Exchange,
    Insight,
    Furnace,
    Vault,
    StrongChallenge,
    TreasureGuard,
    Bandit,
    Tombstone,
    PlainReward,
    HiddenFortune,
};

struct AdventureBoardInfo {
    std::string mapBg;
    std::string award_preview;  // a preview bag
    int lifetime = 0;
    int jingjie_hero_num = 0;
    int cangbaotu_id = 0;  // the treasure map that opens it
    FIELDS(mapBg, award_preview, lifetime, jingjie_hero_num, cangbaotu_id)
};

struct AdventureCell {
    int pre_node = 0;          // the cell to complete first, 0 at the start
    int pos_x = 0, pos_y = 0;  // column and row, from the lower left
    FIELDS(pre_node, pos_x, pos_y)
};

// What the server lays out on a board.
struct AdventurePoolEntry {
    AdventureEventKind type = AdventureEventKind::PlainReward;
    int type_id = 0;
    int count = 0;
    int node_1 = 0;  // a fixed cell, 0 for any
    FIELDS(type, type_id, count, node_1)
};

struct AdventureBoard {
    AdventureBoardInfo info;
    std::map<int, AdventureCell> node;
    std::map<int, std::map<std::string, AdventurePoolEntry>> qiyu_pool;
    FIELDS(info, node, qiyu_pool)
};

// An event's text, with its options and their outcomes where it has them.
struct AdventureContent {
    std::string str;
    std::vector<std::string> answers, outcomes;
    FIELDS(str, columns(answers, "answer_#").upTo(3), columns(outcomes, "res_#").upTo(2))
};

struct AdventureRiddleNotices {
    std::string right_content, wrong_content;
    FIELDS(right_content, wrong_content)
};

struct AdventureTrade {
    ItemTriples costs, goods;
    FIELDS(columns(costs, "source_type_#", "source_id_#", "source_amount_#").upTo(4),
           columns(goods, "des_type_#", "des_id_#", "des_amount_#").upTo(3))
};

struct AdventureInsight {
    struct Offer {
        ItemTriple reward;
        int price = 0;
        FIELDS(inlined(reward), price)
    };

    std::vector<Offer> offers;
    FIELDS(columns(offers, "reward_item_type_#", "reward_item_id_#", "reward_item_num_#", "item_num_#"))
};

struct AdventureFurnaceItem {
    int item_type = 0;
    int item_id = 0;
    int ronglian_value = 0;
    FIELDS(item_type, item_id, ronglian_value)
};

struct AdventureFurnace {
    std::string award_preview;
    FIELDS(award_preview)
};

// Diamonds for the second and the third box; the first is free.
struct AdventureVault {
    int box_2_cash = 0, box_3_cash = 0;
    FIELDS(box_2_cash, box_3_cash)
};

struct AdventurePrice {
    ItemTriple cost;
    FIELDS(group(cost, "consume_item_type_1", "consume_item_id_1", "consume_item_num_1"))
};

struct AdventureGuard {
    struct Band {
        int start_level = 0, end_level = 0;  // the end is excluded
        std::string showbag;
        FIELDS(start_level, end_level, showbag)
    };

    int consume_item_num_1 = 0;
    std::vector<Band> bands;
    FIELDS(consume_item_num_1, columns(bands, "start_level_#", "end_level_#", "showbag_#").upTo(10))

    // The preview bag of the last band that holds the level; empty when none does.
    std::string_view showBagFor(int teamLevel) const;
};

struct AdventureTarget {
    std::string picId;  // a guard's boss id, a bandit's monster id or a challenger's figure
    FIELDS(picId)
};

struct AdventureDays {
    int openLevel = 0;
    std::array<std::vector<int>, 7> boards;  // by weekday from Sunday: those that the server may choose
    FIELDS(openLevel, columns(boards[0], "day_0_#"), columns(boards[1], "day_1_#"), columns(boards[2], "day_2_#"),
           columns(boards[3], "day_3_#"), columns(boards[4], "day_4_#"), columns(boards[5], "day_5_#"),
           columns(boards[6], "day_6_#"))
};

// The rewards of a group; a number missing among its columns is skipped.
struct AdventureRewardGroup {
    ItemTriples rewards;
    std::map<int, ItemTriple> byNumber;  // the same entries by their number, for the rows that count some of them
    FIELDS(columns(rewards, "bonus_item_type_#", "bonus_item_id_#", "bonus_item_num_#").upTo(10).skippingGaps(),
           columns(byNumber, "bonus_item_type_#", "bonus_item_id_#", "bonus_item_num_#").upTo(10).keepingNumbers())
};

struct AdventureConfig {
    using Contents = std::map<int, AdventureContent>;

    AdventureDays day_qiyu;
    std::map<int, AdventureBoard> boards;
    std::map<std::string, AdventureRewardGroup, std::less<>> reward_group;
    std::map<int, AdventurePrice> consume_group;
    Contents hongyun_content, hide_hongyun_content, mingyun_content, miti_content, zhiyu, zhanzheng, baozang,
        ganwu_content, qiangzhetiaozhan_content, maozei_content, mubei_content;
    std::map<int, AdventureRiddleNotices> miti;
    std::map<int, AdventureTrade> jiaoyi_items;
    std::map<int, AdventureInsight> ganwu_hero;  // by card id
    std::vector<AdventureFurnaceItem> ronglian_item;
    std::map<int, AdventureFurnace> ronglian;
    std::map<int, AdventureVault> mibaoku;
    std::map<int, AdventureGuard> baozangshouwei;
    std::map<int, AdventureTarget> pic_challenge;  // by stage or robot id
    FIELDS(day_qiyu, rest(boards), reward_group, consume_group, hongyun_content, hide_hongyun_content, mingyun_content,
           miti_content, zhiyu, zhanzheng, baozang, ganwu_content, qiangzhetiaozhan_content, maozei_content,
           mubei_content, miti, jiaoyi_items, ganwu_hero, ronglian_item, ronglian, mibaoku, baozangshouwei,
           pic_challenge)
};

struct AdventureRobot : RobotLineupRow {
    std::string card_name;
    ItemTriple award;
    std::string reward_group;
    FIELDS(inlined<RobotLineupRow>(*this), card_name, group(award, "award_type_1", "award_id_1", "award_num_1"),
           reward_group)
};

struct AdventureTables {
    struct Table {
        AdventureConfig qiyu_config;
        FIELDS(qiyu_config)
    } qiyu_xml;
    struct Robots {
        struct Config {
            std::map<int, AdventureRobot> pvpbotlist;
            FIELDS(pvpbotlist)
        } qiyu_config;
        FIELDS(qiyu_config)
    } qiyu_bots_xml;
    FIELDS(qiyu_xml, qiyu_bots_xml)
};

const AdventureTables& adventureTables();

int getQiYuOpenLevel();
const std::vector<AdventureFurnaceItem>& get_ronglian_item();

// The ids below come from the server. One without a row is logged, and its board or event must not open.
Record<AdventureBoardInfo> get_mapinfo(int board);
Record<std::map<int, AdventureCell>> get_qiyu_node(int board);
Record<AdventureCell> get_gezi_position(int board, int cell);
Record<AdventureRewardGroup> get_baseaward(std::string_view rewardGroup);
Record<std::string> get_hongyundangtou_conent(int contentId);
Record<std::string> get_hide_hongyundangtou_conent(int contentId);
Record<AdventureContent> get_mingyun_conent(int contentId);
Record<AdventureContent> get_miti_conent(int contentId);
Record<AdventureRiddleNotices> get_miti_answer(int eventId);
Record<AdventureContent> get_zhiyu_conent(int eventId);
Record<AdventureContent> get_teteng_conent(int eventId);
Record<AdventureTrade> get_jiaoyi_pool(int offerId);
Record<AdventureContent> get_jingjieganwu_content(int contentId);
Record<AdventureInsight> get_jingjieganwu_cardlist(int cardId);
Record<std::string> get_ronglian_award(int eventId);
Record<AdventureVault> get_mibaoku(int eventId);
Record<AdventureContent> get_tiaozhan_content(int contentId);
Record<AdventureContent> get_maozei_content(int contentId);
Record<AdventurePrice> get_maozei_consume(int costId);
Record<AdventureContent> get_mubei_consume(int contentId);
Record<AdventureGuard> get_baozangshouwei_info(int eventId);
Record<AdventureTarget> getQiYuLevelTarget(int stageOrBotId);
Record<AdventureRobot> getQiYuPVPBot(int botId);

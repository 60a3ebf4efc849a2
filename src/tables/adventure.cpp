/*
 * Serves the rows of the adventure's boards and events by id. Once the tables are loaded, the
 * getters reach a group of rows, mostly through config(), and rowOf finds the row in it. Where one
 * member of the row is enough, partOf narrows the result to that. An id without a row is logged
 * and comes back as an empty Record, so callers test the result before they use it.
 */
#include "tables/adventure.h"

#include "base/log.h"
#include "tables/read_area.h"

void tables::readAdventureTables(TableSet& set) { readArea<AdventureTables>(set); }
const AdventureTables& adventureTables() { return tables::area<AdventureTables>(); }

namespace {

const AdventureConfig& config() { return adventureTables().qiyu_xml.qiyu_config; }

// groupName serves the log alone and need not match the member, as "robot" for pvpbotlist shows.
// The key may be a string_view for reward_group, because that map compares through std::less<>.
template <class Group, class Key>
Record<typename Group::mapped_type> rowOf(const Group& rows, Key key, const char* groupName) {
    const auto row = lookup(rows, key);
    if (!row) vip_log(fmt::format("the adventure has no {} {}", groupName, key));
    return row;
}

// Points at the member inside the row without copying it, so the result must not outlive the row.
// An empty row passes through as empty.
template <class Row, class Part>
Record<Part> partOf(Record<Row> row, Part Row::*part) {
    return row ? &(*row.*part) : nullptr;
}

Record<AdventureBoard> boardOf(int board) { return rowOf(config().boards, board, "board"); }

}  // namespace

std::string_view AdventureGuard::showBagFor(int teamLevel) const {
    std::string_view bag;
    // The loop has no break, so where bands overlap the later one wins: with bands 1 to 30 and 20
    // to 50, level 25 gets the second bag and level 50 gets none. The returned view refers to the
    // band's own string.
    for (const Band& band : bands) {
        if (teamLevel >= band.start_level && teamLevel < band.end_level) bag = band.showbag;
    }
    return bag;
}

int getQiYuOpenLevel() { return config().day_qiyu.openLevel; }
const std::vector<AdventureFurnaceItem>& get_ronglian_item() { return config().ronglian_item; }

Record<AdventureBoardInfo> get_mapinfo(int board) { return partOf(boardOf(board), &AdventureBoard::info); }
Record<std::map<int, AdventureCell>> get_qiyu_node(int board) { return partOf(boardOf(board), &AdventureBoard::node); }

Record<AdventureCell> get_gezi_position(int board, int cell) {
    const auto cells = get_qiyu_node(board);
    // A missing board is already logged by boardOf and ends here, so one bad id makes one log
    // line, under "board" or under "node".
    return cells ? rowOf(*cells, cell, "node") : nullptr;
}

Record<AdventureRewardGroup> get_baseaward(std::string_view rewardGroup) {
    return rowOf(config().reward_group, rewardGroup, "reward_group");
}

Record<std::string> get_hongyundangtou_conent(int contentId) {
    return partOf(rowOf(config().hongyun_content, contentId, "hongyun_content"), &AdventureContent::str);
}

Record<std::string> get_hide_hongyundangtou_conent(int contentId) {
    return partOf(rowOf(config().hide_hongyun_content, contentId, "hide_hongyun_content"), &AdventureContent::str);
}

Record<std::string> get_ronglian_award(int eventId) {
    return partOf(rowOf(config().ronglian, eventId, "ronglian"), &AdventureFurnace::award_preview);
}

Record<AdventureContent> get_mingyun_conent(int contentId) {
    return rowOf(config().mingyun_content, contentId, "mingyun_content");
}

Record<AdventureContent> get_miti_conent(int contentId) {
    return rowOf(config().miti_content, contentId, "miti_content");
}

Record<AdventureRiddleNotices> get_miti_answer(int eventId) { return rowOf(config().miti, eventId, "miti"); }

Record<AdventureContent> get_zhiyu_conent(int eventId) { return rowOf(config().zhiyu, eventId, "zhiyu"); }

Record<AdventureContent> get_teteng_conent(int eventId) { return rowOf(config().zhanzheng, eventId, "zhanzheng"); }

Record<AdventureTrade> get_jiaoyi_pool(int offerId) { return rowOf(config().jiaoyi_items, offerId, "jiaoyi_items"); }

Record<AdventureContent> get_jingjieganwu_content(int contentId) {
    return rowOf(config().ganwu_content, contentId, "ganwu_content");
}

Record<AdventureInsight> get_jingjieganwu_cardlist(int cardId) {
    return rowOf(config().ganwu_hero, cardId, "ganwu_hero");
}

Record<AdventureVault> get_mibaoku(int eventId) { return rowOf(config().mibaoku, eventId, "mibaoku"); }

Record<AdventureContent> get_tiaozhan_content(int contentId) {
    return rowOf(config().qiangzhetiaozhan_content, contentId, "qiangzhetiaozhan_content");
}

Record<AdventureContent> get_maozei_content(int contentId) {
    return rowOf(config().maozei_content, contentId, "maozei_content");
}

Record<AdventurePrice> get_maozei_consume(int costId) { return rowOf(config().consume_group, costId, "consume_group"); }

// Returns a text row, not a price; prices come from consume_group through get_maozei_consume.
Record<AdventureContent> get_mubei_consume(int contentId) {
    return rowOf(config().mubei_content, contentId, "mubei_content");
}

Record<AdventureGuard> get_baozangshouwei_info(int eventId) {
    return rowOf(config().baozangshouwei, eventId, "baozangshouwei");
}

// Stage and robot ids share one map, so a stage and a robot with the same number would get the
// same row.
Record<AdventureTarget> getQiYuLevelTarget(int stageOrBotId) {
    return rowOf(config().pic_challenge, stageOrBotId, "pic_challenge");
}

// The robots are in the second table, qiyu_bots_xml, which config() does not cover.
Record<AdventureRobot> getQiYuPVPBot(int botId) {
    return rowOf(adventureTables().qiyu_bots_xml.qiyu_config.pvpbotlist, botId, "robot");
}

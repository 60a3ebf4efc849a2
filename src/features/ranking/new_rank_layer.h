#pragma once

#include <variant>

#include "features/ranking/rank_rows.h"
#include "ui/screen.h"

// Replies that the leaderboards keep, to find a row's player again.
using RankReply = std::variant<std::monostate, PVPRankingRsp, ModeRanking, PowerRanking, ScoreRanking, GuildSheet>;

// Eleven rankings in six groups: a column of buttons, the player's own two values, and the rows.
class NewRankLayer : public Screen {
public:
    NewRankLayer();

    static NewRankLayer* find();

    void show(const std::string& mode);
    // Rebuilds the column, the title and the own labels for the mode, and asks for its ranking.
    void updateRankInfo();
    RankSheet formatRankData(const RankReply& reply) const;
    void updateRankList(const RankReply& reply);

private:
    void init();
    void setMode(const std::string& mode);
    void buildSubButtons();
    void sendRequest();
    void fillRow(Widget& row, const RankRow& entry, int rank);
    void showRewards(Widget& row, int rank);
    // The card button's and the row's way to the player card of the row at that rank.
    void checkinfo(int rank);
    void showcheckinfo(int rank);

    std::string mode_ = "power_day";
    RankReply reply_;
    std::vector<Weak<Node>> subButtons_;
    Weak<ListView> column_ = widget("center.button_list");
    Weak<ListView> list_ = widget("center.rank_list");
};

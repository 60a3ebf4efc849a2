/*
 * Prepares what several ranked screens show: label texts, a random choice of heroes, and reward
 * icons. The text functions return strings and leave it to the caller to place them, for instance
 * in the widgets sideTexts finds.
 */
#include "features/ranked/ranked_views.h"

#include <fmt/format.h>

#include "base/random.h"
#include "player/modes/pvp.h"
#include "tables/heroes.h"
#include "widgets/icon_spots.h"

std::array<Text*, 4> sideTexts(const Widget& side) {
    return {side.textAt("text_name"), side.textAt("text_server"), side.textAt("text_grade"),
            side.textAt("text_record")};
}

std::string levelAndName(int level, std::string_view name) { return fmt::format("Lv.{}  {}", level, name); }

std::string serverLabel(int showGroupId, std::string_view groupName) {
    return fmt::format("S{} {}", showGroupId, groupName);
}

// 7 wins and 3 losses read as 10 matches, 7 wins and 70.0%. Without matches the rate is 0, which
// avoids dividing by zero.
std::string recordText(int wins, int losses) {
    const int matches = wins + losses;
    const double rate = matches > 0 ? 100.0 * wins / matches : 0;
    return fmt::format("{}Chiến {}Thắng({:.1f}%)", matches, wins, rate);
}

// A grade without a division gives an empty text.
std::string segmentText(int grade) {
    const auto segments = qxdata::MatchPVP().getSan(grade);
    return segments ? fmt::format("{}Đọa", *segments) : "";
}

std::vector<int> drawShownHeroes(int firstId, int lastId, int most) {
    std::vector<int> heroes;
    for (int id = firstId; id <= lastId; ++id) {
        if (const auto card = card_xml_data(id); card && card->is_show) heroes.push_back(id);
    }
    // Shuffling before the cut gives heroes with high ids the same chance to stay.
    gameRandom().shuffle(heroes);
    if (std::ssize(heroes) > most) heroes.resize(most);
    return heroes;
}

ItemTriples firstTwo(const ItemTriples& items) {
    // The minimum lets lists of one item or none pass unchanged.
    return {items.begin(), items.begin() + std::min<std::ptrdiff_t>(2, std::ssize(items))};
}

void showRewardIcons(ListView* row, const ItemTriples& items) {
    row->setItems(items, [](Widget& cell, const ItemTriple& item) { showItemIcon(cell.at("spot"), item); });
}

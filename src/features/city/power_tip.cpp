/*
 * Fills the power tip with one name and power pair per source: the heroes of the team, the war god
 * and the tactics. Small builders return a PowerLine, and ShowPowerTip() writes each into its two
 * labels.
 */
#include "features/city/power_tip.h"

#include "engine/widgets/text.h"
#include "player/data_mgr.h"
#include "player/heros.h"
#include "player/stats/account_bonuses.h"
#include "player/stats/logic_formula.h"
#include "tables/war_gods.h"

namespace {

struct PowerLine {
    // The defaults are what an empty place shows: the word for empty and no power.
    std::string name = "Trống";
    std::string power = {};
};

// The cast drops any fraction, so 1234.9 is written as 1234.
std::string powerText(auto power) { return fmt::format("Chiến lực {}", static_cast<std::int64_t>(power)); }

PowerLine heroLine(int heroId) {
    const auto hero = qxdata::Heros().getHero(heroId);
    return hero ? PowerLine{hero->getName(), powerText(hero->getFight(true))} : PowerLine{};
}

PowerLine warGodLine() {
    const int godId = qxdata::DataMgr().WuShenAllInfo.m_iInFightWushenID;
    // Id 0 means that no god is chosen; an id without a model also gives the empty line, before
    // its table row is read.
    if (godId == 0 || !qxdata::DataMgr().WuShenModels.contains(godId)) return {};
    return {getGodData(godId)->god_name, powerText(CalcWushenFightPower(godId))};
}

PowerLine tacticsLine() {
    const std::int64_t power = getTacticsPower();
    return {"Chiến Thuật", power > 0 ? powerText(power) : "Chưa mở"};
}

}  // namespace

void ShowPowerTip(Widget& tip) {
    const auto show = [&](const std::string& nameLabel, const std::string& powerLabel, const PowerLine& line) {
        tip.textAt(nameLabel)->setString(line.name);
        tip.textAt(powerLabel)->setString(line.power);
    };
    tip.textAt("txt_power_team")->setString(static_cast<std::int64_t>(getMyTotalFightPower(TeamKind::Pve)));
    int slot = 0;
    for (const int heroId : qxdata::Teams().getLand()) {
        // Labels count from 1, and an id without a hero still uses up its slot.
        ++slot;
        show(fmt::format("txt_hero_team_{}", slot), fmt::format("txt_hero_power_{}", slot), heroLine(heroId));
    }
    show("txt_wushen_team", "txt_wushen_power", warGodLine());
    show("txt_zhanshu_team", "txt_zhanshu_power", tacticsLine());
}

/*
 * Sets up what a role starts with and answers whether a role exists and what the server's time is.
 * equipNewRole gives the modest start, equipVeteran lifts a role to level 60 with a past of 30
 * days and round sums of currencies, and settleSampleVeteran replaces some of those sums with
 * uneven ones. The last one builds on equipVeteran's work and has to run after it.
 */
#include "localserver/server.h"
#include "protocol/session.h"
#include "tables/pay.h"
#include "tables/settings.h"

namespace localserver {
namespace {

constexpr int VETERAN_LEVEL = 60;
constexpr int VETERAN_VIP_LEVEL = 6;
constexpr int VETERAN_DAYS_PLAYED = 30;
constexpr std::int64_t VETERAN_EXP_INTO_LEVEL = 1'873;
constexpr std::int64_t VETERAN_VIP_EXP_INTO_LEVEL = 2'480;

void equipNewRole(Session& s) {
    const auto& config = tables::_defaultconfig().config;
    s.grant({{ITEM_GOLD, 0, 10'000},
             {ITEM_DIAMOND, 0, 100},
             {ITEM_ENERGY, 0, config.energy},
             {ITEM_SKILL_POINT, 0, config.init_skill_points},
             {ITEM_VITALITY, 0, config.vitality}});
    // These three carry a regain time, which starts at the moment they are handed out.
    for (const int type : {ITEM_ENERGY, ITEM_SKILL_POINT, ITEM_VITALITY}) s.data<Wallet>().lastRegain[type] = s.now();
}

void equipVeteran(Session& s) {
    Role& role = s.role();
    role.level = VETERAN_LEVEL;
    role.serverOpenTime = role.createTime = s.now() - VETERAN_DAYS_PLAYED * SECONDS_PER_DAY;
    // The amount comes from the table's row for VIP level 6, which must exist.
    s.grant({ITEM_VIP_EXP, 0, vip_config_xml_data_level(VETERAN_VIP_LEVEL)->need_charge_amount});

    Wallet::Counts& currencies = s.data<Wallet>().currencies;
    for (const int type :
         {ITEM_SWEEP_TOKEN, ITEM_AWAKE_STONE, ITEM_UNIVERSAL_SOUL, ITEM_WAR_GOD_PILL, ITEM_JADE_SEAL}) {
        currencies[type] = 300;
    }
    for (const int type : {ITEM_FRIEND_LOVE, ITEM_HUFU, ITEM_BRAND, ITEM_ZHANJIANG_COIN, ITEM_GUILD_COIN,
                           ITEM_TACTICS_COIN, ITEM_WAR_CONTRIBUTION}) {
        currencies[type] = 20'000;
    }
}

// What the sample veteran's modes have paid him, less what he has spent in their shops: each its own sum.
constexpr std::pair<int, std::int64_t> SAMPLE_VETERANS_CURRENCIES[] = {
    {ITEM_HUFU, 3'460},         {ITEM_BRAND, 1'850},     {ITEM_ZHANJIANG_COIN, 2'720},    {ITEM_GUILD_COIN, 4'130},
    {ITEM_TACTICS_COIN, 1'240}, {ITEM_FRIEND_LOVE, 640}, {ITEM_WAR_CONTRIBUTION, 15'000}, {ITEM_SWEEP_TOKEN, 186},
    {ITEM_UNIVERSAL_SOUL, 75}};

// The sample veteran is some way into his level and his VIP level, as a player between two rises, and holds his own
// sums.
void settleSampleVeteran(Session& s) {
    s.role().exp = VETERAN_EXP_INTO_LEVEL;
    // Comes on top of what equipVeteran granted, whereas the sums below are assigned and replace
    // what was held: ITEM_HUFU goes from 20,000 to 3,460 and ITEM_SWEEP_TOKEN from 300 to 186,
    // while ITEM_JADE_SEAL, not listed, keeps its 300.
    s.grant({ITEM_VIP_EXP, 0, VETERAN_VIP_EXP_INTO_LEVEL});
    for (const auto& [type, held] : SAMPLE_VETERANS_CURRENCIES) s.data<Wallet>().currencies[type] = held;
}

ServerTimeReply tellTime(Session& s) { return {s.now()}; }

}  // namespace

void addCoreAnswers(Server& server) {
    server.onNewRole(equipNewRole);
    server.onVeteran(equipVeteran);
    server.onPlainVeteran(settleSampleVeteran);
    server.on<CheckRoleExist>([](Session& s) { return CheckRoleExist::Reply{s.role().exists() ? 1 : 0}; });
    server.on<ReconnectRequest>(tellTime);
    server.on<SyncServerTimestamp>(tellTime);
}

}  // namespace localserver

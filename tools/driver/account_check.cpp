#include "driver/account_check.h"

#include <fmt/format.h>

#include <map>
#include <ranges>

#include "driver/server_control.h"
#include "localserver/heroes.h"
#include "localserver/stage_progress.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/heros.h"
#include "player/items.h"
#include "player/stage.h"

namespace {

// Numbers by name; one that is absent counts as 0.
using Facts = std::map<std::string, std::int64_t>;

std::map<int, std::int64_t> clientCurrencies() {
    const CurrencyData& held = qxdata::Currency();
    return {{ITEM_DIAMOND, held.getYuanBao()},
            {ITEM_GOLD, held.getGold()},
            {ITEM_HUFU, held.getHufu()},
            {ITEM_BRAND, held.getBrand()},
            {ITEM_SWEEP_TOKEN, held.getSweepToken()},
            {ITEM_FRIEND_LOVE, held.getFriendLove()},
            {ITEM_AWAKE_STONE, held.GetAwakeStore()},
            {ITEM_ZHANJIANG_COIN, held.GetZhanjiangCoin()},
            {ITEM_JADE_SEAL, held.getYuxi()},
            {ITEM_UNIVERSAL_SOUL, held.getUniversal()},
            {ITEM_GUILD_COIN, held.getGuildCoin()},
            {ITEM_TACTICS_COIN, held.getTacticsCoin()},
            {ITEM_WAR_CONTRIBUTION, held.getWarContribution()}};
}

void addCounts(Facts& facts, std::string_view kind, const std::map<int, std::int64_t>& counts) {
    for (const auto& [id, count] : counts) facts[fmt::format("{} {}", kind, id)] = count;
}

void addHero(Facts& facts, const HeroInfo& hero) {
    const auto add = [&](std::string_view name, std::int64_t value, int slot = 0) {
        facts[fmt::format("hero {} {} {}", hero.getID(), name, slot)] = value;
    };
    add("souls", hero.getSoul());
    if (!hero.isRecruited()) return;
    add("level", hero.getLevel());
    add("exp", hero.getExp());
    add("star", hero.getStar());
    add("colour", hero.getColor());
    add("bonds", hero.GetActivedNum());
    for (int slot = 1; slot <= 4; ++slot) {
        add("skill", hero.getBasicSkillLevel(slot), slot);
        add("training", hero.getTrainAttr(slot), slot);
    }
    for (int slot = 1; slot <= HERO_PET_SLOTS; ++slot) add("pet", hero.getEquipedPetID(slot), slot);
    for (const EquipInfo& piece : hero.GetEquipInfo()) {
        add("equipment level", piece.m_iLevel, piece.m_iType);
        add("equipment colour", piece.m_iAscand, piece.m_iType);
        add("equipment star", piece.m_iStar, piece.m_iType);
    }
}

void addStage(Facts& facts, int id, int stars, bool boxTaken) {
    facts[fmt::format("stage {} stars", id)] = stars;
    facts[fmt::format("stage {} box", id)] = boxTaken;
}

Facts clientFacts() {
    const BaseData& base = qxdata::Base();
    Facts facts{{"level", base.getLevel()}, {"exp", base.getExp()}, {"VIP level", base.getVipLevel()}};
    addCounts(facts, "currency", clientCurrencies());
    addCounts(facts, "item", qxdata::Items().pairs());
    for (const HeroInfo* hero : qxdata::Heros().getHeroList()) addHero(facts, *hero);
    for (const auto& [id, stage] : qxdata::Stage().pairs()) {
        if (stage.isPassed()) addStage(facts, id, stage.getStar(), stage.isHasGetBonus());
    }
    return facts;
}

Facts serverFacts(localserver::Session& s) {
    Facts facts{{"level", s.role().level}, {"exp", s.role().exp}, {"VIP level", s.role().vipLevel}};
    std::map<int, std::int64_t> currencies = clientCurrencies();
    for (auto& [type, count] : currencies) count = s.count(type);
    addCounts(facts, "currency", currencies);
    addCounts(facts, "item", s.data<localserver::Wallet>().bag);
    for (const HeroRow& row : s.data<localserver::HeroRoster>().heroes | std::views::values) {
        HeroInfo hero;
        hero.init(row);
        addHero(facts, hero);
    }
    if (!qxdata::Stage().hasSendMessage()) return facts;
    for (const auto& [id, row] : s.data<localserver::StageProgress>().passed) {
        addStage(facts, id, row.m_cLevelStar, row.m_iHasGetBonus == 1);
    }
    return facts;
}

}  // namespace

std::vector<std::string> differencesFromServer(ServerControl& server) {
    Facts client = clientFacts(), account;
    server.edit([&](localserver::Session& s) { account = serverFacts(s); });
    for (const std::string& name : account | std::views::keys) client.try_emplace(name);
    std::vector<std::string> differences;
    for (const auto& [name, value] : client) {
        if (value != account[name]) differences.push_back(fmt::format("{}: {}, not {}", name, value, account[name]));
    }
    return differences;
}

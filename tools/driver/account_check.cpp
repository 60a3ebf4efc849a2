/*
 * Reduces the client's data and the server's account to two maps of named numbers and lists the
 * names whose numbers differ. Both sides go through the same add functions wherever they can,
 * because a fact matches only if its name is spelt alike on both. Since an absent name counts as
 * 0, a side may leave out what is zero or unset. The server's side also reads some client state,
 * to learn which currencies, stages and mails can be compared at all.
 */
#include "driver/account_check.h"

#include <fmt/format.h>

#include <map>
#include <ranges>

#include "base/bitmap.h"
#include "driver/server_control.h"
#include "localserver/collections.h"
#include "localserver/heroes.h"
#include "localserver/mail.h"
#include "localserver/sign_in.h"
#include "localserver/stage_progress.h"
#include "localserver/tasks.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/heros.h"
#include "player/items.h"
#include "player/mail.h"
#include "player/sign_in.h"
#include "player/stage.h"
#include "player/stats/carried_bonuses.h"
#include "player/tasks.h"
#include "tables/equipment.h"
#include "tables/stages.h"

namespace {

// Numbers by name; one that is absent counts as 0.
using Facts = std::map<std::string, std::int64_t>;

// The keys also serve serverFacts as its list of currencies, so a currency added here is compared
// on both sides without further change.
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

// Names look like "hero 12 skill 3"; a value that has no slot gets slot 0. A hero not yet
// recruited contributes souls only, so anything else the other side has for that hero shows as a
// difference from 0.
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
    // Slot and socket are folded into one position by the row's own numbering, so that each gem
    // has a single number in its name.
    for (int slot = 1; slot <= EQUIP_SLOTS; ++slot) {
        for (int socket = 1; socket <= GEM_SOCKETS; ++socket)
            add("gem", hero.GetEquipGem(slot, socket), HeroRow::gemPosition(slot, socket));
    }
    // The amulet's place in the list, counted from 1, is part of the name, so the same amulets in
    // another order count as different.
    for (int slot = 1; const std::int64_t amulet : hero.getEquipAmulets()) add("amulet", amulet, slot++);
}

// Each flag that is set, by its index.
void addBits(Facts& facts, std::string_view name, std::string_view bits) {
    for (int index = 0; index < std::ssize(bits); ++index) {
        // Unset flags are not entered, so a short record equals a longer one whose extra flags are
        // all unset.
        if (getBitMapStatusByIndex(bits, index)) facts[fmt::format("{} {}", name, index)] = 1;
    }
}

// The level is worked out from the experience on both sides, so a wrong experience can show up
// twice, as "exp" and as "level".
void addPet(Facts& facts, const PetRow& pet) {
    const auto add = [&](std::string_view name, std::int64_t value) {
        facts[fmt::format("pet {} {}", pet.m_iPetID, name)] = value;
    };
    add("level", PetConfig::calculateLevel(pet.m_iPetID, pet.m_iExp));
    add("exp", pet.m_iExp);
    add("star", pet.m_iStar);
    add("hero", pet.m_iHeroid);
    add("slot", pet.m_iHeropos);
    // Facts hold numbers only, so the pet's name goes into the key. If the client says Rex and the
    // account says Max for pet 5, two lines come out: "pet 5 named Max: 0, not 1" and "pet 5 named
    // Rex: 1, not 0".
    add("named " + pet.m_sName, 1);
}

void addAmulet(Facts& facts, const OwnedAmulet& amulet) {
    const auto add = [&](std::string_view name, std::int64_t value, int slot = 0) {
        facts[fmt::format("amulet {} {} {}", amulet.m_iUniqueID, name, slot)] = value;
    };
    add("kind", amulet.m_iAmuletID);
    add("prefix", amulet.m_iPrefixID);
    add("grade", amulet.m_iGradeID);
    add("level", amulet.m_iLevel);
    add("locked", amulet.m_bIsLock);
    add("skill slots", amulet.m_iMaxSkillCount);
    for (int slot = 1; const int skill : amulet.m_aSkillIDVec) add("skill", skill, slot++);
    // An attribute's code and value share one slot number, so the slot advances only after the
    // second of them. The value is compared in whole thousandths, 0.25 as 250, which hides smaller
    // rounding differences.
    for (int slot = 1; const AmuletAttribute& pair : amulet.m_aDestinyAttr) {
        add("attribute", pair.code, slot);
        add("attribute value", std::llround(pair.value * 1000), slot++);
    }
}

// The tries of training regain with time, and are left out.
void addWarGods(Facts& facts, const std::map<int, WuShenModel>& open, int inFight, std::int64_t pills) {
    facts["war god in fight"] = inFight;
    facts["war god pills"] = pills;
    for (const auto& [id, god] : open) {
        facts[fmt::format("war god {} level", id)] = god.m_iLevel;
        facts[fmt::format("war god {} pills used", id)] = god.m_iXianDanNum;
    }
}

void addSignIn(Facts& facts, int month, std::string_view status, LuxurySign luxury) {
    facts["sign-in month"] = month;
    facts["sign-in luxury"] = static_cast<int>(luxury);
    addBits(facts, "sign-in", status);
}

void addMail(Facts& facts, const MailModel& mail) {
    // The mail itself is a fact besides its unread mark: a mail that has been read has 0 there,
    // and could not be told from a missing one.
    facts[fmt::format("mail {}", mail.m_iMailID)] = 1;
    facts[fmt::format("mail {} unread", mail.m_iMailID)] = mail.isUnread();
}

// A festival level's victory leaves the client's record alone: the record comes with the next list of stages.
void addStage(Facts& facts, int id, int stars, bool boxTaken) {
    if (isFestivalStage(id)) return;
    facts[fmt::format("stage {} stars", id)] = stars;
    facts[fmt::format("stage {} box", id)] = boxTaken;
}

void addClientCollections(Facts& facts) {
    PetStore& pets = qxdata::Pet();
    facts["pet followed"] = pets.getFollowPet();
    facts["pet training"] = qxdata::Base().getTrainLevel();
    // Each owned id must have its data in the store, since the result is dereferenced without a
    // test.
    for (const int id : pets.getOwnPetsID()) addPet(facts, *pets.getPetServerData(id));
    for (const OwnedAmulet& amulet : qxdata::Amulet().getAllAmulets() | std::views::values) addAmulet(facts, amulet);
    const DataManager& gods = qxdata::DataMgr();
    addWarGods(facts, gods.WuShenModels, gods.WuShenAllInfo.m_iInFightWushenID, gods.WuShenAllInfo.m_iWushenXianDanNum);
}

// The chapters' chests, the score boxes, the sign-in calendar and the tasks' rewards.
void addClientRewards(Facts& facts) {
    // addServerRewards makes the same test before it enters chests. The two must stay alike, or
    // chests known to one side only would be reported.
    if (qxdata::Stage().hasSendMessage()) {
        // Positions count from 1 here, and the server's list of chests is numbered from 1 in its
        // own order, so that the names meet.
        for (int position = 1; position <= 4; ++position)
            addBits(facts, fmt::format("chest {}", position), qxdata::Stage().getThreeStarInfo(1, position));
    }
    addBits(facts, "score box", qxdata::Base().getTalentScoreBoxReward());
    const SignInData& calendar = qxdata::SignIn();
    addSignIn(facts, calendar.getMonth(), calendar.getStatus(), calendar.getDailySignState());
    // A task not taken is entered as 0, while the server lists only the taken ones; the two agree
    // because absent means 0.
    for (const TaskRecord& task : TaskModel().getAllData(TaskType::Daily) | std::views::values)
        facts[fmt::format("daily task {} taken", task.id)] = task.step == 1;
    for (const TaskType type : {TaskType::Main, TaskType::Achievement}) {
        // The client's step rises by two for each step taken: 1 and 2 give 0, 3 and 4 give 1, 5
        // gives 2. A step of 0 gives 0 as well.
        for (const TaskRecord& task : TaskModel().getAllData(type) | std::views::values)
            facts[fmt::format("task line {} steps taken", task.id)] = std::max(task.step - 1, 0) / 2;
    }
}

Facts clientFacts() {
    const BaseData& base = qxdata::Base();
    Facts facts{{"level", base.getLevel()}, {"exp", base.getExp()}, {"VIP level", base.getVipLevel()}};
    addCounts(facts, "currency", clientCurrencies());
    addCounts(facts, "item", qxdata::Items().pairs());
    for (const HeroInfo* hero : qxdata::Heros().getHeroList()) addHero(facts, *hero);
    // Stages the client holds but has not passed are skipped, as the server's list has passed ones
    // only.
    for (const auto& [id, stage] : qxdata::Stage().pairs()) {
        if (stage.isPassed()) addStage(facts, id, stage.getStar(), stage.isHasGetBonus());
    }
    addClientCollections(facts);
    addClientRewards(facts);
    for (const int id : mail_data_mgr().order()) addMail(facts, mail_data_mgr().at(id));
    return facts;
}

void addServerCollections(Facts& facts, localserver::Session& s) {
    const auto& house = s.data<localserver::PetHouse>();
    facts["pet training"] = house.trainLevel;
    for (const PetRow& pet : house.pets | std::views::values) {
        addPet(facts, pet);
        // The account marks the follower on the pet's own row. If no row is marked, the fact stays
        // absent and counts as 0.
        if (pet.m_iFollow == 1) facts["pet followed"] = pet.m_iPetID;
    }
    for (const OwnedAmulet& amulet : s.data<localserver::AmuletBox>().amulets | std::views::values)
        addAmulet(facts, amulet);
    const auto& gods = s.data<localserver::WarGods>();
    // The pills are counted through the session like an item, while the client keeps their number
    // beside its war gods.
    addWarGods(facts, gods.open, gods.inFight, s.count(ITEM_WAR_GOD_PILL));
}

void addServerRewards(Facts& facts, localserver::Session& s) {
    const auto& progress = s.data<localserver::StageProgress>();
    if (qxdata::Stage().hasSendMessage()) {
        for (const auto& [id, row] : progress.passed) addStage(facts, id, row.m_cLevelStar, row.m_iHasGetBonus == 1);
        for (int position = 1; const std::string& bits : progress.chests)
            addBits(facts, fmt::format("chest {}", position++), bits);
    }
    addBits(facts, "score box", s.data<localserver::TalentBoxes>().taken);
    const auto& calendar = s.data<localserver::SignInBook>();
    addSignIn(facts, calendar.month, calendar.status, calendar.luxury);
    const auto& tasks = s.data<localserver::TaskProgress>();
    for (const int id : tasks.dailyTaken) facts[fmt::format("daily task {} taken", id)] = 1;
    for (const auto& [id, steps] : tasks.stepsTaken) facts[fmt::format("task line {} steps taken", id)] = steps;
}

// Must run with a live session, and after the client's stores are filled, since it consults them
// for what to compare.
Facts serverFacts(localserver::Session& s) {
    Facts facts{{"level", s.role().level}, {"exp", s.role().exp}, {"VIP level", s.role().vipLevel}};
    // Only the keys of the client's map matter: the loop below overwrites each value with the
    // account's count.
    std::map<int, std::int64_t> currencies = clientCurrencies();
    for (auto& [type, count] : currencies) count = s.count(type);
    addCounts(facts, "currency", currencies);
    addCounts(facts, "item", s.data<localserver::Wallet>().bag);
    for (const HeroRow& row : s.data<localserver::HeroRoster>().heroes | std::views::values) {
        // The row is loaded into the client's own hero type, so addHero reads both sides through
        // the same getters, and values worked out there follow the same rules.
        HeroInfo hero;
        hero.init(row);
        addHero(facts, hero);
    }
    addServerCollections(facts, s);
    addServerRewards(facts, s);
    // The client holds the mails of the last list it asked for; later ones have higher ids.
    const std::vector<int>& held = mail_data_mgr().order();
    // With mails 3 and 7 held, the account's mail 9 is ignored, but its mail 5 is reported as
    // missing from the client. An empty list gives 0, so no mail with a positive id is compared.
    const int lastMailHeld = held.empty() ? 0 : std::ranges::max(held);
    for (const MailModel& mail : s.data<localserver::MailBox>().mails) {
        if (mail.m_iMailID <= lastMailHeld) addMail(facts, mail);
    }
    return facts;
}

}  // namespace

// Returns an empty list when both sides agree. In each line the client's number comes first and
// the account's second, as in "level: 12, not 11".
std::vector<std::string> differencesFromServer(ServerControl& server) {
    Facts client = clientFacts(), account;
    server.edit([&](localserver::Session& s) { account = serverFacts(s); });
    // Gives the client a 0 for names that only the account has, leaving existing values untouched.
    // The loop below then covers the names of both sides by walking one map.
    for (const std::string& name : account | std::views::keys) client.try_emplace(name);
    std::vector<std::string> differences;
    for (const auto& [name, value] : client) {
        // Indexing the account inserts a 0 for a name it lacks, which is why it cannot be const.
        if (value != account[name]) differences.push_back(fmt::format("{}: {}, not {}", name, value, account[name]));
    }
    return differences;
}

/*
 * Answers the player's requests about pets, from hatching and feeding to guarding a hero and
 * taking growth back. Pets and the training level live in the session's PetHouse, but a guarding
 * pet is recorded twice, in its own row and in the hero's slot list, and the two must change
 * together. Handlers for a single pet find its row through ownedPet, change it in place and
 * usually push it with announce before replying. What feed and raiseStar consume is not logged:
 * restore has spentOn work it out again from the experience, the stars and the same tables.
 */
#include "tables/pets.h"

#include <ranges>

#include "base/utf8.h"
#include "localserver/collections.h"
#include "localserver/heroes.h"
#include "localserver/pets.h"
#include "localserver/server.h"
#include "protocol/pet.h"
#include "tables/heroes.h"
#include "tables/items.h"

namespace localserver {
namespace {

constexpr int LONGEST_NAME = 6;

ItemTriple gold(std::int64_t amount) { return {ITEM_GOLD, 1001, amount}; }

PetRow& ownedPet(Session& s, int petId) {
    const auto pet = lookup(s.data<PetHouse>().pets, petId);
    require(static_cast<bool>(pet), TARGET_NOT_FOUND);
    return *pet;
}

void announce(Session& s, const PetRow& pet) { s.push<NotifyPetUpdate>({pet}); }

// A pet does not outgrow its player: experience beyond this is lost.
std::int64_t mostExp(const PetRecord& record, int playerLevel) {
    // If level 31 needs 5000 experience, a pet of a level 30 player stops at 4999. Past the end of
    // the table the last row's value is the cap.
    const auto beyond = atPosition(record.leveldata, playerLevel + 1);
    return beyond ? beyond->exp_value - 1 : record.leveldata.back().exp_value;
}

PetUpgradeReply feed(Session& s, const UpgradePetLevel& request) {
    PetRow& pet = ownedPet(s, request.petId);
    const std::int64_t most = mostExp(*getPetDataByID(pet.m_iPetID), s.role().level);
    require(pet.m_iExp < most, MAX_LEVEL_REACHED);
    for (const ItemTriple& item : request.food) {
        const auto food = exp_drink_xml_data(item.id);
        require(item.type == ITEM_EXP_DRINK && item.amount > 0 && food && food->target == ExpDrink::Target::Pet,
                PARAMETER_ERROR);
        s.pay(item);
        // Food is charged in full even when the cap cuts its worth: with a cap of 4999, a pet at
        // 4900 given 300 ends at 4999.
        pet.m_iExp = std::min(most, pet.m_iExp + food->value * item.amount);
    }
    announce(s, pet);
    return {pet.m_iPetID, request.food};
}

// A star's row holds the price of leaving it: going from star 2 to 3 is paid by row 2.
ItemTriples priceOfNext(const PetStar& star) { return {star.cost, gold(star.cost_coin)}; }

PetUpgradeReply raiseStar(Session& s, const UpgradePetStar& request) {
    PetRow& pet = ownedPet(s, request.petId);
    const auto& stars = getPetDataByID(pet.m_iPetID)->stardata;
    require(stars.contains(pet.m_iStar + 1), MAX_LEVEL_REACHED);
    const ItemTriples costs = priceOfNext(stars.at(pet.m_iStar++));
    s.pay(costs);
    announce(s, pet);
    return {pet.m_iPetID, costs};
}

PetIdOrNone& slotOf(Session& s, int heroId, int slot) { return *atPosition(recruitedHero(s, heroId).m_iPetID, slot); }

// Writes only the new post; the caller must already have cleared the slot that the pet leaves.
// Hero 0 means no post, and the slot is then stored as 0 too.
void place(Session& s, PetRow& pet, int heroId, int slot) {
    pet.m_iHeroid = heroId;
    pet.m_iHeropos = heroId != 0 ? slot : 0;
    if (heroId != 0) slotOf(s, heroId, slot) = pet.m_iPetID;
    announce(s, pet);
}

// The pet that held the slot changes places with the newcomer.
PetProtectHero::Reply guard(Session& s, const PetProtectHero& request) {
    const auto [petId, heroId, slot] = request;
    PetRow& pet = ownedPet(s, petId);
    const int formerHero = pet.m_iHeroid, formerSlot = pet.m_iHeropos;
    int displaced = 0;
    if (heroId != 0) {
        require(slot >= 1 && slot <= HERO_PET_SLOTS, PARAMETER_ERROR);
        displaced = slotOf(s, heroId, slot);
        const bool isOpen = recruitedHero(s, heroId).m_iLevel >= card_xml_data(heroId)->petOpenLevel(slot);
        // A slot that already holds a pet may be used even when the hero's level is too low to
        // open it.
        require(isOpen || displaced != 0, CONDITION_NOT_MET);
    }
    // The old slot is cleared first, because the displaced pet may move into it next and a later
    // clearing would wipe that entry. If the newcomer had no post, formerHero is 0 and the
    // displaced pet goes off duty.
    if (formerHero != 0) slotOf(s, formerHero, formerSlot) = 0;
    if (displaced != 0) place(s, ownedPet(s, displaced), formerHero, formerSlot);
    place(s, pet, heroId, slot);
    return {petId, heroId, slot, formerHero != 0 ? displaced : 0, formerHero, formerSlot};
}

void rename(Session& s, const RenamePet& request) {
    require(!request.name.empty(), NICK_LENGTH_TOO_SMALL);
    require(getUTFStringCount(request.name) <= LONGEST_NAME, NICK_LENGTH_TOO_LARGE);
    require(request.name.find_first_of("<>") == std::string::npos, NICK_HAS_ILLEGAL_CHAR);
    PetRow& pet = ownedPet(s, request.petId);
    pet.m_sName = request.name;
    announce(s, pet);
}

PetFollow::Reply follow(Session& s, const PetFollow& request) {
    for (auto& [id, pet] : s.data<PetHouse>().pets) pet.m_iFollow = 0;
    if (request.petId != 0) ownedPet(s, request.petId).m_iFollow = 1;
    return {request.petId};
}

// From the richest food down; what is too little for the poorest is lost.
ItemTriples foodWorth(std::int64_t exp) {
    ItemTriples items;
    // Walks the ids downwards, which relies on higher ids being worth more. With foods of 1000 and
    // 100, 2350 becomes two and three, and 50 is lost.
    for (const auto& [id, food] : exp_drink_xml_all_data() | std::views::reverse) {
        if (food.target != ExpDrink::Target::Pet || exp < food.value) continue;
        items.push_back({ITEM_EXP_DRINK, id, exp / food.value});
        exp %= food.value;
    }
    return items;
}

ItemTriples spentOn(const PetRow& pet) {
    ItemTriples spent = foodWorth(pet.m_iExp);
    for (int star = 0; star < pet.m_iStar; ++star) {
        for (const ItemTriple& cost : priceOfNext(getPetDataByID(pet.m_iPetID)->stardata.at(star))) {
            const auto same = findFirst(spent, [&](const ItemTriple& item) { return item.id == cost.id; });
            same ? void(same->amount += cost.amount) : spent.push_back(cost);
        }
    }
    return spent;
}

RestorePet::Reply restore(Session& s, const RestorePet& request) {
    PetRow& pet = ownedPet(s, request.petId);
    require(pet.m_iExp > 0 || pet.m_iStar > 0, CONDITION_NOT_MET);
    // Worked out before the reset below, since spentOn reads the experience and stars that are
    // about to become 0.
    const RestorePet::Reply reply{pet.m_iPetID, getPetDataByID(pet.m_iPetID)->main.restore, spentOn(pet)};
    s.pay(reply.cost);
    s.grant(reply.rewards);
    pet.m_iExp = pet.m_iStar = 0;
    announce(s, pet);
    return reply;
}

XunchongLevelUp::Reply train(Session& s) {
    int& level = s.data<PetHouse>().trainLevel;
    require(getTrainLevelData().contains(level + 1), MAX_LEVEL_REACHED);
    const PetTrainLevel& row = getTrainLevelData().at(level);
    const ItemTriples costs{gold(row.cost_coin), row.item};
    s.pay(costs);
    s.push<NotifyXunchongInfo>({++level});
    return {costs};
}

}  // namespace

UsePetItem::Reply hatch(Session& s, const UsePetItem& request) {
    const auto item = get_pet_item(request.itemId);
    require(static_cast<bool>(item), TARGET_NOT_FOUND);
    s.pay({ITEM_PET_ITEM, request.itemId, 1});
    auto& pets = s.data<PetHouse>().pets;
    if (pets.contains(item->pet_id)) {
        s.grant({ITEM_DIAMOND, 1004, item->yuanbao});
        return {request.itemId, item->yuanbao, item->pet_id};
    }
    announce(s, pets[item->pet_id] = {item->pet_id, getPetDataByID(item->pet_id)->main.default_name});
    return {request.itemId, 0, item->pet_id};
}

void addPetAnswers(Server& server) {
    server.on<UsePetItem>(hatch);
    server.on<UpgradePetLevel>(feed);
    server.on<UpgradePetStar>(raiseStar);
    server.on<PetProtectHero>(guard);
    server.on<RenamePet>(rename);
    server.on<PetFollow>(follow);
    server.on<RestorePet>(restore);
    server.on<XunchongLevelUp>(train);
}

}  // namespace localserver

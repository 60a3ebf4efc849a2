/*
 * Answers the requests that raise a hero's equipment and gems. For levels, grades and stars,
 * pieceOf checks the request and binds a Piece to the hero's saved values, after which the handler
 * checks the limit, pays and raises the number in place. Gem levels are changed directly in the
 * hero's row, and combining gems touches only the player's items.
 */
#include "protocol/hero_equipment.h"

#include "localserver/heroes.h"
#include "localserver/server.h"
#include "localserver/tasks.h"
#include "tables/gems.h"
#include "tables/heroes.h"

namespace localserver {
namespace {

// A piece of a recruited hero, as the account holds it.
struct Piece {
    // The level, grade and star are references into the hero's row, so raising them saves the
    // change, even through a const Piece. A Piece must not outlive that row.
    int heroLevel;
    int &level, &grade, &star;
    const EquipGrowth& growth;

    // A grade without a limit row gives 0, so such a piece cannot be strengthened.
    int gradeCap() const {
        const Record<EquipLevelLimit> limit = equip_level_limit(grade);
        return limit ? limit->level_limit : 0;
    }
    // The lower of hero level and grade cap decides. With a hero of level 45 and a cap of 40, a
    // piece at 39 may rise to 40 and then stops.
    bool canStrengthen() const { return level < std::min(heroLevel, gradeCap()); }
    const ItemTriples& strengthenPrice() const { return atPosition(growth.level, level)->consume; }
};

Piece pieceOf(Session& s, int cardId, int slot) {
    HeroRow& hero = recruitedHero(s, cardId);
    // Must come before the slot is used as an index into the three arrays.
    require(slot >= 1 && slot <= EQUIP_SLOTS, PARAMETER_ERROR);
    return {hero.m_iLevel, hero.m_iEquipmentLevel[slot - 1], hero.m_iEquipmentColor[slot - 1],
            hero.m_iEquipmentStar[slot - 1], *equip_data(card_xml_data(cardId)->card_type, slot)};
}

bool canPay(Session& s, const ItemTriples& price) {
    return std::ranges::all_of(price,
                               [&](const ItemTriple& cost) { return s.count(cost.type, cost.id) >= cost.amount; });
}

// One level, or as many as the caps and the purse allow; each level counts towards the tasks as one strengthening.
template <class Request>
typename Request::Reply strengthen(Session& s, const Request& request) {
    const Piece piece = pieceOf(s, request.cardId, request.slot);
    require(piece.canStrengthen(), MAX_LEVEL_REACHED);
    constexpr bool repeats = Request::command == UPGRADE_HERO_EQUIPMENT_MAX_LEVEL;
    const int before = piece.level;
    ItemTriples paid;
    // The first level is paid without asking canPay, so a lack of items fails the request. For
    // later levels canPay ends the loop instead, keeping the levels already gained. From level 10
    // with a cap of 13 and means for two levels, the piece ends at 12 and the task counts 2.
    do {
        // The price belongs to the current level, so it has to be read before the level goes up.
        const ItemTriples& price = piece.strengthenPrice();
        s.pay(price);
        paid.insert(paid.end(), price.begin(), price.end());
        ++piece.level;
    } while (repeats && piece.canStrengthen() && canPay(s, piece.strengthenPrice()));
    countTask(s, TaskKind::UpgradeEquipment, 0, piece.level - before);
    return {request.cardId, request.slot, piece.level, paid};
}

UpgradeEquipColor::Reply ascend(Session& s, const UpgradeEquipColor& request) {
    const Piece piece = pieceOf(s, request.cardId, request.slot);
    require(piece.grade < std::ssize(piece.growth.rank), MAX_LEVEL_REACHED);
    // A piece must reach the cap of its present grade first; the next grade then brings its own
    // cap.
    require(piece.level >= piece.gradeCap(), FUNCTION_NOT_OPEN);
    const ItemTriples& price = atPosition(piece.growth.rank, piece.grade)->consume;
    s.pay(price);
    return {request.cardId, request.slot, ++piece.grade, price};
}

UpgradeEquipStar::Reply awaken(Session& s, const UpgradeEquipStar& request) {
    const Piece piece = pieceOf(s, request.cardId, request.slot);
    // The row of the next star only proves that there is one. The price is taken from the row of
    // the present star.
    require(static_cast<bool>(equipStarStep(request.cardId, request.slot, piece.star + 1)), MAX_LEVEL_REACHED);
    const ItemTriples& price = equipStarStep(request.cardId, request.slot, piece.star)->consume;
    s.pay(price);
    return {request.cardId, request.slot, ++piece.star, price};
}

UpgradeEquipJewel::Reply raiseGem(Session& s, const UpgradeEquipJewel& request) {
    HeroRow& hero = recruitedHero(s, request.cardId);
    // The row for level 1 exists just for valid pairs of slot and socket, so this check guards the
    // position used below.
    require(static_cast<bool>(gemLevelRow(request.slot, request.socket, 1)), PARAMETER_ERROR);
    int& level = *atPosition(hero.m_iEquipGem, HeroRow::gemPosition(request.slot, request.socket));
    // Unlike strengthening, the price stands in the row of the level being reached.
    const Record<GemLevel> next = gemLevelRow(request.slot, request.socket, level + 1);
    require(static_cast<bool>(next), MAX_LEVEL_REACHED);
    s.pay(ItemTriples{next->gem, next->coins});
    return {request.cardId, request.slot, request.socket, ++level};
}

CombineNewJewel::Reply combineGem(Session& s, const CombineNewJewel& request) {
    require(request.gem.type == ITEM_GEM && request.gem.amount == 1, PARAMETER_ERROR);
    // The callback lets the search see the player's stock; an empty result means that the gem
    // cannot be made from it.
    const ItemTriples used = gemsToCombine(request.gem.id, [&s](int id) { return s.count(ITEM_GEM, id); });
    require(!used.empty(), NOT_ENOUGH_FUNCTIONAL_ITEM);
    s.pay(used);
    s.grant(request.gem);
    return {used, request.gem};
}

}  // namespace

void addHeroEquipmentAnswers(Server& server) {
    server.on<UpgradeEquipLevel>(strengthen<UpgradeEquipLevel>);
    server.on<UpgradeEquipMaxLevel>(strengthen<UpgradeEquipMaxLevel>);
    server.on<UpgradeEquipColor>(ascend);
    server.on<UpgradeEquipStar>(awaken);
    server.on<UpgradeEquipJewel>(raiseGem);
    server.on<CombineNewJewel>(combineGem);
}

}  // namespace localserver

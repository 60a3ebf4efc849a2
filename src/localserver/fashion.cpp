#include "protocol/fashion.h"

#include "base/server_time.h"
#include "localserver/bag.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "tables/fashions.h"

namespace localserver {
namespace {

constexpr int MALE_LEAD = 10, FEMALE_LEAD = 11;

bool isActive(Session& s, const OwnedFashion& fashion) { return fashion.expiry == 0 || fashion.expiry >= s.now(); }

void putOn(Session& s, OwnedFashion& fashion, int cardId) {
    if (fashion.worn == cardId) return;
    fashion.worn = cardId;
    s.push<NotifyFashionUpdate>({fashion});
}

// The lead's fashions name the male lead for both.
int rowOwnerOf(int cardId) { return cardId == FEMALE_LEAD ? MALE_LEAD : cardId; }

EquipFashion::Reply equip(Session& s, const EquipFashion& request) {
    recruitedHero(s, request.cardId);
    auto& fashions = s.data<Wardrobe>().fashions;
    if (request.fashionId != 0) {
        const auto owned = fashions.find(request.fashionId);
        require(owned != fashions.end() && isActive(s, owned->second), PARAMETER_ERROR);
        require(get_fashion_info(request.fashionId)->belong_card_id == rowOwnerOf(request.cardId), PARAMETER_ERROR);
    }
    for (auto& [id, fashion] : fashions) {
        if (id != request.fashionId && fashion.worn == request.cardId) putOn(s, fashion, 0);
    }
    if (request.fashionId != 0) putOn(s, fashions.at(request.fashionId), request.cardId);
    return {request.fashionId, request.cardId};
}

// A player of his level has bought a fashion for good, and wears another that an event gave him for a month: what
// they add shows on their screen. The tests' account owns none.
void dressVeteran(Session& s) {
    constexpr int GOLDEN_ARMOUR = 2, NIGHT_WANDERER = 4, MONTH_DAYS_LEFT = 19;
    auto& fashions = s.data<Wardrobe>().fashions;
    fashions[GOLDEN_ARMOUR] = OwnedFashion{.id = GOLDEN_ARMOUR};
    fashions[NIGHT_WANDERER] = OwnedFashion{
        .id = NIGHT_WANDERER, .expiry = s.now() + MONTH_DAYS_LEFT * SECONDS_PER_DAY, .worn = leadCardOf(s)};
}

}  // namespace

void addFashionAnswers(Server& server) {
    server.onPlainVeteran(dressVeteran);
    server.on<EquipFashion>(equip);
}

}  // namespace localserver

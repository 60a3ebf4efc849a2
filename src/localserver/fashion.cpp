#include "protocol/fashion.h"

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

}  // namespace

void addFashionAnswers(Server& server) { server.on<EquipFashion>(equip); }

}  // namespace localserver

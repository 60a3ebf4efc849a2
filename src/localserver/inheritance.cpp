#include "protocol/inheritance.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "tables/hero_training.h"

namespace localserver {
namespace {

// The values move as they are, even above the receiving hero's cap, as the client shows them.
HeroCardTransfer::Reply exchangeTraining(Session& s, const HeroCardTransfer& request) {
    require(request.firstCardId != request.secondCardId, PARAMETER_ERROR);
    HeroRow& first = recruitedHero(s, request.firstCardId);
    HeroRow& second = recruitedHero(s, request.secondCardId);
    s.pay(get_hero_train_data().hero_transfer.cost);
    std::swap(first.m_iTrainAttr, second.m_iTrainAttr);
    return {request.firstCardId, request.secondCardId};
}

}  // namespace

void addInheritanceAnswers(Server& server) { server.on<HeroCardTransfer>(exchangeTraining); }

}  // namespace localserver

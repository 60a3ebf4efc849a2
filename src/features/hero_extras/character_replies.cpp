#include "features/hero_extras/character_layer.h"
#include "net/reply_handlers.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "protocol/character.h"

namespace {

// A wish for a hero that the player has not was damaged on the way: it fails here, before its price is paid.
void onWished(const WishHeroCharacter::Reply& reply) {
    HeroInfo& hero = *qxdata::Heros().getHero(reply.cardId);
    ConsumeData({reply.price});
    hero.setCharacterInfo(reply.slots);
    if (auto* screen = findScreen<CharacterLayer>()) screen->wishSuccess(reply.slots);
}

void onLocked(const LockHeroCharacter::Reply& reply) {
    qxdata::Heros().getHero(reply.cardId)->setCharacterInfo(reply.slots);
    if (auto* screen = findScreen<CharacterLayer>()) screen->updateItem();
}

}  // namespace

void registerCharacterReplies(ReplyHandlers& handlers) {
    handlers.on<WishHeroCharacter>(onWished);
    handlers.on<LockHeroCharacter>(onLocked);
}

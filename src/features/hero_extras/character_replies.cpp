/*
 * Applies the server's answers to wishes and locks. The hero's slots are replaced before an open
 * screen is told, because that screen reads them from the hero, and they are stored even when no
 * screen is open.
 */
#include "features/hero_extras/character_layer.h"
#include "net/reply_handlers.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "protocol/character.h"

namespace {

void onWished(const WishHeroCharacter::Reply& reply) {
    ConsumeData({reply.price});
    qxdata::Heros().getHero(reply.cardId)->setCharacterInfo(reply.slots);
    if (auto* screen = getDialog<CharacterLayer>()) screen->wishSuccess(reply.slots);
}

void onLocked(const LockHeroCharacter::Reply& reply) {
    qxdata::Heros().getHero(reply.cardId)->setCharacterInfo(reply.slots);
    if (auto* screen = getDialog<CharacterLayer>()) screen->updateItem();
}

}  // namespace

void registerCharacterReplies(ReplyHandlers& handlers) {
    handlers.on<WishHeroCharacter>(onWished);
    handlers.on<LockHeroCharacter>(onLocked);
}

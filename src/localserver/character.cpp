/*
 * Draws and locks the traits of a recruited hero. A wish pays a price that depends on how many
 * slots are locked, then fills one slot with a random kind and grade; a lock request replaces the
 * whole set of locks. Both work directly on the hero's saved slots, where id 0 marks an empty one.
 */
#include "protocol/character.h"

#include "base/lists.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "tables/hero_character.h"

namespace localserver {
namespace {

constexpr std::array GRADE_WEIGHTS{40, 30, 18, 9, 3};  // grades 1 to 5

int drawGrade(Session& s) {
    int roll = s.random().between(1, 100);
    for (int grade = 1; grade <= CHARACTER_GRADES; ++grade) {
        // The weights add up to 100, so a roll always ends inside the loop. A roll of 75 goes to
        // 35, then 5, then -13, which gives grade 3.
        if ((roll -= GRADE_WEIGHTS[grade - 1]) <= 0) return grade;
    }
    return 1;
}

bool isFull(const CharacterSlots& slots) {
    return std::ranges::none_of(slots, [](const CharacterSlot& slot) { return slot.id == 0; });
}

// The first empty slot, or else any that is not locked. Nothing when all that hold a trait are locked.
CharacterSlot* slotToWish(Session& s, CharacterSlots& slots) {
    // Empty slots come first, so no trait is overwritten until all the slots are filled.
    const auto empty = std::ranges::find(slots, 0, &CharacterSlot::id);
    if (empty != slots.end()) return &*empty;
    std::vector<CharacterSlot*> open;
    for (CharacterSlot& slot : slots) {
        if (slot.locked != 1) open.push_back(&slot);
    }
    return open.empty() ? nullptr : s.random().pick(open);
}

// A kind that no other slot holds; it may be the slot's own, at another grade or the same.
int drawKind(Session& s, const CharacterSlots& slots, const CharacterSlot& wished) {
    std::vector<int> kinds;
    for (int kind = 1; kind <= CHARACTER_KINDS; ++kind) {
        const bool elsewhere =
            std::ranges::any_of(slots, [&](const CharacterSlot& slot) { return &slot != &wished && slot.id == kind; });
        // Empty slots hold id 0 and kinds start at 1, so they rule out nothing.
        if (!elsewhere) kinds.push_back(kind);
    }
    return s.random().pick(kinds);
}

WishHeroCharacter::Reply wish(Session& s, const WishHeroCharacter& request) {
    HeroRow& hero = recruitedHero(s, request.cardId);
    CharacterSlots& slots = hero.m_aCharacter;
    const auto locked = std::ranges::count(slots, 1, &CharacterSlot::locked);
    const std::optional<ItemTriple> price = getCharacterData().info.withLocked(static_cast<int>(locked));
    CharacterSlot* wished = slotToWish(s, slots);
    // Both checks stand before the payment: a lock count without a price, or no slot open to a
    // wish, costs nothing.
    require(price && wished, PARAMETER_ERROR);
    s.pay(*price);
    *wished = {drawKind(s, slots, *wished), drawGrade(s), 0};
    return {request.cardId, *price, slots};
}

LockHeroCharacter::Reply lock(Session& s, const LockHeroCharacter& request) {
    HeroRow& hero = recruitedHero(s, request.cardId);
    CharacterSlots& slots = hero.m_aCharacter;
    // Locks need full slots, so a wish that fills an empty slot never meets a locked one.
    require(isFull(slots) && std::ssize(request.locked) <= MOST_LOCKED_CHARACTERS, PARAMETER_ERROR);
    for (const int kind : request.locked)
        require(std::ranges::find(slots, kind, &CharacterSlot::id) != slots.end(), PARAMETER_ERROR);
    // The request names kinds, not positions, and is the complete list: a slot whose kind is
    // missing from it is unlocked.
    for (CharacterSlot& slot : slots) slot.locked = contains(request.locked, slot.id) ? 1 : 0;
    return {request.cardId, slots};
}

}  // namespace

void addCharacterAnswers(Server& server) {
    server.on<WishHeroCharacter>(wish);
    server.on<LockHeroCharacter>(lock);
}

}  // namespace localserver

/*
 * Pairs the pet reply with six flat positions, numbered 101 to 106 so that a swap of two ids
 * shows.
 */
#include "protocol/pet.h"
#include "protocol/wire_cases.h"

namespace {

TEST(PetMessages, TakeTheServersPositions) {
    const WireCase cases[] = {
        wire("PetProtectHero::Reply",
             PetProtectHero::Reply{
                 .petId = 101, .heroId = 102, .slot = 103, .successorId = 104, .formerHeroId = 105, .formerSlot = 106},
             R"([101, 102, 103, 104, 105, 106])"),
    };
    expectWire(cases);
}

}  // namespace

#pragma once

#include "localserver/session.h"
#include "protocol/collection_blocks.h"

// What a player collects besides heroes and items. All of it goes into the login reply.
namespace localserver {

// A guarding pet is named twice: here, and in its hero's `m_iPetID`.
struct PetHouse {
    static constexpr const char* savedAs = "pets";
    std::map<int, PetRow> pets;
    int trainLevel = 0;
    FIELDS(pets, trainLevel)
};

struct AmuletBox {
    static constexpr const char* savedAs = "amulets";
    std::map<std::int64_t, OwnedAmulet> amulets;
    std::int64_t lastUniqueId = 0;
    FIELDS(amulets, lastUniqueId)

    // Gives it its unique id.
    OwnedAmulet& add(OwnedAmulet amulet);
};

struct Titles {
    static constexpr const char* savedAs = "titles";
    std::map<int, OwnedHonor> honors;
    FIELDS(honors)

    // The title worn, or 0.
    int worn() const;
};

// The pills are in the wallet.
struct WarGods {
    static constexpr const char* savedAs = "war_gods";
    std::map<int, WuShenModel> open;
    int inFight = 0;
    int trainingsLeft = 0;
    Timestamp lastTrainingRegained = 0;
    FIELDS(open, inFight, trainingsLeft, lastTrainingRegained)
};

// A war god with the attributes, skills and power of that level.
WuShenModel warGodAt(int godId, int level);
GetAllWuShenRsp warGodsBlock(Session& s);
// Sets the war god that fights, 0 for none, and gives it.
int sendWarGod(Session& s, int godId);

}  // namespace localserver

/*
 * Rolls, stores and places the homestead's furniture, and works out from the placed pieces the
 * building levels and bonuses that other features ask for. A home is laid out on first use, so
 * code reaches the saved state through `furnishingsOf` or `readFurnishings` and not directly.
 * Pieces enter by being made from an offer, by a grant or at the first layout, and all of them
 * pass through `add`, which puts them in the bag. A piece whose building slot is 0 is in the bag;
 * only placed pieces count towards levels and attributes, and only those in the bag can be
 * recycled.
 */
#include "localserver/home_furniture.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "base/item_type.h"
#include "base/random.h"
#include "localserver/server.h"
#include "protocol/homestead.h"
#include "protocol/login_follow_ups.h"
#include "tables/home_items.h"
#include "tables/homestead.h"

// The homestead's furniture: the pieces that the player owns and where they stand, and the workshop's list of six
// offers. Each piece is rolled from its recipe: finer grades give more environment and a second attribute.
namespace localserver {
namespace {

constexpr int OFFERS = 6;
constexpr int GRADES = 10;
// Serves both as the number of slots in a building and as the highest equipment type that an offer
// can roll.
constexpr int SLOTS = 9;
constexpr int SECOND_ATTRIBUTE_FROM = 5;  // grade
constexpr std::int64_t STARTING_WOOD = 3000;

// `nextSeq` tells apart pieces created in the same second, as a piece is known by its creation
// time together with this number. It only grows, so a recycled piece's number is not used again.
struct Furnishings {
    static constexpr const char* savedAs = "home_furniture";
    bool laidOut = false;
    std::vector<FurnitureRow> pieces;
    std::vector<FurnitureMakeRow> offers;
    int nextSeq = 1;
    FIELDS(laidOut, pieces, offers, nextSeq)
};

// The attributes that suit each building.
std::vector<int> attributesOf(int equipType) {
    // Equipment types go to the buildings in threes: 1 to 3 give 1, 4 to 6 give 2 and 7 to 9 give
    // 3.
    switch ((equipType - 1) / 3 + 1) {
        case HOME_GARDEN: return {1, 2, 3, 4};
        case HOME_CURIO_MARKET: return {15, 101, 102, 103, 104, 105, 106, 107};
        case HOME_EXPEDITIONS: return {13, 14};
        default: return {11, 12};
    }
}

// Each type owns a run of ten ids, one for each grade: type 1 starts at 12001 and type 2 at 12011.
// Grade 3 of type 2 is therefore 12013, and `gain` reverses this sum to find the grade from an id.
int firstIdOf(int equipType) { return 11991 + 10 * equipType; }

int rollValue(Random& random, int grade) {
    const auto& rolls = homesteadTables().home_addition_xml.root.rolls;
    const auto band = rolls.find(grade);
    // A grade without a roll in the tables gets a fixed value instead, such as 30 for grade 3.
    if (band == rolls.end() || band->second.empty()) return 10 * grade;
    const FurniturePropertyRoll& roll = band->second.front();
    return random.between(roll.add_min_num, roll.add_max_num);
}

// The environment follows from the grade alone, 40 for grade 3, while the attributes are drawn.
// The order of the draws matters: with a seeded generator, one draw more or less changes each
// piece rolled after it.
FurnitureTraits roll(Random& random, int equipType, int grade) {
    FurnitureTraits piece{.m_iEquipType = equipType,
                          .m_iFurnitureType = ITEM_FURNITURE,
                          .m_iFurnitureID = firstIdOf(equipType) + grade - 1,
                          .m_iEnvExp = 10 + 10 * grade};
    std::vector<int> kinds = attributesOf(equipType);
    piece.m_iAttrType1 = random.pick(kinds);
    piece.m_iAttrNum1 = rollValue(random, grade);
    if (grade >= SECOND_ATTRIBUTE_FROM) {
        piece.m_iAttrType2 = random.pick(kinds);
        piece.m_iAttrNum2 = rollValue(random, grade);
    }
    return piece;
}

// Mostly the plainer grades.
std::vector<FurnitureMakeRow> rollOffers(Random& random) {
    std::vector<FurnitureMakeRow> offers;
    for (int index = 1; index <= OFFERS; ++index) {
        // The smaller of two draws is kept, so 3 and 8 give 3, and 4 and 2 give 2. No offer goes
        // above grade 4, which also means that none reaches the grade where a second attribute
        // begins.
        const int grade = std::min(random.between(1, 4), random.between(1, GRADES));
        offers.push_back({roll(random, random.between(1, SLOTS), grade), index, false});
    }
    return offers;
}

// The two closing zeros are the building and the slot, so a new piece starts in the bag. The
// returned reference points into the vector, and the next `add` may move the pieces and leave it
// dangling.
FurnitureRow& add(Session& s, Furnishings& home, const FurnitureTraits& traits) {
    return home.pieces.emplace_back(FurnitureRow{traits, s.now(), home.nextSeq++, 0, 0});
}

// The first furniture of a home is rolled from the role's number, so that a home is furnished alike on every day
// and whatever was asked of the server before it; `draw` tells apart the rolls of one role.
Random firstFurnitureRandom(Session& s, std::uint64_t draw) {
    // Draw 1 is the first layout and draw 2 the veteran's later pieces. Role 100 seeds them with
    // 3101 and 3102. Another use needs a number of its own, or it would repeat the same rolls.
    return Random(static_cast<std::uint64_t>(s.role().uin) * 31 + draw);
}

// A lantern already lights the garden; seven pieces wait in the bag, one of them purple.
void layOut(Session& s, Furnishings& home) {
    home.laidOut = true;
    Random random = firstFurnitureRandom(s, 1);
    // The lantern has to be finished before the loop below adds more pieces, since those may move
    // it in memory.
    FurnitureRow& lantern = add(s, home, roll(random, 1, 3));
    lantern.m_iAttrType1 = 2;  // for a plant that no plot grows yet
    lantern.m_iBuildID = HOME_GARDEN;
    lantern.m_iBuildSlotID = 1;
    for (const auto& [equipType, grade] : {std::pair{1, 2}, {2, 5}, {3, 1}, {4, 2}, {6, 3}, {7, 3}, {8, 1}, {9, 4}})
        add(s, home, roll(random, equipType, grade));
    // The offers come from the same generator after the pieces, so a change to the list above also
    // changes the first offers of a home.
    home.offers = rollOffers(random);
}

Furnishings& furnishingsOf(Session& s) {
    Furnishings& home = s.data<Furnishings>();
    if (!home.laidOut) layOut(s, home);
    return home;
}

// The same only to read, once they are laid out.
const Furnishings& readFurnishings(Session& s) {
    return s.read<Furnishings>().laidOut ? s.read<Furnishings>() : furnishingsOf(s);
}

// The reference leads into the stored list, so changes to it are kept, but it lasts only until a
// piece is added or erased. An unknown pair of time and number is refused.
FurnitureRow& pieceOf(Session& s, std::int64_t createTime, int seqId) {
    auto& pieces = furnishingsOf(s).pieces;
    const auto piece = std::ranges::find_if(
        pieces, [&](const FurnitureRow& row) { return row.m_iCreateTime == createTime && row.m_iSeqID == seqId; });
    require(piece != pieces.end(), PARAMETER_ERROR);
    return *piece;
}

HomeFurnitureCreate::Reply makePiece(Session& s, const HomeFurnitureCreate& request) {
    auto& offers = furnishingsOf(s).offers;
    const auto offer = std::ranges::find(offers, request.index, &FurnitureMakeRow::m_iIndex);
    // A bought offer stays in the list with its mark until the next refresh, so it has to be
    // refused here.
    require(offer != offers.end() && !offer->m_iBuy, PARAMETER_ERROR);
    const auto recipe = getFurByTypeAndID(offer->m_iFurnitureType, offer->m_iFurnitureID);
    require(static_cast<bool>(recipe), PARAMETER_ERROR);
    const ItemTriple cost{home_wood_type, home_wood_id, recipe->wood_item_num};
    s.pay(cost);
    offer->m_iBuy = true;
    // The piece takes over the traits already rolled for the offer; nothing is drawn again, so the
    // player gets what the list showed.
    return {request.index, add(s, furnishingsOf(s), *offer), cost};
}

HomeFurnitureRefrush::Reply refreshOffers(Session& s) {
    const ItemTriple cost = homeItemTables().home_furniture_xml.furniture.info.refreshCost;
    s.pay(cost);
    // All the offers are replaced, bought ones included. These rolls use the session's generator,
    // not the one seeded from the role.
    furnishingsOf(s).offers = rollOffers(s.random());
    return {cost, furnishingsOf(s).offers};
}

HomeFurnitureRecovery::Reply recycle(Session& s, const HomeFurnitureRecovery& request) {
    const FurnitureRow& piece = pieceOf(s, request.createTime, request.seqId);
    require(piece.m_iBuildSlotID == 0, PARAMETER_ERROR);
    const auto wood = getHomeRecovery(piece.m_iFurnitureType, piece.m_iFurnitureID);
    require(wood.has_value(), PARAMETER_ERROR);
    // Worked out before the erase, because afterwards `piece` no longer refers to the recycled
    // row. The reply takes its time and number from the request for the same reason.
    const ItemTriple returned{home_wood_type, home_wood_id, *wood};
    std::erase_if(furnishingsOf(s).pieces, [&](const FurnitureRow& row) { return &row == &piece; });
    s.grant(returned);
    return {request.createTime, request.seqId, returned};
}

void equip(Session& s, const HomeFurnitureEquip& request) {
    FurnitureRow& piece = pieceOf(s, request.createTime, request.seqId);
    if (request.on == 0) {
        // Taking a piece off has to name the place where it stands. For a piece already in the bag
        // that is building 0 and slot 0, and nothing changes.
        require(piece.m_iBuildID == request.building && piece.m_iBuildSlotID == request.slot, PARAMETER_ERROR);
        piece.m_iBuildID = piece.m_iBuildSlotID = 0;
        return;
    }
    require(request.building >= HOME_GARDEN && request.building <= HOME_EXPEDITIONS, PARAMETER_ERROR);
    // A piece that stands somewhere must be taken off before it can be placed again, even within
    // the same building.
    require(request.slot >= 1 && request.slot <= SLOTS && piece.m_iBuildSlotID == 0, PARAMETER_ERROR);
    // Each slot takes one equipment type only, so a piece of another type is refused even when the
    // slot is free.
    require(getFurType(request.building, request.slot) == piece.m_iEquipType, PARAMETER_ERROR);
    const bool taken = std::ranges::any_of(furnishingsOf(s).pieces, [&](const FurnitureRow& row) {
        return row.m_iBuildID == request.building && row.m_iBuildSlotID == request.slot;
    });
    require(!taken, PARAMETER_ERROR);
    piece.m_iBuildID = request.building;
    piece.m_iBuildSlotID = request.slot;
}

// Furniture gained elsewhere, in a pack or a mail, is rolled as though it were made; the player hears of it.
void gain(Session& s, int id, std::int64_t amount) {
    Furnishings& home = furnishingsOf(s);
    // A negative amount takes pieces away, one for each turn as the amount climbs to 0. The first
    // match in the list goes first, and a placed piece is passed over.
    if (amount < 0) {
        for (; amount < 0; ++amount) {
            const auto piece = std::ranges::find_if(home.pieces, [id](const FurnitureRow& row) {
                return row.m_iFurnitureID == id && row.m_iBuildSlotID == 0;
            });
            require(piece != home.pieces.end(), PARAMETER_ERROR);
            home.pieces.erase(piece);
        }
        return;
    }
    const auto recipe = getFurByTypeAndID(ITEM_FURNITURE, id);
    require(static_cast<bool>(recipe), PARAMETER_ERROR);
    NotifyHomeFurnitureData::Reply news;
    // One call makes at most 100 pieces, whatever the amount. They are all told to the player in a
    // single message after the loop.
    for (std::int64_t piece = 0; piece < std::min<std::int64_t>(amount, 100); ++piece)
        news.pieces.push_back(
            add(s, home, roll(s.random(), recipe->equip_type, id - firstIdOf(recipe->equip_type) + 1)));
    s.push<NotifyHomeFurnitureData>(news);
}

std::int64_t countOf(Session& s, int id) {
    return std::ranges::count(readFurnishings(s).pieces, id, &FurnitureRow::m_iFurnitureID);
}

const std::vector<HomeLevelRow>& levelsOf(int building) {
    const HomesteadTables& tables = homesteadTables();
    if (building == HOME_GARDEN) return tables.home_garden_xml.garden.garden_level;
    if (building == HOME_CURIO_MARKET) return tables.home_exchange_xml.store.explore_level;
    // Any building other than the garden and the curio market gets the expeditions' levels.
    return tables.home_explore_xml.explore.explore_level;
}

// The first free slot of the buildings that takes the piece, or none.
std::optional<std::pair<int, int>> freeSlotFor(const Furnishings& home, const FurnitureRow& piece) {
    // Buildings are searched in the order of their numbers and slots from 1 up, so the same
    // furniture always leads to the same place.
    for (int building = HOME_GARDEN; building <= HOME_EXPEDITIONS; ++building) {
        for (int slot = 1; slot <= SLOTS; ++slot) {
            const bool taken = std::ranges::any_of(home.pieces, [&](const FurnitureRow& row) {
                return row.m_iBuildID == building && row.m_iBuildSlotID == slot;
            });
            if (!taken && getFurType(building, slot) == piece.m_iEquipType) return std::pair(building, slot);
        }
    }
    return std::nullopt;
}

// By grade: the banners that fill his expedition's row of them, and the plainer ones made since,
// which he keeps for the recycle box.
constexpr int BANNERS = 8;  // their equipment type
constexpr std::array VETERANS_LATER_BANNERS{3, 4};
constexpr std::array VETERANS_SPARE_BANNERS{1, 2, 1};

// The sample veteran has placed every piece that he owned where it fits, and keeps a few plain ones in his bag, for
// which no slot is free.
void furnishVeteransHome(Session& s) {
    // The order decides where the banners end up: the later ones are added before the placing and
    // may take a slot, while the spare ones come after it and stay in the bag. Adding inside the
    // placing loop would invalidate it.
    Furnishings& home = furnishingsOf(s);
    Random random = firstFurnitureRandom(s, 2);
    for (const int grade : VETERANS_LATER_BANNERS) add(s, home, roll(random, BANNERS, grade));
    for (FurnitureRow& piece : home.pieces) {
        if (piece.m_iBuildSlotID != 0) continue;
        // Each search sees the pieces placed by earlier turns, so two of a kind cannot take the
        // same slot. A piece that finds none stays in the bag.
        if (const auto place = freeSlotFor(home, piece)) std::tie(piece.m_iBuildID, piece.m_iBuildSlotID) = *place;
    }
    for (const int grade : VETERANS_SPARE_BANNERS) add(s, home, roll(random, BANNERS, grade));
}

}  // namespace

// Each row holds the environment needed for one more level, not a running total. With rows of 50,
// 100 and 200, an environment of 130 pays 50, reaches level 2 and stops, as the 80 left is under
// 100. The level cannot pass the number of rows, so the last row's price is never charged, and
// without rows it is 1.
int buildingLevel(Session& s, int building) {
    int environment = 0;
    for (const FurnitureRow& piece : readFurnishings(s).pieces)
        environment += piece.m_iBuildID == building && piece.m_iBuildSlotID > 0 ? piece.m_iEnvExp : 0;
    int level = 1;
    for (const HomeLevelRow& row : levelsOf(building)) {
        if (environment < row.env_exp || level == std::ssize(levelsOf(building))) break;
        environment -= row.env_exp;
        ++level;
    }
    return level;
}

// Unlike `buildingLevel`, this adds up the placed pieces of all buildings and takes nothing off
// for levels.
std::int64_t homeEnvironment(Session& s) {
    std::int64_t environment = 0;
    for (const FurnitureRow& piece : readFurnishings(s).pieces)
        environment += piece.m_iBuildSlotID > 0 ? piece.m_iEnvExp : 0;
    return environment;
}

double placedAttribute(Session& s, int building, int attribute) {
    double sum = 0;
    for (const FurnitureRow& piece : readFurnishings(s).pieces) {
        if (piece.m_iBuildID != building || piece.m_iBuildSlotID == 0) continue;
        // Both attributes of a piece are compared, so one that carries the same attribute twice
        // adds both numbers.
        sum += (piece.m_iAttrType1 == attribute ? piece.m_iAttrNum1 : 0) +
               (piece.m_iAttrType2 == attribute ? piece.m_iAttrNum2 : 0);
    }
    return sum;
}

void addHomeFurnitureAnswers(Server& server) {
    server.onVeteran([](Session& s) { s.grant({home_wood_type, home_wood_id, STARTING_WOOD}); });
    server.onPlainVeteran(furnishVeteransHome);
    // With this keeper, furniture in any grant is rolled into real pieces by `gain` rather than
    // stored as a number.
    server.keepItems(ITEM_FURNITURE, {countOf, gain});
    server.on<GetHomeFurnitureList>([](Session& s) { return GetHomeFurnitureList::Reply{readFurnishings(s).pieces}; });
    server.on<GetHomeFurnitureCreateList>(
        [](Session& s) { return GetHomeFurnitureCreateList::Reply{readFurnishings(s).offers}; });
    server.on<HomeFurnitureCreate>(makePiece);
    server.on<HomeFurnitureRefrush>(refreshOffers);
    server.on<HomeFurnitureRecovery>(recycle);
    // `equip` returns nothing, so the empty reply is made here once it has gone through without a
    // refusal.
    server.on<HomeFurnitureEquip>([](Session& s, const HomeFurnitureEquip& request) {
        equip(s, request);
        return HomeFurnitureEquip::Reply{};
    });
}

}  // namespace localserver

/*
 * Answers the homestead requests of a session out of one saved Homestead record, which nearly
 * every handler reaches through homeOf. That call lays the home out at first use and opens the
 * plots the garden's level has earned since, so handlers need no set-up of their own. Requests are
 * checked with require, then items move through s.pay and s.grant while the record changes. The
 * day change resets the visits paid, adds visits received and marks a swap that the next
 * GetHomeInfo carries out. Furniture acts through buildingLevel and placedAttribute, which feed
 * yields, unlocks and delivery rewards.
 */
#include <ranges>
#include <set>

#include "base/item_type.h"
#include "base/number.h"
#include "localserver/friend_book.h"
#include "localserver/guild.h"
#include "localserver/home_furniture.h"
#include "localserver/other_players.h"
#include "localserver/server.h"
#include "protocol/homestead.h"
#include "protocol/login_follow_ups.h"
#include "tables/homestead.h"
#include "tables/pets.h"

// The player's homestead: a garden whose plants yield by the clock hour, the visits paid to friends and received from
// them, the curio booth and the sets delivered at the market. The furniture placed in a building raises its level.
namespace localserver {
namespace {

// Attribute number of the curio market whose value adds to the chance of a doubled delivery.
constexpr int DOUBLING = 15;
// Added to a set's number to give the attribute that raises its award: set 2 reads attribute 102.
constexpr int SET_BOOST = 100;
constexpr int BOOTH_SLOTS = 4;
constexpr std::int64_t SECONDS_PER_HOUR = 3600;
constexpr int VISITS_RECEIVED_AT_START = 23;

struct Homestead {
    static constexpr const char* savedAs = "homestead";
    // False only until layOut has run; running it again would overwrite the first two plots and
    // the first booth slot.
    bool laidOut = false;
    std::vector<GardenPlot> plots;
    HomeVisits visits;
    std::set<std::int64_t> visitedToday;  // friends' player ids
    std::vector<BoothRow> booth;
    // A flag and not a count, so several day changes without a look at the home still bring one
    // swap.
    bool swapDue = false;                                        // a friend comes to swap at the next look at the home
    // Kept so that a curio the player has left in someone's booth is still there at the next look.
    std::map<std::int64_t, std::vector<BoothRow>> othersBooths;  // by player id, once looked at
    FIELDS(laidOut, plots, visits, visitedToday, booth, swapDue, othersBooths)
};

// Number of the clock hour, not of elapsed hours: 3599 gives 0 and 3600 gives 1, though one second
// lies between them.
std::int64_t hourOf(std::int64_t time) { return floorDivide(time, SECONDS_PER_HOUR); }

int gardenLevel(Session& s) { return buildingLevel(s, HOME_GARDEN); }

// The plots that the garden's level opens.
void openPlots(Session& s, Homestead& home) {
    // The plot id is the land's position in the table from 1, so the counter advances past lands
    // that stay closed too.
    for (int plot = 1; const HomeUnlock& land : homesteadTables().home_garden_xml.garden.garden_land) {
        const HomeCondition& condition = land.condition;
        const bool listed = std::ranges::find(home.plots, plot, &GardenPlot::m_iLandID) != home.plots.end();
        // Lands with another kind of condition are not opened here. The check for listed plots
        // lets homeOf repeat this at each call without adding a plot twice, and a plot once opened
        // stays even if the level falls.
        if (!listed && condition.type == HomeConditionType::Level && condition.num <= gardenLevel(s))
            home.plots.push_back({.m_iLandID = plot});
        ++plot;
    }
}

// Two plots grow from the start, one since five hours.
void layOut(Session& s, Homestead& home) {
    home.laidOut = true;
    openPlots(s, home);
    if (home.plots.size() >= 2) {
        // The extra 120 seconds make it at least five clock hours: at 10:30 the start is 05:28,
        // five hours back, and at 10:01 it is 04:59, six back. The closing zero counts as ready in
        // isReady, so this plot can be harvested at once.
        home.plots[0] = {home.plots[0].m_iLandID, 1, s.now() - 5 * SECONDS_PER_HOUR - 120, 0};
        home.plots[1] = {home.plots[1].m_iLandID, 3, s.now(), 0};
    }
    home.booth.resize(BOOTH_SLOTS);
    // Ids run from 1 in slot order; boothSlot relies on that when it turns a slot number into an
    // index.
    for (int slot = 1; BoothRow & row : home.booth) row.m_iMarketID = slot++;
    const ItemTriple& sixth = getHomeQiWuConsumeByID(2)->curios.back();
    home.booth[0].m_stSellItem = {sixth.type, sixth.id, 1};
    home.visits.m_iVIsitedCount = VISITS_RECEIVED_AT_START;
}

// Opening plots can grow the vector and move its elements, so a reference to a plot must not be
// kept across another call of this once the garden's level may have risen.
Homestead& homeOf(Session& s) {
    Homestead& home = s.data<Homestead>();
    if (!home.laidOut) layOut(s, home);
    openPlots(s, home);
    return home;
}

GardenPlot& plotOf(Session& s, int landId) {
    auto& plots = homeOf(s).plots;
    const auto plot = std::ranges::find(plots, landId, &GardenPlot::m_iLandID);
    require(plot != plots.end(), PARAMETER_ERROR);
    return *plot;
}

// What one plot of a plant yields in an hour; the garden's furniture adds hundredths of a percent.
std::int64_t hourlyYield(Session& s, int plant) {
    // The garden's level gives every plant the same addition, and the plant's own speed comes on
    // top.
    const double base = getGardenAddSpeed(gardenLevel(s)) + getTargetPlant(plant)->grow_speed;
    // The plant's id doubles as the attribute number. With a base of 30 and an attribute of 1500,
    // that is 15 percent, 34.5 is floored to 34.
    return floorToInteger(base * (1 + placedAttribute(s, HOME_GARDEN, plant) / 10000));
}

// Zero means there is nothing to wait for. Otherwise a later clock hour must have begun: 10:01 and
// 10:59 both become ready at 11:00.
bool isReady(Session& s, std::int64_t time) { return time == 0 || hourOf(time) < hourOf(s.now()); }

// A harvest restarts the plot's hours.
std::optional<ItemTriple> harvest(Session& s, GardenPlot& plot) {
    // Both times must lie in an earlier hour, so a plot planted or harvested in the current hour
    // yields nothing yet.
    if (plot.m_iPlantID == 0 || !isReady(s, plot.m_iStartTime) || !isReady(s, plot.m_iAwardTime)) return {};
    // Counts the hour boundaries passed, up to the garden's reserve: from 08:50 to 11:05 is three
    // hours, or two with a reserve of 2. Hours beyond the reserve are lost.
    const std::int64_t hours =
        std::min<std::int64_t>(hourOf(s.now()) - hourOf(plot.m_iStartTime), getGardenReserves(gardenLevel(s)));
    const GardenPlant& plant = *getTargetPlant(plot.m_iPlantID);
    // Must follow the count above, which would otherwise be zero. Restarting in mid-hour costs the
    // player nothing, because only whole clock hours are compared.
    plot.m_iStartTime = plot.m_iAwardTime = s.now();
    return ItemTriple{plant.plant_type, plant.plant_id, hours * hourlyYield(s, plot.m_iPlantID)};
}

// A harvest that finds nothing ready is refused, so the player is told rather than shown an empty reward.
GetHomeFarmHarvest::Reply harvestPlots(Session& s, const GetHomeFarmHarvest& request) {
    // Called for its check alone: an unopened plot is answered with PARAMETER_ERROR instead of the
    // cooling-down error below. A missing id becomes 0, which no plot bears.
    if (request.m_iAll != 1) plotOf(s, request.m_iLandID.value_or(0));
    GetHomeFarmHarvest::Reply reply;
    for (GardenPlot& plot : homeOf(s).plots) {
        if (request.m_iAll != 1 && plot.m_iLandID != request.m_iLandID) continue;
        if (const auto crop = harvest(s, plot)) {
            s.grant(*crop);
            // The keys number the crops 1, 2, 3 in the order harvested; they are not plot ids.
            reply.m_mapHarvest[static_cast<int>(reply.m_mapHarvest.size()) + 1] = *crop;
        }
    }
    // An empty map means that no plot was restarted and nothing was granted, so the refusal leaves
    // the home as it was.
    require(!reply.m_mapHarvest.empty(), STILL_COOLING_DOWN);
    reply.m_vecLandInfo = homeOf(s).plots;
    return reply;
}

void plant(Session& s, const HomePlantTree& request) {
    const auto row = getTargetPlant(request.m_iPlantID);
    require(row && row->open_level <= gardenLevel(s), PARAMETER_ERROR);
    GardenPlot& plot = plotOf(s, request.m_iLandID);
    // Planting the same plant again would only throw away the hours grown so far.
    require(plot.m_iPlantID != request.m_iPlantID, PARAMETER_ERROR);
    // Whatever stood here is replaced without a harvest, so its waiting yield is lost. The new
    // plant gives its first crop once the next clock hour begins.
    plot = {plot.m_iLandID, request.m_iPlantID, s.now(), 0};
}

// Visits

// Overnight friends visit the player's home, and one of them comes to swap.
void startTheDay(Session& s) {
    Homestead& home = homeOf(s);
    // The two counters differ by a few letters: this one holds visits paid today and starts again,
    // while m_iVIsitedCount holds visits received and carries over until claimed.
    home.visits.m_iVIsitCount = 0;
    home.visitedToday.clear();
    home.visits.m_iVIsitedCount += s.random().between(3, 8);
    home.swapDue = true;
}

// A friend leaves another curio of the same set on the slot, and the player hears of it.
void swapForABoothCurio(Session& s) {
    Homestead& home = homeOf(s);
    // The flag is cleared before the booth is looked at, so an empty booth uses up the swap as
    // well.
    if (!std::exchange(home.swapDue, false)) return;
    // Type 0 marks an empty slot throughout the booths; the first filled one is taken.
    const auto offered =
        std::ranges::find_if(home.booth, [](const BoothRow& slot) { return slot.m_stSellItem.type != 0; });
    if (offered == home.booth.end()) return;
    const ItemTriple taken = offered->m_stSellItem;
    const auto set = getQiWuType(taken.type, taken.id);
    // A copy, since the curio on offer is struck from it. A curio that belongs to no set is
    // treated as one of set 1.
    ItemTriples others = getHomeQiWuConsumeByID(set.value_or(1))->curios;
    std::erase_if(others, [&](const ItemTriple& curio) { return curio.id == taken.id; });
    if (others.empty()) return;
    const ItemTriple& given = s.random().pick(others);
    offered->m_stSellItem = {given.type, given.id, 1};
    s.push<NotifySwapMarketSold>();
}

const OtherPlayer& friendAt(Session& s, const PlayerKey& key) {
    const auto player = otherPlayer(key);
    // The lookup takes the whole key, but friendship goes by the uin alone.
    require(player && isFriend(s, key.uin), TARGET_NOT_FOUND);
    return *player;
}

int petOf(const OtherPlayer& player) {
    const auto& pets = getAllPetData();
    if (pets.empty() || player.level < 60) return 0;
    // Derived from the uin, so a player shows the same pet at each visit: with 10 pets, 200101
    // leaves 1 and gets the second entry. The check for an empty table also keeps the remainder
    // from dividing by zero.
    return std::next(pets.begin(), player.key.uin % std::ssize(pets))->first;
}

// Looking at a home does not count as a visit; visitHero records that.
GetHomeVisitInfo::Reply visitInfo(Session& s, const GetHomeVisitInfo& request) {
    const OtherPlayer& owner = friendAt(s, {request.groupId, request.uin});
    GetHomeVisitInfo::Reply reply{.m_stOtherInfo = {.nick = owner.nick, .avatarIcon = owner.avatarIcon},
                                  .m_iVisitGroupID = owner.key.groupId,
                                  .m_iVisitUID = owner.key.uin,
                                  .m_stHomeInfo = {owner.level * 3},
                                  .m_iFollowPetId = petOf(owner)};
    for (const HeroSummary& hero : owner.team) reply.m_vecHeros.push_back({.cardId = hero.cardId, .star = hero.star});
    return reply;
}

HomeCheckVisit::Reply visitStates(Session& s, const HomeCheckVisit& request) {
    HomeCheckVisit::Reply reply;
    // Each entry is copied and sent back with only its visited mark set, in the order asked.
    for (VisitState state : request.friends) {
        state.visited = homeOf(s).visitedToday.contains(state.uin) ? 1 : 0;
        reply.states.push_back(state);
    }
    return reply;
}

ItemTriple rollVisitAward(Session& s) {
    const std::vector<HomeVisitAward>& awards = getVisitInfo();
    require(!awards.empty(), PARAMETER_ERROR);
    int total = 0;
    for (const HomeVisitAward& award : awards) total += award.probability;
    // The lower bound of 1 on the total keeps the range valid when all the weights are zero; the
    // loop then finds nothing and the last award is given.
    int roll = s.random().between(1, std::max(total, 1));
    for (const HomeVisitAward& award : awards) {
        // Each weight is taken off the roll until it reaches zero or less. With weights 50, 30 and
        // 20, a roll of 60 leaves 10, then -20, and picks the second award; a weight of zero is
        // not picked here.
        roll -= award.probability;
        if (roll <= 0) return award.award;
    }
    return awards.back().award;
}

HomeVisitHero::Reply visitHero(Session& s, const HomeVisitHero& request) {
    const OtherPlayer& owner = friendAt(s, {request.groupId, request.uin});
    require(std::ranges::find(owner.team, request.cardId, &HeroSummary::cardId) != owner.team.end(), PARAMETER_ERROR);
    Homestead& home = homeOf(s);
    // Each friend can be visited once a day, and the limit below holds for all friends together;
    // startTheDay lifts both.
    require(!home.visitedToday.contains(request.uin), ALREADY_DONE);
    require(home.visits.m_iVIsitCount < getVisitCount().visit_count, ALREADY_DONE);
    home.visitedToday.insert(request.uin);
    ++home.visits.m_iVIsitCount;
    const ItemTriple award = rollVisitAward(s);
    s.grant(award);
    raiseIntimacy(s, owner.key, getVisitCount().visit_intimacy);
    HomeVisitHero::Reply reply;
    reply.m_stAward = award;
    return reply;
}

HomeVisitedGetAward::Reply claimVisited(Session& s) {
    HomeVisits& visits = homeOf(s).visits;
    const HomeVisitSettings& settings = getVisitCount();
    require(visits.m_iVIsitedCount >= settings.visited_count, PARAMETER_ERROR);
    // Zero means no claim has been made yet, so the first one needs no waiting time.
    require(visits.m_iVIsitedAwardTime == 0 || s.now() - visits.m_iVIsitedAwardTime >= settings.award_time,
            REWARD_ALREADY_TAKEN);
    // Only the visits needed are used up: with 20 required, 23 received leave 3 towards the next
    // claim.
    visits.m_iVIsitedCount -= settings.visited_count;
    visits.m_iVIsitedAwardTime = s.now();
    s.grant(getVisitedInfo());
    return {visits, getVisitedInfo()};
}

// The booth and the curio sets

BoothRow& boothSlot(Session& s, int slot) {
    auto& booth = homeOf(s).booth;
    require(slot >= 1 && slot <= std::ssize(booth), PARAMETER_ERROR);
    return booth[slot - 1];
}

RemoveSwapMarketItem::Reply takeDown(Session& s, const RemoveSwapMarketItem& request) {
    BoothRow& slot = boothSlot(s, request.slot);
    require(slot.m_stSellItem.type != 0, PARAMETER_ERROR);
    // Copied before the slot is emptied, because the reply shows the row as it was.
    const BoothRow given = slot;
    s.grant(slot.m_stSellItem);
    slot.m_stSellItem = {};
    return {given};
}

AddSwapMarketItem::Reply putUp(Session& s, const AddSwapMarketItem& request) {
    BoothRow& slot = boothSlot(s, request.slot);
    require(slot.m_stSellItem.type == 0, PARAMETER_ERROR);
    const ItemTriple curio{request.item.type, request.item.id, 1};
    require(request.item.amount == 1 && getQiWuType(curio.type, curio.id).has_value(), PARAMETER_ERROR);
    // A curio on the booth is no longer among the player's items; takeDown grants it back.
    s.pay(curio);
    slot.m_stSellItem = curio;
    return {slot};
}

HomeExchange::Reply deliver(Session& s, const HomeExchange& request) {
    const auto set = getHomeQiWuConsumeByID(request.set);
    const int level = buildingLevel(s, HOME_CURIO_MARKET);
    require(set && set->open_level <= level, PARAMETER_ERROR);
    ItemTriples consumed;
    // One of each curio is paid, whatever amount the table states.
    for (const ItemTriple& curio : set->curios) consumed.push_back({curio.type, curio.id, 1});
    s.pay(consumed);
    const auto row = atPosition(homesteadTables().home_exchange_xml.store.explore_level, level);
    ItemTriple award = set->award;
    const double base = static_cast<double>(award.amount);
    // An award of 200 with an attribute of 1500 gains 1500 * 200 / 10000 = 30 and becomes 230.
    award.amount += floorToInteger(placedAttribute(s, HOME_CURIO_MARKET, SET_BOOST + request.set) * base / 10000);
    // In percent: 5 from the row and an attribute of 300 make 8, passed on as a chance of 0.08.
    // Without a row for the level the furniture's share is dropped too.
    const double doubling = row ? row->double_ + placedAttribute(s, HOME_CURIO_MARKET, DOUBLING) / 100 : 0;
    // Doubles the award with its boost included, so 230 becomes 460.
    if (s.random().chance(doubling / 100)) award.amount *= 2;
    s.grant(award);
    return {request.set, consumed, {award}};
}

// The swap market

ItemTriple curioOf(int set, int position) {
    // Positions count from 1, and at() throws for one beyond the set's end.
    const ItemTriple& curio = getHomeQiWuConsumeByID(set)->curios.at(static_cast<std::size_t>(position - 1));
    return {curio.type, curio.id, 1};
}

// The first friend offers the piece that the player's second set lacks; the others what their ids give.
std::vector<BoothRow> firstBoothOf(std::int64_t uin) {
    std::vector<BoothRow> booth(BOOTH_SLOTS);
    for (int slot = 1; BoothRow & row : booth) row.m_iMarketID = slot++;
    const int sets = static_cast<int>(getHomeQiWuMarketData().size());
    if (uin == 200101) {
        booth[0].m_stSellItem = curioOf(2, 6);
        booth[1].m_stSellItem = curioOf(3, 4);
    } else if (uin % 3 != 0 && sets > 0) {
        // With 4 sets, 200102 leaves 2 and so takes set 3; 200102 / 7 is 28586, which leaves 2 of
        // 6 and so takes position 3. A uin divisible by three keeps an empty booth.
        booth[0].m_stSellItem = curioOf(static_cast<int>(uin % sets) + 1, static_cast<int>(uin / 7 % 6) + 1);
    }
    return booth;
}

std::vector<BoothRow>& boothOf(Session& s, std::int64_t uin) {
    auto& booths = homeOf(s).othersBooths;
    // Filled at the first look only; later calls return the stored booth with the swaps made in
    // it. Adding further booths to the map does not invalidate the reference returned.
    if (!booths.contains(uin)) booths[uin] = firstBoothOf(uin);
    return booths[uin];
}

MarketOwnerRow ownerRow(Session& s, const OtherPlayer& player) {
    return {{player.key.uin, player.key.groupId, player.nick, player.level, player.vipLevel, player.avatarIcon,
             player.avatarBorder},
            boothOf(s, player.key.uin)};
}

BoothOwners friendsBooths(Session& s) {
    BoothOwners reply;
    for (const OtherPlayer& player : otherPlayers()) {
        if (isFriend(s, player.key.uin)) reply.owners.push_back(ownerRow(s, player));
    }
    return reply;
}

bool isGuildMate(Session& s, const PlayerKey& key) {
    const auto& members = guildHall(s).guild.members;
    return std::ranges::find(members, key, &GuildMate::key) != members.end();
}

BoothOwners guildBooths(Session& s) {
    BoothOwners reply;
    for (const GuildMate& mate : guildHall(s).guild.members) {
        // Members that otherPlayer does not find are left out of the list.
        if (const auto player = otherPlayer(mate.key)) reply.owners.push_back(ownerRow(s, *player));
    }
    return reply;
}

// One curio of the player's for one of the same set in the other's booth.
BuySwapMarketItem::Reply swapWith(Session& s, const BuySwapMarketItem& request) {
    const PlayerKey key{request.groupId, request.uin};
    require(otherPlayer(key) && (isFriend(s, key.uin) || isGuildMate(s, key)), TARGET_NOT_FOUND);
    std::vector<BoothRow>& booth = boothOf(s, request.uin);
    const auto slot = std::ranges::find(booth, request.marketId, &BoothRow::m_iMarketID);
    require(slot != booth.end() && slot->m_stSellItem.type != 0, PARAMETER_ERROR);
    const ItemTriple received = slot->m_stSellItem;
    const ItemTriple given{request.given.type, request.given.id, 1};
    const auto set = getQiWuType(given.type, given.id);
    // The set must be tested on its own, because two empty optionals compare equal and would let
    // through two items that belong to no set.
    require(request.given.amount == 1 && set && set == getQiWuType(received.type, received.id), PARAMETER_ERROR);
    s.pay(given);
    s.grant(received);
    // The given curio takes the place of the received one under the same market id, so it can be
    // swapped for again later.
    slot->m_stSellItem = given;
    return {request.uin, request.groupId, request.marketId, received, given};
}

// A full set of the first kind, most of the second with one to swap, and a little of the third.
void giveCurios(Session& s) {
    // Returns a copy of the list, which the views below then own while the loops run.
    const auto curiosOf = [](int set) { return getHomeQiWuConsumeByID(set)->curios; };
    for (const ItemTriple& curio : curiosOf(1)) s.grant({curio.type, curio.id, 1});
    s.grant({curiosOf(1).front().type, curiosOf(1).front().id, 1});
    // Leaves out the sixth piece, which the first friend offers in firstBoothOf.
    for (const ItemTriple& curio : curiosOf(2) | std::views::take(5)) s.grant({curio.type, curio.id, 1});
    s.grant(curioOf(2, 1));
    for (const ItemTriple& curio : curiosOf(3) | std::views::take(2)) s.grant({curio.type, curio.id, 1});
}

// The sample veteran has tended his home today: every plot grows; he harvested the first two this morning and the
// others within the hour, as a harvest leaves them (planted anew when harvested). The reward of his visitors is taken,
// and the last curio of the first set went to buy the others.
void tendVeteransHome(Session& s) {
    Homestead& home = homeOf(s);
    const int plants = static_cast<int>(getPlantList().size());
    // Two counters: index runs over all plots, while plant advances only at those with nothing
    // planted.
    for (int plant = 0, index = 0; GardenPlot & plot : home.plots) {
        const std::int64_t harvested = s.now() - (index++ < 2 ? 3 * SECONDS_PER_HOUR : 20 * 60);
        // Empty plots take the plants in turn from 1: with 4 plants they get 1, 2, 3, 4, then 1
        // again.
        const int grows = plot.m_iPlantID != 0 ? plot.m_iPlantID : plant++ % plants + 1;
        plot = {plot.m_iLandID, grows, harvested, harvested};
    }
    // With too few visits claimVisited would refuse, so it is called only when the count suffices.
    if (home.visits.m_iVIsitedCount >= getVisitCount().visited_count) claimVisited(s);
    const ItemTriple& last = getHomeQiWuConsumeByID(1)->curios.back();
    // Pays every copy held, however many there are, so that none of this curio is left.
    s.pay({last.type, last.id, s.count(last.type, last.id)});
}

}  // namespace

void addHomesteadAnswers(Server& server) {
    server.onVeteran(giveCurios);
    server.onPlainVeteran(tendVeteransHome);
    server.onDayChange(startTheDay);
    server.on<GetHomeInfo>([](Session& s) {
        // Runs before the reply is built, so the booth has already changed when the player next
        // asks for it.
        swapForABoothCurio(s);
        return GetHomeInfo::Reply{{homeEnvironment(s)}, homeOf(s).visits};
    });
    server.on<GetHomeFarmInfo>([](Session& s) {
        return GetHomeFarmInfo::Reply{getGardenAddSpeed(gardenLevel(s)), getGardenReserves(gardenLevel(s)),
                                      homeOf(s).plots};
    });
    server.on<GetHomeFarmHarvest>(harvestPlots);
    server.on<HomePlantTree>(plant);
    server.on<HomeCheckVisit>(visitStates);
    server.on<GetHomeVisitInfo>(visitInfo);
    server.on<HomeVisitHero>(visitHero);
    server.on<HomeVisitedGetAward>(claimVisited);
    server.on<GetSelfMarketInfo>([](Session& s) { return GetSelfMarketInfo::Reply{homeOf(s).booth}; });
    server.on<RemoveSwapMarketItem>(takeDown);
    server.on<AddSwapMarketItem>(putUp);
    server.on<HomeExchange>(deliver);
    server.on<GetFriendMarketInfo>(friendsBooths);
    server.on<GetGuildMarketInfo>(guildBooths);
    server.on<BuySwapMarketItem>(swapWith);
}

}  // namespace localserver

/*
 * Runs the visits to friends' homes: the sliding friend list, entering a home, the gift from one
 * of its heroes and the way back. A tap on a row asks the server for that home, and `onVisitInfo`
 * stores the reply in `curVisitTeamData_`, which `tryVisit` needs before a hero can give anything.
 * `curTag_` is the visited friend's row in the list, and `allFriendVisitState_` tells which
 * friends are already visited. Replies are handled through a weak pointer, since the layer may be
 * gone by the time they come.
 */
#include "engine/action.h"
#include "engine/sound.h"
#include "features/homestead/screens.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/game_item.h"
#include "player/home/home.h"
#include "player/social/friends.h"
#include "routes/city.h"
#include "rules/friendship.h"
#include "tables/homestead.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "widgets/icon_spots.h"
#include "widgets/reward_box.h"

namespace {

constexpr double SLIDE_SECONDS = 0.1;
constexpr double WIDE_RATIO = 2.0;
constexpr Vec2 AWARD_TARGET{1000, 43};

// Windows at least twice as wide as high slide the panel 3% of their width further: 2400x1080 has
// a ratio of 2.22 and gives 72, while 1920x1080 gives 0. Showing and hiding must both add it, or
// the panel would not return to where it began.
double wideExtra() {
    const Size window = director::visibleSize();
    return window.width / window.height >= WIDE_RATIO ? window.width * 0.03 : 0;
}

std::string gradeText(int intimacy) { return std::to_string(GetIntimacyInfo(intimacy).grade) + "Cấp"; }

// Highest VIP first; the stable sort keeps friends of equal VIP in the order of the friend list.
std::vector<FriendRow> friendsByVip() {
    std::vector<FriendRow> friends = qxdata::Friend().GetFriendList();
    std::ranges::stable_sort(friends, std::greater(), &FriendRow::m_iVip);
    return friends;
}

// The lookup goes by uin alone, so the group is compared afterwards; a friend with the same uin in
// another group counts as not found.
Found<const FriendRow> friendWithKey(const PlayerKey& key) {
    const auto found = qxdata::Friend().GetFriend(key.uin);
    return found && found->m_iGroupID == key.groupId ? found : nullptr;
}

// The index can outlive the rows, because hiding the list empties it, so anything out of range
// gives null.
Widget* rowAt(ListView& list, std::optional<int> index) {
    const auto& rows = list.getItems();
    return index && *index >= 0 && *index < std::ssize(rows) ? dynamic_cast<Widget*>(rows[*index]) : nullptr;
}

}  // namespace

std::optional<std::string> HomeMainLayer::getVisitName(std::int64_t uin, int groupId) {
    const auto owner = friendWithKey({groupId, uin});
    return owner ? std::optional(owner->m_strNick) : std::nullopt;
}

void HomeMainLayer::getFriendVisitState() {
    HomeCheckVisit request;
    // The last field is the visited flag, sent as 0; the answer comes back in the reply's states.
    for (const FriendRow& row : qxdata::Friend().GetFriendList())
        request.friends.push_back({row.m_iGroupID, row.m_iUin, 0});
    sendMessage(request, [self = weak(this)](const HomeCheckVisit::Reply& reply) {
        if (self) self->allFriendVisitState_ = reply;
    });
}

bool HomeMainLayer::getState(const PlayerKey& key) const {
    // Until a state exists, nobody counts as visited.
    if (!allFriendVisitState_) return false;
    const auto state = findFirst(allFriendVisitState_->states, [&](const VisitState& row) {
        return row.groupId == key.groupId && row.uin == key.uin;
    });
    return state && state->visited == 1;
}

// Works before the server's states have come as well: it then starts an empty set and adds the
// friend as visited. A row that already exists is changed in place, so that no duplicate arises.
void HomeMainLayer::setState(const PlayerKey& key) {
    if (!allFriendVisitState_) allFriendVisitState_.emplace();
    bool found = false;
    for (VisitState& row : allFriendVisitState_->states) {
        if (row.groupId != key.groupId || row.uin != key.uin) continue;
        row.visited = 1;
        found = true;
    }
    if (!found) allFriendVisitState_->states.push_back({key.groupId, key.uin, 1});
}

// Read from the home data once and then kept, so that the visits `tryVisit` adds are counted on
// top of it. No visit data counts as 0.
int HomeMainLayer::todayVisitCount() {
    if (!todayVisitCount_) {
        const auto visits = qxdata::Home().getVisitData();
        todayVisitCount_ = visits ? visits->m_iVIsitCount : 0;
    }
    return *todayVisitCount_;
}

void HomeMainLayer::drawVisitCount() {
    textAt("friendlist.visitedNum")
        ->setString(std::to_string(todayVisitCount()) + "/" + std::to_string(getVisitCount().visit_count));
}

void HomeMainLayer::showFriendList() {
    friendRows_->removeAllItems();
    Node* panel = at("right.friendlist");
    Widget* button = at("right.friends");
    panel->stopAllActions();
    button->stopAllActions();
    button->setScale(1);
    // The button and the panel's own `friendlist.min` take touches by turns. The slides are
    // relative moves, so showing the list twice in a row would push the panel too far.
    button->setTouchEnabled(false);
    at("friendlist.min")->setTouchEnabled(true);
    button->runAction(act::moveBy(SLIDE_SECONDS, {button->getContentSize().width, 0}));
    button->setVisible(false);
    panel->setVisible(true);
    panel->runAction(act::moveBy(SLIDE_SECONDS, {-(panel->getContentSize().width + wideExtra()), 0}));
    drawVisitCount();
    // The index belongs to the rows built below; it is set again if the friend whose home is open
    // is among them.
    curTag_.reset();
    Widget* model = at("friendlist.row");
    // `index` is the place in the sorted list and also in `friendRows_`, which was emptied above.
    // Both the callback and `curTag_` depend on the two staying equal.
    for (int index = 0; const FriendRow& row : friendsByVip()) {
        auto* item = dynamic_cast<Widget*>(model->clone());
        item->setVisible(true);
        item->setName("friend_" + std::to_string(row.m_iUin));
        item->textAt("name")->setString(row.m_strNick);
        item->at("check")->setVisible(false);
        showPlayerIcon(item->at("head"), row.m_iAvatarIcon, row.m_iAvatarBorder);
        item->textAt("Text_15")->setString(gradeText(row.m_iIntiMacy));
        const PlayerKey key{row.m_iGroupID, row.m_iUin};
        helper::GrayManager::setGray(item->at("visited"), getState(key));
        if (row.m_iUin == curInFriendHomeID_ && row.m_iGroupID == curInFriendHomeGroupId_) curTag_ = index;
        item->setCallback([this, key, index] { enterFriendHome(key, index); }, feedback::click);
        friendRows_->pushBackCustomItem(item);
        ++index;
    }
    openGuideOnce(1, 1);
}

void HomeMainLayer::HideFriendList() {
    Node* panel = at("right.friendlist");
    Widget* button = at("right.friends");
    panel->stopAllActions();
    button->stopAllActions();
    button->setScale(1);
    button->setTouchEnabled(true);
    at("friendlist.min")->setTouchEnabled(false);
    // The exact reverse of the distances in `showFriendList`.
    panel->runAction(act::moveBy(SLIDE_SECONDS, {panel->getContentSize().width + wideExtra(), 0}));
    button->runAction(act::moveBy(SLIDE_SECONDS, {-button->getContentSize().width, 0}));
    button->setVisible(true);
    // `curTag_` keeps its value here; `rowAt` gives null for it while the list is empty.
    friendRows_->removeAllItems();
}

// Checks one row and unchecks the others; a number that fits no row unchecks them all.
void HomeMainLayer::refreshChooseState(int row) {
    for (int index = 0; Node * item : friendRows_->getItems()) item->findByPath("check")->setVisible(index++ == row);
}

// The check mark moves to the row at once, but `curTag_` and the current home change when the
// reply arrives.
void HomeMainLayer::enterFriendHome(const PlayerKey& key, std::optional<int> row) {
    showCloud();
    checkAllRedPoint(false);
    openGuideOnce(1, 2);
    sendMessage(GetHomeVisitInfo{key.groupId, key.uin}, [self = weak(this), row](const GetHomeVisitInfo::Reply& reply) {
        if (self) self->onVisitInfo(reply, row);
    });
    if (row) refreshChooseState(*row);
}

// Enters a home without a tap on the list, and does nothing for a player who is not a friend.
void HomeMainLayer::showFriendHome(const PlayerKey& key) {
    if (!friendWithKey(key)) return;
    sendMessage(GetHomeVisitInfo{key.groupId, key.uin}, [self = weak(this)](const GetHomeVisitInfo::Reply& reply) {
        if (!self) return;
        // Called for its effect: it fills the cached count if nothing has read it yet.
        self->todayVisitCount();
        self->onVisitInfo(reply, {});
    });
}

void HomeMainLayer::onVisitInfo(const GetHomeVisitInfo::Reply& reply, std::optional<int> row) {
    // The key comes from the reply, so the stored ids and the stored visit data name the same
    // home.
    const PlayerKey key{reply.m_iVisitGroupID, reply.m_iVisitUID};
    curInFriendHomeID_ = key.uin;
    curInFriendHomeGroupId_ = key.groupId;
    curVisitTeamData_ = reply;
    refreshFriendHomePanel(true);
    showAnimation(reply.m_iFollowPetId);
    // Without a row, as from `showFriendHome`, the earlier choice stays.
    if (row) curTag_ = row;
    const auto owner = friendWithKey(key);
    // An owner who is not in the friend list counts as level 0, and the top menu gets no avatar
    // border.
    const int level = owner ? owner->m_iLevel : 0;
    // These two show while the owner's level is below the one that opens the building: with an
    // opening level of 20 they show at 19 and hide at 20.
    at("center.opne")->setVisible(level < buildingOpenLevel(HOME_CURIO_MARKET));
    at("center.opne_1")->setVisible(level < buildingOpenLevel(HOME_EXPEDITIONS));
    routes::city::showHomeTopMenu({.name = reply.m_stOtherInfo.nick,
                                   .environment = reply.m_stHomeInfo.total,
                                   .avatarIcon = reply.m_stOtherInfo.avatarIcon,
                                   .avatarBorder = owner ? std::optional(owner->m_iAvatarBorder) : std::nullopt,
                                   .isFriend = true});
}

void HomeMainLayer::showGiftBoxes(bool on) {
    for (const Walker& walker : teamRoleList_) {
        // Pets are passed over, and so are walkers that have no figure.
        if (!walker.boolPet && walker.figure && !on) GameEffect::RemoveEffect("effect_homebox", walker.figure.get());
    }
}

// The friend is marked visited before the request, and stays so when the server refuses it: the server is the
// authority on the limits, and the mark only spares pointless requests.
void HomeMainLayer::tryVisit(const Walker& hero) {
    if (!curVisitTeamData_ || hero.boolPet) return;
    const PlayerKey key{curVisitTeamData_->m_iVisitGroupID, curVisitTeamData_->m_iVisitUID};
    // One visit per friend: the mark is set before anything is sent, so a second tap, on this hero
    // or another, stops here even while the first request is under way.
    if (getState(key)) return;
    setState(key);
    if (Widget* row = rowAt(*friendRows_, curTag_)) helper::GrayManager::setGray(row->at("visited"), true);
    // Tested after the marking, so with 5 of 5 visits used the row still turns grey, but no
    // request goes out.
    if (todayVisitCount() >= getVisitCount().visit_count) return;
    // Copied now, because the hero may have walked on or be gone when the reply comes.
    const Vec2 from = hero.actor->getPosition();
    sendMessage(HomeVisitHero{key.groupId, key.uin, hero.cardId},
                [self = weak(this), from, key](const HomeVisitHero::Reply& reply) {
                    // With the layer gone there is nothing to redraw, but the player still sees
                    // the reward.
                    if (!self) return showRewardBox(ItemTriples{reply.m_stAward});
                    self->getVisitAward(reply.m_stAward, from);
                    // The getter fills the cache if it is empty, so a count of 3 becomes 4 in
                    // either case.
                    self->todayVisitCount_ = self->todayVisitCount() + 1;
                    self->drawVisitCount();
                    // A gain of 0 shows no message.
                    if (const int gained = qxdata::Base().getAddIntimacy()) self->tellIntimacy(key, gained);
                    if (Widget* row = rowAt(*self->friendRows_, self->curTag_))
                        row->textAt("Text_15")->setString(gradeText(qxdata::Base().getIntimacy()));
                    showRewardBox(ItemTriples{reply.m_stAward});
                    self->showGiftBoxes(false);
                });
}

// The friend may have left the friend list since the home was entered.
void HomeMainLayer::tellIntimacy(const PlayerKey& key, int gained) {
    // Without a name the message gives just the amount.
    const auto name = getVisitName(key.uin, key.groupId);
    const std::string amount = std::to_string(gained);
    GameNotice::ShowTextGet(name ? "và" + *name + ", thân mật +" + amount : "Thân mật +" + amount);
}

void HomeMainLayer::getVisitAward(const ItemTriple& award, Vec2 from) {
    auto* spot = center_->add<Node>();
    spot->setContentSize({110, 110});
    spot->setAnchorPoint(0.5, 0.5);
    spot->setPosition(from);
    spot->setScale(0.5);
    spot->setLocalZOrder(1200);
    spot->setStacked(true);
    showItemIcon(spot, award);
    // The spin has no end of its own. The other action moves the icon for one second, about two
    // turns, and then removes the node, which ends both.
    spot->runAction(act::repeatForever(act::rotateBy(0.5, 360)));
    spot->runAction(act::sequence({act::moveTo(1, AWARD_TARGET), act::removeSelf()}));
}

void HomeMainLayer::backToHome() {
    refreshFriendHomePanel(false);
    sound::playEffect("sound_ui_return");
    // From here on no friend's home counts as open: the zero ids keep `showFriendList` from
    // choosing a row, and without the visit data `tryVisit` returns at once.
    curInFriendHomeID_ = 0;
    curInFriendHomeGroupId_ = 0;
    curVisitTeamData_.reset();
    showAnimation(qxdata::Pet().getFollowPet());
    setTitle();
    fromFriend_.reset();
    checkAllRedPoint(true);
    at("right_down.Image_8")->setVisible(false);
    for (const char* plate : {"center.search.name_bg", "center.market.name_bg", "center.farm.name_bg"})
        at(plate)->setVisible(true);
    showCloud();
}

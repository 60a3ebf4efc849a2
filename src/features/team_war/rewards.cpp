/*
 * Runs two reward screens: three cards to turn over for a passed stage's chest, and a ring of
 * twelve prizes that a highlight walks around. A turn or a draw only sends a request; the reply's
 * callback books the items first and then looks the screen up again with find(), so a closed
 * screen loses no reward. The cards are redrawn from the stored team data through
 * _UpdataRewardCard. For the ring, getBuShu turns the prize already won into a number of steps,
 * doAction queues them, step moves the highlight and finish shows the result.
 */
#include "features/team_war/rewards.h"

#include "base/random.h"
#include "engine/action.h"
#include "engine/effect.h"
#include "features/team_war/lobby.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "player/modes/team_war.h"
#include "tables/items.h"
#include "tables/team_war.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/reward_box.h"

namespace {

constexpr int CARDS = 3;
constexpr Vec2 GATHERING{300, 212};
constexpr double CARD_Y = 212;

// Prices go by how many cards are turned, not by which card. A turn without a row in the table
// yields FREE, which is static so that the returned reference outlives the call.
const ItemTriple& turnPrice(int turn) {
    static const ItemTriple FREE;
    const auto price = atPosition(getTurnCardCost(), turn);
    return price ? price->cost : FREE;
}

// Whatever is still open, the player pays and gains exactly once a reply.
void applyTurn(const TurnTeamBoxAward::Reply& reply) {
    if (!reply.price.empty())
        addPropNumber(reply.price.front().type, reply.price.front().id, -reply.price.front().amount);
    AddPropData(reply.rewards);
}

// A card of type 0 is still covered, so types 7, 0, 3 count as two turned cards.
int turnedCount(const ItemTriples& cards) {
    return static_cast<int>(std::ranges::count_if(cards, [](const ItemTriple& card) { return card.type != 0; }));
}

Action narrowAndBack() { return act::sequence({act::scaleTo(0.2, 0.05, 1), act::scaleTo(0.2, 1, 1)}); }

// The wait of 2 seconds lets the flips of runOpening, 1.8 seconds long, end first. The whole
// movement takes 2.6 seconds.
Action gather(double x) {
    return act::sequence({act::delay(2), act::moveTo(0.2, GATHERING), act::delay(0.2), act::moveTo(0.2, {x, CARD_Y})});
}

}  // namespace

OpenRewardCardLayer::OpenRewardCardLayer(int chest)
    : Screen(common::res::open_reward_card_layer, {.name = "open_reward_card_layer", .order = SPECIAL_LAYER_ORDER}),
      chest_(chest) {
    closeOnTap("center.mask");
    // The request carries 0 for this button and 1 to 3 for a single card, so the two cannot be
    // confused.
    onTap("center.openall_btn", [this] { turn(0); });
    for (int k = 1; k <= CARDS; ++k) {
        onTap("center.bg.open_btn" + std::to_string(k), [this, k] { turn(k); });
        at("center.bg.card_mask" + std::to_string(k))->setCallback([this, k] { turn(k); }, feedback::none);
    }
}

OpenRewardCardLayer* OpenRewardCardLayer::find() { return getDialog<OpenRewardCardLayer>(); }

// Fills the card faces from the chest's bag, then plays the opening or, with all three cards
// turned already, goes straight to the final state. Without a bag the faces stay as the layout has
// them.
void OpenRewardCardLayer::show() {
    Screen::show();
    const auto bagName = lookup(qxdata::TeamWar().getTeamData().m_strBoxBagVec, chest_);
    const auto bag = bagName ? tables::_cardbag(*bagName) : Record<BagRows>{};
    for (int k = 1; bag && k <= std::min<int>(CARDS, bag->size()); ++k) {
        const ItemTriple item = (*bag)[k - 1].item();
        Widget* card = at("center.bg.Card_" + std::to_string(k));
        card->textAt("name")->setString(GameItem::getName(item.type, item.id));
        showItemIcon(card->at("reward"), item);
    }
    if (turnedCount(qxdata::TeamWar().chestCards(chest_)) == CARDS) return _UpdataRewardCard();
    runOpening();
}

// Shows the faces, covers them again and shuffles the cards, with the buttons hidden and animask
// up until _UpdataRewardCard ends that. The closing delay of 2.8 seconds must stay longer than the
// movement in gather.
void OpenRewardCardLayer::runOpening() {
    at("center.openall_btn")->setVisible(false);
    at("center.animask")->setVisible(true);
    for (int k = 1; k <= CARDS; ++k) {
        at("center.bg.open_btn" + std::to_string(k))->setVisible(false);
        Widget* card = at("center.bg.Card_" + std::to_string(k));
        Widget* cover = at("center.bg.card_mask" + std::to_string(k));
        const double x = 200.0 * k - 100;
        card->runAction(act::sequence({narrowAndBack(), act::delay(1), narrowAndBack()}));
        card->runAction(gather(x));
        // Runs in step with the card's own flips: the cover disappears at 0.2 seconds and returns
        // at 1.6 seconds, both times when it is narrowest, so the swap is hardly seen.
        cover->runAction(act::sequence({act::scaleTo(0.2, 0.05, 1), act::hide(), act::scaleTo(0.2, 1, 1), act::delay(1),
                                        act::scaleTo(0.2, 0.05, 1), act::show(), act::scaleTo(0.2, 1, 1)}));
        cover->runAction(gather(x));
    }
    runAction(act::sequence({act::delay(2.8), act::call([this] { _UpdataRewardCard(); })}));
}

void OpenRewardCardLayer::_UpdataRewardCard() {
    at("center.animask")->setVisible(false);
    const ItemTriples cards = qxdata::TeamWar().chestCards(chest_);
    const int turned = turnedCount(cards);
    // Each covered card shows the price of the next turn: with one card turned, that of turn 2.
    const std::string price = turned == 0 ? "Miễn phí" : std::to_string(turnPrice(turned + 1).amount);
    for (int k = 1; k <= CARDS; ++k) {
        const std::string number = std::to_string(k);
        // The stored list can be shorter than three, even empty, and a missing entry counts as not
        // turned.
        const bool isTurned = k <= static_cast<int>(cards.size()) && cards[k - 1].type != 0;
        at("center.bg.card_mask" + number)->setVisible(!isTurned);
        at("center.bg.open_btn" + number)->setVisible(!isTurned);
        textAt("center.bg.open_btn" + number + ".consume")->setString(price);
        at("center.bg.open_btn" + number + ".price_icon")->setVisible(turned != 0);
        if (!isTurned) continue;
        Widget* card = at("center.bg.Card_" + number);
        card->textAt("name")->setString(GameItem::getName(cards[k - 1].type, cards[k - 1].id));
        showItemIcon(card->at("reward"), cards[k - 1]);
    }
    // The first turn adds nothing to the sum. If turns 2 and 3 cost 20 and 50, the button asks 70
    // with none or one turned and 50 with two.
    const std::int64_t all = turned == 2 ? turnPrice(3).amount : turnPrice(2).amount + turnPrice(3).amount;
    at("center.openall_btn")->setVisible(turned < CARDS);
    textAt("center.openall_btn.consume")->setString(std::to_string(all));
}

// The callback does not capture this, because the screen may be gone when the reply comes; the
// items are booked in either case.
void OpenRewardCardLayer::turn(int card) {
    sendMessage(TurnTeamBoxAward{chest_, card},
                [](const TurnTeamBoxAward::Reply& reply) {
                    applyTurn(reply);
                    if (OpenRewardCardLayer* flip = find()) flip->_UpdataRewardCard();
                },
                {.ownAnswer = true});
}

namespace {

constexpr int RING_PLACES = 12;
constexpr std::array<Vec2, RING_PLACES> RING{{{88, 250},
                                              {228, 250},
                                              {368, 250},
                                              {510, 250},
                                              {510, 141},
                                              {510, 33},
                                              {510, -76},
                                              {368, -76},
                                              {228, -76},
                                              {88, -76},
                                              {88, 33},
                                              {88, 141}}};
constexpr double STEP_SECONDS = 0.1;

// Places 1, 4, 7 and 10 are the corners of RING.
bool isCorner(int place) { return place % 3 == 1; }

const BagRows* ringBag() {
    const auto bag = tables::_cardbag(getTeamWarBaseInfo().lottery_default_bag);
    return bag ? &*bag : nullptr;
}

}  // namespace

FriendshipPreciousLayer::FriendshipPreciousLayer()
    : Screen(common::res::friendship_precious_layer, {.name = "FriendshipPreciousLayer"}) {
    closeOnTap("center.close");
    onTap("center.btn_confirm", [this] { draw(); });
    buildRing();
    const TeamWarSettings& settings = getTeamWarBaseInfo();
    showCounters(std::min(qxdata::TeamWar().getTeamLotteryLucky(), settings.lottery_max_lucky));
    textAt("center.btn_confirm.consumecount")->setString(std::to_string(settings.lotteryCost.amount));
    highlight_ = at("center.awardlist")->add<ImageView>("ui_main/common_item/selecttexiao.png");
    highlight_->setAnchorPoint({0.5, 0.5});
    highlight_->setVisible(false);
    highlight_->setLocalZOrder(2);
    at("center.mask111")->setVisible(false);
}

FriendshipPreciousLayer* FriendshipPreciousLayer::find() { return getDialog<FriendshipPreciousLayer>(); }

void FriendshipPreciousLayer::buildRing() {
    const BagRows* bag = ringBag();
    Widget* ring = at("center.awardlist");
    // Places beyond the bag's size stay empty, and rows beyond twelve are not shown.
    for (int place = 1; bag && place <= std::min<int>(RING_PLACES, bag->size()); ++place) {
        auto* spot = ring->add<Panel>();
        spot->setName("prize_" + std::to_string(place));
        spot->setContentSize({60, 60});
        spot->setAnchorPoint({0.5, 0.5});
        spot->setPosition(RING[place - 1]);
        spot->setLocalZOrder(1);
        HeadIcon* icon = showItemIcon(spot, (*bag)[place - 1].item());
        if (!isCorner(place)) continue;
        auto* frame = icon->add<ImageView>("ui_main/TeamWar/bigjiangbg.png");
        frame->setAnchorPoint({0.5, 0.5});
        frame->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
        frame->setScale(1.3);
        frame->setLocalZOrder(-1);
    }
}

// The luck text is written as given: at opening it is held to the maximum, after a draw it is the server's.
void FriendshipPreciousLayer::showCounters(int luck) {
    const TeamWarSettings& settings = getTeamWarBaseInfo();
    // At least 1 keeps the division valid when the maximum is 0. Luck 30 of 120 fills 25 percent
    // of the bar.
    const int most = std::max(settings.lottery_max_lucky, 1);
    at<LoadingBar>("center.bar")->setPercent(std::min(100.0 * luck / most, 100.0));
    textAt("center.getcount")->setString(std::to_string(getPropNumber(settings.lotteryCost)));
    textAt("center.progress")->setString(std::to_string(luck) + "/" + std::to_string(settings.lottery_max_lucky));
}

void FriendshipPreciousLayer::draw() {
    const ItemTriple& cost = getTeamWarBaseInfo().lotteryCost;
    if (getPropNumber(cost) < cost.amount) return GameNotice::ShowTextNotice("Không đủ đạo cụ");
    // The price is taken only when the reply arrives. The cost is captured by copy, so the amount
    // charged is the one checked above.
    sendMessage(TeamLottery{},
                [cost](const TeamLottery::Reply& reply) {
                    addPropNumber(cost.type, cost.id, -cost.amount);
                    addPropNumber(reply.won);
                    if (FriendshipPreciousLayer* treasure = find()) {
                        treasure->at("center.mask111")->setVisible(true);
                        treasure->doAction(treasure->getBuShu(reply.won), reply);
                    }
                    if (TeamWarLayer* lobby = TeamWarLayer::find()) lobby->_UpdateRewardBtnRed();
                },
                {.ownAnswer = true});
}

// A full turn adds 12 steps and so does not change where the walk ends: a prize at place 5 with
// two turns gives 29 steps. If the item stands in the bag twice, the later place wins; an item not
// found there ends the walk on place 12.
int FriendshipPreciousLayer::getBuShu(const ItemTriple& won) const {
    int place = 0;
    if (const BagRows* bag = ringBag()) {
        for (int k = 1; k <= static_cast<int>(bag->size()); ++k) {
            if ((*bag)[k - 1].item() == won) place = k;
        }
    }
    return RING_PLACES * gameRandom().between(1, 3) + place;
}

void FriendshipPreciousLayer::doAction(int steps, const TeamLottery::Reply& reply) {
    at("center.awardlist")->removeChildByName("effect_283");
    // The count from getBuShu assumes a start at 0, so that the first step lands on place 1.
    place_ = 0;
    std::vector<Action> walk;
    for (int i = 1; i <= steps; ++i) {
        walk.push_back(act::delay(STEP_SECONDS));
        walk.push_back(act::call([this, last = i == steps] { step(last); }));
    }
    // Stops a walk still running, since two would both advance place_.
    highlight_->stopAllActions();
    highlight_->runAction(act::sequence({act::easeSineInOut(act::sequence(std::move(walk))), act::delay(0.6),
                                         act::call([this, reply] { finish(reply); })}));
}

void FriendshipPreciousLayer::step(bool last) {
    place_ = place_ % RING_PLACES + 1;
    const Vec2 point = RING[place_ - 1];
    if (!last) {
        highlight_->setVisible(true);
        highlight_->setPosition(point);
        return;
    }
    auto* effect = at("center.awardlist")->add<FrameEffect>("effect_283");
    // The name is what doAction uses to remove the effect before the next walk.
    effect->setName("effect_283");
    effect->setPosition(point);
    effect->setScale(0.85);
    effect->setLocalZOrder(2);
    effect->loop();
    at("center.mask111")->setVisible(false);
    GameSound::PlaySound("sound_fight_get_ball");
    highlight_->setVisible(false);
}

// The prize and its price were counted when the reply came; the walk only shows them.
void FriendshipPreciousLayer::finish(const TeamLottery::Reply& reply) {
    showRewardBox(ItemTriples{reply.won});
    showCounters(reply.luck);
}

/*
 * Draws one stronghold of either side and sends the requests to fight or repair it. The screen
 * keeps only a side and a position, and looks the row up again for each redraw or request.
 * initCityData redraws everything from the held war data and can be called again whenever that
 * data changes. It shares opening_ with OpenrewardBox, so that a redraw while the box opens does
 * not restart the waiting animation.
 */
#include "base/text.h"
#include "engine/action.h"
#include "engine/node_timers.h"
#include "features/guild_war/screens.h"
#include "net/send_message.h"
#include "player/modes/guild_war.h"
#include "protocol/buy_resource_ids.h"
#include "protocol/guild.h"
#include "routes/buy_resource.h"
#include "routes/city.h"
#include "routes/team.h"
#include "ui/dialog.h"
#include "ui/game_effect.h"
#include "widgets/icon_spots.h"
#include "widgets/reward_box.h"

namespace {

constexpr int BOX_WAIT = 801;
constexpr Color UNBROKEN = Color::rgb(0x512f1e);
constexpr Color BROKEN_BY_ENEMY = Color::rgb(0xff1b1b);
constexpr Color BROKEN_BY_MATE = Color::rgb(0x009f1a);

// Difficulties count from 1 and the list from 0, and the list may be shorter than the difficulty:
// with two occupiers, difficulty 2 reads entry 1 and difficulty 3 gives an empty name.
std::string breakerName(const StrongholdRow& held, int difficulty) {
    return difficulty <= std::ssize(held.occupiers) ? held.occupiers[difficulty - 1] : "";
}

}  // namespace

GVGChallengeLayer::GVGChallengeLayer(GuildWarMapSide side, int index)
    : GuildWarPopup(common::res::gvg_challenge_layer, {.name = "gvg_challenge_layer"}), side_(side), index_(index) {
    // Both start hidden because initCityData returns early when no stronghold is held at this
    // position, and would then leave them showing.
    at("btn_team")->setVisible(false);
    at("btn_repair")->setVisible(false);
    onTap(
        "btn_close", [this] { close(); }, feedback::back);
    onTap("btn_team", [this] { setTeam(); });
    onTap("btn_repair", [this] { repair(); });
    onTap("reward.box", [this] { OpenrewardBox(); });
    for (int difficulty = 1; difficulty <= DIFFICULTIES; ++difficulty)
        onTap(formatText("row_%d.btn_challenge", difficulty), [this, difficulty] { challenge(difficulty); });
    initCityData();
}

Found<const StrongholdRow> GVGChallengeLayer::initDataByType() const { return strongholdAt(side_, index_); }

// Lights stars by count, not by which difficulties fell: with only 2 and 5 broken, the count is 2
// and star_1 and star_2 light up.
void GVGChallengeLayer::showCStar(int stars) {
    for (int star = 1; star <= DIFFICULTIES; ++star) at(formatText("stars.star_%d", star))->setVisible(star <= stars);
}

void GVGChallengeLayer::initCityData() {
    const auto held = initDataByType();
    if (!held) return;
    const bool pending = !qxdata::GVG().getMyReward().empty();
    at("reward")->setVisible(pending && !opening_);
    if (pending && !opening_) playBoxWaiting();
    const bool enemy = side_ == enemy_guild_map;
    at("btn_team")->setVisible(enemy);
    at("btn_repair")->setVisible(!enemy);
    textAt("nick")->setString(held->defender.name);
    textAt("power")->setString("Chiến lực " + std::to_string(held->defender.fight));
    showCStar(getStarNumByBitMap(held->occupation));
    showPlayerIcon(at("icon"), held->defender.m_iAvatarIcon, held->defender.m_iAvatarBorder);
    for (int difficulty = 1; difficulty <= DIFFICULTIES; ++difficulty) {
        Widget* row = at<Widget>(formatText("row_%d", difficulty));
        const bool broken = isDifficultyBroken(held->occupation, difficulty);
        row->at("broken")->setVisible(broken);
        // Only an enemy stronghold can be challenged, and only at a difficulty not yet broken.
        row->at("btn_challenge")->setVisible(enemy && !broken);
        const std::string breaker = breakerName(*held, difficulty);
        Text* name = row->textAt("breaker");
        name->setString(breaker.empty() ? "Chưa bị công phá" : breaker);
        // On the enemy's side the breaker is one of ours, on our own side an enemy, hence the two
        // colours. The name goes by the occupiers, the broken mark by the occupation flags.
        name->setTextColor(breaker.empty() ? UNBROKEN : enemy ? BROKEN_BY_MATE : BROKEN_BY_ENEMY);
    }
}

void GVGChallengeLayer::playBoxWaiting() {
    Node* box = at("reward.box");
    // initCityData can come here again while the loop runs, so the old one is stopped by its tag
    // before opacity and scale are reset. One round lasts 1.8 seconds: 0.2 + 0.15 + 0.2 + 0.25 +
    // 1.
    box->stopActionByTag(BOX_WAIT);
    box->setOpacity(0);
    box->setScale(0.4);
    box->runAction(act::repeatForever(
                       act::sequence({act::spawn({act::fadeIn(0.2), act::scaleTo(0.1, 1.6)}), act::scaleTo(0.15, 1.4),
                                      act::scaleTo(0.2, 1.55), act::scaleTo(0.25, 1.3), act::delay(1)}))
                       .withTag(BOX_WAIT));
    Node* light = at("reward.light");
    light->stopAllActions();
    light->setScale(2);
    light->runAction(act::repeatForever(act::sequence({act::rotateTo(5, 180), act::rotateTo(5, 360)})));
}

void GVGChallengeLayer::challenge(int difficulty) {
    // Any time other than 0 counts as cooling down, and the tap then leads to the purchase; the
    // map's countdown sets it back to 0 when it runs out.
    if (qxdata::GVG().getCanFightTime() != 0) {
        routes::buy_resource::createBuyResource(REMOVE_GVG_ATK_DEF_CD);
        return;
    }
    const auto held = initDataByType();
    if (held) sendMessage(FightAttackDefense{held->defender.uin, held->defender.group_id, difficulty});
}

void GVGChallengeLayer::setTeam() {
    setVisible(false);
    // The screen is hidden, not closed, so that this callback can bring it back with its side and
    // position kept.
    routes::team::openGuildWarEditor(ifOpen([this] { setVisible(true); }));
}

void GVGChallengeLayer::repair() {
    helper::Dialog::ShowDouble(textByKey("gvg_repair_tip"), ifOpen([this] {
                                   // Looked up when the dialog's callback runs, not when the
                                   // dialog opens, so the request names the defender held at that
                                   // moment.
                                   const auto held = initDataByType();
                                   if (held)
                                       sendMessage(RepairAttackDefense{held->defender.uin, held->defender.group_id});
                               }));
}

// Every pending reward is shown and added together, once the box has opened.
void GVGChallengeLayer::OpenrewardBox() {
    if (opening_) return;
    opening_ = true;
    Button* box = buttonAt("reward.box");
    box->setEnabled(false);
    box->stopAllActions();
    at("reward.light")->stopAllActions();
    box->runAction(act::createShake(0.7, 6, 5));
    // Starts as the 0.7-second shake ends; the rewards follow one second later, at 1.7.
    runFunctionAfeterDelay(ifOpen([this] { GameEffect::SetEffect("effect_baoxiang", at("reward.box")); }), 0.7);
    runFunctionAfeterDelay(ifOpen([this] {
                               at("reward")->setVisible(false);
                               // Taken into a local before the store is emptied, or there would be
                               // nothing left to show. Emptying it also keeps the next redraw from
                               // offering the same rewards again.
                               ItemTriples rewards = qxdata::GVG().getMyReward();
                               qxdata::GVG().setMyReward({});
                               showRewardBox(rewards);
                               buttonAt("reward.box")->setEnabled(true);
                               opening_ = false;
                           }),
                           1.7);
}

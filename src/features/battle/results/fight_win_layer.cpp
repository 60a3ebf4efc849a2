/*
 * Shows a won battle and plays it in timed steps. The constructor turns the win record into
 * display data, fills the marks and reward cells, schedules the animation and finally books the
 * win with writeVictory. The scheduled steps then bring in the heads, stars, rewards, counters,
 * experience bars, buttons and a possible level-up box. They share stage_data, showData and the
 * widgets, and their order matters: changeHeadBar needs the heads that headIconFade adds.
 */
#include "features/battle/results/fight_win_layer.h"

#include <fmt/format.h>
#include <array>

#include "base/number.h"
#include "engine/effect.h"
#include "engine/node_timers.h"
#include "features/battle/results/result_head.h"
#include "host/battle.h"
#include "player/game_item.h"
#include "player/modes/team_war.h"
#include "player/pay_state.h"
#include "player/replay.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "rules/schedules.h"
#include "tables/stage_ids.h"
#include "ui/common_tip.h"
#include "ui/game_effect.h"
#include "ui/layout_paths.h"
#include "ui/turning_light.h"
#include "widgets/icon_spots.h"
#include "widgets/item_gain_texts.h"
#include "widgets/team_upgrade.h"

namespace {

constexpr int REWARDS_PER_ROW = 7;
constexpr double HEAD_ROW_HEIGHT = 100;
constexpr Size GOLD_ONLY_LINE{300, 30};

// Decides both whether the head row shows and whether the rewards move up into its place, so the
// two stay in step.
bool showsHeroes() {
    const BattleKind kind = qxdata::Stage().getMode();
    return kind != BattleKind::MergeFight && kind != BattleKind::ScoreLevel && kind != BattleKind::Huluwa;
}

// Each of the two challenge stages answers to its own buff alone, so daily_buff_xianjiu leaves the
// horse race unmarked.
bool challengeIsBuffed() {
    const int level = g_stageData().level;
    return (level == WINE_OFFERING_STAGE && checkDailyBuff(daily_buff_xianjiu) != 0) ||
           (level == HORSE_RACE_STAGE && checkDailyBuff(daily_buff_paoma) != 0);
}

// Counts up over one second, rewriting the whole text as it goes: halfway to 251 it reads 125
// after the prefix.
void numberAction(Text* label, std::string prefix, std::int64_t target) {
    label->runAction(act::tween(1, [=](Node&, double progress) {
        label->setString(prefix + std::to_string(floorToInteger(target * progress)));
    }));
}

// The backing keeps its middle, and what it holds keeps its place on the screen. Returns how far its right edge moved.
double shortenAroundItsMiddle(Node& backing, Size size) {
    const Size old = backing.getContentSize();
    // Narrowing 500 to 300 gives a shift of 100: the backing moves right by 100 and its children
    // move back by 100, so they stand still on the screen. The right edge comes in by the same
    // 100, which is returned.
    const Vec2 shift{(old.width - size.width) / 2, (old.height - size.height) / 2};
    backing.setContentSize(size);
    backing.setPosition(backing.getPosition() + shift);
    for (Node* child : backing.getChildren()) child->setPosition(child->getPosition() - shift);
    return shift.x;
}

// The day's bonus mark stays beside the short line's end.
void shortenToGoldOnly(Widget& rewards) {
    // The two marks lie beside the backing in the panel, not inside it, so the shift of its
    // children leaves them out and they are moved here.
    const double moved = shortenAroundItsMiddle(*rewards.at("Image4"), GOLD_ONLY_LINE);
    for (const char* mark : {"dailybuff1", "dailybuff2"})
        rewards.at(mark)->setPositionX(rewards.at(mark)->getPositionX() - moved);
}

void fillReward(Widget& cell, const MarkedReward& reward, int index) {
    cell.setName(fmt::format("reward{}", index + 1));
    // The cell stays hidden until rewardEnter shows it, though its gain line is announced right
    // away.
    cell.setVisible(false);
    showItemIcon(cell.at("spot"), reward.item);
    cell.at("perfect")->setVisible(reward.mark == RewardMark::Perfect);
    cell.at("first")->setVisible(reward.mark == RewardMark::First);
    ShowAddText(reward.item.type, reward.item.id, reward.item.amount);
}

}  // namespace

// stage_data is declared before showData in the class and must stay so, because convertData reads
// the record that was just moved in.
FightWinLayer::FightWinLayer(FightWinRecord record)
    : OverBattleScreen(common::res::fight_win_json_res, "fight_win_layer", true),
      stage_data(std::move(record)),
      showData(convertData(stage_data)) {
    onTap("panel_button.button_exit", [this] { exit(); });
    onTap("panel_button.button_replay", [this] { replayCallback(); });
    at("panel_button.button_replay")->setVisible(stage_data.bRePlay);
    for (const char* tip : {"image_star_tip", "Image2"})
        at(tip)->setVisible(qxdata::Stage().getMode() == BattleKind::Normal);
    showMarks();
    if (showData.showsBossDamage) showBossDamage();
    buildRewards();
    effectTimeLine();
    // Booking comes last, after showData has been made, so its values from before the win are not
    // read from data that writeVictory has already changed.
    writeVictory(stage_data, showData);
}

void FightWinLayer::showMarks() {
    const int mode = g_stageData().mode;
    // The card bonus label needs one of these stages, a visible line and an active supreme card,
    // all at once.
    const bool paysCardBonus =
        mode == STAGE_MODE_NORMAL || mode == STAGE_MODE_ELITE || g_stageData().level == HORSE_RACE_STAGE;
    Widget* line = panel_reward->at("Image4");
    // The line always counts the coins, from "+0"; without the experience counter it is the short gold-only line.
    const bool showsScore = showData.score && stage_data.kind != VictoryKind::TeamWar;
    line->setVisible(stage_data.kind != VictoryKind::Huluwa);
    if (!showsScore) shortenToGoldOnly(*panel_reward);
    for (const char* part : {"label_scoreTip", "label_score", "score_gap"}) line->at(part)->setVisible(showsScore);
    line->at("label_vipbuff")->setVisible(line->isVisible() && paysCardBonus && getVIPCardActive(monthly_card_supreme));
    if (stage_data.kind == VictoryKind::Guild) line->textAt("label_scoreTip")->setString("EXP Bang:");
    if (!showData.coinIcon.empty()) line->imageAt("image_gold")->setImage(showData.coinIcon);
    // At most one of the two marks can show, since they ask for opposite modes.
    panel_reward->at("dailybuff1")->setVisible(mode == STAGE_MODE_ELITE && checkDailyBuff(daily_buff_elite_soul) != 0);
    panel_reward->at("dailybuff2")->setVisible(mode != STAGE_MODE_ELITE && challengeIsBuffed());
}

void FightWinLayer::showBossDamage() {
    at("Image3")->setVisible(true);
    textAt("Image3.label_hurtnum1")->setString(floorToInteger(StatiInfo().mStatiHurtBossHP));
    textAt("Image3.label_hurtnum2")->setString(fmt::format("{:.2f}%", StatiInfo().mStatiHurtBossHPPercent));
}

void FightWinLayer::buildRewards() {
    const bool hasPoints = qxdata::Stage().getMode() == BattleKind::ScoreLevel && stage_data.myScore != 0;
    // The points take a cell of their own, so 3 rewards and points make 4 columns and 4/7 of the
    // width. The lower bound of 1 keeps the list from shrinking to nothing without rewards. The
    // width is scaled from its current value, so a second run would narrow it again.
    const int columns = std::clamp<int>(showData.rewards.size() + hasPoints, 1, REWARDS_PER_ROW);
    rewards_->setContentSize(rewards_->getContentSize().width * columns / REWARDS_PER_ROW,
                             rewards_->getContentSize().height);
    rewards_->setColumns(columns);
    rewards_->setItems(showData.rewards, fillReward);
    // Appended after the rewards, so that index n in rewardEnter still means reward n.
    if (hasPoints)
        rewards_->addItem<View>("ui_main/Fighting/myScore")
            ->textAt("Text_1")
            ->setString(fmt::format("x{}", stage_data.myScore));
    if (!showsHeroes()) panel_reward->setPositionY(panel_reward->getPositionY() + HEAD_ROW_HEIGHT);
    // The gain lines that the rewards show now keep clear of the heroes' heads, the stars and the pill under them, the
    // rewards and their counters, which enter in a moment.
    if (showsHeroes()) helper::CommonTip::keepRoomFor(*panel_head);
    helper::CommonTip::keepRoomFor(*at("panel_star"));
    for (const char* pill : {"Image2", "Image3"}) {
        if (at(pill)->isVisible()) helper::CommonTip::keepRoomFor(*at(pill));
    }
    helper::CommonTip::keepRoomFor(*panel_reward->at("Image4"));
    for (const Node* cell : rewards_->getItems()) helper::CommonTip::keepRoomFor(*cell);
}

void FightWinLayer::effectTimeLine() {
    const auto schedule = [this](double time, void (FightWinLayer::*step)()) {
        excuteFunction(this, time, [=, this] { (this->*step)(); });
    };
    // With 3 stars and 4 rewards, the rewards start at 0.77 + 0.4 = 1.17 s and the counters at
    // 1.17 + 0.4 + 0.3 = 1.87 s, just after the last icon has finished its 0.3 s bounce. The bars
    // follow at 2.87, the buttons at 3.37 and the level-up check at 3.87.
    const double rewardTime = 0.77 + 0.2 * (showData.starNum - 1);
    const double counterTime = rewardTime + 0.1 * showData.rewards.size() + 0.3;
    schedule(0.13, &FightWinLayer::headIconFade);
    schedule(0.13, &FightWinLayer::flagScale);
    excuteFunction(this, 0.23, [this] { at("panel_star")->setVisible(true); });
    schedule(0.57, &FightWinLayer::starEnter);
    schedule(rewardTime, &FightWinLayer::rewardEnter);
    schedule(counterTime, &FightWinLayer::numberEffect);
    schedule(counterTime + 1, &FightWinLayer::changeHeadBar);
    schedule(counterTime + 1.5, &FightWinLayer::buttonShow);
    schedule(counterTime + 2, &FightWinLayer::effectEnd);
}

void FightWinLayer::headIconFade() {
    if (stage_data.kind == VictoryKind::TeamWar) {
        for (const TeamWarMember& member : qxdata::TeamWar().getTeamInfo().room.m_stPlayerVec) {
            const TeamWarCard& card = member.card;
            panel_head->addItem<ResultHead>(card.cardId)
                ->icon()
                .setHeroData({card.cardId, card.star, card.level, card.color});
        }
    }
    // Heads are added even if the row is hidden, because changeHeadBar looks them up either way.
    for (const VictoryData::Hero& hero : showData.myheros)
        panel_head->addItem<ResultHead>(hero.cardID)->showExp(hero.before);
    panel_head->setVisible(showsHeroes());
    fadeInHeads(panel_head.get());
}

void FightWinLayer::flagScale() { addVictoryLights(at("effect"), {}); }

void FightWinLayer::starEnter() {
    // `slot` names the star's place and sound, while `earlier` counts the stars won before it.
    // With {1, 0, 1} the star in slot 3 comes after 0.4 s, not 0.8.
    for (int slot = 1, earlier = 0; slot <= std::ssize(stage_data.starList); ++slot) {
        if (stage_data.starList[slot - 1] != 1) continue;
        excuteFunction(this, 0.4 * earlier++, [this, slot] {
            Widget* place = at(fmt::format("panel_star.image_star{}", slot));
            place->at("won")->setVisible(true);
            auto* burst = place->at("burst")->add<Particles>("penxingxing");
            excuteFunction(burst, 0.6, [burst] { burst->stopSystem(); });
            sound::playEffect(fmt::format("sound_ui_end_star{}", slot));
        });
    }
}

void FightWinLayer::rewardEnter() {
    panel_reward->setVisible(true);
    for (int index = 0; index < std::ssize(showData.rewards); ++index) {
        Node* cell = rewards_->getItem(index);
        excuteFunction(cell, 0.1 * index, [cell] {
            cell->setVisible(true);
            cell->child("spot")->runAction(
                act::sequence({act::scaleTo(0.1, 1.2), act::scaleTo(0.1, 0.9), act::scaleTo(0.1, 1)}));
        });
    }
}

void FightWinLayer::numberEffect() {
    numberAction(panel_reward->textAt("Image4.label_goldData"), "+", showData.coinNum);
    if (!showData.score) return;
    // A guild win counts up the score itself, other wins the experience the team gained.
    numberAction(panel_reward->textAt("Image4.label_score"), "",
                 stage_data.kind == VictoryKind::Guild ? *showData.score : showData.teamExpGained());
}

void FightWinLayer::changeHeadBar() {
    // Hero n is expected at item n of the row and the cast is not checked, so the row must be
    // filled in the order of myheros.
    for (int index = 0; const VictoryData::Hero& hero : showData.myheros) {
        static_cast<ResultHead*>(panel_head->getItem(index++))->barAction(hero.before, hero.now);
    }
}

void FightWinLayer::buttonShow() {
    at("panel_button")->setVisible(true);
    GameEffect::SetEffect("effect_453", at("panel_button.button_exit"));
}

// The level-up's ribbon is the one title while it stands: the result's ribbon and its rays, just above it, would read
// as a second title of its box. They come back as it closes.
void FightWinLayer::effectEnd() {
    if (showData.teamNow.level <= showData.teamBefore.level) return;
    auto* levelUp = openScreen<TeamUpgrade>(showData.teamBefore.level, showData.teamNow.level);
    // The handles are weak because the level-up box may outlive this screen; the listener then
    // skips the parts that are gone.
    const std::array<Weak<Node>, 2> heading{at("ribbon"), at("effect")};
    for (const Weak<Node>& part : heading) part->setVisible(false);
    levelUp->addExitListener([heading] {
        for (const Weak<Node>& part : heading) {
            if (part) part->setVisible(true);
        }
    });
}

void FightWinLayer::exit() {
    close();
    routes::battle::fightingOver();
}

void FightWinLayer::replayCallback() {
    // The screen closes before the request goes out, unlike FailedLayer, which stays open.
    close();
    RePlay::send();
}

void routes::battle::showVictory(FightWinRecord record) { showOverBattle<FightWinLayer>(std::move(record)); }

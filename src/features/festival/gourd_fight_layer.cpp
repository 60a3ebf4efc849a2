/*
 * Builds the boss-fight screen of the gourd event: up to three boss rows, a vitality gauge and a
 * score bar with three reward boxes. The event's table row is looked up once in the constructor,
 * while the player's score and count of taken boxes are read from the shared gourd data on each
 * redraw and tap. A tap on a box opens a preview, sends a claim or names the box to take first. A
 * challenge hides the gourd screens and passes control to the team editor, with a callback that
 * removes them and jumps back to the event.
 */
#include "features/festival/gourd_fight_layer.h"

#include <fmt/format.h>

#include "base/server_time.h"
#include "engine/widgets/scroll_view.h"
#include "features/festival/event_team_editor.h"
#include "features/festival/vitality_gauge.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/events/festivals.h"
#include "player/stage_context.h"
#include "protocol/festival_events.h"
#include "protocol/jump_ids.h"
#include "tables/items.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "ui/common_tip.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "ui/navigation.h"
#include "ui/ui_manager.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"

namespace {

// Also caps the boss rows, and must match the three thresholds that gourdScoreBarPercent takes.
constexpr int BOXES = 3;
constexpr double BOSS_ROW_GAP = 290;
constexpr double BOSS_PREVIEW_ICON = 44;
constexpr double BOSS_PREVIEW_GAP = 22;
constexpr double BOX_PREVIEW_ICON = 115;
constexpr double BOX_PREVIEW_STRIP = 518;
constexpr double BOX_BADGE_SCALE = 1;
constexpr const char* EVENT_SCREEN = "gourd_linkage_layer";
constexpr const char* FIGHT_SCREEN = "gourd_linkage_fight_layer";
constexpr const char* ENTERED_KEY = "enter_gourd_challenge_time";

// A score_level entry together with its key, which serves as the stage id for the level data and
// the fight.
struct GourdBoss {
    int fight_id = 0;
    GourdEvent::Boss boss;
};

// Keeps the table's iteration order, which decides each boss's number and so its pictures.
std::vector<GourdBoss> bossesOf(const GourdEvent& event) {
    std::vector<GourdBoss> bosses;
    for (const auto& [stageId, boss] : event.score_level) bosses.push_back({stageId, boss});
    return bosses;
}

// The second number is the state: box 2 is btn_boxNormal2_1.png until taken, then
// btn_boxNormal2_2.png.
std::string boxPicture(int box, bool taken) {
    return fmt::format("ui_main/common_item/btn_boxNormal{}_{}.png", box, taken ? 2 : 1);
}

// Icons side by side in a spot, each `width` apart from the left.
void placeIcons(Node& holder, const ItemTriples& items, double size, double step, double left) {
    // Clears the holder first, so a repeated call replaces the icons instead of piling them up.
    holder.removeAllChildren();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* spot = holder.add<Widget>();
        spot->setContentSize({size, size});
        spot->setAnchorPoint(0.5, 0.5);
        // The spot is anchored at its middle, so it is centred in its step: with a step of 66 and
        // left 0 the centres fall at 33, 99 and 165.
        spot->setPosition(left + step * static_cast<double>(i) + step / 2, holder.getContentSize().height / 2);
        showItemIcon(spot, items[i]);
    }
}

class GourdLinkageBossItem : public View {
public:
    GourdLinkageBossItem(int number, const GourdBoss& boss) : View(common::res::gourd_linkage_bossItemNode) {
        // The result is dereferenced at once, so every stage id in score_level needs a row in the
        // level data.
        const StageRecord& stage = *get_huluwa_level_data(boss.fight_id);
        setTag(number);
        setName(fmt::format("boss{}", number));
        imageAt("sp_boss")->setImage(fmt::format("ui_main/GourdLinkage/sp_gourdBoss{}.png", number));
        helper::CommonTip::keepRoomFor(*at("sp_boss"));  // a refusal never lies across a boss's face
        imageAt("sp_boss_name")->setImage(fmt::format("ui_main/GourdLinkage/sp_gourdBossName{}.png", number));
        textAt("text_get_num")->setString(boss.boss.score);
        textAt("text_consume_num")->setString(stage.consume);
        // Reaching the required level exactly is enough; the challenge button and the level hint
        // then swap, so one of them shows.
        const bool unlocked = qxdata::Base().getLevel() >= stage.player_rank;
        at("btn_challenge")->setVisible(unlocked);
        at("text_limit_lv")->setVisible(!unlocked);
        textAt("text_limit_lv")->setString(fmt::format("Cấp {} mở", stage.player_rank));
        showPreview(boss.boss.showbag);
        // Id and cost are captured by value and challenge is static, so the handler holds no
        // pointer to this row.
        onTap("btn_challenge", [levelId = boss.fight_id, consume = stage.consume] { challenge(levelId, consume); });
    }

private:
    // A bag that is not found leaves the list empty, and placeIcons then only clears the panel.
    void showPreview(std::string_view bag) {
        ItemTriples items;
        if (const auto rows = tables::_cardbag(bag)) {
            for (const BagRow& row : *rows) items.push_back({row.item_type, row.card_id, 0});
        }
        placeIcons(*at("item_panel"), items, BOSS_PREVIEW_ICON, BOSS_PREVIEW_ICON + BOSS_PREVIEW_GAP, 0);
    }

    static void hide(const char* name) {
        if (Node* screen = helper::UIManager::getLayer(name)) screen->setVisible(false);
    }

    static void challenge(int levelId, int consume) {
        // Vitality equal to the cost passes. The check comes before anything is hidden or written,
        // so a refusal leaves the screen as it was.
        if (qxdata::Currency().getVitality() < consume) return GameNotice::ShowTextNotice("Không đủ hoạt lực");
        hide(EVENT_SCREEN);
        hide(FIGHT_SCREEN);
        // The shared stage data is filled in before the editor opens, so chapter and mode are
        // already set for whatever reads them from there on.
        g_stageData().chapter = FESTIVAL_CAMPAIGN_CHAPTER;
        g_stageData().mode = STAGE_MODE_FESTIVAL;
        // Looks both screens up by name again and captures nothing, so it does not depend on the
        // row that started the fight or on either screen still existing.
        openEventTeamEditor(EventFight::Gourd, levelId, [] {
            for (const char* name : {EVENT_SCREEN, FIGHT_SCREEN}) {
                if (Node* screen = helper::UIManager::getLayer(name)) screen->removeFromParent();
            }
            jumpToUI(JUMP_TYPE_HULUWA);
        });
    }
};

// The rewards of a box that the score has not reached.
class GourdLinkageShowReward : public Screen {
public:
    explicit GourdLinkageShowReward(const GourdEvent::Box& box) : Screen("ui_main/GourdLinkage/ShowBoxRewardLayer") {
        textAt("center.score")->setString(box.score);
        auto* strip = at<ScrollView>("center.ScrollView_1");
        // Three rewards take 345 of the 518 wide strip and start at 86.5, which centres them; six
        // take 690, so the inner width grows, the row starts at 0 and the strip scrolls.
        const double width = BOX_PREVIEW_ICON * static_cast<double>(box.rewards.size());
        strip->setInnerContainerSize({std::max(width, BOX_PREVIEW_STRIP), strip->getContentSize().height});
        placeIcons(*strip, box.rewards, BOX_PREVIEW_ICON * 0.8, BOX_PREVIEW_ICON,
                   std::max(0.0, (BOX_PREVIEW_STRIP - width) / 2));
        closeOnTap("mask", feedback::back);
        closeOnTap("center.button", feedback::back);
    }
};

}  // namespace

// With thresholds 100, 300 and 600, one box taken and a score of 200, the bar stands at (1 +
// 100/200) / 3, or 50 percent.
double gourdScoreBarPercent(const GourdScoreBox& standing, const std::array<std::int64_t, 3>& thresholds) {
    const int taken = standing.getRewardNum;
    const auto score = static_cast<double>(standing.scoreNum);
    // A step of no width counts as done, which avoids a division by zero.
    const auto part = [](double done, double whole) { return whole > 0 ? done / whole : 1.0; };
    // The two early returns keep taken at 1 or 2 below, so both threshold indexes stay in range.
    if (taken >= BOXES) return 100;
    if (taken <= 0) return std::min(part(score, thresholds[0]) / BOXES * 100, 100.0);
    const auto from = static_cast<double>(thresholds[taken - 1]), to = static_cast<double>(thresholds[taken]);
    return std::min((taken + part(score - from, to - from)) / BOXES * 100, 100.0);
}

GourdLinkageFightLayer::GourdLinkageFightLayer()
    : Screen(common::res::gourd_linkage_Fightlayer, {.name = FIGHT_SCREEN, .stretches = true}),
      event_(getGourdLinakgeInfo(qxdata::GourdData().getActivityID())) {
    at("up.text_energy")->setVisible(false);
    at("up.text_energy_num")->setVisible(false);
    showWhileHeld(*at<Widget>("up.pro_bg_huoli"), at("up.huoliTip_node"));
    // Each opening overwrites the stored time, taken from the server's clock and not the device's.
    deviceStore().setInteger(ENTERED_KEY, getServerTime());
    updateUi_topInfo();
    updateUi_panelBossItemInfo();
    // Handlers are attached here once, so updateUi_BottomProgressInfo can run again without
    // touching them.
    for (int box = 1; box <= BOXES; ++box) onTap(fmt::format("down.btn_reward{}", box), [this, box] { tapBox(box); });
    updateUi_BottomProgressInfo();
}

void GourdLinkageFightLayer::updateUi_topInfo() {
    closeOnTap("up.btn_close");
    onTap("up.btn_tip", [this] { CardInfoTip::showText(textByKey("huluwa_rule_2"), *at("up.btn_tip")); });
    showVitality(*textAt("up.pro_bg_huoli.text_num"), *at<LoadingBar>("up.pro_bg_huoli.LoadingBar_1"));
}

void GourdLinkageFightLayer::updateUi_panelBossItemInfo() {
    panel_itemInfo->removeAllChildren();
    const std::vector<GourdBoss> bosses = bossesOf(*event_);
    for (std::size_t i = 0; i < std::min<std::size_t>(bosses.size(), BOXES); ++i) {
        auto* row = panel_itemInfo->add<GourdLinkageBossItem>(static_cast<int>(i) + 1, bosses[i]);
        row->setPosition(BOSS_ROW_GAP * static_cast<double>(i), 0);
    }
}

void GourdLinkageFightLayer::updateUi_BottomProgressInfo() {
    const GourdScoreBox& standing = qxdata::GourdData().getScoreBoxInfo();
    std::array<std::int64_t, BOXES> thresholds{};
    // Positions count from 1 and the array from 0. The event must have all three box rows, since
    // each is dereferenced.
    for (int box = 1; box <= BOXES; ++box) thresholds[box - 1] = atPosition(event_->scorebox, box)->score;
    textAt("down.text_myscore")->setString(standing.scoreNum);
    LoadingBar_reward->setPercent(gourdScoreBarPercent(standing, thresholds));
    for (int box = 1; box <= BOXES; ++box) {
        Button* button = buttonAt(fmt::format("down.btn_reward{}", box));
        // Boxes are taken in order, so the count alone tells which are gone: 2 means boxes 1 and
        // 2.
        const bool taken = box <= standing.getRewardNum;
        textAt(fmt::format("down.text_reward{}", box))->setString(thresholds[box - 1]);
        button->setImages(boxPicture(box, taken), boxPicture(box, taken), boxPicture(box, taken));
        button->setEnabled(!taken);
        // The badge marks every untaken box the score has reached, even one that must wait for an
        // earlier box.
        GameEffect::ShowCircle(button, !taken && standing.scoreNum >= thresholds[box - 1], {}, BOX_BADGE_SCALE);
    }
}

void GourdLinkageFightLayer::tapBox(int box) {
    const GourdScoreBox& standing = qxdata::GourdData().getScoreBoxInfo();
    const GourdEvent::Box& row = *atPosition(event_->scorebox, box);
    if (standing.scoreNum < row.score) {
        openScreen<GourdLinkageShowReward>(row);
        return;
    }
    // Only the next box in order can be claimed, and the request counts from 0, so box 1 sends 0.
    // Nothing is redrawn here; the box changes at the next updateUi_BottomProgressInfo.
    if (box == standing.getRewardNum + 1) return sendMessage(HuluwaGetBoxRewardReq{box - 1});
    // Reached when an earlier box is still waiting: box 2 or 3 with none taken names box 1, and
    // box 3 with one taken names box 2.
    GameNotice::ShowTextNotice(standing.getRewardNum == 0 ? "Hãy nhận thưởng 1 trước" : "Hãy nhận thưởng 2 trước");
}

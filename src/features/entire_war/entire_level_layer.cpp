/*
 * Shows one city of the entire war, in a city layout or a palace layout, and lets the player
 * fight, answer, claim or sweep there. updateInfo redraws the whole screen from the war table and
 * the player's level data, so it can run again whenever an answer changes them. drawMainButton and
 * enter judge a city finished by the same test, wins against warCityNeed, and the two must stay in
 * step for the button to do what its label says. Parts that belong to the city layout alone stay
 * behind palace_ checks.
 */
#include <fmt/format.h>

#include "base/game_constants.h"
#include "base/item_type.h"
#include "base/number.h"
#include "base/text.h"
#include "engine/action.h"
#include "engine/effect.h"
#include "features/entire_war/screens.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/modes/entire_war.h"
#include "player/stage_context.h"
#include "player/stats/logic_formula.h"
#include "player/teams.h"
#include "protocol/login_follow_ups.h"
#include "routes/buy_resource.h"
#include "routes/city.h"
#include "routes/team.h"
#include "rules/entire_war.h"
#include "tables/entire_war.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/reward_box.h"

namespace {

constexpr int ACTION_POINT_ITEM = 8135;
constexpr int MAX_STARS = 5;
// The reward entries: the first of four at x 80, 100 apart, on the row's middle line; icons at 0.6 of their size.
constexpr double REWARD_FIRST_X = 80, REWARD_STEP = 100, REWARD_Y = 45, REWARD_ICON_SIDE = 66;

// warId must name a row of the war table, counted from 1, because the result is dereferenced at
// once.
const WarCity& cityOf(int warId) { return *atPosition(getEntireWarData().war, warId); }

// A city without level data yet gets an otherwise default row holding just its id, so callers need
// no test for a missing one.
CampaignWarRow levelOf(int warId) {
    const auto level = qxdata::EntireWar().getLevelData(warId);
    return level ? *level : CampaignWarRow{.m_iWarID = warId};
}

// For these kinds the bar shows the boss's HP. drawMainButton and enter still go by the number of
// wins.
bool isBossKind(WarCityKind kind) {
    return kind == WarCityKind::City || kind == WarCityKind::Arsenal || kind == WarCityKind::Granary ||
           kind == WarCityKind::Palace;
}

// The boss's HP left, in percent; a boss without a total yet stands whole.
double bossHpLeft(const CampaignWarRow& level) {
    // This test comes first so that damage beyond the total reads 0, not a negative share. With a
    // total of 8000 and 2000 done, the result is 6000 / 8000 * 100 = 75.
    if (level.m_ulBossHurtHp > level.m_ulBossTotalHp) return 0;
    if (level.m_ulBossTotalHp <= 0) return 100;
    return safeDivide(static_cast<double>(level.m_ulBossTotalHp - level.m_ulBossHurtHp), level.m_ulBossTotalHp) * 100;
}

struct KindTexts {
    const char *condition, *description, *caption;
};

KindTexts textsOf(WarCityKind kind) {
    if (isBossKind(kind)) return {"entirewar_text2", "entirewar_text5", "entirewar_text8"};
    switch (kind) {
        case WarCityKind::SweepPoint: return {"entirewar_text11", "entirewar_text12", "entirewar_text9"};
        case WarCityKind::Pass: return {"entirewar_text1", "entirewar_text4", "entirewar_text10"};
        case WarCityKind::Quiz: return {"entirewar_text1", "entirewar_text6", "entirewar_text10"};
        default: return {"entirewar_text1", "entirewar_text3", "entirewar_text10"};
    }
}

void setButtonImage(Button& button, std::string_view image) { button.setImages(image, image, image); }

// Whole days stay in the hours here: 90000 seconds give 25, 0 and 0.
std::string hoursText(std::int64_t seconds) {
    return textByKey("common_text_2", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace

EntireLevelLayer::EntireLevelLayer(int warId, bool palace)
    : Screen(palace ? common::res::entire_palace_layer : common::res::entire_level_layer,
             {.name = palace ? "entire_palace_layer" : "entire_level_layer"}),
      warId_(warId),
      palace_(palace) {
    closeOnTap("btn_close", feedback::none);
    onTap("btn_main", [this] { enter(); });
    if (!palace_) {
        onTap("sweep.btn_sweep", [this] { sweep(); });
        // The template is just a pattern for buffEntry, which makes each clone visible again.
        at("buff_template")->setVisible(false);
    }
    updateInfo();
}

void EntireLevelLayer::updateInfo() {
    const WarCity& city = cityOf(warId_);
    textAt("text_name")->setString(city.name);
    // The kind's number is part of the picture's file name, so renumbering WarCityKind would
    // change which picture loads.
    if (!palace_)
        imageAt("kind")->setImage(fmt::format("ui_main/EntireWar/levelimg_{}.png", static_cast<int>(city.level_type)));
    for (int star = 1; star <= MAX_STARS; ++star) at(fmt::format("star{}", star))->setVisible(star <= city.hard);
    drawProgress();
    drawRewards();
    drawMainButton();
}

void EntireLevelLayer::drawProgress() {
    const WarCity& city = cityOf(warId_);
    const CampaignWarRow level = levelOf(warId_);
    auto* bar = at<LoadingBar>("progress.bar");
    auto* value = textAt("progress.value");
    // The palace is drawn as a boss whatever kind its row has, and needs nothing below the bar.
    if (palace_ || isBossKind(city.level_type)) {
        const double left = bossHpLeft(level);
        value->setString(fmt::format("{:.2f}%", left));
        bar->setPercent(left);
    }
    if (palace_) return;
    const KindTexts texts = textsOf(city.level_type);
    const int need = warCityNeed(warId_);
    textAt("text_condition")->setString(textByKey(texts.condition, need));
    textAt("text_description")->setString(textByKey(texts.description));
    textAt("progress.caption")->setString(textByKey(texts.caption));
    textAt("text_limit")->setString(getEntireWarLimitStr(warId_));
    textAt("text_single_reward")->setString(textByKey("entirewar_text7", city.bonus_contribution));
    const bool camp = city.level_type == WarCityKind::SweepPoint;
    textAt("progress.unlimited")->setVisible(camp);
    bar->setVisible(!camp);
    if (camp || isBossKind(city.level_type)) return;
    // Wins may pass the need, so they are capped: 7 wins of 5 read 5/5 and fill the bar. A need of
    // 0 leaves it empty.
    const int shown = std::min(level.m_iWinCount, need);
    value->setString(fmt::format("{}/{}", shown, need));
    bar->setPercent(need > 0 ? safeDivide(shown, need) * 100 : 0);
}

void EntireLevelLayer::drawRewards() {
    const WarCity& city = cityOf(warId_);
    const bool camp = !palace_ && city.level_type == WarCityKind::SweepPoint;
    at("rewards")->setVisible(!camp);
    if (!palace_) at("sweep")->setVisible(camp);
    if (camp) return textAt("sweep.count")->setString("1");
    // A copy, since the action points are appended below and the table's row must stay as it is.
    ItemTriples items = city.rewards;
    // The palace shows its items alone, whatever else its reward holds.
    if (!palace_ && city.bonus_action_coin != 0)
        items.push_back({ITEM_EXCHANGE, ACTION_POINT_ITEM, city.bonus_action_coin});
    Widget* row = at("rewards.items");
    row->removeAllChildren();
    std::vector<Node*> entries;
    for (const ItemTriple& item : items) {
        auto* spot = row->add<Panel>(::Size{REWARD_ICON_SIDE, REWARD_ICON_SIDE});
        showItemIcon(spot, item);
        entries.push_back(spot);
    }
    // buffEntry adds its node to the row itself, so it has to run after removeAllChildren; here
    // the node is just listed to be placed with the icons.
    if (!palace_ && city.bonus_buff_type != 0) entries.push_back(buffEntry(city));
    const int n = static_cast<int>(entries.size());
    for (int i = 1; i <= n; ++i) {
        Node* entry = entries[i - 1];
        entry->setAnchorPoint(0.5, 0.5);
        // Each entry short of four shifts the group by half a step, which keeps its middle at x
        // 230: two entries stand at 180 and 280, three at 130, 230 and 330.
        entry->setPosition(REWARD_FIRST_X + (i - 1) * REWARD_STEP + (4 - n) * REWARD_STEP / 2, REWARD_Y);
    }
}

Node* EntireLevelLayer::buffEntry(const WarCity& city) {
    auto* buff = static_cast<Widget*>(at("buff_template")->clone());
    buff->setName("buff");
    buff->setVisible(true);
    buff->imageAt("bg")->setImage(fmt::format("ui_main/EntireWar/buffbg_type{}.png", city.bonus_buff_type));
    buff->imageAt("icon")->setImage(fmt::format("ui_main/EntireWar/buff_type{}.png", city.bonus_buff_type));
    buff->textAt("percent")->setString(fmt::format("+{}%", city.bonus_buff_percentage));
    buff->textAt("time")->setString(hoursText(city.bonus_buff_time));
    at("rewards.items")->addChild(buff);
    return buff;
}

void EntireLevelLayer::drawMainButton() {
    const WarCity& city = cityOf(warId_);
    const CampaignWarRow level = levelOf(warId_);
    const int need = warCityNeed(warId_);
    auto* button = buttonAt("btn_main");
    auto* icon = imageAt("btn_main.icon");
    // The button is redrawn in place, so whatever an earlier state left goes first. Otherwise the
    // chest would go on shaking after its reward was claimed, and fight effects would pile up.
    if (Node* effect = button->getChildByName("fight_btn_effect")) effect->removeFromParent();
    icon->stopAllActions();
    helper::GrayManager::setGray(icon, false);
    button->setEnabled(true);
    button->setStyle("primary");
    // A need of 0 never counts as met, so such a city keeps offering its challenge. With a need of
    // 3, two wins still show the challenge, and three show the reward until m_bIsAward is set.
    if (need == 0 || level.m_iWinCount < need) {
        const bool quiz = city.level_type == WarCityKind::Quiz;
        icon->setVisible(quiz);
        button->setString(quiz ? "Trả lời" : "Khiêu chiến");
        if (quiz) {
            setButtonImage(*button, "ui_main/common_largeicon/datidi.png");
            return icon->setImage("ui_main/EntireWar/img_dati.png");
        }
        const Size size = button->getContentSize();
        return GameEffect::addButtonFightEffect(button, 0.45, {28, size.height / 2});
    }
    icon->setVisible(true);
    if (!level.m_bIsAward) {
        setButtonImage(*button, "ui_main/common_largeicon/lingqudi.png");
        button->setString("Nhận thưởng");
        icon->setImage("ui_main/common_item/boxclose.png");
        icon->runAction(act::repeatForever(act::sequence({act::createShake(0.7, 2, 2), act::delay(2.5)})));
        return;
    }
    setButtonImage(*button, "ui_main/common_largeicon/yilingqudi.png");
    button->setString("Đã nhận");
    icon->setImage("ui_main/common_item/boxopen.png");
    helper::GrayManager::setGray(icon, true);
    button->setEnabled(false);
}

void EntireLevelLayer::enter() {
    const int need = warCityNeed(warId_);
    const CampaignWarRow level = levelOf(warId_);
    // A finished city starts no further fight: it asks for an unclaimed award and otherwise does
    // nothing. onMapAward closes this screen once the award has come.
    if (need > 0 && level.m_iWinCount >= need) {
        if (!level.m_bIsAward) sendMessage(GetEntireWarMapAward{warId_});
        return;
    }
    // The quiz needs action points as much as a fight does, so the check stands before both. In
    // the palace the notice comes without the offer to buy more.
    if (qxdata::EntireWar().getActionPoint() <= 0) {
        GameNotice::ShowTextNotice(textByKey("entirewar_text17"));
        if (!palace_) routes::buy_resource::createBuyResource(BUY_ACTION_POINT);
        return;
    }
    if (cityOf(warId_).level_type == WarCityKind::Quiz) {
        openScreen<EntireQuestionLayer>(warId_);
        return close();
    }
    g_stageData().mode = chapter_entire_war_type;
    g_stageData().chapter = chapter_entire_war_id;
    // The screen is hidden, not closed, so that the callback can show it again after the editor.
    // For a city the callback also asks for fresh war data, as a fight may have changed it.
    setVisible(false);
    routes::team::openEntireWarEditor(warId_, ifOpen([this] {
                                          routes::city::showBackOnlyTopMenu();
                                          setVisible(true);
                                          if (!palace_) sendMessage(GetEntireWarInfo{});
                                      }));
}

void EntireLevelLayer::sweep() {
    const WarCity& city = cityOf(warId_);
    if (!isEntireWarAllCleared())
        return GameNotice::ShowTextNotice("Sau khi vượt toàn bộ ải chiến dịch toàn server có thể quét!");
    // The table's power is multiplied by a factor for the world level: 1000 at a factor of 1.2
    // recommends 1200. A team of exactly 1200 may sweep, as the test refuses just what lies below.
    const double recommended = city.power * getEntireWarWorldAddition(qxdata::EntireWar().getWorldLevel());
    if (getMyTotalFightPower(TeamKind::EntireWar) < recommended)
        return GameNotice::ShowTextNotice("Chiến lực đội vượt chiến lực đề xuất mới được quét!");
    // The contribution is captured by value and the screens are looked up anew, because this
    // screen may be closed before the answer comes. The gain is added before the redraws.
    sendMessage(SweepEntireWarCreeps{warId_},
                [contribution = city.bonus_contribution] {
                    const ItemTriple gained{ITEM_WAR_CONTRIBUTION, 1021, contribution};
                    addPropNumber(gained);
                    showRewardBox(ItemTriples{gained});
                    if (auto* map = getDialog<EntireMainLayer>()) map->updateActionPoint();
                    if (auto* level = getDialog<EntireLevelLayer>("entire_level_layer")) level->updateInfo();
                },
                {.ownAnswer = true});
}

/*
 * Shows the fight-power event: a ranking tab, a tab of power stages with claimable rewards, two
 * more tabs that are plain layouts, and a countdown. The controller supplies the event data and
 * must be set before init, which draws the first tab from it. Tab pages are built anew on each
 * switch, so stage rows pick up the current power and the taken stages. A claim goes to the
 * server, and its reply updates the stored bitmap before the button and the red points.
 */
#include "features/festival/fight_power_layer.h"

#include <fmt/format.h>

#include "base/bitmap.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/node_timers.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "player/stats/logic_formula.h"
#include "protocol/fight_power_event.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "routes/festival.h"
#include "routes/hero_extras.h"
#include "rules/badges/activities.h"
#include "tables/heroes.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/markers.h"
#include "ui/navigation.h"
#include "ui/small_effects.h"
#include "widgets/hero_figure.h"
#include "widgets/icon_spots.h"

namespace {

constexpr const char* MAIN_LAYOUT = "ui_main/FightPower/FightPowerMain";
constexpr const char* ROW_LAYOUT = "ui_main/FightPower/FightPowerRow";
constexpr const char* SEEN_KEY = "fightpower_show_time";
constexpr int TAB_COUNT = 4, RANK_TAB = 1, STAGE_TAB = 2;
constexpr const char* TAKEN_IMAGE = "ui_main/common_btn/yilingqu_hui.png";
constexpr const char* CLAIM_IMAGE = "ui_main/common_btn/lingqu.png";
constexpr const char* LOCKED_IMAGE = "ui_main/common_btn/lingqu_hui.png";
constexpr const char* CLAIM_EFFECT = "effect_433";
constexpr int MEDALS = 3;
constexpr double COMIC_EFFECT_SCALE = 0.45;

// Stages count from 1 in the order of the event's rows; the bitmap, the claim request and its
// reply share that number.
bool isStageTaken(int stage) { return isBitSet(qxdata::Base().getFightPowerRankStageBitmap(), stage); }

// Equal power does not reach a stage.
bool isStageReached(const FightPowerEvent::StageBonus& row) {
    return getMyTotalFightPower(TeamKind::Pve) > row.fight_power;
}

// Clearing the children also takes off anything added to the button while it could be claimed.
void markTaken(Button& button) {
    button.setImages(TAKEN_IMAGE);
    button.setTouchEnabled(false);
    button.removeAllChildren();
}

// Whatever has closed meanwhile, the reward and the taken stage are kept.
void onClaimed(const GetFightPowerActivityStageBonus::Reply& reply) {
    // Changes a copy of the bitmap and stores it back, so later calls of isStageTaken see the
    // stage as taken.
    std::string bits = qxdata::Base().getFightPowerRankStageBitmap();
    setBitMapStatusByIndex(bits, reply.stage);
    qxdata::Base().setFightPowerRankStageBitmap(bits);
    for (const ItemTriple& item : reply.items) {
        addPropNumber(item);
        GameNotice::ShowTextNotice(textByKey("activity_text_4", GameItem::getName(item.type, item.id), item.amount));
    }
}

}  // namespace

// The view gets its controller before init, since init already reads the event data. The seen mark
// is set once the view is shown.
void FightPowerController::show(Node* scene) {
    auto* shown = make<FightPowerView>();
    view = weak(shown);
    shown->setController(*this);
    shown->init();
    shown->show(scene);
    deviceStore().setInteger(SEEN_KEY, 1);
}

FightPowerView::FightPowerView()
    : Screen(MAIN_LAYOUT, {.order = HIGHER_THAN_BACK_LAYER_ORDER, .tag = FIGHT_POWER_LAYER_TAG}) {}

void FightPowerView::showFeaturedHero(int hero) {
    // A hero without card data leaves the figure and the name as the layout has them.
    if (const auto card = card_xml_data(hero)) {
        showFigure(at("center.figure"), createHeroArmatureByInfo(hero, card->init_star));
        textAt("center.hero_name")->setString(card->card_name);
    }
}

void FightPowerView::init() {
    onTap(
        "center.btn_close", [this] { close(); }, feedback::back);
    onTap(
        "center.btn_rank",
        [this] {
            showRankUI(JUMP_TYPE_MAIN, "power_day");
            close();
        },
        feedback::effectOnly);
    // Copied into a local so that the two button callbacks hold just the id.
    const int hero = controller_.data().desc.hero_id;
    onTap("center.btn_intro", [hero] { routes::hero_extras::openQuickIntroduction(hero); });
    onTap("center.btn_comic", [hero] { routes::hero_extras::openComics(hero); });
    Node* comic = at("center.btn_comic");
    GameEffect::SetEffect("effect_fanshu", comic, COMIC_EFFECT_SCALE,
                          Vec2{comic->getContentSize().width - 14, comic->getContentSize().height - 10});
    showFeaturedHero(hero);
    for (int tab = 1; tab <= TAB_COUNT; ++tab) {
        tabButton(tab)->setCallback(
            [this, tab] {
                GameSound::PlaySound("sound_ui_button01");
                _clickTab(tab);
            },
            feedback::none);
    }
    _clickTab(RANK_TAB);
    // The time left is read once and then counted down locally. The label stays blank until the
    // first tick, a second later.
    rest_ = getFightPowerActivityRestTime().left;
    time_->setString("");
    safeTimer(time_.get(), 1, [this] { _updateTimer(); });
    updateRedPoint();
}

Button* FightPowerView::tabButton(int tab) const { return buttonAt(fmt::format("center.btn_tab_{}", tab)); }

// Splits the seconds into days, hours, minutes and seconds: 90061 shows as 1, 1, 1 and 1. Below
// zero the text is held at zero, which also covers an event that had no time left when the view
// opened.
void FightPowerView::_updateTimer() {
    rest_ -= 1;
    if (rest_ <= 0) time_->stopAllActions();
    const std::int64_t shown = std::max<std::int64_t>(rest_, 0);
    time_->setString(textByKey("fight_power_1", shown / SECONDS_PER_DAY, shown % SECONDS_PER_DAY / 3600,
                               shown % 3600 / 60, shown % 60));
}

void FightPowerView::_clickTab(int tab) {
    for (int other = 1; other <= TAB_COUNT; ++other) tabButton(other)->setLight(other == tab);
    // The old page goes first, under the fixed name it was given, so the area holds one page at a
    // time.
    tabArea_->removeChildByName("child_tab");
    View* page = tabArea_->add<View>(fmt::format("ui_main/FightPower/FightPower{}", tab));
    page->setName("child_tab");
    // Only these two pages have a tip and a list to fill.
    if (tab == RANK_TAB || tab == STAGE_TAB) {
        page->textAt("text_tip")->setString(textByKey(tab == RANK_TAB ? "fight_power_2" : "fight_power_3"));
        auto* list = page->at<ListView>("list");
        list->removeAllItems();
        if (tab == RANK_TAB) {
            for (int rank = 1; const auto& row : controller_.getTabData1())
                list->pushBackCustomItem(_createTabNode1(rank++, row));
        } else {
            for (int stage = 1; const auto& row : controller_.getTabData2())
                list->pushBackCustomItem(_createTabNode2(stage++, row));
        }
    }
}

// Ranks 1 to 3 show a medal image and later ones their number. The image names are indexed by rank
// - 1, so the medal check must guard that lookup, and MEDALS must not exceed the three names.
Widget* FightPowerView::_createTabNode1(int rank, const FightPowerEvent::RankBonus& row) {
    auto* node = make<View>(ROW_LAYOUT);
    const bool medal = rank <= MEDALS;
    node->at("rank_image")->setVisible(medal);
    node->at("rank_text")->setVisible(!medal);
    if (medal)
        node->imageAt("rank_image")
            ->setImage(fmt::format("ui_main/common_item/{}.png", std::array{"1st", "2nd", "3rd"}[rank - 1]));
    node->textAt("rank_text")->setString(rank);
    const std::vector<HeadIcon*> icons = showItemRow(node->at("rewards"), row.rewards);
    // Only the first reward gets the mask effect, and a row may have no rewards at all.
    if (!icons.empty()) icons.front()->showMaskEffect();
    node->textAt("word")->setString(row.word);
    return node;
}

// Reuses the ranking row's layout, hiding its rank and word and showing the flag with the power
// needed.
Widget* FightPowerView::_createTabNode2(int stage, const FightPowerEvent::StageBonus& row) {
    auto* node = make<View>(ROW_LAYOUT);
    node->at("rank_image")->setVisible(false);
    node->at("rank_text")->setVisible(false);
    node->at("word")->setVisible(false);
    node->at("flag")->setVisible(true);
    node->textAt("flag.flag_text")->setString(row.fight_power);
    showItemRow(node->at("rewards"), row.rewards);
    Button* button = node->buttonAt("btn_get");
    button->setVisible(true);
    // Taken is tested before reached, because a taken stage normally still counts as reached and
    // would offer its reward again.
    if (isStageTaken(stage)) {
        markTaken(*button);
    } else if (isStageReached(row)) {
        button->setImages(CLAIM_IMAGE);
        addEffectToBtn(button, CLAIM_EFFECT);
        // Only a stage that is reached and not yet taken gets a callback; the other two states
        // turn touch off.
        button->setCallback([this, stage, button] { claim(stage, button); }, feedback::effectOnly);
    } else {
        button->setImages(LOCKED_IMAGE);
        button->setTouchEnabled(false);
    }
    return node;
}

void FightPowerView::claim(int stage, Button* button) {
    sendMessage(GetFightPowerActivityStageBonus{stage},
                [self = weak(this), pressed = weak(button)](const GetFightPowerActivityStageBonus::Reply& reply) {
                    onClaimed(reply);
                    if (pressed) markTaken(*pressed);
                    if (self) self->updateRedPoint();
                    routes::city::updateFightPowerBtn();
                },
                {.ownAnswer = true});
}

void FightPowerView::updateRedPoint() {
    Button* button = tabButton(STAGE_TAB);
    // Removed before the check, so repeated calls do not stack badges and the old one goes when
    // nothing is left to claim.
    safeRemoveRedPoint(button);
    if (getFightPowerHasRed()) {
        Node* badge = createRedPoint();
        // Placed 2 units in from the top right corner of the stage tab.
        badge->setPosition(button->getContentSize().width - 2, button->getContentSize().height - 2);
        button->addChild(badge);
    }
}

void routes::festival::openFightPower() { FightPowerController().show(); }

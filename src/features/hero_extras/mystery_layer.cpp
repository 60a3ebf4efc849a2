/*
 * Runs the screen of one hero's final mystery: the choice between two branches, then the upgrade
 * of the chosen one level by level. It opens either on the two branch lists or on the normal view,
 * with the stage list and the detail panel, which can also show the lists as a preview and come
 * back. The hero is looked up afresh at each redraw, so an upgrade's reply leads to a redraw and
 * then an animation. showStep leaves its verdict on gold and items in affordable_, which
 * upgradeFinal checks before it sends.
 */
#include "features/hero_extras/mystery_layer.h"

#include <fmt/format.h>

#include "base/bitmap.h"
#include "base/game_text.h"
#include "base/item_type.h"
#include "engine/sound.h"
#include "net/send_message.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/stats/carried_bonuses.h"
#include "protocol/final_mystery.h"
#include "protocol/hero_blocks.h"
#include "protocol/hero_growth.h"
#include "routes/hero.h"
#include "tables/hero_training.h"
#include "tables/heroes.h"
#include "ui/app_type.h"
#include "ui/game_color.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int PIPS = MYSTERY_LEVELS_PER_STEP;
constexpr int FAMOUS_QUALITY = 13;
constexpr double SLIDE = 780;
constexpr double ICON_GAP = 100, COST_ICONS_ROOM = 4;
constexpr Color SHORT_OF_GOLD{255, 0, 0}, SHORT_OF_ITEM{255, 27, 27};

// Levels count from 1. With n levels per step, level n is stage 0, sub-level n, and level n + 1 is
// stage 1, sub-level 1: a stage counts the steps already completed.
int stageOf(int level) { return (level - 1) / MYSTERY_LEVELS_PER_STEP; }
int subLevelOf(int level) { return (level - 1) % MYSTERY_LEVELS_PER_STEP + 1; }
std::string branchName(int branch) { return textByKey("mystery_final_type" + std::to_string(branch)); }
std::string stageWord(int stage) { return textByKey("num" + std::to_string(stage)); }

// Works one way: with reached false the row is left as it is, so a call can't take the reached
// look off again.
void setReachedLook(Widget& row, bool reached) {
    if (!reached) return;
    ImageView* ground = row.imageAt("bg");
    ground->setImage("ui_main/Mystery/mystery_itembg1.png");
    ground->setBackdrop(Backdrop::Dark);
    for (const char* line : {"head", "desc"}) GameColor::FormatDefault(row.textAt(line));
}

}  // namespace

MysteryLayer::MysteryLayer(int heroId, FinalMysteryMode mode)
    : Screen(common::res::mystery_layer, {.name = "mystery_layer"}), heroId_(heroId) {
    closeOnTap("cover");
    if (!isTVTypeApp()) closeOnTap("bg");
    for (int branch = 1; branch <= 2; ++branch) {
        onTap(formatText("list_%d.btn_choose", branch), [this, branch] { chooseFinal(branch); });
    }
    onTap("normal.btn_restore", [this] { restore(); });
    onTap("normal.btn_universal",
          [this] { routes::hero::openUniversalSouls(heroId_, ifOpen([this] { UpdateUniversal(); })); });
    onTap("normal.btn_preview", [this] { showPreview(); });
    onTap("detail.btn_upgrade", [this] { upgradeFinal(); });
    onTap(
        "preview_mask", [this] { switchBack(); }, feedback::none);
    mode == FinalMysteryMode::Normal ? createNormal() : createChoose();
}

// Looked up on each call rather than kept, so values changed by a reply are seen. The hero must be
// the player's, as the result is dereferenced at once.
HeroInfo& MysteryLayer::hero() const { return *qxdata::Heros().getHero(heroId_); }
const HeroMystery& MysteryLayer::mysteries() const { return *getHeroMysteryData(heroId_); }

void MysteryLayer::close() {
    sound::playEffect("sound_ui_return");
    Screen::close();
    routes::hero::refreshGrowth();
}

void MysteryLayer::createChoose() {
    textAt("guide")->setVisible(true);
    showBranches(true);
}

// Builds the normal view whole, for the opening, after a choice and on return from the preview;
// hence the two lists are hidden here.
void MysteryLayer::createNormal() {
    textAt("guide")->setVisible(false);
    for (int branch = 1; branch <= 2; ++branch) at(formatText("list_%d", branch))->setVisible(false);
    normal_->setVisible(true);
    detail_->setVisible(true);
    const int branch = hero().getMysteryFinalType();
    const std::string key = card_xml_data(heroId_)->quality >= FAMOUS_QUALITY ? "mystery_text17" : "mystery_text16";
    normal_->at<RichText>("title")->setString(textByKey(key, hero().getName(), branchName(branch)));
    fillStages(*normal_->at("stages"), branch, hero().getMysteryFinalLevel());
    updateNormal();
    updateDetail();
}

void MysteryLayer::updateNormal() {
    const int level = hero().getMysteryFinalLevel();
    normal_->at<RichText>("level")->setString(
        textByKey("mystery_text15", stageWord(stageOf(level)), subLevelOf(level)));
}

void MysteryLayer::fillStages(Widget& list, int branch, int finalLevel) const {
    const std::vector<FinalMysteryStep>& steps = mysteries().branch(branch);
    // Level 0 marks no row, which the choice and the preview use. A level in stage 2 marks rows 1
    // and 2.
    const int reached = finalLevel > 0 ? stageOf(finalLevel) : 0;
    list.at<ListView>("rows")->setItems(steps, [&](Widget& row, const FinalMysteryStep& step, int index) {
        const int stage = index + 1;
        row.textAt("head")->setString(branchName(branch) + textByKey("mystery_text11") + stageWord(stage) +
                                      textByKey("mystery_text12"));
        row.textAt("desc")->setString(step.desc);
        setReachedLook(row, reached >= stage);
    });
}

void MysteryLayer::showPreview() {
    showBranches(false);
    at("preview_mask")->setVisible(true);
}

void MysteryLayer::showBranches(bool choosable) {
    normal_->setVisible(false);
    detail_->setVisible(false);
    for (int branch = 1; branch <= 2; ++branch) {
        Widget& list = *at(formatText("list_%d", branch));
        list.setVisible(true);
        list.at("btn_choose")->setVisible(choosable);
        fillStages(list, branch, 0);
    }
}

void MysteryLayer::switchBack() {
    at("preview_mask")->setVisible(false);
    createNormal();
}

void MysteryLayer::updateDetail() {
    // Until the final mystery is unlocked the panel is left untouched, which matters because
    // updateMysteryDetail can call this from outside.
    if (!isBitSet(hero().getMysteryStatusBitmap(), FINAL_MYSTERY_BIT)) return;
    const int level = hero().getMysteryFinalLevel();
    const HeroMystery& table = mysteries();
    showPips(subLevelOf(level));
    detail_->textAt("power")->setKey("mystery_text20", hero().getFight());
    detail_->textAt("level_now")->setKey("mystery_text19", stageWord(stageOf(level)), subLevelOf(level));
    for (int code = 1; code <= 4; ++code) {
        detail_->textAt(formatText("total%d", code))
            ->setString(
                std::to_string(static_cast<std::int64_t>(MysteryConfig::getTotalFinalAttr(heroId_, level, code))));
    }
    // Cleared up front, since showStep returns early at the top level and sets the circle only on
    // its full path.
    GameEffect::ShowCircle(detail_->at("btn_upgrade"), false);
    showStep(table, level);
}

// At sub-level 2, pips 1 and 2 are lit and pip 3, if there is one, gets the effect for the next
// step. The effect is removed from each pip first, so it moves along; at the last sub-level no pip
// has it.
void MysteryLayer::showPips(int subLevel) {
    for (int pip = 1; pip <= PIPS; ++pip) {
        Widget& dot = *detail_->at(formatText("pip%d", pip));
        helper::GrayManager::setGray(&dot, subLevel < pip);
        GameEffect::RemoveEffect("effect_441", &dot);
        if (pip == subLevel + 1) GameEffect::SetEffect("effect_441", &dot, 0.9);
        if (pip < PIPS) helper::GrayManager::setGray(detail_->at(formatText("seg%d", pip)), subLevel < pip);
    }
}

// The price and the level limit come from the row of the present level, the gains from the row
// after it: at level 4, row 4 is paid for and row 5 supplies the bonuses.
void MysteryLayer::showStep(const HeroMystery& table, int level) {
    const Found<const FinalMysteryLevel> now = atPosition(table.final, level);
    const bool hasNext = static_cast<bool>(atPosition(table.final, level + 1));
    Text& gold = *detail_->textAt("gold");
    for (int code = 1; code <= 4; ++code) {
        const double bonus = hasNext ? atPosition(table.final, level + 1)->add.of(code) : 0;
        detail_->textAt(formatText("bonus%d", code))
            ->setString(bonus > 0 ? "+" + std::to_string(static_cast<std::int64_t>(bonus)) : "");
    }
    detail_->at("top")->setVisible(!hasNext);
    detail_->at("limit")->setVisible(false);
    Button& upgrade = *detail_->buttonAt("btn_upgrade");
    upgrade.setVisible(hasNext);
    if (!hasNext || !now) {
        showCosts({});
        gold.setString(textByKey("guild_text11"));
        gold.setTextColor(colors::white);
        detail_->textAt("level_next")->setString(textByKey("guild_text11"));
        affordable_ = false;
        return;
    }
    // The same sums as stageOf and subLevelOf of level + 1: when level equals PIPS, the next is
    // stage 1, sub-level 1.
    detail_->textAt("level_next")->setKey("mystery_text19", stageWord(level / PIPS), level % PIPS + 1);
    upgrade.setImages(formatText("ui_main/Mystery/getfinal_type%d.png", hero().getMysteryFinalType()));
    // A limit of 30 stops a hero of level 29 but not one of level 30. The price is still filled in
    // below, and affordable_ leaves the limit out: hiding the button is what holds the upgrade
    // back.
    if (now->limit_level > hero().getLevel()) {
        upgrade.setVisible(false);
        detail_->at("limit")->setVisible(true);
        detail_->textAt("limit")->setKey("mystery_text26", now->limit_level);
    }
    const bool goldShort = qxdata::Currency().getGold() < now->cost_coin;
    gold.setString(std::to_string(now->cost_coin));
    gold.setTextColor(goldShort ? SHORT_OF_GOLD : colors::white);
    showCosts(now->cost_items);
    affordable_ = !goldShort && std::ranges::all_of(now->cost_items, [](const ItemTriple& cost) {
        return getPropNumber(cost) >= cost.amount;
    });
    GameEffect::ShowCircle(&upgrade, affordable_);
}

void MysteryLayer::showCosts(const ItemTriples& costs) {
    Node& row = *detail_->at("costs");
    row.removeAllChildren();
    // Centres a row of four icons whatever the real count: in a row 400 wide they stand at 50,
    // 150, 250 and 350, and a single icon stands at 50.
    const double left = row.getContentSize().width / 2 - ICON_GAP * (COST_ICONS_ROOM - 1) / 2;
    for (int slot = 0; const ItemTriple& cost : costs) {
        auto* icon = row.add<HeadIcon>(true);
        icon->init_custom2();
        icon->setCardId(cost.type, cost.id);
        const std::int64_t held = getPropNumber(cost);
        icon->setCustomNumber(fmt::format("{}/{}", held, cost.amount),
                              held < cost.amount ? SHORT_OF_ITEM : colors::white);
        icon->getJumptoTip("mystery");
        icon->setScale(0.65);
        icon->setPosition({left + ICON_GAP * slot++, row.getContentSize().height / 2});
    }
}

void MysteryLayer::upgradeFinal() {
    if (!affordable_) return GameNotice::ShowTextNotice(textByKey("common_text_4"));
    // The fight value from before the request is kept in the callback: a rise from 1000 to 1200 is
    // announced as 200, and without a rise nothing is announced.
    sendMessage(UpgradeMysteryLevel{heroId_},
                [self = weak(this), before = hero().getFight()](const UpgradeMysteryLevel::Reply& reply) {
                    if (!self) return;
                    GameNotice::ShowTextNotice(textByKey("mystery_text23"));
                    self->updateDetail();
                    self->updateNormal();
                    self->upgradeAnimation(reply.finalLevel);
                    const std::int64_t gain = self->hero().getFight() - before;
                    if (gain > 0) GameNotice::ShowTextGet(textByKey("guild_text21", gain));
                });
}

void MysteryLayer::chooseFinal(int branch) {
    helper::Dialog::ShowDouble(textByKey("mystery_text13", branchName(branch)), ifOpen([this, branch] {
                                   sendMessage(UnlockMystery{heroId_, FINAL_MYSTERY_BIT, branch}, [self = weak(this)] {
                                       if (!self) return;
                                       GameNotice::ShowTextNotice(textByKey("mystery_text14"));
                                       self->chooseFinalAnimation();
                                   });
                               }));
}

void MysteryLayer::restore() {
    const std::string question = textByKey("mystery_text21", mysteries().main.restore.amount, hero().getName());
    helper::Dialog::ShowDouble(question, ifOpen([this] {
                                   sendMessage(RestoreMystery{heroId_}, [self = weak(this)] {
                                       // The notice appears even if the screen has gone meanwhile;
                                       // closing needs the screen.
                                       GameNotice::ShowTextNotice(textByKey("mystery_text22"));
                                       if (self) self->close();
                                   });
                               }));
}

void MysteryLayer::blockTouches(double seconds) {
    Node& block = *at("block");
    // Drops the hide still pending from an earlier block. Without this, 2 seconds started halfway
    // through a block of 1 second would end after half a second.
    block.stopAllActions();
    block.setVisible(true);
    block.runAction(act::sequence({act::delay(seconds), act::hide()}));
}

void MysteryLayer::chooseFinalAnimation() {
    blockTouches(2.0);
    for (int branch = 1; branch <= 2; ++branch) {
        Widget& list = *at(formatText("list_%d", branch));
        const Vec2 home = list.getPosition();
        list.runAction(act::sequence(
            {act::spawn({act::easeSineOut(act::moveBy(1.0, {branch == 1 ? -SLIDE : SLIDE, 0})), act::fadeOut(0.5)}),
             act::hide(), act::place(home), act::fadeIn(0)}));
    }
    createNormal();
    // createNormal has just hidden the lists, so they are shown again to be seen sliding out.
    for (int branch = 1; branch <= 2; ++branch) at(formatText("list_%d", branch))->setVisible(true);
    // Each home is read before the panel is moved off to its side. The move ends after 1.2
    // seconds, within the 2 seconds of blocked touches.
    for (const auto& [panel, side] : {std::pair{normal_.lock(), -1.0}, {detail_.lock(), 1.0}}) {
        const Vec2 home = panel->getPosition();
        panel->setPosition({home.x + side * SLIDE, home.y});
        panel->setOpacity(0);
        panel->runAction(
            act::sequence({act::delay(0.2), act::spawn({act::easeSineIn(act::moveTo(1.0, home)), act::fadeIn(1.0)})}));
    }
}

void MysteryLayer::upgradeAnimation(int level) {
    blockTouches(1.0);
    GameEffect::SetEffect("effect_mystery2", detail_->at(formatText("pip%d", subLevelOf(level))), 0.3);
    const int stage = stageOf(level);
    // A row changes only when the level has just entered a new stage. With n levels per step,
    // level n + 1 is stage 1 and flips the first row, while level 1 is stage 0 and stops here.
    if (stage < 1 || subLevelOf(level) != 1) return;
    Node* row = normal_->at("stages")->at<ListView>("rows")->getItem(stage - 1);
    if (!row) return;
    // Squeezes the row flat, swaps its look while it can hardly be seen and opens it again. The
    // redraw after an upgrade doesn't refill the stage list, so this call is what marks the row.
    row->runAction(act::sequence({act::scaleTo(0.15, 1, 0.01),
                                  act::call([row] { setReachedLook(*static_cast<Widget*>(row), true); }),
                                  act::scaleTo(0.15, 1, 1)}));
}

namespace routes::hero_extras {

void openFinalMystery(int heroId, FinalMysteryMode mode) { openScreen<MysteryLayer>(heroId, mode); }

void updateMysteryDetail() {
    if (auto* screen = getDialog<MysteryLayer>()) screen->updateDetail();
}

}  // namespace routes::hero_extras

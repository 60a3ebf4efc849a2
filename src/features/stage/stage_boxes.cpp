/*
 * Runs the star boxes of a chapter and the bonus boxes of single levels, from their pictures to
 * the claim. A box's state is derived when it is needed, not stored, and decides both the picture
 * and what BoxPanel offers. A claim sends a request, and its reply adds the rewards, marks the box
 * as taken in the stage data and only then redraws. showChapter has to run before the star boxes
 * are drawn or opened, since it sets the chapter and the counts that they read.
 */
#include "features/stage/stage_boxes.h"

#include <fmt/format.h>

#include "base/number.h"

#include "features/stage/game_stage_scene.h"
#include "features/stage/save_road_button.h"
#include "host/review_mode.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/item_lists.h"
#include "player/stage.h"
#include "protocol/stage_rewards.h"
#include "rules/stage_preview.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"
#include "ui/game_effect.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int LEVEL_STARS = 3;
// Indexed by slot, not by tier, so a chapter with fewer boxes uses the later metals.
constexpr std::array SLOT_METALS{"copper", "silver", "gold"};
constexpr int SLOTS = SLOT_METALS.size();

const ChapterStarBoxes& starBoxesOf(int chapterId) {
    return tables::_chapter(modeByChapter(chapterId), chapterId)->starBoxes;
}

// Shows what a box holds. It closes at once on a claim.
class BoxPanel : public Screen {
public:
    // The claim comes in as a function, so that one panel serves star boxes and level boxes alike.
    // The state is fixed at opening: the panel does not follow later changes.
    BoxPanel(std::string_view layout, StageBoxState state, const ItemTriples& items, std::function<void()> claim)
        : Screen(layout, {.name = "stage_box_panel"}) {
        at("center.img_getted")->setVisible(state == StageBoxState::Claimed);
        at("center.btn_get")->setVisible(state == StageBoxState::Claimable);
        at("center.img_unget")->setVisible(state == StageBoxState::Unreached);
        showItemRow(at("center.node_items"), items, {.align = TextAlign::Center, .gap = 20});
        closeOnTap("center.btn_close", feedback::click);
        onTap("center.btn_get", [this, claim = std::move(claim)] {
            claim();
            close();
        });
    }
};

void claimStarBox(int chapterId, int tier) {
    sendMessage(GetChapterThreeStarGift{chapterId, tier},
                [chapterId](const GetChapterThreeStarGift::Reply& reply) {
                    AddPropData(reply.rewards);
                    qxdata::Stage().setThreeStarInfo(modeByChapter(chapterId), reply.tier, reply.claimed);
                    if (auto* map = getDialog<GameStageScene>()) map->updateChapterBox();
                },
                {.ownAnswer = true});
}

// The box is held weakly, because the strip can be gone when the reply arrives; then only the
// player's data changes.
void claimLevelBox(int levelId, const Weak<LevelBonusBox>& box) {
    sendMessage(GetLevelBonus{levelId},
                [levelId, box](const GetLevelBonus::Reply& reply) {
                    AddPropData(reply.rewards);
                    qxdata::Stage().getStage(levelId).setHasGetBonus();
                    if (box) box->update();
                },
                {.ownAnswer = true});
}

}  // namespace

StageBoxLayer::StageBoxLayer()
    : Screen("ui_main/GameStage/BoxLayer", {.name = "stage_box_layer", .order = COMMON_LAYER_ORDER}) {
    // The layout's own widget only marks the place. The real button joins the same parent, so the
    // position carries over without conversion.
    Widget* placeholder = at("left_down.btn_jiushi");
    placeholder->setVisible(false);
    saveRoad_ = placeholder->getParent()->add<SaveRoadButton>();
    saveRoad_->setPosition(placeholder->getPosition());
    // If touch starts off, a JadeSealPrompt given this button turns it on when the seal arrives.
    saveRoad_->setTouchEnabled(!qxdata::Base().getNeedShowJiushi());
    if (!sdk::GetIOSDebug()) return;
    elite_->setVisible(false);
    saveRoad_->setVisible(false);
}

void StageBoxLayer::showOverMap(bool shown) {
    for (const char* panel : {"left_up", "left_down", "right_down"}) at(panel)->setVisible(shown);
}

// Each callback keeps its own copy of the function, so the caller's need not outlive this call.
void StageBoxLayer::onModeChosen(const std::function<void(int mode)>& choose) {
    story_->setCallback([choose] { choose(STAGE_MODE_NORMAL); }, feedback::click);
    elite_->setCallback([choose] { choose(STAGE_MODE_ELITE); }, feedback::click);
}

// Both buttons are set each time, so a mode that is neither of the two leaves both unlit.
void StageBoxLayer::lightMode(int mode) {
    story_->setLight(mode == STAGE_MODE_NORMAL);
    elite_->setLight(mode == STAGE_MODE_ELITE);
}

// The shade drawn behind the star count: the smallest of its panel's pictures that holds it.
Rect StageBoxLayer::starBarBox() const {
    const Node* count = at("right_down.text_star_total");
    const Rect words = count->worldBox();
    Rect bar = words;
    for (const Node* each : count->getParent()->children()) {
        const Rect box = each->worldBox();
        // While bar still equals words nothing has been found, so the first box that holds the
        // count is taken whatever its size. After that only a smaller area wins: of boxes 200 by
        // 60 and 120 by 40 the second stays, 4800 against 12000. If none holds the count, its own
        // box is returned.
        if (each != count && box.contains(words) && (bar == words || box.width * box.height < bar.width * bar.height))
            bar = box;
    }
    return bar;
}

// The chapter must have levels in the tables. The stars are counted from zero on each call, and
// the count has to be finished before updateThreeStarBox reads it.
void StageBoxLayer::showChapter(int chapterId) {
    const ChapterStages& levels = *getLevelsByChapter(chapterId);
    chapterId_ = chapterId;
    stage_count = static_cast<int>(levels.size());
    star_count = 0;
    for (const auto& [id, level] : levels) star_count += qxdata::Stage().getStage(id).getStar();
    updateThreeStarBox();
}

// Redraws from the counts that showChapter left; it does not count the stars again, as a claim
// does not change them.
void StageBoxLayer::updateThreeStarBox() {
    // The most a level gives is three stars, so 18 stars over 10 levels make 1800 / 30 = 60
    // percent.
    at<LoadingBar>("right_down.bar_star")->setPercent(safeDivide(star_count * 100, stage_count * LEVEL_STARS));
    textAt("right_down.text_star_total")->setString(starTotalText());
    // Boxes take the highest slots. With two boxes unusedSlots is 1: slot 1 hides, and slots 2 and
    // 3 show tiers 1 and 2.
    const int unusedSlots = SLOTS - static_cast<int>(starBoxesOf(chapterId_).size());
    for (int slot = 1; slot <= SLOTS; ++slot) {
        for (const char* part : {"node_btn", "text_star", "star"})
            at(fmt::format("right_down.{}{}", part, slot))->setVisible(slot > unusedSlots);
        if (slot > unusedSlots) showSlot(slot, slot - unusedSlots);
    }
}

// The slot picks the widgets and the metal, the tier picks the box's data. Both count from 1,
// hence the steps down by one in the lookups.
void StageBoxLayer::showSlot(int slot, int tier) {
    const StageBoxState state = stateOf(tier);
    textAt(fmt::format("right_down.text_star{}", slot))->setString(starBoxesOf(chapterId_)[tier - 1].star_limit);
    Widget* box = at(fmt::format("right_down.node_btn{}", slot));
    // Slot 2 uses box_silver_1_n.png until its box is claimed, then box_silver_3_h.png.
    box->buttonAt("btn")->setImages(fmt::format("ui_main/common_item/box_{}_{}.png", SLOT_METALS[slot - 1],
                                                state == StageBoxState::Claimed ? "3_h" : "1_n"));
    box->onTap("btn", [this, tier] { openStarBox(tier); });
    // The old effect goes first, so that repeated updates do not pile effects up and a claimed box
    // does not keep its own.
    box->at("node_eff")->removeAllChildren();
    if (state == StageBoxState::Claimable) GameEffect::SetBoxEffect(box->at("node_eff"), 0.8);
}

StageBoxState StageBoxLayer::stateOf(int tier) const {
    // Claimed is tested first, since a claimed box still meets its star limit. With a limit of 15,
    // an unclaimed box is Unreached at 14 stars and Claimable at 15.
    if (isChapterGetBonus(modeByChapter(chapterId_), chapterId_, tier)) return StageBoxState::Claimed;
    return star_count >= starBoxesOf(chapterId_)[tier - 1].star_limit ? StageBoxState::Claimable
                                                                      : StageBoxState::Unreached;
}

std::string StageBoxLayer::starTotalText() const { return fmt::format("{}/{}", star_count, stage_count * LEVEL_STARS); }

void StageBoxLayer::openStarBox(int tier) {
    // The chapter is copied, so the claim names the chapter it was opened for even if the layer
    // shows another by then.
    const auto claim = [chapterId = chapterId_, tier] { claimStarBox(chapterId, tier); };
    openScreen<BoxPanel>("ui_main/GameStage/StarBonus", stateOf(tier), starBoxesOf(chapterId_)[tier - 1].items, claim)
        ->textAt("center.label_star")
        ->setString(starTotalText());
}

// The level must have a bonus_pos. Only its id is kept, and open looks the record up again.
LevelBonusBox::LevelBonusBox(const StageRecord& level) : Button({}, "icon"), levelId_(level.id) {
    setName(fmt::format("bonus_level_{}", level.id));
    setPosition(level.bonus_pos->x, level.bonus_pos->y);
    setCallback([this] { open(); }, feedback::click);
    update();
}

StageBoxState LevelBonusBox::boxState() const {
    const StageInfo& progress = qxdata::Stage().getStage(levelId_);
    if (progress.isHasGetBonus()) return StageBoxState::Claimed;
    return progress.isPassed() ? StageBoxState::Claimable : StageBoxState::Unreached;
}

// Runs when the box is built and again after its claim is answered, so any earlier effect is
// removed before the state decides on a new one.
void LevelBonusBox::update() {
    const StageBoxState state = boxState();
    setImages(state == StageBoxState::Claimed ? "ui_main/common_item/box_opened.png"
                                              : "ui_main/common_item/box_closed.png");
    GameEffect::RemoveBoxEffect(this);
    if (state == StageBoxState::Claimable) GameEffect::SetBoxEffect(this, 0.8, -1);
}

void LevelBonusBox::open() {
    const StageRecord& level = *level_xml_data(levelId_);
    // The panel can still be open when the box is gone, so the claim carries the id and a weak
    // reference instead of this.
    const auto claim = [levelId = levelId_, self = weak(this)] { claimLevelBox(levelId, self); };
    openScreen<BoxPanel>("ui_main/GameStage/IconBonus", boxState(), level.boxItems, claim)
        ->textAt("center.title")
        ->setString("Vượt ải" + level.level_name + "Nhận");
}

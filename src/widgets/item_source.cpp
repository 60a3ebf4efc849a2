/*
 * Lists the stages that drop an item and takes the player to them. openItemSource makes the popup
 * and sets its options, then setItemId reads the owned count and the stage ids and builds one row
 * for each stage listed. A tap on a row writes its stage to the shared g_stageData and tries a
 * sweep, and a true result closes the popup. The sweep's reward row is drawn by
 * SweepItemComponent, which reads the mode from the same shared data.
 */
#include "widgets/item_source.h"

#include "base/game_constants.h"
#include "base/item_type.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/item_sources.h"
#include "player/items.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "routes/hero.h"
#include "routes/stage.h"
#include "rules/schedules.h"
#include "tables/stages.h"
#include "ui/dialog.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int ALL_STARS = 3;
constexpr int FIRST_SPECIAL_LEVEL = 100000;

std::string chapterText(int levelId) {
    const int mode = modeIDByCounting(levelId);
    const int chapterId = chapterIDByCounting(levelId);
    // The mode's table is checked before the chapter is looked up in it; a mode without one leaves
    // the name empty.
    const auto chapter = tables::_chapter2(mode) ? tables::_chapter(mode, chapterId) : nullptr;
    const std::string name = chapter ? chapter->chapter_name : "";
    if (mode == STAGE_MODE_NORMAL) return formatText("%d %s", chapterId, name);
    // An elite level whose id ends in 3, in a chapter of index 2, reads "2-3" and the name. Modes
    // other than normal and elite show the name alone.
    return mode == STAGE_MODE_ELITE ? formatText("%d-%d %s", chapterIndex(chapterId), levelId % 10, name) : name;
}

}  // namespace

ItemSourceComponent::ItemSourceComponent() : View(common::res::component_item_source) {
    // Touches pass on to the list beneath, so a drag that begins on the button can still scroll
    // it.
    at("Button_17")->setSwallowTouches(false);
    at("Button_17")->setCallbackScroll([this] { go(); });
}

void ItemSourceComponent::setLevelId(int levelId, int itemId) {
    levelId_ = levelId;
    itemId_ = itemId;
    const StageInfo& stage = qxdata::Stage().getStage(levelId);
    const auto record = level_xml_data(levelId);
    Widget& row = *at("Button_17");
    row.textAt("label_chapter")->setString(chapterText(levelId));
    row.textAt("label_level")->setString(record ? record->level_name : "");
    row.at("label_open")->setVisible(!stage.isOpen());
    row.at("label_go")->setVisible(stage.isOpen());
    for (int star = 1; star <= ALL_STARS; ++star) {
        // Each star is set either way, so a row can be given another level. Two stars show star_1
        // and star_2 and hide star_3; a closed stage shows none.
        row.at(formatText("star_%d", star))->setVisible(stage.isOpen() && stage.getStar() >= star);
    }
}

void ItemSourceComponent::setSourceLayer(ItemSourceLayer& popup) { sourceLayer_ = &popup; }

void ItemSourceComponent::go() {
    // Asked again at the tap, since the stage may have opened after the row was filled.
    const StageInfo& stage = qxdata::Stage().getStage(levelId_);
    if (!stage.isOpen()) return helper::Dialog::ShowQuick(textByKey("item_source_txt_1"));
    // The stage must be in the shared data before the sweep: init_data below decides from its mode
    // whether souls are marked as doubled.
    g_stageData().level = levelId_;
    g_stageData().mode = modeIDByCounting(levelId_);
    g_stageData().chapter = chapterIDByCounting(levelId_);
    const SweepTarget target{
        .level = levelId_, .goalItem = itemId_, .goalHero = routes::hero::getCardID(), .mysteryMode = forMystery_};
    if (!routes::stage::_execute_sweep_btn(target, "JUMP")) return;
    // The handle is weak and is empty if no popup was set. Closing may take this row along, so
    // nothing after it uses the row's members.
    if (sourceLayer_) sourceLayer_->close_self();
    // The popup above may be a derived one registered under its own name, so the plain popup is
    // closed by name as well.
    helper::UIManager::closeLayer("item_source_layer");
}

// The type counts until setItemType changes it.
ItemSourceLayer::ItemSourceLayer(ScreenOptions options)
    : Screen(common::res::soul_source_json_res, options), type_(ITEM_COLOR_MATERIAL) {
    closeOnTap("center.Button_5");
    closeOnTap("center.bg", {.pressEffect = false, .sound = feedback::back.sound});
}

void ItemSourceLayer::close() {
    setVisible(false);
    Screen::close();
}

void ItemSourceLayer::setItemId(int id) {
    showItem(type_, id, qxdata::Items().getCount(id));
    // An item without an entry gives an empty list; the popup still shows its icon and count.
    const auto levelIds = lookup(g_items_source_tbl(), id);
    showStages(levelIds ? *levelIds : std::vector<int>(), id);
}

void ItemSourceLayer::showItem(int type, int id, std::int64_t owned) {
    showItemIcon(at("center.item"), {type, id});
    textAt("center.Label_13")->setString(GetPropName(type, id));
    textAt("center.Label_17")->setString(owned);
}

void ItemSourceLayer::showStages(const std::vector<int>& levelIds, int itemId) {
    std::vector<int> listed = levelIds;
    // Ids from FIRST_SPECIAL_LEVEL up get no row. They are erased from a copy, so the caller's
    // list stays whole.
    std::erase_if(listed, [](int levelId) { return levelId >= FIRST_SPECIAL_LEVEL; });
    auto* list = at<ListView>("center.ScrollView_18");
    list->setItems<ItemSourceComponent>(listed, [&](ItemSourceComponent& row, int levelId) {
        if (forMystery_) row.setMystery();
        row.setLevelId(levelId, itemId);
        row.setSourceLayer(*this);
    });
    list->jumpToTop();
}

ItemSourceLayer* openItemSource(int type, int id, bool forMystery) {
    auto* popup = openScreen<ItemSourceLayer>();
    popup->setItemType(type);
    if (forMystery) popup->setMystery();
    popup->setItemId(id);
    return popup;
}

void SweepItemComponent::init_data(Node& row, const ItemTriples& rewards) {
    constexpr double side = 0.56 * ICON_SIDE, step = 85, margin = 13;
    // The mark needs both the elite mode and the running buff. It is only a picture: the reward's
    // amount is shown as given.
    const bool soulsDoubled = g_stageData().mode == STAGE_MODE_ELITE && checkDailyBuff(daily_buff_elite_soul) != 0;
    for (int index = 0; const ItemTriple& reward : rewards) {
        auto* spot = row.add<Panel>(Size(side, side));
        spot->setPosition(margin + step * index, margin);
        // The index rises here, after the position has used it. The first reward stands at x 13
        // and is named "image1", the third at 13 + 2 * 85 = 183 and is named "image3".
        showItemIcon(spot, reward)->setName(formatText("image%d", ++index));
        if (!soulsDoubled || reward.type != ITEM_HERO_SOUL) continue;
        auto* mark = spot->add<ImageView>("ui_main/Activity/ActivityDailyBuff/double_1.png");
        mark->setScale(0.8);
        mark->setPosition(side - 2, side - 2);
    }
}

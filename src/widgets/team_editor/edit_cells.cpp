/*
 * Builds the cells of the editor's lists and the icons of its row from the player's heroes and war
 * gods. `ofHero` and `ofWarGod` make a cell and hand its icon to `setIcon`, after which taps can
 * be bound and flying copies made; the two slot makers share `makeSlot`. Figures are read when a
 * view is built, so an existing cell does not follow later changes in the data.
 */
#include "widgets/team_editor/edit_cells.h"

#include <fmt/format.h>

#include "engine/node_timers.h"
#include "player/data_mgr.h"
#include "player/heros.h"
#include "rules/seen_marks.h"
#include "tables/war_gods.h"
#include "widgets/head_icon.h"
#include "widgets/quality_color.h"
#include "widgets/war_god_icon.h"

namespace {

constexpr double LIST_ICON_SCALE = 0.63;
constexpr double SLOT_ICON_SCALE = 0.59;
constexpr int MOST_STARS = 7;
// Lost HP is counted in percent, so 100 means dead.
constexpr double ALL_HP = 100;

// The id must be a key of `WuShenModels`, as the result is dereferenced at once.
const WuShenModel& ownedWarGod(int godId) { return *lookup(qxdata::DataMgr().WuShenModels, godId); }

void centerIn(Node& holder, Node* icon, double scale) {
    icon->setScale(scale);
    icon->setAnchorPoint(0.5, 0.5);
    icon->setPosition(holder.getContentSize().center());
    holder.addChild(icon);
}

// `withFigures` is true for the row's slots only: a list cell draws stars and level itself, and
// the flying copy goes without.
HeadIcon* heroIcon(int heroId, bool withFigures) {
    auto* icon = make<HeadIcon>(true);
    icon->init_custom5();
    icon->setHeroId(heroId);
    icon->showStar(withFigures);
    icon->showLevel(withFigures);
    return icon;
}

WuShenIcon* warGodIcon(int godId) {
    auto* icon = make<WuShenIcon>();
    icon->setHeroId(godId);
    icon->showStar(false);
    icon->setLevel(ownedWarGod(godId).m_iLevel);
    return icon;
}

// Both the cell and the slot have these parts.
void showHp(Widget& view, int heroId, HpKeeping hp) {
    if (!hp) return;
    auto* bar = view.at<LoadingBar>("lbHp");
    bar->setVisible(true);
    // Lost HP becomes what is left: 30 lost fills the bar to 70.
    bar->setPercent(ALL_HP - qxdata::Heros().getHero(heroId)->getUseHp(*hp));
    if (!isHeroDead(heroId, hp)) return;
    view.at("deadTxt")->setVisible(true);
    view.at("icon")->setGreyTree(true);
}

// The in-battle tag straddles the portrait's foot, where a mode that keeps HP shows its bar: there it stands on the
// bar, on the portrait, leaving the bar in view.
void standOnBar(Node& tag, const Node& bar) {
    constexpr double gap = 1;
    // Lifts the tag until its foot is `gap` above the bar's top. With the tag at 30, its foot at
    // 10 and the bar's top at 20, it moves to 30 + 20 + 1 - 10 = 41, and its foot to 21.
    tag.setPositionY(tag.getPositionY() + bar.getBoundingBox().top() + gap - tag.getBoundingBox().y);
}

View* makeSlot(Widget* icon, int id, const std::string& name) {
    auto* slot = make<View>("ui_main/TeamEdit/SlotIcon");
    slot->setAnchorPoint(0.5, 0.5);
    slot->setTag(id);
    slot->textAt("nameText")->setString(name);
    centerIn(*slot->at("icon"), icon, SLOT_ICON_SCALE);
    return slot;
}

}  // namespace

// Where no HP is kept nobody is dead; otherwise 99 lost is still alive and 100 is dead.
bool isHeroDead(int heroId, HpKeeping hp) { return hp && qxdata::Heros().getHero(heroId)->getUseHp(*hp) >= ALL_HP; }

// A wide window widens the cells of the list's three columns rather than leaving room at its sides.
EditCell::EditCell(int id) : View("ui_main/TeamEdit/EditCell", LayoutWidth::Stretches), id_(id) {}

EditCell* EditCell::ofHero(int heroId, HpKeeping hp) {
    HeroInfo& hero = *qxdata::Heros().getHero(heroId);
    auto* cell = make<EditCell>(heroId);
    cell->setIcon(heroIcon(heroId, false), fmt::format("hero_{}", heroId), hero.getLevel());
    // Each of the seven pictures is set: a hero of 3 stars shows 1 to 3 and hides 4 to 7.
    for (int star = 1; star <= MOST_STARS; ++star) {
        Widget* picture = cell->at(fmt::format("imageStar{}", star));
        picture->setVisible(star <= hero.getStar());
        picture->setGrey(isHeroDead(heroId, hp));
    }
    Text* name = cell->textAt("nameText");
    const int step = GameColor::FormatCardName(heroId, name);
    // Step 0 gives the bare name, step 2 the name followed by "+2".
    name->setString(step == 0 ? hero.getName() : fmt::format("{} +{}", hero.getName(), step));
    cell->textAt("powerText")->setString(hero.getFight(true));
    showHp(*cell, heroId, hp);
    if (hp) standOnBar(*cell->at("right"), *cell->at("lbHp"));
    return cell;
}

EditCell* EditCell::ofWarGod(int godId, int row) {
    constexpr double secondsPerRow = 0.05;
    const WuShenModel& god = ownedWarGod(godId);
    auto* cell = make<EditCell>(godId);
    cell->isWarGod_ = true;
    cell->setIcon(warGodIcon(godId), fmt::format("wushen_select_{}", godId), god.m_iLevel);
    cell->at("new")->setVisible(IsNewWuShen(godId) == 0);
    cell->textAt("nameText")->setString(getGodData(godId)->god_name);
    GameColor::FormatWuShenName(godId, cell->textAt("nameText"));

    Text* power = cell->textAt("powerText");
    power->setString("Đang tính toán…");
    // The figures appear row by row, after 0.1 s in row 1 and 0.15 s in row 2. The value is
    // captured by copy because the call runs after this method has returned.
    excuteFunction(power, secondsPerRow * (row + 1), [power, value = god.m_iFightPower] { power->setString(value); });
    return cell;
}

// Must run before `setOnTap`, which uses `icon_`. That is only a weak handle; the icon lives as a
// child of its holder.
void EditCell::setIcon(Widget* icon, std::string name, int level) {
    icon_ = icon;
    icon->setName(std::move(name));
    icon->setTag(id_);
    centerIn(*at("icon"), icon, LIST_ICON_SCALE);
    textAt("level_bg.levelText")->setString(fmt::format("Lv{}", level));
}

void EditCell::setOnTap(const std::function<void()>& onTap) {
    at("icon_bg")->setCallbackScroll(onTap, feedback::none);
    icon_->setCallbackScroll(onTap, feedback::none);
}

void EditCell::setInBattle(bool inBattle) {
    // Hidden on either change, so taking a god back does not bring its badge back.
    at("new")->setVisible(false);
    at("right")->setVisible(inBattle);
}

Node* EditCell::makeFlyingCopy() const {
    Widget* copy = isWarGod_ ? static_cast<Widget*>(warGodIcon(id_)) : heroIcon(id_, false);
    copy->setName("fly_animation_head");
    copy->setAnchorPoint(0.5, 0.5);
    // The list's own scale, so the copy matches the icon it leaves or returns to.
    copy->setScale(LIST_ICON_SCALE);
    copy->setStacked(true);
    return copy;
}

Widget* makeHeroSlotIcon(int heroId, HpKeeping hp) {
    View* slot = makeSlot(heroIcon(heroId, true), heroId, qxdata::Heros().getHero(heroId)->getName());
    slot->setName(fmt::format("slot_{}", heroId));
    showHp(*slot, heroId, hp);
    return slot;
}

Widget* makeWarGodSlotIcon(int godId) {
    View* slot = makeSlot(warGodIcon(godId), godId, getGodData(godId)->god_name);
    // `CommonEditLayer::showWarGodSlot` and `TeamRow::fitNames` find the slot by this name, so it
    // must be the same in all three.
    slot->setName("wushen");
    return slot;
}

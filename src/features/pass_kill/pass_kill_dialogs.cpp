/*
 * Implements the dialogs of the pass-and-kill map: the box of a stage, a two-reward display and
 * the defending team. The box and team dialogs keep the row they were given and read the live
 * stage state from the player's model, so they can be redrawn without new arguments. The team
 * dialog fills a row of reusable hero cells and passes its stored row to the line-up editor on
 * attack.
 */
#include "features/pass_kill/pass_kill_dialogs.h"

#include "engine/effect.h"
#include "features/pass_kill/pass_kill_editor.h"
#include "net/send_message.h"
#include "player/heros.h"
#include "player/modes/pvp.h"
#include "protocol/pass_kill.h"
#include "widgets/icon_spots.h"
#include "widgets/quality_color.h"

namespace {

// HP is counted in percent of the hero's full HP, so this is also the cost at which a hero has
// fallen.
constexpr double FULL_HP = 100;
constexpr Color FALLEN_TINT{140, 140, 140};
constexpr double HERO_CELL_GAP = 7;
constexpr double HERO_CELL_TOP = 10;

}  // namespace

PassBoxLayer::PassBoxLayer() : ZEKDialogBase("ui_main/PassKill/PassBoxLayer") {
    setName("PassBoxLayer");
    onTap("m_BtnReceive", [this] { BtnReceiveClick(); });
    onTap(
        "m_BtnClose", [this] { Close(); }, feedback::back);
    onTap(
        "cover", [this] { Close(); }, feedback::none);
}

void PassBoxLayer::SetData(const PassKillPass& row) {
    row_ = row;
    UpdateBoxLayer();
}

void PassBoxLayer::UpdateBoxLayer() {
    // The map refreshes this dialog with every update, even before a box was tapped, when there is
    // no row yet.
    if (!row_) return;
    const auto state = qxdata::PassKill().GetBoxStatus(row_->teamid);
    // Exactly one of the three shows: the taken mark, the claim button, or the disabled image for
    // any other state.
    at("m_ImgReceived")->setVisible(state == PassKillState::BoxTaken);
    at("m_BtnReceive")->setVisible(state == PassKillState::Passed);
    at("m_ImgDisability")->setVisible(state != PassKillState::BoxTaken && state != PassKillState::Passed);
    textAt("m_TxtCondition")->setString("Đánh bại" + std::to_string(row_->teamid) + "tướng thủ ải");
}

void PassBoxLayer::BtnReceiveClick() {
    // Only sends the claim; the dialog stays open until PassKillLayer::UpdateBoxMoveLayer closes
    // it.
    if (row_) sendMessage(GetCrossFightBox{row_->teamid});
}

BoxMoveLayer::BoxMoveLayer() : ZEKDialogBase("ui_main/PassKill/BoxMoveLayer") {
    setName("BoxMoveLayer");
    onTap("m_BtnSure", [this] { OnBtnSureClick(); });
    auto* light = at("m_PlMove")->add<FrameEffect>("effect_284");
    light->setScale(2);
    light->setStacked(true);
    light->loop();
}

void BoxMoveLayer::UpdateBoxMoveLayer(const ItemTriples& rewards) {
    // The spots are named item_1 and item_2. Both are emptied first, so with a single reward the
    // second does not keep an icon from an earlier call.
    for (std::size_t i = 0; i < 2; ++i) {
        Node* spot = at("m_PlItem.item_" + std::to_string(i + 1));
        spot->removeAllChildren();
        if (i < rewards.size()) showItemIcon(spot, rewards[i]);
    }
    Show();
}

PassHeroListItem::PassHeroListItem() : View("ui_main/PassKill/PassHeroListItem") {}

void PassHeroListItem::UpdateItem(const OpponentHeroRow& hero) {
    setName("defender_" + std::to_string(hero.id));
    HeadIcon* icon =
        showHeroIcon(at("m_PlHead"), {.id = hero.id, .star = hero.star, .level = hero.level, .color = hero.color});
    Text* name = textAt("m_TxtHeroName");
    const int plus = GameColor::FormatCardName(hero.id, name, hero.color);
    // The name sent with the hero wins over the table's name. With a plus of 2 the label reads as
    // the name followed by "+2"; with 0 the name stands alone.
    const std::string shown = hero.m_strName.empty() ? qxdata::Heros().getHero(hero.id)->getName() : hero.m_strName;
    name->setString(plus > 0 ? shown + "+" + std::to_string(plus) : shown);
    // The row holds the HP lost, not the HP left: a cost of 30 fills the bar to 70, and a cost of
    // 100 empties it and marks the hero as fallen.
    const bool fallen = hero.m_iCostHp == FULL_HP;
    SetHeadDeaded(icon, fallen);
    at<LoadingBar>("m_LbHp")->setPercent(fallen ? 0 : FULL_HP - hero.m_iCostHp);
}

void PassHeroListItem::SetHeadDeaded(Node* icon, bool fallen) {
    // The tint must cascade to reach the icon's child images. White undoes it when a reused cell
    // gets a living hero.
    icon->setCascadeColorEnabled(true);
    icon->setColor(fallen ? FALLEN_TINT : colors::white);
    at("m_PlDead")->setVisible(fallen);
}

// Cells are added when needed and never removed; surplus ones are hidden. The caller must keep
// count within the size of heroes.
void PassHeroList::UpdatePassHeroList(const std::vector<OpponentHeroRow>& heroes, int count) {
    while (std::ssize(cells_) < count) {
        auto* cell = make<PassHeroListItem>();
        panel_->addChild(cell);
        cells_.emplace_back(cell);
    }
    // Centres the row: 5 cells of width 100 take 500 + 4 * 7 = 528, so in a panel 700 wide the
    // first starts at 86 and the second at 193.
    const double width = cells_.empty() ? 0 : cells_.front()->getContentSize().width;
    const double rowWidth = count * width + std::max(count - 1, 0) * HERO_CELL_GAP;
    const double left = (panel_->getContentSize().width - rowWidth) / 2;
    for (int i = 0; i < std::ssize(cells_); ++i) {
        PassHeroListItem& cell = *cells_[static_cast<std::size_t>(i)];
        cell.setVisible(i < count);
        // Surplus cells have no hero, and going on would read past the end of the list.
        if (i >= count) continue;
        cell.setPosition(left + i * (width + HERO_CELL_GAP),
                         panel_->getContentSize().height - HERO_CELL_TOP - cell.getContentSize().height);
        cell.UpdateItem(heroes[static_cast<std::size_t>(i)]);
    }
}

PassDefenseTeam::PassDefenseTeam()
    : ZEKDialogBase("ui_main/PassKill/PassDefenseTeam"), heroes_(at("m_PlPassHeroList")) {
    setName("PassDefenseTeam");
    onTap("m_BtnAttack", [this] { OnAttack(); });
    onTap(
        "m_BtnClose", [this] { Close(); }, feedback::back);
}

void PassDefenseTeam::ShowTeam(const PassKillPass& row) {
    // Stored before the lookup because UpdateIcon and OnAttack read it. Without stage data the
    // method returns before it changes a label or shows the dialog.
    row_ = row;
    const auto stage = qxdata::PassKill().GetPassKillData(row.teamid);
    if (!stage) return;
    const PVPEnemyModel& defender = stage->m_aEnemyInfo;
    textAt("m_TxtLevel")->setString("Lv " + std::to_string(defender.level));
    textAt("m_TxtPlayerName")->setString(defender.name);
    UpdateIcon(defender.m_iAvatarIcon);
    textAt("m_TxtFightCapacity")->setString(defender.fight);
    heroes_.UpdatePassHeroList(defender.team, static_cast<int>(defender.team.size()));
    Show();
}

void PassDefenseTeam::UpdateIcon(int avatarIcon) {
    // Only the avatar is passed in; the border is looked up again through the stored row and falls
    // back to 0 without stage data.
    const auto stage = qxdata::PassKill().GetPassKillData(row_.teamid);
    showPlayerIcon(at("m_PlHead"), avatarIcon, stage ? stage->m_aEnemyInfo.m_iAvatarBorder : 0);
}

void PassDefenseTeam::OnAttack() { openPassKillEditor(row_); }

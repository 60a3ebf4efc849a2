/*
 * Builds the stage cells and box cells of the pass-and-kill map from the stage table and redraws
 * them from the player's progress. Each list keeps its rows and cells in the same order, so an
 * update pairs them by index. The constructors only create the cells; an update gives them their
 * row, look and position, and must come before a tap can pass a useful row to the callback.
 */
#include "features/pass_kill/pass_kill_lists.h"

#include "engine/effect.h"
#include "player/modes/pvp.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/gray_manager.h"

namespace {

constexpr int MAX_STAGES = 100;
constexpr Size STAGE_CELL{150, 150};
constexpr double MAP_HEIGHT = 300;
constexpr double BOX_GLOW_SCALE = 0.8;
constexpr const char* RESET_EFFECT = "effect_243";
constexpr double TAG_EDGE_ROOM = 1;  // world points by which a whole tag may touch the map's edge

}  // namespace

std::vector<PassKillPass> passKillRows() {
    std::vector<PassKillPass> rows;
    for (int stage = 1; stage <= MAX_STAGES; ++stage) {
        const auto row = pass_kill_item(stage);
        // Stopping at the first gap keeps the rows dense, so index i holds stage i + 1, which the
        // cells rely on for their number.
        if (!row) break;
        rows.push_back(*row);
    }
    return rows;
}

PassKillListItem::PassKillListItem(int index, OnPassRow onActivate)
    : View("ui_main/PassKill/PassKillListItem"), index_(index), onActivate_(std::move(onActivate)) {
    setName("stage_" + std::to_string(index + 1));
    buttonAt("m_PlPass")->setCallback([this] { OnBtnClick(); }, feedback::click);
}

void PassKillListItem::UpdateItem(const PassKillPass& row) {
    row_ = row;
    // The button image and the stage number do not change with progress, so they are set on the
    // first update only.
    if (!drawn_) {
        drawn_ = true;
        buttonAt("m_PlPass")->setImages("ui_main/PassKill/" + row.imgbtn);
        textAt("m_PlIcon.Text_2")->setString(row.teamid);
    }
    // With the current stage at 4, stages 1 to 3 are beaten, 4 has the arrow, and 5 onwards are
    // grey.
    const int n = index_ + 1, current = qxdata::PassKill().GetArrowIndex();
    Node* arrow = at("m_ImgArrow");
    arrow->setVisible(n == current);
    // Removed before it may be set again: a stage that is no longer current loses the movement,
    // and repeated updates do not add a second one.
    GameEffect::RemoveMoveEffect(arrow);
    if (n == current) GameEffect::SetMoveEffect(arrow);
    beaten_ = n < current;
    at("m_ImgWin")->setVisible(beaten_);
    helper::GrayManager::setGray(this, n > current);
    setPosition(row.x, row.y);
}

void PassKillListItem::showWholeTag(const Rect& view) {
    Node* tag = at("m_ImgWin");
    // The negative inset widens the view by one point on each side, so a tag half a point over the
    // edge still counts as whole, while one two points over is hidden.
    tag->setVisible(beaten_ && view.inset(-TAG_EDGE_ROOM).contains(tag->worldBox()));
}

void PassKillListItem::OnBtnClick() {
    // Progress is read at the tap, not at the last draw; only the current stage reaches the
    // callback, and the others get a notice.
    const int n = index_ + 1, current = qxdata::PassKill().GetArrowIndex();
    if (n < current) return GameNotice::ShowTextNotice("Đã vượt qua ải khiêu chiến này");
    if (n > current) return GameNotice::ShowTextNotice("Chưa mở ải khiêu chiến này");
    onActivate_(row_);
}

void PassKillListItem::showResetEffect() {
    auto* effect = make<FrameEffect>(RESET_EFFECT);
    effect->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    effect->setStacked(true);
    // Drawn above the cell's other parts; the effect removes itself after one run, so no pointer
    // to it is kept.
    addChild(effect, 10);
    effect->playOnceAndRemove();
}

PassKillList::PassKillList(Widget* panel, OnPassRow onActivate) : rows_(passKillRows()) {
    for (int index = 0; index < std::ssize(rows_); ++index) {
        auto* cell = make<PassKillListItem>(index, onActivate);
        panel->addChild(cell);
        cells_.emplace_back(cell);
    }
}

void PassKillList::UpdatePassKillList() {
    // Safe to index together, because the constructor adds one cell for each row.
    for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i]->UpdateItem(rows_[i]);
}

void PassKillList::showWholeTags(const Rect& view) {
    for (const auto& cell : cells_) cell->showWholeTag(view);
}

void PassKillList::ShowResetEffect() {
    for (const auto& cell : cells_) cell->showResetEffect();
}

// Twenty stages give a map 3000 wide and 300 high.
Size PassKillList::extent() const { return {STAGE_CELL.width * static_cast<double>(rows_.size()), MAP_HEIGHT}; }

PassBoxListItem::PassBoxListItem(OnPassRow onActivate)
    : View("ui_main/PassKill/PassBoxListItem"), onActivate_(std::move(onActivate)) {
    // Both images share one callback, so a box already taken can still be opened to look at. The
    // row is read at the tap, after UpdateItem has set it.
    for (const char* box : {"m_PlBg.m_PlBoxClose", "m_PlBg.m_PlBoxOpen"})
        buttonAt(box)->setCallback([this] { onActivate_(row_); }, feedback::click);
}

void PassBoxListItem::UpdateItem(const PassKillPass& row) {
    row_ = row;
    setName("box_" + std::to_string(row.teamid));
    const auto state = qxdata::PassKill().GetBoxStatus(row.teamid);
    const bool opened = state == PassKillState::BoxTaken;
    at("m_PlBg.m_PlBoxOpen")->setVisible(opened);
    at("m_PlBg.m_PlBoxClose")->setVisible(!opened);
    // Only a box that can be claimed glows; the other branch stops the glow once it has been
    // taken.
    if (state == PassKillState::Passed) {
        GameEffect::SetBoxEffect(at("m_PlBg"), BOX_GLOW_SCALE, -1);
    } else {
        GameEffect::RemoveBoxEffect(at("m_PlBg"));
    }
    setPosition(row.xbox, row.ybox);
}

PassBoxList::PassBoxList(Widget* panel, OnPassRow onActivate) {
    for (const PassKillPass& row : passKillRows()) {
        // Stages without a box are skipped before either list grows, so rows and cells stay
        // paired. An index here is therefore not a stage number, and the cells are named by teamid
        // instead.
        if (row.iboxid <= 0) continue;
        rows_.push_back(row);
        auto* cell = make<PassBoxListItem>(onActivate);
        panel->addChild(cell);
        cells_.emplace_back(cell);
    }
}

void PassBoxList::UpdatePassBoxList() {
    for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i]->UpdateItem(rows_[i]);
}

/*
 * Turns a set of amulets into cells, reveals them in turn and, after a purchase, offers the same
 * draw again. The constructor and the reply to a repeated draw both go through present, which
 * hides the draw-again controls, fills cells_ and queues the reveals that end in endReveal. The
 * amulets are only drawn here, since storing them happens elsewhere. _buyAgain must empty cells_
 * before the next present, because initData appends to it and takes names and places from its
 * size.
 */
#include "features/summon/amulet_result.h"

#include <fmt/format.h>

#include "engine/audit.h"
#include "engine/effect.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "features/summon/draw_rules.h"
#include "net/send_message.h"
#include "player/collections.h"
#include "player/game_item.h"
#include "tables/amulets.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "ui/turning_light.h"
#include "widgets/amulet_icon.h"
#include "widgets/celebrations.h"
#include "widgets/quality_color.h"

namespace {

constexpr Vec2 TITLE{480, 565};
constexpr double REVEAL_SECONDS = 0.3;

struct GradeStyle {
    const char* frame;
    const char* color;
    // Null means no glow, as for the first two grades; applyGradeStyle then adds no effect to the
    // icon.
    const char* glow = nullptr;
};

constexpr std::array<GradeStyle, 5> GRADE_STYLES{{{"green", "#00f43a"},
                                                  {"blue", "#00b4ff"},
                                                  {"purple", "#fc00ff", "zise"},
                                                  {"yellow", "#f5d33c", "jinse"},
                                                  {"red", "#f5563c", "hongse"}}};

// Finds the style by the grade's name, pairing table row i + 1 with entry i: the name of row 3
// gives the purple frame and the "zise" glow. A name that matches none of the five rows leaves the
// cell as the layout drew it.
void applyGradeStyle(Widget& cell, const std::string& gradeName) {
    for (int i = 0; i < std::ssize(GRADE_STYLES); ++i) {
        const auto grade = lookup(getAmuletData().amulet_grade, i + 1);
        if (!grade || grade->name != gradeName) continue;
        const GradeStyle& style = GRADE_STYLES[i];
        cell.imageAt("frame")->setImage(fmt::format("ui_main/SummonLayer/amulet_{}.png", style.frame));
        for (const char* label : {"grade", "name"}) {
            cell.textAt(label)->setTextColor(Color::parse(style.color));
            auditAsFixedColour(*cell.textAt(label));
        }
        if (style.glow) GameEffect::SetEffect(style.glow, cell.at("icon"));
        return;
    }
}

void fillCell(Widget& cell, const OwnedAmulet& amulet) {
    constexpr double slotSpacing = 22;
    const AmuletData& table = getAmuletData();
    // The amulet's ids must have rows in the tables, as the results are dereferenced at once.
    const auto& info = table.record(amulet.m_iAmuletID, amulet.m_iGradeID)->info;
    const std::string& grade = lookup(table.amulet_grade, amulet.m_iGradeID)->name;
    applyGradeStyle(cell, grade);
    cell.textAt("grade")->setString(grade);
    const std::string& prefix = lookup(table.amulet_prefix, amulet.m_iPrefixID)->name;
    cell.textAt("name")->setString(fmt::format("[{}] {}", prefix, info.name));
    for (const char* label : {"grade", "name"}) groundPrizeName(*cell.textAt(label));
    drawAmulet(*cell.imageAt("icon"), cell, amulet);
    cell.setTouchEnabled(false);
    // Bounded by the length of the skill list, so a count of 4 with 3 list entries draws 3 marks,
    // and a negative count draws none.
    const int slots = std::clamp<int>(amulet.m_iMaxSkillCount, 0, std::ssize(amulet.m_aSkillIDVec));
    for (int slot = 0; slot < slots; ++slot) {
        auto* mark = cell.at("slots")->add<Sprite>("ui_main/common_item/jinengchao.png");
        // Centres the row on the "slots" node: three marks stand at -22, 0 and 22, two at -11 and
        // 11.
        mark->setPosition((slot - (slots - 1) / 2.0) * slotSpacing, 0);
    }
}

// Rows of five from the top left, with a lone amulet in the middle instead. The whole-number
// divisions matter: index 7 gives column 2 and row 1, so x is 480 + (2 - 2) * 160 = 480 and y is
// 402 - 178 = 224.
Vec2 placeOf(int index, int total) {
    constexpr int columns = 5;
    if (total == 1) return {480, 320};
    return {480 + (index % columns - columns / 2) * 160.0, 402 - index / columns * 178.0};
}

// Shows the notice itself when the store is full, so a caller has only to stop on false.
bool checkAmuletNum() {
    if (std::ssize(qxdata::Amulet().getAllAmulets()) < MAX_AMULETS) return true;
    GameNotice::ShowTextNotice("Số Mệnh Phù có đã đạt giới hạn, không thể nhận thêm. Hãy vào Luyện Kim");
    return false;
}

}  // namespace

// The commodity follows from the count and stays fixed for the screen's life, so a repeat buys the
// same size of draw. Any count but 1 selects the ten draw.
ShowZHAmulet::ShowZHAmulet(int count, const std::vector<OwnedAmulet>& amulets, Form form)
    : Screen(common::res::show_zh_amulet, {.name = "show_zh_amulet"}),
      count_(count),
      commodity_(count == 1 ? SUMMON_AMULET_ONE : SUMMON_AMULET_TEN),
      form_(form) {
    Widget* lights = at("Panel_1");
    lights->addChild(create_bg_star_effect());
    addVictoryLights(lights, TITLE);
    auto* sparkles = make<Particles>("xing");
    sparkles->setPosition(TITLE);
    center_->addChild(sparkles, 1);

    closeOnTap("Button_9", feedback::click);
    onTap("Button_8", [this] { _buyAgain(); });
    showForm();
    present(amulets);
}

void ShowZHAmulet::showForm() {
    const bool isPurchase = form_ == Form::Purchase;
    for (const char* name : {"Label_3", "Label_4", "Image_1"}) at(name)->setVisible(isPurchase);
    textAt("Label_3_0")->setString(isPurchase ? "Mua thành công" : "Nhận Mệnh Phù");
    // With no draw-again button beside it, the close button moves to the middle.
    if (!isPurchase) closeButton_->setPositionX(center_->getContentSize().width / 2);
    const ItemTriple& bonus = tables::_mall(commodity_)->buy_item;
    textAt("Label_4")->setString(fmt::format("[{}x{}]", GameItem::getName(bonus.type, bonus.id), bonus.amount));
    GameColor::FormatItemName(bonus.type, bonus.id, textAt("Label_4"));
}

void ShowZHAmulet::present(const std::vector<OwnedAmulet>& amulets) {
    showDrawAgain(false);
    // With nothing to reveal, the player can leave at once; otherwise the button stays hidden
    // until the reveal is over.
    closeButton_->setVisible(amulets.empty());
    initData(amulets);
    LoopPlayEffect();
}

void ShowZHAmulet::initData(const std::vector<OwnedAmulet>& amulets) {
    for (const OwnedAmulet& amulet : amulets) {
        auto* cell = static_cast<Widget*>(at("item")->clone());
        // The name and the place both read the size of cells_ before this cell joins it, so the
        // append must stay below them. The first cell is "item1" at index 0.
        cell->setName(fmt::format("item{}", cells_.size() + 1));
        cell->setAnchorPoint({0.5, 0.5});
        cell->setPosition(placeOf(std::ssize(cells_), std::ssize(amulets)));
        center_->addChild(cell);
        cells_.emplace_back(cell);
        fillCell(*cell, amulet);
    }
}

void ShowZHAmulet::LoopPlayEffect() {
    std::vector<Action> steps;
    for (int index = 0; index < std::ssize(cells_); ++index) {
        // Cells start 0.3 seconds apart, so ten of them start between 0 and 2.7 seconds and
        // endReveal runs at 3.
        steps.push_back(act::call([this, index] { revealCell(index); }));
        steps.push_back(act::delay(REVEAL_SECONDS));
    }
    steps.push_back(act::call([this] { endReveal(); }));
    runAction(act::sequence(std::move(steps)));

    const auto allowTips = [this] {
        for (const Weak<Widget>& cell : cells_) cell->setTouchEnabled(true);
    };
    // The delay covers the reveal: 0.4 seconds against 0.3 for one cell, 3 against 10 * 0.3 for
    // ten. Only then do the cells take touches, which fillCell turned off.
    closeButton_->runAction(act::sequence({act::delay(count_ == 1 ? 0.4 : 3), act::show(), act::call(allowTips)}));
}

void ShowZHAmulet::revealCell(int index) {
    const Weak<Widget>& cell = cells_.at(index);
    // Captures a copy of the Weak, not the reference into cells_, because the burst runs later,
    // when cells_ may have been emptied.
    const auto burst = [cell] {
        cell->at("burst")
            ->add<Sprite>("theme/clear")
            ->runAction(act::sequence({createAnimateByAttr("effect_231", 10, 30), act::removeSelf()}));
    };
    cell->setVisible(true);
    cell->setScale(2);
    // From double size the cell shrinks to half while fading out, then grows to full size while
    // fading in, and the burst starts with that second half.
    cell->runAction(act::sequence({act::spawn({act::scaleTo(0.13, 0.5), act::fadeOut(0.13)}),
                                   act::spawn({act::scaleTo(0.1, 1), act::fadeIn(0.13), act::call(burst)})}));
    sound::playEffect("sound_ui_end_levelup");
    sound::playEffect("sound_ui_card");
}

void ShowZHAmulet::endReveal() {
    // Comes before the controls show, since the last draw may have used up the tokens and switched
    // the cost to currency.
    updateNeedCoin();
    showDrawAgain(form_ == Form::Purchase);
    closeButton_->setVisible(true);
}

void ShowZHAmulet::updateNeedCoin() {
    imageAt("Image_17.Image_3")->setImage(drawCostIcon(commodity_));
    textAt("Image_17.Label_5")->setString(drawCostText(commodity_));
}

void ShowZHAmulet::showDrawAgain(bool visible) {
    for (const char* name : {"Button_8", "Image_17"}) at(name)->setVisible(visible);
}

void ShowZHAmulet::_buyAgain() {
    if (!IsEnoughMoney()) {
        // The refusal is what opens the diamond purchase.
        sendMessage(DrawCommodity{BUY_COMMODITY, SUMMON_AMULET_TEN});
        return close();
    }
    // Keeps a second tap from starting another draw before endReveal brings the button back.
    showDrawAgain(false);
    if (!checkAmuletNum()) return;
    // The exchange leaves cells_ empty, so the next cells count from "item1" and index 0 again;
    // otherwise an eleventh cell would land in a third row.
    for (const Weak<Widget>& cell : std::exchange(cells_, {})) cell->removeFromParent();
    handleData();
}

bool ShowZHAmulet::IsEnoughMoney() const {
    const ItemTriple price = tables::_mall(commodity_)->cost();
    // Tokens alone are enough, however little currency is held, which matches the order in which
    // paidDraw chooses.
    return holdsDrawTokens(commodity_) || getPropNumber(price) >= price.amount;
}

void ShowZHAmulet::handleData() {
    // The screen may be closed before the reply comes, and the weak pointer then makes this
    // callback do nothing.
    sendMessage(paidDraw(commodity_), [self = weak(this)](const DrawCommodity::Reply& reply) {
        if (self) self->present(reply.amulets);
    });
}

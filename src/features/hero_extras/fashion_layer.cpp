/*
 * Builds the screen of one hero's fashions and the popup that adds up the bonuses of owned ones.
 * The screen first shows what the hero wears, then fills a card for each listed fashion. A tap on
 * a fashion not owned changes just the preview, while a tap on an owned one asks the server to
 * wear it or take it off and redraws on the reply. EquipID remembers the worn fashion, 0 for none,
 * so that a try-on can be undone.
 */
#include "features/hero_extras/fashion_layer.h"

#include <fmt/format.h>

#include "base/number.h"
#include "base/server_time.h"
#include "engine/sound.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/calendar.h"
#include "player/heros.h"
#include "player/stats/account_bonuses.h"
#include "player/stats/logic_formula.h"
#include "protocol/fashion.h"
#include "routes/hero.h"
#include "routes/hero_extras.h"
#include "rules/effect_texts.h"
#include "tables/fashions.h"
#include "ui/layout_paths.h"
#include "widgets/hero_figure.h"

namespace {

constexpr int MALE_LEAD = 10, FEMALE_LEAD = 11;
constexpr double LINE_GAP = 30;

// Heroes 10 and 11 share one set of rows, kept under 10. Hero 11 is mapped to 10 before rows are
// matched, and other ids pass unchanged.
int rowOwnerOf(int heroId) { return heroId == FEMALE_LEAD ? MALE_LEAD : heroId; }

std::string bonusValue(double percent) { return fmt::format("+{}%", numberText(percent)); }

// An expiry of 0 means no end. Otherwise the days are rounded up: one second left reads as 1 day,
// and a day and one second as 2.
std::string termText(const OwnedFashion& owned) {
    if (owned.expiry == 0) return "Vĩnh viễn";
    const std::int64_t left = owned.expiry - getServerTime();
    return fmt::format("{} ngày", (left + SECONDS_PER_DAY - 1) / SECONDS_PER_DAY);
}

bool isListed(const FashionRow& row, int id, int rowOwner) {
    if (row.belong_card_id != rowOwner) return false;
    const bool hidden =
        row.hide || getCreateDay() < row.limit_condition_day || qxdata::Base().getLevel() < row.limit_condition_level;
    // An owned fashion stays in the list even when the hide flag, the account's age or its level
    // would drop it, so it can still be taken off.
    return !hidden || getFashionActive(id);
}

std::string buttonImage(int fashionId) {
    const Found<const OwnedFashion> owned = getFashionActive(fashionId);
    if (!owned) return "ui_main/common_btn/shichuan.png";
    return owned->worn == 0 ? "ui_main/common_btn/chuandai.png" : "ui_main/common_btn/xiexia.png";
}

// The height of the i-th of n lines from a middle height: outwards, first below, then above.
double lineOffset(int index, int count) {
    // With 3 lines the offsets are 0, 30 and -30. With 4 there is no middle line, so the base
    // moves down by half a gap: -15, 15, -45 and 45.
    const double base = count % 2 == 1 ? 0 : -LINE_GAP / 2;
    const int ring = index / 2;
    return index % 2 == 0 ? base - LINE_GAP * ring : base + LINE_GAP * (ring + 1);
}

}  // namespace

FashionLayer::FashionLayer(int heroId)
    : Screen(common::res::fashion_layer, {.name = "fashion_layer"}), heroId_(heroId) {
    qxdata::Base().addSystemVisited("fashion_" + std::to_string(rowOwnerOf(heroId)));
    textAt("power")->setString(std::to_string(static_cast<std::int64_t>(getMyTotalFightPower(TeamKind::Pve))));
    ShowHeroFashion();
    _initFashion();
    onTap("btn_attribute", [this] { showAttribute(); });
    onTap("btn_restore", [this] { OnRestore(); });
    closeOnTap("btn_close");
}

void FashionLayer::close() {
    Screen::close();
    sound::playEffect("sound_ui_return");
    routes::hero::refreshGrowthLooks();
}

void FashionLayer::showAttribute() { openScreen<AttributeLayer>(); }

void FashionLayer::ShowHeroFashion() {
    EquipID = 0;
    // worn holds the id of the wearing hero. If none matches, EquipID stays 0 and the preview
    // shows the hero's own figure.
    for (const OwnedFashion& owned : qxdata::Base().getFashionInfo()) {
        if (owned.worn == heroId_) EquipID = owned.id;
    }
    setheroFashion(EquipID);
}

void FashionLayer::_initFashion() {
    const int owner = rowOwnerOf(heroId_);
    const std::vector<FashionRow>& rows = getFashionData();
    shownIds_.clear();
    // A fashion's id is its position in the table counted from 1, so id 1 reads rows[0].
    for (int id = 1; id <= std::ssize(rows); ++id) {
        if (isListed(rows[id - 1], id, owner)) shownIds_.push_back(id);
    }
    const bool male = qxdata::Base().getIsMale();
    cards_->setItems(shownIds_, [this, male](Widget& card, int id) {
        const FashionRow& row = *get_fashion_info(id);
        card.imageAt("bg")->setImage(formatText("ui_main/Fashion/%d.png", row.bg_index));
        card.textAt("name")->setString(row.name);
        const std::vector<AttrBonus>& bonuses = row.percentages;
        for (int line = 1; line <= 2; ++line) {
            const Found<const AttrBonus> bonus = atPosition(bonuses, line);
            const bool shown = bonus && bonus->type != 0;
            Text& label = *card.textAt(formatText("label%d", line));
            Text& value = *card.textAt(formatText("value%d", line));
            label.setString(shown ? ProTxtDesc(bonus->type) : "");
            value.setString(shown ? bonusValue(bonus->value) : "");
            label.setVisible(shown);
            value.setVisible(shown);
        }
        showFigure(card.at("figure"), createCustomArmature(male ? row.card_res_male : row.card_res_female));
        const Found<const OwnedFashion> owned = getFashionActive(id);
        card.textAt("term")->setString(owned ? termText(*owned) : "");
        Button& button = *card.buttonAt("btn");
        button.setImages(buttonImage(id));
        button.setCallback([this, id] { touchCallBack(id); }, feedback::click);
    });
    cards_->jumpToTop();
}

void FashionLayer::updateButton() {
    // Cards stand in the order of shownIds_. The index moves on even where no card is found, so
    // the ids after it still meet their own cards.
    for (int index = 0; const int id : shownIds_) {
        if (Node* card = cards_->getItem(index++))
            static_cast<Widget*>(card)->buttonAt("btn")->setImages(buttonImage(id));
    }
}

void FashionLayer::touchCallBack(int fashionId) {
    const Found<const OwnedFashion> owned = getFashionActive(fashionId);
    if (!owned) return setheroFashion(fashionId);
    // Wearing nothing is sent as 0: a tap on fashion 7 sends 0 if it is worn and 7 if it is not.
    const int wear = owned->worn == 0 ? fashionId : 0;
    sendMessage(EquipFashion{wear, heroId_}, [self = weak(this), wear] {
        // The screen may be closed before the reply. The button pictures are read from the
        // player's fashions, not from EquipID.
        if (!self) return;
        self->setEquipID(wear);
        self->setheroFashion(wear);
        self->updateButton();
    });
}

void FashionLayer::setEquipID(int fashionId) { EquipID = fashionId; }

// Changes the preview alone and leaves EquipID as it is. The id must be 0 or stand in the table,
// since the row is dereferenced at once.
void FashionLayer::setheroFashion(int fashionId) {
    if (fashionId == 0) {
        showFigure(at("preview"), createHeroArmature(*qxdata::Heros().getHero(heroId_)));
        return;
    }
    const FashionRow& row = *get_fashion_info(fashionId);
    showFigure(at("preview"), createCustomArmature(heroId_ == FEMALE_LEAD ? row.card_res_female : row.card_res_male));
}

void FashionLayer::OnRestore() {
    setheroFashion(EquipID);
    updateButton();
}

AttributeLayer::AttributeLayer() : Screen(common::res::attribute_layer, {.name = "attribute_layer"}) {
    closeOnTap("btn_close");
    initShowNum(init_attri_percent());
}

std::array<double, MAIN_FASHION_ATTRS> AttributeLayer::init_attri_percent() {
    std::array<double, MAIN_FASHION_ATTRS> sums{};
    for (const OwnedFashion& owned : qxdata::Base().getFashionInfo()) {
        const Record<FashionRow> row = get_fashion_info(owned.id);
        if (!row || (owned.expiry != 0 && owned.expiry < getServerTime())) continue;
        for (const AttrBonus& bonus : row->percentages) {
            // Types 1 to 4 map to places 0 to 3 and others are left out, so 5% and 3% of type 2
            // leave 8 in sums[1].
            if (bonus.type >= 1 && bonus.type <= MAIN_FASHION_ATTRS) sums[bonus.type - 1] += bonus.value;
        }
    }
    return sums;
}

void AttributeLayer::initShowNum(const std::array<double, MAIN_FASHION_ATTRS>& sums) {
    std::vector<int> codes;
    for (int code = 1; code <= MAIN_FASHION_ATTRS; ++code) {
        if (sums[code - 1] != 0) codes.push_back(code);
    }
    Widget& lines = *at("lines");
    const double middle = lines.getContentSize().height / 2;
    // Lines are filled without gaps: if only codes 2 and 4 have a sum, they take line1 and line2,
    // 15 below and 15 above the middle.
    for (int index = 0; const int code : codes) {
        Widget& line = *lines.at(formatText("line%d", index + 1));
        line.textAt("label")->setString(ProTxtDesc(code));
        line.textAt("value")->setString(bonusValue(sums[code - 1]));
        line.setPositionY(middle + lineOffset(index, std::ssize(codes)) - line.getContentSize().height / 2);
        line.setVisible(true);
        ++index;
    }
    lines.at("empty")->setVisible(codes.empty());
}

void AttributeLayer::close() {
    Screen::close();
    sound::playEffect("sound_ui_return");
}

namespace routes::hero_extras {

void openFashion(int heroId) { openScreen<FashionLayer>(heroId); }

}  // namespace routes::hero_extras

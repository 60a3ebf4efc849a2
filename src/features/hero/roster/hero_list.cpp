/*
 * Shows the hero list: a filtered, sorted grid of cards beside a panel with the talent score, its
 * bonuses and a reward box. A filter choice runs through showFilter, which rebuilds shownIds_, and
 * showGenerals, which lays out one place per id and then fills the places with cards step by step.
 * A position in the grid is the same position in shownIds_, and the card methods rely on that.
 * Tapping a card opens growth, sends a recruit request or shows details, depending on the hero's
 * state. The public update methods refresh single parts when a reply changes them.
 */
#include "features/hero/roster/hero_list.h"

#include <fmt/format.h>
#include <algorithm>

#include "base/game_text.h"
#include "base/item_type.h"
#include "base/number.h"
#include "base/screen_memory.h"
#include "engine/director.h"
#include "engine/node_timers.h"
#include "engine/sound.h"
#include "features/hero/growth/upgrade_main_layer.h"
#include "features/hero/roster/general_view.h"
#include "features/hero/roster/score_reward_layer.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "protocol/hero_roster.h"
#include "routes/city.h"
#include "routes/hero.h"
#include "routes/hero_extras.h"
#include "rules/badges/heroes.h"
#include "tables/heroes.h"
#include "tables/talents.h"
#include "ui/game_effect.h"
#include "ui/layout_paths.h"
#include "widgets/card_info_tip.h"

namespace {

constexpr int HERO_LIST_ORDER = 11800;  // between the bottom menu and the full screens
constexpr std::array FILTER_BUTTONS{"Button2", "Button6", "Button3", "Button4"};  // all, then by hero type
constexpr std::size_t CARDS_AT_ONCE = 8;
constexpr int DESIGN_COLUMNS = 4, MOST_COLUMNS = 7;
constexpr double CARD_WIDTH = 164;                    // a card and its share of the gaps
constexpr double DESIGN_WIDTH = 960, SIDE_ROOM = 80;  // what the window keeps free beside the list
constexpr int LINE_UPS_LEVEL = 5;
constexpr const char* RULE_MARK = "ShowingGeneralsView";

struct BonusLine {
    std::string label, value = {};  // a heading has no value
};

// Adds up the talents that pass the test, each at the value that its hero's star and colour give.
// Each id must have both a talent record and a hero, as both pointers are dereferenced.
int talentSum(const std::vector<int>& heroIds, const std::function<bool(const TalentMain&)>& counts) {
    int sum = 0;
    for (const int id : heroIds) {
        const TalentRecord& talent = *HerosData::getTalentData(id);
        const HeroInfo& hero = *qxdata::Heros().getHero(id);
        if (counts(talent.main)) sum += talent.valueAt(hero.getStar(), hero.getColor());
    }
    return sum;
}

// Without a kind of value every talent counts, as a percentage.
void addAttributeLines(std::vector<BonusLine>& lines, int heroType, int firstCode, int lastCode,
                       std::optional<int> kind) {
    for (int code = firstCode; code <= lastCode; ++code) {
        const int sum = talentSum(qxdata::Heros().getMyFightTalents(), [=](const TalentMain& talent) {
            return talent.type == code && talent.hero_card_type == heroType &&
                   (!kind || talent.talent_num_type == kind);
        });
        // A zero sum adds no line. Only TALENT_FLAT drops the percent sign; an empty kind is
        // unequal to it and so keeps the sign. Two matching percentage talents worth 5 and 7
        // become one line, "+12%".
        if (sum != 0)
            lines.push_back({GameText::getCardTypeName(heroType) + GameText::GetAttrName(code).label,
                             fmt::format("+{}{}", sum, kind == TALENT_FLAT ? "" : "%")});
    }
}

std::vector<BonusLine> talentBonuses() {
    constexpr int HERO_TYPES = 3, FIRST_SPECIAL = 11, LAST_SPECIAL = 20;
    std::vector<BonusLine> lines{{"Buff thuộc tính tướng"}};
    // Type 0 is a group of its own here: a talent with hero_card_type 0 gets separate lines and is
    // not added into those of types 1 to 3. Within a type, percentages come before flat values.
    for (int type = 0; type <= HERO_TYPES; ++type) {
        for (const int kind : {TALENT_PERCENT, TALENT_FLAT}) addAttributeLines(lines, type, 1, 4, kind);
    }
    lines.push_back({"Buff đặc biệt"});
    for (int type = 0; type <= HERO_TYPES; ++type) addAttributeLines(lines, type, 5, 6, {});
    for (int special = FIRST_SPECIAL; special <= LAST_SPECIAL; ++special) {
        const int sum = talentSum(qxdata::Heros().getMyTalentsByType(special), [](const TalentMain&) { return true; });
        if (sum != 0) lines.push_back({textByKey(fmt::format("talent_type{}", special)), fmt::format("+{}", sum)});
    }
    return lines;
}

}  // namespace

ShowingGeneralsView::ShowingGeneralsView()
    : Screen(common::res::general_layer_json_csb,
             {.name = "HuoBan_Layer", .order = HERO_LIST_ORDER, .tag = GENERAL_LAYER_TAG}) {
    // The count is copied into each handler as it advances, so Button2 filters by 0, Button6 by 1,
    // Button3 by 2 and Button4 by 3. showFilter lights the buttons by the same count, so
    // reordering FILTER_BUTTONS changes both.
    for (int type = 0; const char* button : FILTER_BUTTONS)
        onTap(
            button, [this, chosen = type++] { showFilter(chosen); }, feedback::soundOnly);
    onTap("side.Button5", routes::hero_extras::openRecommendedLineUps);
    onTap("side.scorebox", [] { openScreen<ScoreRewardLayer>(); });
    wireRule();
    fitToWindow();
    // The cards already made stand in the new columns at once.
    director::onVisibleSizeChanged(this, [this] { fitToWindow(); });
    for (const auto& [id, card] : card_xml_all_data()) {
        if (card.main.is_show) addPropNumber(ITEM_HERO_SOUL, id, 0);
    }
    showFilter(0);
    updateTalentInfo();
    // Visibility is set before the badge call below, which shows a badge only on a visible button.
    // The level is read once, while the list is built: 4 hides the button, 5 shows it.
    at("side.Button5")->setVisible(qxdata::Base().getLevel() >= LINE_UPS_LEVEL);
    updataRecommendLineupRed();
}

void ShowingGeneralsView::wireRule() {
    GameEffect::ShowUnseenHelp(at("side.rule"), RULE_MARK);
    onTap("side.rule", [](Widget* button) {
        CardInfoTip::showText(textByKey("rule_text6"), *button);
        GameEffect::MarkHelpSeen(button, RULE_MARK);
    });
}

// Fits the number of columns to the window and moves the parts around the grid to match. A width
// of 1280 leaves 240 spare, room for one more card of 164, so 5 columns; at 960 the spare is
// negative and the clamp keeps 4.
void ShowingGeneralsView::fitToWindow() {
    const double spare = director::visibleSize().width - DESIGN_WIDTH - SIDE_ROOM;
    const int columns = std::clamp(DESIGN_COLUMNS + static_cast<int>(spare / CARD_WIDTH), DESIGN_COLUMNS, MOST_COLUMNS);
    if (columns == columns_) return;
    // Measured from the columns now in place, not from the design, because positions and sizes
    // below are changed relative to where they stand. Going from 4 to 5 gives 164, so parts in the
    // centre move 82 left and the side panel 164 right; going back gives -164 and undoes it.
    const double grow = (columns - columns_) * CARD_WIDTH;
    columns_ = columns;
    for (Node* part : at("center")->getChildren()) part->setPositionX(part->getPositionX() - grow / 2);
    at("side")->setPositionX(at("side")->getPositionX() + grow);
    for (Node* widened : std::initializer_list<Node*>{at("grid_frame"), grid_.get()}) {
        const Size size = widened->getContentSize();
        widened->setContentSize(size.width + grow, size.height);
    }
    grid_->setColumns(columns_);
}

void ShowingGeneralsView::showFilter(int heroType) {
    // Kept outside the list's own fields, so that the back step in openGrowth can bring the same
    // filter back.
    card_view_type() = heroType;
    shownIds_ = qxdata::Heros().getAllID();
    std::erase_if(shownIds_, [heroType](int id) { return heroType != 0 && card_xml_data(id)->card_type != heroType; });
    generalsSort(shownIds_);
    for (int type = 0; const char* button : FILTER_BUTTONS) buttonAt(button)->setLight(type++ == heroType);
    showGenerals();
}

void ShowingGeneralsView::showGenerals() {
    // The places are made empty first, so the grid has its full length before the cards exist and
    // createGeneral can find a place by index.
    grid_->setItems(shownIds_, [](Widget&, int) {});
    for (cardsMade_ = 0; cardsMade_ < std::min(CARDS_AT_ONCE, shownIds_.size());) createGeneral(cardsMade_++);
    // The first 8 cards are made at once and the rest one per tick, which spreads the cost of a
    // long list. With 30 heroes, 22 are left to the timer; with 5, the loop makes them all and the
    // first tick just stops.
    safeTimer(this, 0.01, [this] { cardsMade_ < shownIds_.size() ? createGeneral(cardsMade_++) : stopActionByTag(0); });
    grid_->jumpToTop();
    // During the guide the list jumps to the lead card instead of staying at the top. This works
    // even if that card is not made yet, since its place already exists.
    const auto lead = std::ranges::find_if(shownIds_, isLeadCard);
    if (isNowInGuide() && lead != shownIds_.end()) grid_->jumpToItem(static_cast<int>(lead - shownIds_.begin()));
}

// Clears the place before adding the card, so calling it again for an index replaces the card
// instead of stacking a second one. The tap handler keeps the id rather than the index, because a
// new filter gives the index to another hero.
void ShowingGeneralsView::createGeneral(std::size_t index) {
    Node* place = grid_->getItem(static_cast<int>(index));
    place->removeAllChildren();
    place->add<GeneralView>(shownIds_[index], [this, id = shownIds_[index]] { onGeneralBtn(id); });
}

// A hero outside the current filter has no place and is skipped. The card is rebuilt where it
// stands; the order is not sorted again until the next showFilter.
void ShowingGeneralsView::updateGeneral(int heroId) {
    const auto shown = std::ranges::find(shownIds_, heroId);
    if (shown != shownIds_.end()) createGeneral(shown - shownIds_.begin());
}

void ShowingGeneralsView::onGeneralBtn(int heroId) {
    const HeroInfo& hero = *qxdata::Heros().getHero(heroId);
    if (hero.isRecruited()) return openGrowth(heroId);
    // The recruit request changes nothing here; recruitGeneral updates the hero and this card when
    // the reply comes.
    hero.isCanRecruited() ? sendMessage(CombineCardSoul{heroId}) : routes::hero::openHeroDetail(heroId);
}

void ShowingGeneralsView::openGrowth(int heroId) {
    routes::hero::openHeroGrowth(heroId, HERO_PAGE_PICTURE);
    // The list is hidden, not closed, and the back step shows it again. Filter and talent panel
    // are then redone, since growth can change the sort order, the score and the bonuses.
    setVisible(false);
    routes::city::pushBackStep(ifOpen([this] {
        closeScreen<UpgradeMainLayer>();
        setVisible(true);
        showFilter(card_view_type());
        updateTalentInfo();
    }));
    sound::playEffect("sound_ui_button01");
}

void ShowingGeneralsView::updateTalentInfo() {
    const int score = qxdata::Heros().getMyTalentScore(), next = HerosData::getNextScore(score);
    textAt("side.score")->setString(score);
    at<LoadingBar>("side.scorebar")->setPercent(100 * safeDivide(score, next));
    textAt("side.scorebar.scorebartext")->setString(fmt::format("{}/{}", score, next));
    updateBoxInfo();
    at<ListView>("side.ListView_1")->setItems(talentBonuses(), [](Widget& row, const BonusLine& line) {
        // An empty value marks a heading, which goes to a different text widget from that of an
        // ordinary line.
        row.textAt(line.value.empty() ? "heading" : "label")->setString(line.label);
        row.textAt("value")->setString(line.value);
    });
}

void ShowingGeneralsView::updateBoxInfo() {
    Widget* box = at("side.scorebox");
    const bool hasReward = checkScoreBoxReward();
    // Runs again after each claim and talent update, so the old shake is stopped first; otherwise
    // a second endless one would run on top of it. The shake lasts 0.7 seconds and repeats after a
    // pause of 4.
    box->stopAllActions();
    GameEffect::ShowCircle(box, hasReward);
    if (hasReward) box->runAction(act::repeatForever(act::sequence({act::createShake(0.7, 1, 1), act::delay(4)})));
}

void ShowingGeneralsView::updataRecommendLineupRed() {
    GameEffect::ShowCircle(at("side.Button5"), at("side.Button5")->isVisible() && isNeedRecommendLineupRed());
}

void routes::hero::updataRecommendLineupRed() {
    if (auto* list = getDialog<ShowingGeneralsView>()) list->updataRecommendLineupRed();
}

void routes::hero::openHeroList() {
    make<ShowingGeneralsView>()->show(helper::UIManager::getScene());
    routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_huoban.png");
}

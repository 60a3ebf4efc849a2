/*
 * Shows titles by tab, with the bonuses, condition, buttons and chat preview of the chosen one,
 * and a second screen that adds up the bonuses of the unlocked titles. Choosing a tab loads its
 * entries through initLeft and then shows the first through initRight; tapping a row needs only
 * initRight. That step stores the title's id and its locked state, which the buttons work from.
 * After a reply to an unlock or equip request, the open screen is looked up again and redrawn
 * around the same title.
 */
#include "features/titles/honor_layer.h"

#include <fmt/format.h>

#include "base/color_markup.h"
#include "base/game_text.h"
#include "base/lists.h"
#include "features/titles/honor_condition.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/game_item.h"
#include "player/stats/logic_formula.h"
#include "player/teams.h"
#include "protocol/honor.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "tables/avatars.h"
#include "ui/game_color.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "widgets/chat_bubble.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int BONUS_LINES = 4;
constexpr double BADGE_SCALE = 0.8;
constexpr const char* UNLOCK_GLOW = "effect_359";
constexpr double UNLOCK_GLOW_SCALE = 0.83;
constexpr int ATTR_COLUMNS = 2;
constexpr double ATTR_LINE_HEIGHT = 35;
constexpr double ATTR_LEAST_HEIGHT = 330;
constexpr std::array TARGET_GROUPS{0, 1, 2, 3, 11, 12};
constexpr int ATTRIBUTE_CODES = 6;

std::string honorImage(int id) { return fmt::format("images/honorRes/{}.png", id); }

std::string bonusLabel(int cardType, int attribute) {
    return GameText::getCardTypeName(cardType) + GameText::GetAttrName(attribute).label;
}

// The format drops trailing zeros: 5 gives +5, and 2.5 as a percentage gives +2.5%.
std::string bonusValue(double value, bool percent) { return "+" + fmt::format("{:g}", value) + (percent ? "%" : ""); }

void markBadge(Node* node, bool on) { GameEffect::ShowCircle(node, on, std::nullopt, BADGE_SCALE); }

// The preview's words stand in the middle of a chosen bubble's field, beside its side tail, as wide as it leaves them;
// over the default bubble's foot tail they stand a little higher.
void placePreviewWords(Text& words, Size bubble, bool isCustom) {
    constexpr double DEFAULT_LIFT = 7, DEFAULT_WIDTH = 270, CUSTOM_MARGIN = 6;
    const Rect field = bubbleField(bubble, true, true);
    // The margin is kept on both sides: a field 200 wide leaves 188 for the words.
    words.setMaxWidth(isCustom ? field.width - 2 * CUSTOM_MARGIN : DEFAULT_WIDTH);
    words.setPosition(isCustom ? field.center() : Vec2{bubble.width / 2, bubble.height / 2 + DEFAULT_LIFT});
}

// A reply may come after the screen was closed or opened anew, so callers look it up here and
// don't hold on to it.
void redrawOpenScreen() {
    if (HonorLayer* screen = HonorLayer::find()) screen->refresh();
}

}  // namespace

HonorLayer::HonorLayer()
    : Screen(common::res::honor_layer, {.name = "honor_layer", .order = COMMON_LAYER_ORDER, .stretches = true}) {
    // Relies on the table constants being consecutive and on the layout naming its tabs by the
    // same numbers. UpdateHonorTypeRed walks the same range.
    for (int table = TABLE_STATUS_DAILY; table <= TABLE_STATUS_ACTIVITY; ++table)
        onTap(
            fmt::format("center.tab_{}", table), [this, table] { chooseTable(table); }, feedback::soundOnly);
    onTap("center.detail.btn_attr", [this] { showAttr(); });
    onTap("center.detail.btn_use", [this] { fun_use(); });
    onTap("center.detail.btn_dress", [this] { fun_dress(); });
    showTable(TABLE_STATUS_DAILY);
}

HonorLayer* HonorLayer::find() { return getDialog<HonorLayer>("honor_layer"); }

void HonorLayer::show() {
    // An open screen is closed first, so that find() has just the new one to meet under this name.
    closeScreen<HonorLayer>();
    make<HonorLayer>()->Screen::show(helper::UIManager::getScene());
    routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_chenghao.png");
    // Earlier back steps are dropped, so going back from here leads to the main screen whatever
    // led to this one.
    routes::city::clearBackSteps();
    routes::city::pushBackStep([] {
        closeScreen<HonorLayer>();
        routes::city::jumpToUI(JUMP_TYPE_MAIN);
    });
}

// Position from 1 of the selected title in the entries now loaded. Searching by id holds even if a
// reload changes the order; a title no longer listed falls back to the first position.
int HonorLayer::getSelect() const {
    const auto found = std::ranges::find(entries_, selected_, &HonorEntry::index);
    return found == entries_.end() ? 1 : static_cast<int>(found - entries_.begin()) + 1;
}

void HonorLayer::chooseTable(int table) { showTable(table); }

void HonorLayer::showTable(int table) {
    table_ = table;
    value_ = 1;
    initLeft(table);
    initRight(table, 1);
    UpdateHonorTypeRed();
}

void HonorLayer::refresh() {
    initLeft(table_);
    // initLeft has to come first, since getSelect searches the reloaded entries. selected_ still
    // holds the old id here, because only initRight writes it.
    initRight(table_, getSelect());
    UpdateHonorTypeRed();
}

void HonorLayer::UpdateHonorTypeRed() {
    // All tabs are redone, not just the one left and the one entered, so their badges also follow
    // changes in the player's record.
    for (int table = TABLE_STATUS_DAILY; table <= TABLE_STATUS_ACTIVITY; ++table) {
        Button* tab = buttonAt(fmt::format("center.tab_{}", table));
        tab->setImages(table == table_ ? "ui_main/Honor/juxinghuang.png" : "ui_main/Honor/juxingbai.png");
        markBadge(tab, checkHonorTypeRed(table));
    }
}

void HonorLayer::initLeft(int table) {
    entries_ = ResolveHonor(table);
    list_->setItems(entries_, [this](Widget& row, const HonorEntry& entry, int index) {
        row.setName(fmt::format("honor_{}", entry.index));
        row.imageAt("honor_img")->setImage(honorImage(entry.index));
        // A record alone isn't enough: it can exist for a title that is still locked, and such a
        // title stays gray.
        const bool held = qxdata::Honor().getHonorData(entry.index) && entry.info != HonorStatus::Locked;
        helper::GrayManager::setGray(row.at("honor_img"), !held);
        row.at("worn")->setVisible(entry.info == HonorStatus::Worn);
        markBadge(&row, checkHonorIdRed(entry.index));
        // Rows count from 0, while initRight takes positions from 1.
        row.setCallback([this, position = index + 1] { chooseItem(position); }, feedback::click);
    });
}

void HonorLayer::chooseItem(int position) {
    value_ = position;
    initRight(table_, position);
}

void HonorLayer::initRight(int table, int position) {
    table_ = table;
    // An empty tab has no entry at position 1: the detail side gives way to the no_titles widget,
    // and selected_ keeps its former value.
    const auto entry = atPosition(entries_, position);
    at("center.detail")->setVisible(static_cast<bool>(entry));
    at("center.no_titles")->setVisible(!entry);
    if (!entry) return;
    selected_ = entry->index;
    // Rows stand in the order of entries_, so the row at i belongs to position i + 1. Restyling
    // them here spares a tap the rebuilding of the list.
    for (int i = 0; i < list_->getItemCount(); ++i)
        if (auto* row = dynamic_cast<Panel*>(list_->getItem(i)))
            row->setStyle(i + 1 == position ? "row_selected" : "row");
    imageAt("center.detail.big_img")->setImage(honorImage(entry->index));
    showBonuses(*entry->row);

    const auto record = qxdata::Honor().getHonorData(entry->index);
    const HonorCondition condition = honorCondition(*entry->row, record);
    // Must be set before showButtons runs, which enables the unlock button by it.
    locked_ = condition.locked;
    const Color color = locked_ ? GameColor::Red : GameColor::BlackGreen;
    at<RichText>("center.detail.condition")
        ->setString("Điều kiện nhận:" + colored(GameColor::GetColorText(color), condition.text));
    showButtons(*entry);
    showChatPreview(entry->index);
}

void HonorLayer::showBonuses(const HonorRecord& title) {
    // The layout has four lines: lines without a bonus are hidden, and a fifth bonus would not be
    // shown.
    for (int line = 1; line <= BONUS_LINES; ++line) {
        const auto bonus = atPosition(title.bonuses, line);
        at(fmt::format("center.detail.attr_label_{}", line))->setVisible(static_cast<bool>(bonus));
        at(fmt::format("center.detail.attr_value_{}", line))->setVisible(static_cast<bool>(bonus));
        if (!bonus) continue;
        textAt(fmt::format("center.detail.attr_label_{}", line))
            ->setString(bonusLabel(title.card_type, bonus->attr_type));
        textAt(fmt::format("center.detail.attr_value_{}", line))
            ->setString(bonusValue(bonus->attr_value, bonus->num_type == HonorBonus::Scale::Percent));
    }
}

void HonorLayer::showButtons(const HonorEntry& entry) {
    Button* unlock = buttonAt("center.detail.btn_use");
    Button* dress = buttonAt("center.detail.btn_dress");
    // One button serves all titles, so the glow of the title shown before has to go first.
    GameEffect::RemoveEffect(UNLOCK_GLOW, unlock);
    const auto record = qxdata::Honor().getHonorData(entry.index);
    const HonorStatus status = record ? record->m_iHonorStatus : HonorStatus::Locked;
    // Without a record a title with tasks always counts as locked, so the badge check decides
    // then; with a record the condition worked out in initRight does.
    const bool canUnlock = record ? !locked_ : checkHonorIdRed(entry.index);
    // Exactly one of the two buttons is visible: unlock while the status is Locked, dress
    // afterwards.
    unlock->setVisible(status == HonorStatus::Locked);
    dress->setVisible(status != HonorStatus::Locked);
    unlock->setEnabled(canUnlock);
    // A locked title whose condition is met gets an enabled, glowing button; one that falls short
    // gets the button disabled and without the glow.
    if (status == HonorStatus::Locked && canUnlock) GameEffect::SetEffect(UNLOCK_GLOW, unlock, UNLOCK_GLOW_SCALE);
    dress->setString(status == HonorStatus::Worn ? "Đã mặc" : "Mặc");
    // The title being worn keeps its button as a label that can't be pressed.
    dress->setEnabled(status != HonorStatus::Worn);
    textAt("center.detail.validity")->setTextColor(status == HonorStatus::Locked ? GameColor::Red : GameColor::Green);
}

void HonorLayer::showChatPreview(int honorId) {
    const BaseData& base = qxdata::Base();
    showPlayerIcon(at("center.detail.chat_icon"), base.getShownAvatarIcon(), base.getAvatarBorder(), base.getLevel());
    textAt("center.detail.chat_nick")->setString(base.getNick());
    imageAt("center.detail.chat_honor")->setImage(honorImage(honorId));
    const ChatBubbleLook look = bubbleLook(base.getQiPaoId(), true);
    ImageView* bubble = imageAt("center.detail.chat_bubble");
    bubble->setImage(look.image);
    // The words are laid out by the bubble's content size, so the bubble gets its picture first.
    placePreviewWords(*textAt("center.detail.chat_bubble.chat_words"), bubble->getContentSize(), look.isCustom);
}

void HonorLayer::fun_use() {
    const int id = selected_;
    const auto title = getHonorDataByID(id);
    if (!title) return;
    // Measured before the request goes out, so that the reply can announce the difference: 12000
    // before and 12350 after gives 350. Without a gain the second notice is left out.
    const double before = getMyTotalFightPower(TeamKind::Pve);
    sendMessage(UnlockHonor{id},
                [name = title->name, before](const UnlockHonor::Reply& reply) {
                    GameNotice::ShowTextGet("Kích hoạt danh hiệu" + name);
                    const auto gain = static_cast<std::int64_t>(getMyTotalFightPower(TeamKind::Pve) - before);
                    if (gain > 0) GameNotice::ShowTextGet("Chiến lực" + std::to_string(gain));
                    // Type 0 means nothing was spent. The cost is taken off before the redraw,
                    // because the conditions of priced titles count what the player owns.
                    if (reply.cost.type != 0) addPropNumber(reply.cost.type, reply.cost.id, -reply.cost.amount);
                    redrawOpenScreen();
                },
                {.ownAnswer = true});
}

void HonorLayer::fun_dress() {
    sendMessage(EquipHonor{selected_}, [] {
        // If the screen was closed while waiting, the answer passes without a notice.
        if (!HonorLayer::find()) return;
        GameNotice::ShowTextGet("Mặc thành công");
        redrawOpenScreen();
    });
}

void HonorLayer::showAttr() { openScreen<HonorAttrLayer>(); }

HonorAttrLayer::HonorAttrLayer()
    : Screen(common::res::honor_attr_layer, {.name = "honor_attr_layer", .order = HIGHER_THAN_BACK_LAYER_ORDER}) {
    closeOnTap("mask");
    // This line is the pattern for the rows: it stays hidden, and updateInfo clones it for each
    // entry.
    at("center.attr_scroll.attr_line")->setVisible(false);
    updateInfo();
}

// Adds up equal bonuses over all unlocked titles, one line for each group, scale and attribute
// with a sum other than 0. Two titles of the same group that give 3 and 2 percent on the same
// attribute become one line reading +5%. Lines come out by group, then percentages before fixed
// values, then by attribute code.
void HonorAttrLayer::updateInfo() {
    struct Line {
        std::string label, value;
    };
    std::vector<Line> lines;
    std::vector<const HonorRecord*> unlocked;
    // Records without a row in the title table are passed over, as are titles still locked.
    for (const auto& [id, record] : qxdata::Honor().getAllHonors())
        if (const auto title = getHonorDataByID(id); title && record.m_iHonorStatus != HonorStatus::Locked)
            unlocked.push_back(&*title);
    for (const int group : TARGET_GROUPS) {
        for (const auto scale : {HonorBonus::Scale::Percent, HonorBonus::Scale::Fixed}) {
            for (int code = 1; code <= ATTRIBUTE_CODES; ++code) {
                double sum = 0;
                for (const HonorRecord* title : unlocked) {
                    if (title->card_type != group) continue;
                    for (const HonorBonus& bonus : title->bonuses)
                        if (bonus.attr_type == code && bonus.num_type == scale) sum += bonus.attr_value;
                }
                // Codes 5 and 6 are written with a percent sign even when the bonus is stored as
                // fixed. Fixed and percentage sums of one code still make separate lines.
                const bool percent = scale == HonorBonus::Scale::Percent || code == 5 || code == 6;
                if (sum != 0) lines.push_back({bonusLabel(group, code), bonusValue(sum, percent)});
            }
        }
    }
    at("center.empty_img")->setVisible(lines.empty());
    auto* scroll = at<ScrollView>("center.attr_scroll");
    // Rounds up, so an odd last entry gets a row to itself: 5 lines make 3 rows.
    const int rows = (static_cast<int>(lines.size()) + ATTR_COLUMNS - 1) / ATTR_COLUMNS;
    // Three rows need only 105, so the least height of 330 applies; from ten rows on, at 350, the
    // content decides.
    const double height = std::max(ATTR_LINE_HEIGHT * rows, ATTR_LEAST_HEIGHT);
    scroll->setInnerContainerSize({scroll->getContentSize().width, height});
    Node* line = at("center.attr_scroll.attr_line");
    for (int i = 0; i < std::ssize(lines); ++i) {
        auto* copy = static_cast<Widget*>(line->clone());
        copy->setName(fmt::format("attr_line_{}", i + 1));
        // The clone takes over the hidden state of its pattern.
        copy->setVisible(true);
        copy->textAt("label")->setString(lines[static_cast<std::size_t>(i)].label);
        copy->textAt("value")->setString(lines[static_cast<std::size_t>(i)].value);
        // Heights count from the bottom, so rows are measured down from the top. With a height of
        // 330, entry 0 lies at the left at 295, and entry 3 starts at half the width at 260.
        copy->setPosition((i % ATTR_COLUMNS) * scroll->getContentSize().width / ATTR_COLUMNS,
                          height - ATTR_LINE_HEIGHT * (i / ATTR_COLUMNS + 1));
        line->getParent()->addChild(copy);
    }
}

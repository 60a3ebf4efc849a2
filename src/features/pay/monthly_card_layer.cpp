/*
 * Shows where the player stands on the ladder of monthly cards and sells the next step. The card
 * level picks one row of STEPS, and the constructor builds the whole popup from that row. With a
 * card held and another to come, two panels stand side by side; at either end of the ladder one
 * panel is shown in a narrowed window. Buying starts the purchase and closes the popup.
 */
#include "base/game_constants.h"
#include "features/pay/card_time.h"
#include "player/events/open_activities.h"
#include "player/pay_state.h"
#include "routes/pay.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "ui/screen.h"
#include "widgets/purchases.h"

namespace {

// The window's size when a single card is shown.
constexpr Size NARROW_PANEL{458, 532};
constexpr int CARD_UPGRADE_EVENT = 1;

// What the popup offers at a card level: the card held and the one bought next.
struct CardStep {
    // Either 0 or the same card constant that product uses, so the product bought in one row is
    // the level of the next.
    int level;
    const char* held;  // empty when none is
    const char* next;  // empty at the top of the ladder
    int product;       // 0: nothing left to buy
    const char* price;
    const char* nextText;
};

// The rows chain: next and product of one row are held and level of the one below. Price and
// nextText describe the card to buy, not the one held, so a change to a card usually touches the
// row before its own. The last row's price appears on a disabled button.
constexpr std::array STEPS{
    CardStep{0, "", "ordinary", monthly_card_ordinary, "50 KNB", "Kéo dài 30 ngày"},
    CardStep{monthly_card_ordinary, "ordinary", "silver", monthly_card_silver, "300 KNB", "Kéo dài 90 ngày"},
    CardStep{monthly_card_silver, "silver", "gold", monthly_card_gold, "500 KNB", "Kéo dài vĩnh viễn"},
    CardStep{monthly_card_gold, "gold", "", 0, "500 KNB", ""},
};

// The level must be one of the four in STEPS, because the search result is dereferenced directly.
const CardStep& stepOf(int level) { return *std::ranges::find(STEPS, level, &CardStep::level); }

// The ladder of monthly cards: the card held, the next one, and the purchase of that one.
class MonthlyCardLayer : public Screen {
public:
    MonthlyCardLayer() : Screen(common::res::month_card_layer) {
        const CardStep& step = stepOf(getMonthlyCardLevel());
        // All three panels start hidden; showSingle or showPair turns on the ones this step needs.
        for (const char* card : {"ordinary", "silver", "gold"}) at(std::string("center.bg.") + card)->setVisible(false);
        textAt("center.bg.buy.price")->setString(step.price);
        if (!getActivityMessyTaskOpen(CARD_UPGRADE_EVENT)) {
            for (const char* card : {"silver", "gold"})
                at(std::string("center.bg.") + card + ".zhouyu")->removeFromParent();
        }
        // True at both ends of the ladder: level 0 shows only the ordinary card on offer, and gold
        // shows only the card held. Ordinary and silver holders get the pair.
        const bool single = step.held[0] == '\0' || step.next[0] == '\0';
        at("center.bg.next")->setVisible(!single);
        if (single) {
            showSingle(step.held[0] == '\0' ? step.next : step.held);
        } else {
            showPair(step.held, step.next);
        }
        if (step.held[0] != '\0')
            textAt(std::string("center.bg.") + step.held + "." + step.held + "time")
                ->setString(timeLeftText(getMonthlyCardLevel()));
        if (step.next[0] != '\0')
            textAt(std::string("center.bg.") + step.next + "." + step.next + "time")->setString(step.nextText);
        // This has to follow the time text above, which it replaces: a gold card counts as held
        // and would otherwise show a remaining time.
        if (step.level == monthly_card_gold) textAt("center.bg.gold.goldtime")->setString("Vĩnh viễn có");
        closeOnTap("center.bg.close", feedback::click);
        Button* buy = buttonAt("center.bg.buy");
        // Nothing is left to buy, so the button turns grey and the constructor ends before a
        // purchase handler is attached.
        if (step.product == 0) {
            helper::GrayManager::setGray(buy, true);
            buy->setEnabled(false);
            return;
        }
        onTap("center.bg.buy", [this, product = step.product] {
            checkSdkBuy(product);
            close();
        });
    }

private:
    void showSingle(const std::string& card) {
        Widget* bg = at("center.bg");
        // The shift needs the old width and so must come before the resize, after which the
        // difference would be 0. A window 858 wide moves by (858 - 458) / 2 = 200.
        bg->setPositionX(bg->getPositionX() + (bg->getContentSize().width - NARROW_PANEL.width) / 2);
        bg->setContentSize(NARROW_PANEL);
        Widget* buy = at("center.bg.buy");
        // Centres the button whatever its anchor. At 158 wide with an anchor of 0.5, its left edge
        // falls at 150, and adding 79 puts the anchor at 229, half of 458.
        buy->setPositionX((NARROW_PANEL.width - buy->getContentSize().width) / 2 +
                          buy->getAnchorPoint().x * buy->getContentSize().width);
        Widget* panel = at("center.bg." + card);
        panel->setVisible(true);
        panel->setPosition(at("center.bg.middle_slot")->getPosition());
        at("center.bg.close")->setPosition(at("center.bg.narrow_corner")->getPosition());
    }

    void showPair(const std::string& left, const std::string& right) {
        // The held card takes the left slot and the next one the right, in the order the
        // constructor passes them.
        for (const auto& [card, slot] : {std::pair(left, "left_slot"), std::pair(right, "right_slot")}) {
            Widget* panel = at("center.bg." + card);
            panel->setVisible(true);
            panel->setPosition(at(std::string("center.bg.") + slot)->getPosition());
        }
    }
};

}  // namespace

void routes::pay::openMonthlyCard() { make<MonthlyCardLayer>()->show(); }

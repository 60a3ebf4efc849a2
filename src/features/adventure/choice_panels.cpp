/*
 * Panels in which the player settles an event by picking one option. Each constructor fills its
 * layout from table rows whose ids stand in the node's numbers, and the pick goes to the server
 * through `finish` as a number counted from 1. The destiny and riddle panels first leave a value
 * about the pick in the adventure store, so it is there before the reply can arrive.
 * `addChoicePanels` ties the panels to their event types, which is how `openEventPanel` reaches
 * them.
 */
#include <fmt/format.h>

#include "base/random.h"
#include "features/adventure/event_panel.h"
#include "player/game_item.h"
#include "tables/adventure.h"
#include "ui/game_notice.h"
#include "widgets/hero_figure.h"
#include "widgets/icon_spots.h"

namespace {

using enum AdventureEventKind;

constexpr int RIDDLE_ANSWERS = 3;
constexpr const char* OPTION = "ui_main/QiYu/optionbg.png";
constexpr const char* OPTION_SELECTED = "ui_main/QiYu/optionselectbg.png";

// Destiny: a situation and two answers, which stand on either side at random.
class QiYu_MingYun : public EventPanel {
public:
    explicit QiYu_MingYun(const EventOpening& opening)
        : EventPanel(common::res::mingyun_layer, "mingyun_layer", opening) {
        onTap("center.optionA", [this] { clickOpA(); });
        onTap("center.optionB", [this] { clickOpB(); });
        if (const auto content = record()) {
            textAt("center.des")->setString(content->str);
            if (const auto a = atPosition(content->answers, 1)) textAt("center.optionA.text")->setString(*a);
            if (const auto b = atPosition(content->answers, 2)) textAt("center.optionB.text")->setString(*b);
        }
        placeAtRandom();
    }

private:
    Record<AdventureContent> record() const { return get_mingyun_conent(static_cast<int>(number(1))); }

    // Only the positions are swapped: option A still carries its own text and still sends 1 when
    // it stands on B's side, so the tap handlers need no knowledge of the draw.
    void placeAtRandom() {
        Widget* a = at<Widget>("center.optionA");
        Widget* b = at<Widget>("center.optionB");
        if (gameRandom().between(1, 2) == 1) return;
        const Vec2 first = a->getPosition();
        a->setPosition(b->getPosition());
        b->setPosition(first);
    }

    void clickOpA() { answer(1); }
    void clickOpB() { answer(2); }

    // The result text of the answer is kept for the reward popup.
    void answer(int choice) {
        const auto content = record();
        const auto outcome = content ? atPosition(content->outcomes, choice) : nullptr;
        // Stored before the request goes out. Without a content row or outcome text the store
        // keeps what it had, and the choice is sent all the same.
        if (outcome) qxdata::QiYu().setCurMingYunAnswer(*outcome);
        finish({choice});
    }
};

// The riddle: up to three answers, of which one is ticked before confirming.
class QiYu_SFKSZhiMi : public EventPanel {
public:
    explicit QiYu_SFKSZhiMi(const EventOpening& opening)
        : EventPanel(common::res::sfkszhimi_layer, "sfkszhimi_layer", opening) {
        onTap("center.confirmBtn", [this] { clickConfirm(); });
        onRule("center.ruleBtn", "qiyu_miti");
        buildRows();
    }

private:
    void buildRows() {
        const auto question = get_miti_conent(static_cast<int>(number(1)));
        if (!question) return;
        textAt("center.des")->setString(question->str);
        Widget* area = at<Widget>("center.optionPanel");
        for (int i = 1; i <= RIDDLE_ANSWERS; ++i) {
            const auto answer = atPosition(question->answers, i);
            // A missing or empty answer gets no row, but the others keep their number, letter and
            // place: with only answers 1 and 3 filled, the panel shows A and C with a gap between
            // them.
            if (!answer || answer->empty()) continue;
            auto* row = area->add<ImageView>(OPTION);
            // `tick` finds the row again by this name, so the two must be changed together.
            row->setName("option_" + std::to_string(i));
            row->setAnchorPoint(0, 0.5);
            // Rows go downwards 55 apart: y is 195, 140 and 85 for answers 1, 2 and 3.
            row->setPosition(3, 250 - 55 * i);
            // The sum is an int, so without the cast back to char the label would begin with 66
            // rather than B for answer 2.
            auto* label = row->add<Text>(fmt::format("{}. {}", static_cast<char>('A' + i - 1), *answer));
            label->setFontSize(20);
            label->setTextColor(Color(81, 47, 30));
            label->setAnchorPoint(0, 0.5);
            label->setPosition(5, 17);
            auto* box = row->add<ImageView>("ui_main/common_item/checkbox2_1.png");
            box->setName("box");
            box->setAnchorPoint(0.5, 0.5);
            box->setPosition(623, 17);
            box->setCallback([this, i] { tick(i); }, feedback::effectOnly);
            auto* mark = box->add<ImageView>("ui_main/common_item/checkbox2_2.png");
            mark->setName("tick");
            mark->setAnchorPoint(0.5, 0.5);
            mark->setPosition(26, 25);
            mark->setVisible(false);
        }
    }

    // A tap on the ticked row clears it, and a tap on another row moves the tick there: with 2
    // ticked, tapping 2 gives 0 and tapping 3 gives 3. All rows are then redrawn from `choice_`,
    // so at most one shows as selected.
    void tick(int row) {
        choice_ = choice_ == row ? 0 : row;
        for (int i = 1; i <= RIDDLE_ANSWERS; ++i) {
            auto* option = at("center.optionPanel")->getChildByName<ImageView>("option_" + std::to_string(i));
            // Answers that `buildRows` left out have no widget to redraw.
            if (!option) continue;
            option->setImage(i == choice_ ? OPTION_SELECTED : OPTION);
            option->findDescendant("tick")->setVisible(i == choice_);
        }
    }

    void clickConfirm() {
        if (choice_ == 0) return GameNotice::ShowTextNotice("Chọn đáp án trước");
        // The node's second number is the number of the right answer, so the verdict is reached
        // here, before the reply: choice 2 against a stored 2 records true.
        qxdata::QiYu().setMiTi(choice_ == number(2));
        finish({choice_});
    }

    // 0 while nothing is ticked, otherwise the answer's number from 1 to `RIDDLE_ANSWERS`.
    int choice_ = 0;
};

// Realm insight: the hero that the server chose, and offers of which one is paid for.
class QiYu_JingJieGanWu : public EventPanel {
public:
    explicit QiYu_JingJieGanWu(const EventOpening& opening)
        : EventPanel(common::res::jingjieganwu_layer, "jingjieganwu_layer", opening) {
        const int cardId = static_cast<int>(number(1));
        auto* card = at("center")->add<ImageView>(get_large_card_file_path(cardId));
        card->setAnchorPoint(0.5, 0.5);
        card->setPosition(281, 305);
        card->setScale(0.724);
        // The card is added after the layout's own children, so the order is set by hand: the
        // frame at 15 is drawn over the card at 10.
        card->setLocalZOrder(10);
        at("center.cardFrame")->setLocalZOrder(15);
        if (const auto content = get_jingjieganwu_content(static_cast<int>(number(2))))
            textAt("center.des")->setString(content->str);
        showOffers(cardId);
    }

private:
    // Pairs the layout's slots with the hero's offers by child order. With two offers and three
    // slots, the third slot is hidden. A hero without an offer row leaves the slots as the layout
    // has them.
    void showOffers(int cardId) {
        const auto offers = get_jingjieganwu_cardlist(cardId);
        if (!offers) return;
        int slotNumber = 0;
        for (Node* slot : at("center.offers")->getChildren()) {
            // The count goes up before the cast is checked, so a child that is no widget still
            // uses up an offer number.
            const auto offer = atPosition(offers->offers, ++slotNumber);
            auto* widget = dynamic_cast<Widget*>(slot);
            if (!widget) continue;
            widget->setVisible(static_cast<bool>(offer));
            if (!offer) continue;
            showItemIcon(widget->at("reward"), offer->reward);
            widget->textAt("reward_name")->setString(GameItem::getName(offer->reward.type, offer->reward.id));
            widget->textAt("pay.cost")->setString(std::to_string(offer->price));
            // `slotNumber` is captured by value, so each button sends the number its slot had in
            // this pass and not the final count.
            widget->onTap(
                "pay", [this, slotNumber] { finish({slotNumber}); }, feedback::effectOnly);
        }
    }
};

}  // namespace

void addChoicePanels(std::map<int, PanelOpener>& openers) {
    openers[static_cast<int>(Fate)] = openPanel<QiYu_MingYun>;
    openers[static_cast<int>(Riddle)] = openPanel<QiYu_SFKSZhiMi>;
    openers[static_cast<int>(Insight)] = openPanel<QiYu_JingJieGanWu>;
}

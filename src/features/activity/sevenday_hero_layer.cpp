/*
 * Shows how many souls of the featured hero the seven-day event has already given, next to that
 * hero's animation. The count is worked out anew from the task tables and the claim states, then
 * drawn as a bar and a text. The two route functions at the end find the dialog by its name under
 * the enclosing screen: one opens it or shows the one already there, the other redraws the count
 * if the dialog exists.
 */
#include <fmt/format.h>

#include "base/item_type.h"
#include "player/game_item.h"
#include "routes/activity.h"
#include "rules/seven_days.h"
#include "tables/activity/goal_tasks.h"
#include "ui/game_color.h"
#include "ui/screen.h"
#include "widgets/card_hero_anim.h"

namespace {

constexpr int FEATURED_HERO = 62, SOUL_TARGET = 170, DAYS = 7, COUNTED_TABS = 3, COUNTED_GROUPS = 4;
constexpr int ABOVE_THE_PAGE = 100;
constexpr Vec2 HERO_SPOT{130, 40};  // the feet, in the animation's panel: room on the left for the skill's name
constexpr const char* NAME = "SevendayHeroLayer";

// The featured hero of the seven days, and the souls of him that the event's rewards already gave.
class SevendayHeroLayer : public ZEKDialogBase {
public:
    SevendayHeroLayer() : ZEKDialogBase("ui_main/SevenDay/SevendayHeroLayer") {
        // showSevendayHero and updateSevendayHeroSouls look the dialog up by this name.
        setName(NAME);
        const Size field = m_PlHeroAnim->getContentSize();
        m_PlHeroAnim
            ->add<CardHeroAnim>(m_iHeroID, CardHeroAnim::Staging{.place = {HERO_SPOT, field.width, field.height}})
            ->ShowZhongjiAndBisha();
        onTap(
            "m_PlClose", [this] { Close(); }, feedback::back);
        UpdateSoulNum();
    }

    // Adds up the hero's souls over the rows whose reward is already taken, for the counted days
    // and tabs. Two taken rows with 20 and 30 souls give 50; a row that is reached but not claimed
    // adds nothing.
    int getSoulNum() {
        // The sum is a field, so it starts from zero here or a second call would add to the first.
        soulnum = 0;
        for (int day = 1; day <= DAYS; ++day) {
            for (int tab = 1; tab <= COUNTED_TABS; ++tab) {
                for (const GoalTask* row : getSevendayItem(day, tab).rows) {
                    if (getSevendayBtnState(day, tab, row->id, row->index) != SevenDayState::Taken) continue;
                    // Stops at the row's own reward count or after four groups, whichever comes
                    // first.
                    for (std::size_t group = 0; group < row->rewards.size() && group < COUNTED_GROUPS; ++group) {
                        const ItemTriple& item = row->rewards[group];
                        if (item.type == ITEM_HERO_SOUL && item.id == m_iHeroID)
                            soulnum += static_cast<int>(item.amount);
                    }
                }
            }
        }
        return soulnum;
    }

    void UpdateSoulNum() {
        // The cap keeps bar and text within the target: 85 souls give 50% and "85/170", while 200
        // give 100% and "170/170".
        const int count = std::min(getSoulNum(), SOUL_TARGET);
        m_LbPiece->setPercent(100.0 * count / SOUL_TARGET);
        m_TxtSoulNum->setString(fmt::format("{}/{}", count, SOUL_TARGET));
        const ItemModel hero = GameItem::getItemModel(ITEM_HERO, m_iHeroID);
        for (const Weak<Text>& name : {m_TextPiece, m_TextName}) {
            name->setString(hero.name);
            GameColor::FormatTextColor(name, GameColor::cardQualityColor(hero.color));
        }
    }

private:
    int m_iHeroID = FEATURED_HERO;
    int soulnum = 0;
    Weak<Widget> m_PlHeroAnim = widget("m_PlHeroAnim");
    Weak<LoadingBar> m_LbPiece = widget("m_LbPiece");
    Weak<Text> m_TextPiece = widget("m_TextPiece");
    Weak<Text> m_TextName = widget("m_TextName");
    Weak<Text> m_TxtSoulNum = widget("m_TxtSoulNum");
};

// The screen that holds `node`: the dialog stands in the middle of the window, not of one of the screen's panels.
Node* screenOf(Node* node) {
    for (Node* each = node; each; each = each->getParent()) {
        if (dynamic_cast<Screen*>(each)) return each;
    }
    // With no screen above it, the node itself serves as the parent. Opening and updating both
    // come through here, so they search the same place.
    return node;
}

}  // namespace

namespace routes::activity {

void showSevendayHero(Node* parent) {
    if (!parent) return;
    Node* screen = screenOf(parent);
    // A dialog still attached is shown again, so a second one is not stacked on it.
    if (auto* dialog = screen->getChildByName<SevendayHeroLayer>(NAME)) return dialog->Show();
    auto* dialog = make<SevendayHeroLayer>();
    screen->addChild(dialog, ABOVE_THE_PAGE);
    dialog->Show();
}

void updateSevendayHeroSouls(Node* parent) {
    if (!parent) return;
    if (auto* dialog = screenOf(parent)->getChildByName<SevendayHeroLayer>(NAME)) dialog->UpdateSoulNum();
}

}  // namespace routes::activity

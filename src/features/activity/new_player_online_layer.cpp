/*
 * Builds a scrolling row of gift cells and lets the player claim the one whose waiting time has
 * run out. The dialog adds one cell for each row of the bonus table, and a cell draws itself as
 * taken, next or later from the player's bonus index and bonus time. Only the next gift counts
 * down, and its claim button appears when the wait ends. A claim sends the gift number, and the
 * reply makes the dialog refresh its whole row, because taking one gift also makes the following
 * one the next.
 */
#include "features/activity/new_player_online_layer.h"

#include <fmt/format.h>

#include "base/game_clock.h"
#include "base/server_time.h"
#include "engine/node_timers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "protocol/online_gift.h"
#include "ui/game_sound.h"
#include "ui/small_effects.h"
#include "widgets/item_cells.h"

namespace {

constexpr Size GIFT_CELL{168, 281};
constexpr Size ITEM_CELL{66, 66};
constexpr double ITEM_SCALE = 0.63, ITEM_LEFT = 10;
constexpr double COUNT_FONT = 26, COUNT_WIDTH = 74;  // before the cell's scale: a count of about 16 points
constexpr int ITEMS_A_ROW = 2, COUNTDOWN_TAG = 2121;
// This effect marks a gift already due when its cell is drawn; the one below marks a gift that
// falls due during the countdown. reset() removes both by name.
constexpr const char* DUE_EFFECT = "effect_433";
constexpr const char* FALLEN_DUE_EFFECT = "effect_359";

}  // namespace

// One gift: its minutes, its items, and its state.
class OnlineGiftListItem : public View {
public:
    explicit OnlineGiftListItem(int gift) : View("ui_main/NewPlayerOnline/OnlineGiftListItem"), gift_(gift) {
        m_BtnReceive->setCallback([this] { claim(); }, feedback::none);
        UpdateOnlineGiftPropList();
    }

    // Compares the gift's zero-based slot with the number of gifts taken. With 2 taken, gifts 1
    // and 2 (slots 0 and 1) show the received mark, gift 3 (slot 2) counts down or can be claimed,
    // and gift 4 onwards shows a dimmed button that takes no touch.
    void UpdateItem() {
        const int taken = qxdata::Base().getOnlineBonusIndex();
        const int slot = gift_ - 1;
        m_TxtTime->setString(online_bonus_xml_data().at(slot).minute);
        // Seconds left: the gift's wait less the server time passed since the stored bonus time.
        // Zero or less means due, which matters only for the next gift.
        m_iBonusCutDown =
            onlineStepWait(online_bonus_xml_data(), gift_) - (getServerTime() - qxdata::Base().getOnlineBonusTime());
        reset();
        if (slot < taken) return m_ImgReceive->setVisible(true);
        if (slot > taken) {
            m_BtnReceive->setVisible(true);
            m_BtnReceive->setBright(false);
            m_BtnReceive->setTouchEnabled(false);
            return;
        }
        if (m_iBonusCutDown <= 0) return showClaim(DUE_EFFECT, 1.0);
        m_TxtCutDown->setVisible(true);
        m_ImgTimeBg->setVisible(true);
        safeTimer(
            this, 1, [this] { _updateOnlineAward(); }, COUNTDOWN_TAG);
        counting_ = true;
    }

private:
    void UpdateOnlineGiftPropList() {
        const ItemTriples& items = online_bonus_prop_by_id(gift_);
        const double top = m_PlPropList->getContentSize().height;
        for (int at = 0; at < std::ssize(items); ++at) {
            auto* cell = m_PlPropList->add<PackageItem>();
            cell->UpdateItem(items[at]);
            cell->ShowPressTip();
            cell->setScale(ITEM_SCALE);
            Text* count = cell->textAt("m_TxtItemNum");
            count->setFontSize(COUNT_FONT);
            count->setMaxWidth(COUNT_WIDTH);
            cell->setAnchorPoint({0.5, 0.5});
            // Items fill two columns from the top left and are placed by their centres. Index 3
            // falls in column 1 of row 1, so x = 10 + 66 * 1.5 = 109 and y = top - 99; the row
            // relies on integer division.
            cell->setPosition(ITEM_LEFT + ITEM_CELL.width * (at % ITEMS_A_ROW + 0.5),
                              top - ITEM_CELL.height * (at / ITEMS_A_ROW + 0.5));
        }
    }

    // Hides every state's widgets and stops a running countdown, so UpdateItem() can be called
    // repeatedly and need only turn on what its own case shows.
    void reset() {
        m_BtnReceive->removeChildByName(DUE_EFFECT);
        m_BtnReceive->removeChildByName(FALLEN_DUE_EFFECT);
        m_ImgReceive->setVisible(false);
        m_BtnReceive->setVisible(false);
        m_TxtCutDown->setVisible(false);
        m_ImgTimeBg->setVisible(false);
        if (counting_) stopActionByTag(COUNTDOWN_TAG);
        counting_ = false;
    }

    void showClaim(const char* effect, double scale) {
        m_BtnReceive->setVisible(true);
        m_BtnReceive->setBright(true);
        m_BtnReceive->setTouchEnabled(true);
        addEffectToBtn(m_BtnReceive, effect, scale);
    }

    // One tick of the countdown: 2 left becomes 1 and is written out, then 1 becomes 0 and the
    // clock gives way to the claim button.
    void _updateOnlineAward() {
        if (m_iBonusCutDown >= 0) --m_iBonusCutDown;
        if (m_iBonusCutDown > 0)
            return m_TxtCutDown->setString(GameClock::FromatClockTime(m_iBonusCutDown, true, true));
        m_ImgReceive->setVisible(false);
        m_TxtCutDown->setVisible(false);
        m_ImgTimeBg->setVisible(false);
        showClaim(FALLEN_DUE_EFFECT, 0.6);
        stopActionByTag(COUNTDOWN_TAG);
        counting_ = false;
    }

    void claim() {
        GameSound::PlayButtonDefault();
        // The dialog is held weakly, so a reply that arrives after it has closed refreshes
        // nothing.
        sendMessage(GetOnlineBonus{gift_}, [dialog = weak(static_cast<NewPlayerOnlineLayer*>(findDialog()))] {
            if (dialog) dialog->UpdateGiftList();
        });
    }

    Node* findDialog() const {
        for (Node* node = getParent(); node; node = node->getParent()) {
            if (dynamic_cast<NewPlayerOnlineLayer*>(node)) return node;
        }
        return nullptr;
    }

    int gift_;
    std::int64_t m_iBonusCutDown = 0;
    bool counting_ = false;
    Weak<Widget> m_PlPropList = widget("m_PlPropList");
    Weak<Button> m_BtnReceive = widget("m_BtnReceive");
    Weak<Text> m_TxtCutDown = widget("m_ImgTimeBg.m_TxtCutDown");
    Weak<ImageView> m_ImgTimeBg = widget("m_ImgTimeBg");
    Weak<ImageView> m_ImgReceive = widget("m_ImgReceive");
    Weak<Text> m_TxtTime = widget("m_PlTime.m_TxtTime");
};

NewPlayerOnlineLayer::NewPlayerOnlineLayer() : ZEKDialogBase(LAYOUT, {.order = HIGHER_THAN_BACK_LAYER_ORDER}) {
    OnComponentCompelete();
}

void NewPlayerOnlineLayer::OnComponentCompelete() {
    const int gifts = static_cast<int>(online_bonus_xml_data().size());
    // Five gifts give a panel 168 * 5 = 840 wide, and the scroll area takes the same size so that
    // the last cell can be reached.
    m_PlGiftList->setContentSize({GIFT_CELL.width * gifts, GIFT_CELL.height});
    m_SbGiftList->setInnerContainerSize(m_PlGiftList->getContentSize());
    m_PlGiftList->setPosition(0, 0);
    for (int gift = 1; gift <= gifts; ++gift) {
        auto* cell = m_PlGiftList->add<OnlineGiftListItem>(gift);
        cell->setName(fmt::format("gift_{}", gift));
        cell->setPosition(GIFT_CELL.width * (gift - 1), 0);
        m_GiftList.push_back(weak(cell));
    }
    buttonAt("m_BtnClose")->setCallback([this] { Close(); }, feedback::back);
    UpdateGiftList();
}

void NewPlayerOnlineLayer::Show() {
    Screen::show();
    ZEKDialogBase::Show();
}

void NewPlayerOnlineLayer::UpdateGiftList() {
    for (const Weak<OnlineGiftListItem>& cell : m_GiftList) {
        if (cell) cell->UpdateItem();
    }
}

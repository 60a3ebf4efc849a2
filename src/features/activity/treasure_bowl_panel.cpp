/*
 * Shows a page on which the player pays for the next use in a fixed series and gets the payment
 * back with more. The count of uses left, from the fetched record or from a reply, drives the
 * page: setButtonState() turns it into the number of the next use, and the texts, the price and
 * the VIP check read that use through current(). Until the record arrives, locked_ makes onUse()
 * ignore taps. After a use, the stored record and the badges are updated first, then the page is
 * shown again from the reply.
 */
#include <fmt/format.h>

#include "base/found.h"
#include "base/text.h"
#include "features/activity/panel_factory.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "protocol/fortune_cat.h"
#include "tables/activity/catalogue.h"
#include "ui/color_text.h"
#include "ui/common_tip.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"
#include "ui/small_effects.h"
#include "widgets/item_dialogs.h"

namespace {

constexpr double DESCRIPTION_FONT = 22;
constexpr Size DESCRIPTION_BOX{520, 60};

// Missing extras and a missing entry both count as 0 uses left, which setButtonState() treats as
// finished.
std::int64_t usesLeftIn(const std::optional<ActivityExtras>& extras) {
    if (!extras) return 0;
    const auto left = lookup(*extras, "left_times");
    return left ? *left : 0;
}

// Diamonds paid in, more paid back: a fixed series of uses, the later ones for a higher VIP level.
class Activity5 : public PosterPage {
public:
    Activity5() : PosterPage(common::res::actitity_node_5_csb, "poster") {
        use_->setCallback([this] { onUse(); }, feedback::effectOnly);
        setButtonState(1);
        qxdata::Base().fetchActivityRecord(FORTUNE_CAT_ACTIVITY_ID, [self = weak(this)](const ActivityRow& row) {
            if (!self) return;
            updateHubBadges();
            self->show(usesLeftIn(row.extras));
            self->locked_ = false;
        });
    }

    bool setHost(ActivityLayer&) override { return true; }

private:
    static const FortuneCatPayments& uses() { return getFortuneCatData(FORTUNE_CAT_ACTIVITY_ID); }

    // setButtonState() has to come first, because it moves useNumber_ and the lines after it read
    // current().
    void show(std::int64_t left) {
        setButtonState(left);
        textAt("Text_2")->setKey("activity5_text_1", left);
        setDescription(textByKey("activity5_text_5", current().rebate_max));
        at("node_vip")->setVisible(left != 0);
        left != 0 ? textAt("text_tip")->setKey("activity5_text_2", current().need_yuanbao)
                  : textAt("text_tip")->setKey("activity5_text_8");
        textAt("node_vip.text_vip")->setString(fmt::format("VIP{}", current().vip_level));
    }

    // The use that comes next; past the series, its last one stands for the display.
    const FortuneCatPayment& current() const { return uses().at(useNumber_ - 1); }

    // Uses left count down while the series counts up: with 7 uses in the table and 3 left, the
    // next is number 7 - 3 + 1 = 5. 0 left gives 8, past the end, and 9 left gives -1, before the
    // start; both are finished, and useNumber_ stays on 7 so that current() still has a row. The
    // table must hold at least one use.
    void setButtonState(std::int64_t left) {
        left_ = left;
        const std::int64_t number = std::ssize(uses()) - left + 1;
        finished_ = number < 1 || number > std::ssize(uses());
        useNumber_ = finished_ ? static_cast<int>(std::ssize(uses())) : static_cast<int>(number);
        if (finished_) {
            use_->setImages("ui_main/Activity/activity5/cornucopia_button_02.png");
            use_->setTouchEnabled(false);
        }
        use_->removeAllChildren();
        if (!finished_ && qxdata::Base().getVipLevel() >= current().vip_level) addEffectToBtn(use_, "effect_359");
        const auto record = qxdata::Base().findActivityInfo(FORTUNE_CAT_ACTIVITY_ID);
        if (record && record->m_bRed) {
            Node* point = createRedPoint();
            point->setPosition(use_->getContentSize().width - 14, use_->getContentSize().height - 12);
            use_->addChild(point, 2);
        }
    }

    void setDescription(const std::string& markup) {
        removeChildByName("description");
        auto* description = createColorText(markup, DESCRIPTION_FONT, DESCRIPTION_BOX, Color::rgb(0xfff3d0));
        description->setName("description");
        description->setAnchorPoint({0.5, 0.5});
        description->setPosition(getContentSize().width / 2, 300);
        addChild(description);
    }

    void onUse() {
        if (locked_) return;
        const FortuneCatPayment& use = current();
        if (qxdata::Base().getVipLevel() < use.vip_level)
            return helper::CommonTip::show(textByKey("activity5_text_6", use.vip_level));
        if (left_ <= 0) return helper::CommonTip::show(textByKey("activity5_text_3"));
        if (qxdata::Currency().getYuanBao() < use.need_yuanbao) {
            helper::CommonTip::show(textByKey("activity5_text_4"));
            return GameSound::PlaySound("sound_ui_return");
        }
        // Copied now, because useNumber_ may have moved on to another price by the time the reply
        // arrives.
        const int paid = use.need_yuanbao;
        sendMessage(FeedFortuneCat{FORTUNE_CAT_ACTIVITY_ID},
                    [self = weak(this), paid](const ReceiveActiveBonus::Reply& reply) {
                        const auto record = qxdata::Base().findActivityInfo(FORTUNE_CAT_ACTIVITY_ID);
                        if (record && reply.extras) {
                            record->m_iLeftTime = reply.extras;
                            // Recalculated from the new extras before show() runs, since
                            // setButtonState() reads m_bRed to draw the red point.
                            record->m_bRed = qxdata::Base().calHasRed(*record);
                        }
                        updateHubBadges();
                        if (!self) return;
                        // The payment is added to the amount for display: an item of 20 after
                        // paying 100 shows 120.
                        for (const ItemTriple& item : reply.rewards)
                            helper::CommonTip::showItem(item.type, item.id, item.amount + paid);
                        self->show(usesLeftIn(reply.extras));
                    },
                    {.ownAnswer = true});
        GameSound::PlaySound("sound_ui_button01");
    }

    bool locked_ = true, finished_ = false;
    std::int64_t left_ = 1;
    int useNumber_ = 1;
    Weak<Button> use_ = widget("Button_1");
    ActivityCountdown countdown_{
        *this, FORTUNE_CAT_ACTIVITY_ID, ActivityCountdown::Form::OneText, {widget("text_time")}};
};

}  // namespace

// The id passed in is ignored; the page works on FORTUNE_CAT_ACTIVITY_ID throughout.
ActivityPanel* makeTreasureBowl(int) { return make<Activity5>(); }

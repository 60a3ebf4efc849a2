/*
 * Shows the serial pay activity, a series of boxes earned by daily deposits, in one of two layouts
 * that showSerialPay picks by show_type. SerialPayLayer shows one chosen box at a time with shared
 * buttons, and SerialPayLowLayer gives each box its own row and button. Both ask the server for a
 * box's state before offering a claim, and both pass a claim's answer to applyClaim, which updates
 * the record that claimedCount reads. A series index of 0 means that none is running, and most
 * steps then do nothing.
 */
#include <fmt/format.h>

#include "base/game_constants.h"
#include "base/game_text.h"
#include "engine/action.h"
#include "engine/node_timers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/buy_resource.h"
#include "player/calendar.h"
#include "player/events/open_activities.h"
#include "player/item_lists.h"
#include "protocol/jump_ids.h"
#include "protocol/serial_pay.h"
#include "routes/activity.h"
#include "routes/city.h"
#include "routes/pay.h"
#include "rules/seen_marks.h"
#include "ui/color_text.h"
#include "ui/game_color.h"
#include "ui/game_effect.h"
#include "ui/poster.h"
#include "ui/view.h"
#include "widgets/head_icon.h"
#include "widgets/reward_box.h"

namespace {

// Boxes count from 1, while the views of the daily boxes count from 0, so box 3 is m_PlBox2. The
// grand prize follows the five daily boxes as box 6.
constexpr int PER_SERIES = 1000, DAILY_BOXES = 5, GRAND_BOX = 6, DAILY_TARGET = 30;
constexpr double MARKER_RISE = 10, MARKER_SECONDS = 0.5, GLOW_SCALE = 1.2;
constexpr double ROW_ICON_SCALE = 0.7, ROW_ICON_STEP = 100, ROW_ICON_LEFT = 14, ROW_ICON_Y = 21;
constexpr double ITEM_SCALE = 0.8, ITEM_STEP = 100;
const Color TEXT_COLOR = Color::rgb(0x512f1e);
// The warning red sits on the box page's dark red: a near-black rim sets it off.
constexpr Color COUNTDOWN_OUTLINE{40, 8, 4};

// Boxes claimed in the current series: none while the record is of an earlier one.
int claimedCount() {
    // The record packs the series and the count into one number: 3004 means four boxes of series
    // 3. While series 3 runs this gives 4, and once series 4 starts it gives 0.
    const int record = qxdata::BuyResource().GetSerialPayAwarded();
    return get_serial_pay_index() > record / PER_SERIES ? 0 : record % PER_SERIES;
}

std::int64_t secondsLeft() {
    const auto period = get_serial_pay_now();
    if (!period) return 0;
    const auto& info = period->info;
    // The first day counts as one of the activity's days: a start on day 10 with 7 days ends on
    // day 16, hence the minus 1.
    return getRestTimeBetweenDays(info.start_time + info.activity_day - 1, info.start_time, TIME_TYPE_ROLE_DAY).left;
}

// Once a second, while a series runs.
void TimeCountdown(Node& page, Text& countdown) {
    if (!get_serial_pay_index()) return;
    const auto tick = [&countdown] {
        // When the time has run out the text is left as it was.
        if (const std::int64_t left = secondsLeft(); left > 0) countdown.setString(GameText::GetClockText(left));
    };
    // Run once at once, or the text would stay unset for the first second.
    tick();
    // The page runs the action, so the ticking ends with it; the text is captured by reference and
    // must live as long as the page.
    page.runAction(
        act::repeatForever(act::sequence({act::delay(1), act::call(tick)})).withTag(repeatforever_action_tag));
}

void openedPage() {
    setActivityNew("SerialPay", get_serial_pay_index());
    routes::activity::updateRedPoint();
}

// Whether the box right after the last claimed one waits for another day, or one further on.
bool isNotYetDue(int box, int claimed, bool nextWaits) {
    // With 2 boxes claimed, box 4 is never due, box 3 depends on nextWaits, and boxes 1 and 2 are
    // never reported as waiting.
    return box - claimed > 1 || (box - claimed == 1 && nextWaits);
}

void setButtonImage(Button& button, const char* picture) {
    const std::string path = fmt::format("ui_main/{}", picture);
    button.setImages(path, path);
}

// A claim is kept and its rewards given whether or not the page is still there.
void applyClaim(const GetSerialPayAward::Reply& reply) {
    qxdata::Base().setSerialPayGetReward(reply.box);
    // The new record must be in place before a page redraws, because claimedCount works from it.
    qxdata::BuyResource().SetSerialPayAwarded(reply.awarded);
    AddPropData(reply.rewards);
    showRewardBox(reply.rewards);
}

// Keeps its left edge where it is.
void stretchStrip(Node& strip, double factor) {
    // The old width is needed after the resize. A strip 500 wide with its anchor at 0.5 and a
    // factor of 0.4 becomes 200 wide and moves left by 500 * 0.6 * 0.5 = 150, which leaves its
    // left edge in place.
    const Size size = strip.getContentSize();
    strip.setContentSize({size.width * factor, size.height});
    strip.setPositionX(strip.getPositionX() - size.width * (1 - factor) * strip.getAnchorPoint().x);
}

HeadIcon* addItemIcon(Widget& holder, const ItemTriple& item, double scale) {
    auto* icon = holder.add<HeadIcon>(true);
    icon->init_custom2();
    icon->setCardId(item.type, item.id);
    icon->setNumber(item.amount);
    icon->setScale(scale);
    icon->showPressTip();
    return icon;
}

// Five daily boxes in a row, the contents of the chosen one, the grand prize, and one button to claim or to pay. On a
// wide page the boxes spread along the longer bar, and the picture behind them is drawn at the page's width.
class SerialPayLayer : public View {
public:
    SerialPayLayer() : View("ui_main/Activity/ActivitySerialPay/ActivitySerialPayLayer", LayoutWidth::Stretches) {
        for (int view = 0; view < DAILY_BOXES; ++view) {
            Widget* box = boxView(view);
            // The open and the closed picture of a box are separate buttons of which one is
            // visible, so both get the same action.
            for (const char* button : {"m_BtnClose", "m_BtnOpen"})
                box->onTap(
                    button, [this, view] { OnSelectItem(view); }, feedback::effectOnly);
        }
        onTap(
            "m_BtnGet", [this] { OnGetAwardClick(); }, feedback::effectOnly);
        onTap(
            "m_BtnGo", [] { OnGoToClick(); }, feedback::effectOnly);
        // Runs once, as its icon stays in the holder; UpdateSerialPay runs again after each claim
        // and must not add another.
        InitGrandPrix();
        UpdateSerialPay();
        openedPage();
    }

    void onResized() override {
        View::onResized();
        drawPosterAtWidth(*imageAt("bg"), getContentSize().width);
        // The boxes take their places after the page's size: the marker follows them on the next frame.
        excuteFunction(this, 0, [this] {
            // box_ begins at 1, so there is a box to stand over even before one has been chosen.
            if (get_serial_pay_index()) placeMarker(box_ == GRAND_BOX ? *m_PlGrandPrix : *boxView(box_ - 1));
        });
    }

private:
    static void OnGoToClick() { routes::city::jumpToUI(JUMP_TYPE_PAY_LAYER); }
    Widget* boxView(int view) const { return at(fmt::format("m_PlBox{}", view)); }

    void InitGrandPrix() {
        const auto period = get_serial_pay_now();
        if (!period) return;
        const auto box = atPosition(period->reward, period->info.pay_day);
        // The prize is read only after the table is known to have the box named by pay_day and an
        // item at grand_prix_index in it; otherwise the holder stays empty.
        if (!box || !atPosition(box->items, period->info.grand_prix_index)) return;
        const ItemTriple& prize = get_serial_pay_grand_prix_prop();
        HeadIcon* icon = addItemIcon(*m_PlGrandPrix, prize, ITEM_SCALE);
        icon->setAnchorPoint({0.5, 0.5});
        icon->setPosition(m_PlGrandPrix->getContentSize().width / 2, m_PlGrandPrix->getContentSize().height / 2 - 8);
        // The grand prize is chosen through its icon, as it has no box buttons.
        icon->setCallback([this] { UpdateBoxItems(GRAND_BOX); });
    }

    void UpdateSerialPay() {
        const auto period = get_serial_pay_now();
        if (!period) return;
        const int claimed = claimedCount(), payDay = period->info.pay_day;
        const int record = qxdata::BuyResource().GetSerialPayAwarded();
        // With 6 pay days and 3 boxes claimed the bar stands at 3 * 100 / 5 = 60 percent. All 6
        // claimed would give 120, which is cut to 100, and a single pay day divides by 1 instead
        // of 0.
        m_LbPay->setPercent(std::min(100.0, claimed * 100.0 / std::max(1, payDay - 1)));
        // Takes the later of the running series and the recorded one, so a record of an older
        // series does not decide which boxes are asked about.
        series_ = get_serial_pay_index() > record / PER_SERIES ? get_serial_pay_index() : record / PER_SERIES;
        // Opens on the next box to claim: box 1 in a new series, box 3 after two claims, and the
        // last box once all are claimed. The result has to be one of the five daily boxes or
        // GRAND_BOX, as placeMarker looks up a view for it.
        const int box = get_serial_pay_index() > record / PER_SERIES ? 1 : claimed < payDay ? claimed + 1 : claimed;
        UpdateSerialBoxList(claimed);
        UpdateBoxItems(box);
        TimeCountdown(*this, *m_txtTime);
        GameColor::FormatWarn(m_txtTime.get());
        m_txtTime->enableOutline(COUNTDOWN_OUTLINE, 2);
    }

    void UpdateSerialBoxList(int claimed) {
        for (int view = 0; view < DAILY_BOXES; ++view) {
            const bool open = claimed >= view + 1;
            boxView(view)->at("m_BtnOpen")->setVisible(open);
            boxView(view)->at("m_BtnClose")->setVisible(!open);
        }
    }

    void OnSelectItem(int view) {
        if (get_serial_pay_index()) UpdateBoxItems(view + 1);
    }

    void UpdateBoxItems(int box) {
        if (!get_serial_pay_index()) return;
        // Icons are added one by one below, so those of the box shown before must go first.
        m_PlItemList->removeAllChildren();
        const auto items = get_serial_pay_box_data(box);
        // A box without data leaves the panel empty, but its state is still asked for and the
        // marker still moves.
        for (int index = 0; items && index < std::ssize(items->items); ++index) {
            HeadIcon* icon = addItemIcon(*m_PlItemList, items->items[index], ITEM_SCALE);
            icon->setPosition(index * ITEM_STEP, 0);
        }
        // Set before CheckAwardBox, which sends this number to the server.
        box_ = box;
        CheckAwardBox();
        placeMarker(box == GRAND_BOX ? *m_PlGrandPrix : *boxView(box - 1));
    }

    void placeMarker(Widget& over) {
        // A marker that is still bobbing would otherwise run two loops at once and could start
        // from a shifted place.
        m_choose->stopAllActions();
        const Rect box = over.getBoundingBox();
        m_choose->setAnchorPoint({0.5, 0});
        // With its anchor at the middle of its lower edge, the marker stands centred 4 units above
        // the box: over a box at x 100 and 80 wide it goes to x 140.
        m_choose->setPosition(box.x + box.width / 2, box.top() + 4);
        using namespace act;
        m_choose->runAction(repeatForever(
            sequence({moveBy(MARKER_SECONDS, {0, MARKER_RISE}), moveBy(MARKER_SECONDS, {0, -MARKER_RISE})})));
    }

    void CheckAwardBox() {
        // Neither button can be tapped until the server has told the state of the box, so no claim
        // goes out on a guess.
        m_BtnGet->setVisible(false);
        m_BtnGo->setVisible(false);
        GameEffect::RemoveEffect("effect_433", m_BtnGet.get());
        // The page may be gone when the answer comes, hence the weak pointer.
        sendMessage(CheckSerialPayAward{series_, box_}, [self = weak(this)](const CheckSerialPayAward::Reply& reply) {
            if (self) self->showBoxState(reply);
        });
    }

    void showBoxState(const CheckSerialPayAward::Reply& reply) {
        m_BtnGet->setVisible(true);
        m_BtnGo->setVisible(false);
        // The series and box are taken from the answer, so a following claim names the same ones
        // whose state is on the button.
        series_ = reply.period;
        box_ = reply.box;
        const bool claimable = reply.state == ClaimState::Waiting;
        m_BtnGet->setEnabled(claimable);
        if (claimable) {
            setButtonImage(*m_BtnGet, "common_btn/get-l.png");
            GameEffect::SetEffect("effect_433", m_BtnGet.get(), GLOW_SCALE);
        } else if (reply.state != ClaimState::NotMet) {
            setButtonImage(*m_BtnGet, "common_btn/got-l.png");
        } else if (isNotYetDue(box_, claimedCount(), reply.flag != 0)) {
            setButtonImage(*m_BtnGet, "common_btn/weikaiqihui_l.png");
        } else {
            setButtonImage(*m_BtnGet, "common_btn/getgray-l.png");
            m_BtnGet->setVisible(false);
            m_BtnGo->setVisible(true);
        }
    }

    void OnGetAwardClick() {
        sendMessage(GetSerialPayAward{series_, box_},
                    [self = weak(this)](const GetSerialPayAward::Reply& reply) {
                        applyClaim(reply);
                        // Follows applyClaim, so the bar, the open boxes and the next chosen box
                        // already count this claim. It is skipped if the series has ended
                        // meanwhile.
                        if (self && get_serial_pay_index()) self->UpdateSerialPay();
                        routes::activity::updateRedPoint();
                    },
                    {.ownAnswer = true});
    }

    int series_ = 0, box_ = 1;
    Weak<LoadingBar> m_LbPay = widget("m_LbPay");
    Weak<Button> m_BtnGet = widget("m_BtnGet");
    Weak<Button> m_BtnGo = widget("m_BtnGo");
    Weak<Widget> m_PlItemList = widget("m_PlItemList");
    Weak<Widget> m_PlGrandPrix = widget("m_PlGrandPrix");
    Weak<Text> m_txtTime = widget("m_txtTime");
    Weak<ImageView> m_choose = widget("m_choose");
};

// One row a box: its items, what it asks, and a button to claim it or to pay.
class SerialPayLowLayer : public View {
public:
    SerialPayLowLayer() : View("ui_main/Activity/ActivitySerialPay/ActivitySerialPayLowLayer", LayoutWidth::Stretches) {
        InitSerialPay();
        TimeCountdown(*this, *lefttime);
        openedPage();
    }

private:
    void InitSerialPay() {
        const int series = get_serial_pay_index();
        const auto period = get_serial_pay_now();
        if (!period) return;
        imageAt("img_title")->setImage("ui_main/Activity/ActivitySerialPay/" + period->info.show_img + ".png");
        // Gives the list the box numbers themselves: four rewards make 1, 2, 3, 4. Each row keeps
        // the series read when the page was built.
        std::vector<int> boxes(period->reward.size());
        std::iota(boxes.begin(), boxes.end(), 1);
        list->setItems(boxes, [this, series](Widget& row, int box) { fillRow(row, series, box); });
    }

    void fillRow(Widget& row, int series, int box) {
        row.setName(fmt::format("box_{}", box));
        const ItemTriples& items = get_serial_pay_box_items(box);
        // Five items keep the strip at full width and three take 0.6 of it. The factor applies to
        // the strip's present width and the icons are added on top, so a row must be filled only
        // once.
        stretchStrip(*row.at("img"), 0.2 * std::ssize(items));
        for (int index = 0; index < std::ssize(items); ++index) {
            HeadIcon* icon = addItemIcon(row, items[index], ROW_ICON_SCALE);
            icon->setPosition(ROW_ICON_STEP * index + ROW_ICON_LEFT, ROW_ICON_Y);
        }
        Button* button = row.buttonAt("btn");
        // The tag tells onRowButton what a tap means; PAY holds until the first answer or refusal
        // changes it.
        button->setTag(PAY);
        button->setCallback([series, box, row = Weak<Widget>(&row)] { onRowButton(*row, series, box); },
                            feedback::click);
        // Stands in until showRowState puts the real progress in its place.
        showProgress(row, box, "(0/30)");
        askState(row, series, box);
    }

    // The button waits for the box's state; after a refusal a tap asks again.
    static void askState(Widget& row, int series, int box) {
        Button* button = row.buttonAt("btn");
        button->setEnabled(false);
        // A failed request would leave the button disabled for good. The ASK tag makes the next
        // tap repeat the question instead of claiming or opening the pay screen.
        const auto askAgain = [button = Weak<Button>(button)] {
            if (!button) return;
            button->setTag(ASK);
            button->setEnabled(true);
        };
        sendMessage(CheckSerialPayAward{series, box},
                    [row = Weak<Widget>(&row), box](const auto& reply) {
                        if (row) showRowState(*row, box, reply);
                    },
                    {.onError = askAgain});
    }

    static void showProgress(Widget& row, int box, const std::string& progress) {
        // The text is built anew for each state, and without this the old one would show through
        // under the new one.
        row.removeChildByName("text");
        // The box must exist in the table, which holds for the numbers that InitSerialPay makes
        // from the same period.
        const std::string markup = get_serial_pay_box_data(box)->info.desc + progress;
        helper::ColorText* text = createColorText(markup, 24, {1000, 28}, TEXT_COLOR);
        text->setName("text");
        text->setAnchorPoint(0, 0.5);
        text->setPosition(ROW_ICON_LEFT, row.getContentSize().height - 16);
        row.addChild(text);
    }

    static void showRowState(Widget& row, int box, const CheckSerialPayAward::Reply& reply) {
        Button& button = *row.buttonAt("btn");
        // A box that the answer does not list counts as NotMet.
        const ClaimState state = atPosition(reply.boxes, box) ? *atPosition(reply.boxes, box) : ClaimState::NotMet;
        // Held at the target for display: a deposit of 45 reads as 30/30 and one of 12 as 12/30.
        const std::int64_t paid = std::min<std::int64_t>(qxdata::Base().getDailyDeposit(), DAILY_TARGET);
        const std::string full = fmt::format("<color:#009f1a>({}/{})</color>", DAILY_TARGET, DAILY_TARGET);
        if (state == ClaimState::Waiting) {
            button.setEnabled(true);
            button.setTag(CLAIM);
            setButtonImage(button, "common_btn/get-l.png");
            GameEffect::SetEffect("effect_433", &button, GLOW_SCALE);
            return showProgress(row, box, full);
        }
        // A claimed box keeps the full progress, and its button stays disabled as askState left
        // it.
        if (state != ClaimState::NotMet) {
            setButtonImage(button, "common_btn/got-l.png");
            return showProgress(row, box, full);
        }
        // A box whose day has not come shows 0, because today's deposit does not count towards it;
        // its button stays disabled too.
        if (isNotYetDue(box, claimedCount(), reply.flag != 0)) {
            setButtonImage(button, "common_btn/weikaiqihui_l.png");
            return showProgress(row, box, fmt::format("({}/{})", 0, DAILY_TARGET));
        }
        button.setEnabled(true);
        button.setTag(PAY);
        setButtonImage(button, "common_btn/qianwang_l.png");
        showProgress(row, box, fmt::format("<color:#ff1b1b>({}/{})</color>", paid, DAILY_TARGET));
    }

    static void onRowButton(Widget& row, int series, int box) {
        const Weak<Button> button = row.buttonAt("btn");
        // ASK and CLAIM are handled by name, and any other tag leads to the pay screen.
        if (button->getTag() == ASK) return askState(row, series, box);
        if (button->getTag() != CLAIM) return routes::city::jumpToUI(JUMP_TYPE_PAY_LAYER);
        // The button is held weakly and only its look depends on it: the claim is applied even if
        // the row is gone.
        sendMessage(GetSerialPayAward{series, box},
                    [button](const GetSerialPayAward::Reply& reply) {
                        applyClaim(reply);
                        if (button) {
                            // Disabled at once, since this layout does not ask for the state again
                            // after a claim.
                            button->setEnabled(false);
                            setButtonImage(*button, "common_btn/got-l.png");
                            GameEffect::RemoveEffect("effect_433", button.get());
                        }
                        routes::activity::updateRedPoint();
                    },
                    {.ownAnswer = true});
    }

    // What a tap on a row's button does, kept in the button's tag: open the pay screen, claim the
    // box, or repeat a question that failed.
    static constexpr int PAY = 0, CLAIM = 1, ASK = 2;
    Weak<ListView> list = widget("list");
    Weak<Text> lefttime = widget("lefttime");
};

}  // namespace

// Adds nothing to the page while no series runs. The period's show_type picks the layout, 0 for
// the rows and any other value for the boxes, and both get the same name.
void routes::pay::showSerialPay(Widget& page) {
    const auto period = get_serial_pay_now();
    if (!period) return;
    View* view = period->info.show_type == 0 ? static_cast<View*>(page.add<SerialPayLowLayer>())
                                             : static_cast<View*>(page.add<SerialPayLayer>());
    view->setName("serial_pay_page");
}

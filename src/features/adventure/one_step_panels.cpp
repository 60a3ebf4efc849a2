/*
 * Builds the event panels that a single finish request completes: good and hidden fortune, the
 * ultimate treasure, the tombstone, the war totem and the healing spring. The constructors fill
 * their layouts from the event's parameters and the tables, and a tap calls finish(). The
 * tombstone then opens the fragments panel, while the two blessings gray their options and play an
 * effect. addOneStepPanels() ties the event kinds to these classes.
 */
#include "features/adventure/event_panel.h"
#include "features/adventure/fragments_panel.h"
#include "tables/adventure.h"
#include "ui/game_effect.h"
#include "ui/gray_manager.h"
#include "widgets/icon_spots.h"

namespace {

using enum AdventureEventKind;

constexpr double ICON = 110;

// An item icon of that scale centred on a point of the area.
void placeIcon(Widget& area, const ItemTriple& item, Vec2 centre, double scale) {
    // The scale sets the size of the spot that holds the icon: 0.6 gives 66 by 66.
    auto* spot = area.add<Widget>();
    spot->setContentSize(ICON * scale, ICON * scale);
    spot->setAnchorPoint(0.5, 0.5);
    spot->setPosition(centre);
    showItemIcon(spot, item);
}

ItemTriples rewardsOf(const std::string& group) {
    // An unknown group gives an empty list, so the caller needs no check of its own.
    const auto found = get_baseaward(group);
    return found ? found->rewards : ItemTriples{};
}

// A missing record leaves the layout's own text in place.
void setTextIfAny(Widget& panel, std::string_view path, const Record<std::string>& text) {
    if (text) panel.textAt(path)->setString(*text);
}

// Good fortune: its rewards in a row, or with type 16 hidden until they are picked up.
class QiYu_HongYunDangTou : public EventPanel {
public:
    // One class serves two event kinds. The notice's type decides which text table is read,
    // whether the award area shows and whether it is filled.
    explicit QiYu_HongYunDangTou(const EventOpening& opening)
        : EventPanel(common::res::hongyundangtou_layer, "hongyundangtou_layer", opening) {
        onTap("center.pickBtn", [this] { clickShiQu(); });
        const int content = static_cast<int>(number(1));
        const bool hidden = opening.notice.type == static_cast<int>(HiddenFortune);
        at("center.awardPanel")->setVisible(!hidden);
        setTextIfAny(*this, "center.des",
                     hidden ? get_hide_hongyundangtou_conent(content) : get_hongyundangtou_conent(content));
        if (!hidden) showRewards(text(1));
    }

private:
    void clickShiQu() { finish(); }

    // The row is centred as the first four entries ask, and shows the fifth too when it is there.
    void showRewards(const std::string& group) {
        const auto found = get_baseaward(group);
        if (!found) return;
        const auto& entries = found->byNumber;
        const auto n = std::ranges::count_if(entries, [](const auto& entry) { return entry.first <= 4; });
        Widget* area = at<Widget>("center.awardPanel");
        int k = 0;
        for (const auto& [number, item] : entries) {
            // Stopping here relies on the entries coming in rising order of their numbers.
            if (number > 5) break;
            // k counts the icons placed, not the entry numbers, so a gap in the numbering leaves
            // no hole. Two entries stand at x 115 and 205; four stand at 15, 105, 195 and 285,
            // with a fifth at 375.
            placeIcon(*area, item, {215.0 - 50.0 * static_cast<double>(n) + 90.0 * k++, 60}, 0.6);
        }
    }
};

class QiYu_ZhongJiBaoZang : public EventPanel {
public:
    explicit QiYu_ZhongJiBaoZang(const EventOpening& opening)
        : EventPanel(common::res::zhongjibaozang_layer, "zhongjibaozang_layer", opening) {
        onTap("center.getBtn", [this] { getAward(); });
        const ItemTriples rewards = rewardsOf(text(1));
        Widget* area = at<Widget>("center.awardPanel");
        for (int k = 1; k <= std::min<int>(std::ssize(rewards), 10); ++k) {
            // Reward 2 falls in column 2, at x 150 and y 185; reward 4 goes back to column 1, at x
            // 40 and y 85.
            const int column = (k - 1) % 3 + 1;
            placeIcon(*area, rewards[k - 1], {110.0 * column - 70, k <= 3 ? 185.0 : 85.0}, 0.65);
        }
    }

private:
    void getAward() { finish(); }
};

class QiYu_ShenMiMuBei : public EventPanel {
public:
    explicit QiYu_ShenMiMuBei(const EventOpening& opening)
        : EventPanel(common::res::shenmimubei_layer, "shenmimubei_layer", opening) {
        // The event's first number picks the text; without a matching entry the layout's own text
        // stays.
        const auto content = get_mubei_consume(static_cast<int>(number(1)));
        if (content) textAt("center.des")->setString(content->str);
        onRule("center.ruleBtn", "qiyu_mubei");
        onTap("center.touchBtn", [this] { clickTouch(); });
    }

private:
    // The fragment push comes before the reply, so the new fragment is highlighted.
    void clickTouch() {
        finish({}, [] { openFragmentsPanel(true); });
    }
};

// The war totem and the healing spring: a blessing, after which the panel stays open and inert.
struct BlessingLooks {
    const char* layout;
    const char* name;
    // Finds the text and the option labels by event id; each blessing passes its own table
    // function.
    Record<AdventureContent> (*content)(int eventId);
    const char* effect;
};

class BlessingPanel : public EventPanel {
public:
    // Only option B is wired here, to close the panel. The derived class has to wire option A to
    // bless(), and a new blessing must do the same.
    BlessingPanel(const BlessingLooks& looks, const EventOpening& opening)
        : EventPanel(looks.layout, looks.name, opening) {
        const auto eventId = qxdata::QiYu().getCurEventId();
        // With no current event or no entry for it, the layout's texts stay. A label is likewise
        // replaced only when the entry has that answer.
        if (const auto content = eventId ? looks.content(*eventId) : nullptr) {
            textAt("center.des")->setString(content->str);
            if (const auto a = atPosition(content->answers, 1)) textAt("center.optionABtn.name")->setString(*a);
            if (const auto b = atPosition(content->answers, 2)) textAt("center.optionBBtn.name")->setString(*b);
        }
        effect_ = looks.effect;
        onTap("center.optionBBtn", [this] { close(); });
    }

protected:
    // Option A; the reply's handler applies the blessing before the buttons grey.
    void bless() {
        // A finish reply closes the current panel unless keepsPanelOpen() in the reply handlers
        // says otherwise. It names both blessing kinds, which is why the panel is still there for
        // blessed() to change.
        finish({}, ifOpen([this] { blessed(effect_); }));
    }

private:
    void blessed(const std::string& effect) {
        for (const char* option : {"center.optionABtn", "center.optionBBtn"}) {
            // Disabling stops a second request from this panel; graying is a separate step that
            // shows it.
            buttonAt(option)->setEnabled(false);
            helper::GrayManager::setGray(at(option), true);
        }
        GameEffect::SetEffect(effect, at("center.picture"), 1, Vec2{140, 170});
    }

    std::string effect_;
};

class QiYu_ZhanZhengTuTeng : public BlessingPanel {
public:
    explicit QiYu_ZhanZhengTuTeng(const EventOpening& opening)
        : BlessingPanel({common::res::zhanzhengtuteng_layer, "zhanzhengtuteng_layer", get_teteng_conent, "qiyu_tuteng"},
                        opening) {
        onTap("center.optionABtn", [this] { clickQiDao(); });
    }

private:
    void clickQiDao() { bless(); }
};

class QiYu_ZhiYuZhiQuan : public BlessingPanel {
public:
    explicit QiYu_ZhiYuZhiQuan(const EventOpening& opening)
        : BlessingPanel({common::res::zhiyuzhiquan_layer, "zhiyuzhiquan_layer", get_zhiyu_conent, "qiyu_zhiyuzhiquan"},
                        opening) {
        onTap("center.optionABtn", [this] { clickDrink(); });
    }

private:
    void clickDrink() { bless(); }
};

}  // namespace

void addOneStepPanels(std::map<int, PanelOpener>& openers) {
    // Both fortune kinds share this opener, which makes the panel and calls open(1) itself instead
    // of going through openPanel.
    const auto fortune = [](const EventOpening& opening) { make<QiYu_HongYunDangTou>(opening)->open(1); };
    openers[static_cast<int>(GoodFortune)] = fortune;
    openers[static_cast<int>(HiddenFortune)] = fortune;
    openers[static_cast<int>(UltimateTreasure)] = openPanel<QiYu_ZhongJiBaoZang>;
    openers[static_cast<int>(Tombstone)] = openPanel<QiYu_ShenMiMuBei>;
    openers[static_cast<int>(WarTotem)] = openPanel<QiYu_ZhanZhengTuTeng>;
    openers[static_cast<int>(HealingSpring)] = openPanel<QiYu_ZhiYuZhiQuan>;
}

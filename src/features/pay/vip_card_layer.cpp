/*
 * Fills a page with a cell for each paid card on offer. fillVipCardList empties the list and adds
 * the cells, and UpdateItem picks a look by cell index, draws it and sets the button for the
 * card's current state. The monthly tier comes from getMonthlyCardLevel, while the pay record
 * supplies the index that the supreme card's purchase needs. Opening the page stamps its seen
 * mark, and updateVipCards finds an open page by its name to fill it again.
 */
#include "features/pay/vip_card_layer.h"

#include "base/game_constants.h"
#include "base/item_type.h"
#include "base/server_time.h"
#include "features/pay/card_time.h"
#include "player/events/open_activities.h"
#include "player/models/pay_model.h"
#include "player/pay_state.h"
#include "routes/pay.h"
#include "rules/seen_marks.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "widgets/head_icon.h"
#include "widgets/icon_spots.h"
#include "widgets/purchases.h"

namespace {

constexpr const char* SEEN_MARK = "VIPCard";
constexpr const char* VIP_CARD_PAGE = "vip_card_page";
constexpr int CARD_UPGRADE_EVENT = 1;
constexpr int SOUL_HERO = 31;
constexpr const char* CARD_ART = "ui_main/Activity/ActivityCard/";

// How one tier of a card looks and what it gives.
struct CardLook {
    const char* background;
    const char* tier;  // the title's and the privileges' pictures start with it
    ItemTriple gift;
    int souls;  // 0: no soul gift
    const char* duration;
    const char* daily;
    const char* now;
    std::vector<std::string> privileges;
};

const std::vector<std::string> ORDINARY_PERKS{"1 phút hồi 1 điểm kĩ năng", "Quét Trấn Hồn Tháp không cần chờ đợi",
                                              "Lượt luyện Tinh Hồn 1 phút hồi 1 lần",
                                              "Lượt quay kho báu chiến dịch toàn server +1"};

// Tiers other than gold and silver, 0 included, fall through to the ordinary look, so a player
// without a card sees what the first tier offers.
CardLook monthlyLook(int tier) {
    if (tier == monthly_card_gold) {
        return {"yueka_bg.png",
                "gold",
                {31, 7022, 3},
                100,
                "Kéo dài vĩnh viễn mỗi ngày tặng",
                "300",
                "5000",
                {"Tiệm Game-Giới hạn trữ của Gia Cát Tiền Trang +20", "Lượt cược Sắc Màu Rạng Rỡ +2",
                 "Gia Viên-Số ruộng Ngự Viên +2", "Gia Viên-Đội thăm dò +1", "1 phút hồi 1 điểm kĩ năng",
                 "Quét Trấn Hồn Tháp không cần chờ đợi", "Lượt luyện Tinh Hồn không giới hạn",
                 "Lượt quay kho báu chiến dịch toàn server +3"}};
    }
    if (tier == monthly_card_silver) {
        return {"yueka_bg.png",
                "silver",
                {31, 7022, 2},
                50,
                "Kéo dài 90 ngày mỗi ngày tặng",
                "200",
                "3000",
                {"Tiệm Game-Giới hạn trữ của Gia Cát Tiền Trang +10", "Lượt cược Sắc Màu Rạng Rỡ +1",
                 "Gia Viên-Số ruộng Ngự Viên +1", "Gia Viên-Đội thăm dò +1", "1 phút hồi 1 điểm kĩ năng",
                 "Quét Trấn Hồn Tháp không cần chờ đợi", "Lượt luyện Tinh Hồn 1 phút hồi 1 lần",
                 "Lượt quay kho báu chiến dịch toàn server +2"}};
    }
    // With 0 souls this tier hides the soul gift even while the upgrade event is open.
    return {"yueka_bg.png", "ordinary", {31, 7022, 1}, 0, "Trong 30 ngày mỗi ngày tặng", "100", "500", ORDINARY_PERKS};
}

const CardLook SUPREME_LOOK{"zhizunka_bg.png",
                            "supreme",
                            {32, 8004, 1},
                            50,
                            "Kéo dài 90 ngày mỗi ngày tặng",
                            "200",
                            "1000",
                            {"Ưu đãi 10% Triệu Hồi KC", "Cây Lộc chắc chắn x2 bạo kích trở lên",
                             "Vượt ải và Đua Ngựa Đoạt Vàng", "nhận Xu Varenth+30%"}};

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    // The break goes before each line once there is text, so none trails: "a" and "b" give "a", a
    // line break and "b". An empty list gives an empty string.
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

class VIPCardListItem : public View {
public:
    VIPCardListItem() : View("ui_main/Activity/ActivityCard/VIPCardListItem") {}

    void UpdateItem(int cell, const PayPack& record) {
        const int tier = getMonthlyCardLevel();
        const CardLook look = cell == 0 ? monthlyLook(tier) : SUPREME_LOOK;
        imageAt("card_img")->setImage(std::string(CARD_ART) + look.background);
        // The tier word completes the file name: "gold" loads gold_title.png here and
        // gold_privilege.png below.
        imageAt("card_title")->setImage(std::string(CARD_ART) + look.tier + "_title.png");
        imageAt("card_privilege")->setImage(std::string(CARD_ART) + look.tier + "_privilege.png");
        textAt("card_privilege_desc.content")->setString(joined(look.privileges));
        textAt("durationtime")->setString(look.duration);
        textAt("dailyrebate")->setString(look.daily);
        textAt("nowrebate")->setString(look.now);
        showItemIcon(at("gift"), look.gift);
        // The soul gift needs both a tier that has one and an open event. Its icon and Text_6 are
        // shown or hidden together, so no label is left alone.
        const bool souls = look.souls != 0 && getActivityMessyTaskOpen(CARD_UPGRADE_EVENT);
        for (const char* part : {"soul", "Text_6"}) at(part)->setVisible(souls);
        if (souls) showItemIcon(at("soul"), {ITEM_HERO_SOUL, SOUL_HERO, look.souls});
        cell == 0 ? showMonthlyState(tier) : showSupremeState(record);
    }

private:
    // Enabling and greying change together, so a button that looks grey also takes no taps.
    void setButton(const std::string& text, bool active) {
        Button* button = buttonAt("m_BtnActive");
        button->setString(text);
        button->setEnabled(active);
        helper::GrayManager::setGray(button, !active);
    }

    void showMonthlyState(int tier) {
        // Gold is the top tier: it has no time left to show and nothing to upgrade to, so the
        // method returns before a tap handler is set.
        if (tier == monthly_card_gold) {
            textAt("lefttime")->setString("Vĩnh viễn có");
            return setButton("Đã đạt cấp tối đa", false);
        }
        // Tier 0 means no active card: the time stays blank and the button offers activation.
        // Lower tiers show their time left and offer an upgrade. Both cases open the same dialog.
        textAt("lefttime")->setString(tier == 0 ? "" : timeLeftText(tier));
        setButton(tier == 0 ? "Kích hoạt" : "Nâng cấp", true);
        onTap("m_BtnActive", [] { routes::pay::openMonthlyCard(); });
    }

    void showSupremeState(const PayPack& record) {
        // An active supreme card cannot be bought again from here until it runs out; the button is
        // off and the time left is shown.
        if (getVIPCardActive(monthly_card_supreme)) {
            textAt("lefttime")->setString(timeLeftText(monthly_card_supreme));
            return setButton("Đã k.hoạt", false);
        }
        textAt("lefttime")->setString("");
        setButton("Kích hoạt: 200 KNB", true);
        // The index is copied into the handler because record belongs to the offers local to
        // fillVipCardList, which are gone by the time of a tap.
        onTap("m_BtnActive", [index = record.m_Index] { checkSdkBuy(index); });
    }
};

// The list of both cards.
void fillVipCardList(Widget& list) {
    // Old cells go first, so that a refresh replaces them instead of adding a second set.
    list.removeAllChildren();
    const CardOffers offers = hero_vip_card_xml();
    // Must outlive the loop below: records holds pointers into it. An offer that is absent adds no
    // record and so no cell.
    std::vector<const PayPack*> records;
    if (offers.monthly) records.push_back(&*offers.monthly);
    if (offers.supreme) records.push_back(&*offers.supreme);
    for (int cell = 0; cell < static_cast<int>(records.size()); ++cell) {
        auto* item = list.add<VIPCardListItem>();
        // Cells start 349 apart: the first at 0, the second at 349.
        item->setPosition(cell * (344 + 5), 0);
        item->UpdateItem(cell, *records[static_cast<std::size_t>(cell)]);
    }
}

}  // namespace

VIPCardLayer::VIPCardLayer() : View("ui_main/Activity/ActivityCard/VIPCardPage") {
    // updateVipCards looks the page up by this name; without it a refresh would find nothing.
    setName(VIP_CARD_PAGE);
    setActivityNew(SEEN_MARK, getServerTime());
    UpdateVIPCardList();
}

void VIPCardLayer::UpdateVIPCardList() { fillVipCardList(*at("m_PlVIPCardList")); }

void routes::pay::showVipCards(Widget& page) { page.add<VIPCardLayer>(); }

void routes::pay::updateVipCards(Widget& page) {
    // A page without the cards is left alone.
    if (auto* cards = page.getChildByName<VIPCardLayer>(VIP_CARD_PAGE)) cards->UpdateVIPCardList();
}

/*
 * Fills a list with links to the screens that sell paid products. PAY_OFFERS holds the rows in
 * display order, and showPayOffers draws those whose isOffered says yes at that moment. Nothing is
 * sold here: a tap only runs the offer's open function.
 */
#include "features/pay/pay_offers.h"

#include <array>

#include "engine/widgets/image_view.h"
#include "engine/widgets/list_view.h"
#include "host/review_mode.h"
#include "player/events/open_activities.h"
#include "protocol/jump_ids.h"
#include "routes/activity.h"
#include "routes/city.h"
#include "routes/pay.h"
#include "rules/badges/pay.h"
#include "ui/layout_paths.h"
#include "ui/view.h"

namespace {

// Both functions are plain pointers, so a lambda used for them cannot capture anything. The texts
// are not copied and must outlive the table, as string literals do.
struct PayOffer {
    const char* title;
    const char* description;
    const char* picture;
    bool (*isOffered)();
    void (*open)();
};

bool always() { return true; }

const std::array PAY_OFFERS{
    PayOffer{"Thẻ Tháng", "Mua một lần, nhận kim cương mỗi ngày", "ui_main/MainCity/btn_shouchong.png", always,
             [] { routes::city::jumpToUI(JUMP_TYPE_VIPCARD); }},
    PayOffer{"Ưu Đãi Giới Hạn", "Gói quà giá tốt, chỉ bán trong ít ngày", "ui_main/MainCity/btn_limitgift.png",
             [] { return !getLimitGiftList().empty(); }, routes::pay::openLimitGift},
    PayOffer{"Bảo Hiểm", "Mua bảo hiểm, nhận thưởng khi đạt mốc", "ui_main/MainCity/btn_insurance.png",
             [] { return getInsuranceOpen(); }, [] { routes::city::jumpToUI(JUMP_BAOXIAN); }},
    PayOffer{"Cẩm Nang", "Gói cẩm nang theo cấp, mở ra nhận quà", "ui_main/MainCity/btn_silkbag.png", isOpenSilk,
             routes::pay::openSilkbag},
    PayOffer{"Gói Sự Kiện", "Các gói quà của hoạt động đang diễn ra", "ui_main/MainCity/btn_activity.png", always,
             [] { routes::city::jumpToUI(JUMP_TYPE_ACTIVITY); }},
};

}  // namespace

void showPayOffers(ListView& list) {
    // Emptied before the early return, so no row of an earlier call stays behind.
    list.removeAllItems();
    if (sdk::GetIOSDebug()) return;  // an app store's review sees no paid product
    for (const PayOffer& offer : PAY_OFFERS) {
        // Asked once per call: an offer that starts or ends later changes the list only when it is
        // filled again.
        if (!offer.isOffered()) continue;
        auto* cell = list.addItem<View>(common::res::pay_goods_layer_json_csb);
        cell->imageAt("item")->setImage(offer.picture);
        cell->textAt("title")->setString(offer.title);
        cell->textAt("desc")->setString(offer.description);
        cell->onTap("btn_go", offer.open);
    }
    list.jumpToTop();
}

#include "widgets/shop_purchase.h"

#include "base/item_type.h"
#include "net/send_message.h"
#include "player/item_lists.h"
#include "protocol/shop.h"

void buyShopItem(int key, int count, std::function<void()> onBought) {
    sendMessage(ShopItem{key, count}, [onBought = std::move(onBought)](const ShopItem::Reply& sale) {
        ConsumeData({sale.cost});
        sale.goods.type == ITEM_HERO ? runActionHero({sale.goods}) : AddPropData({sale.goods});
        onBought();
    });
}

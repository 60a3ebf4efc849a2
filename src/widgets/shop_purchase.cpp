#include "widgets/shop_purchase.h"

#include "base/item_type.h"
#include "net/reply_handlers.h"
#include "net/send_message.h"
#include "player/item_lists.h"
#include "protocol/shop.h"
#include "widgets/item_gain_texts.h"

void buyShopItem(int key, int count, std::function<void()> onBought) {
    sendMessage(ShopItem{key, count}, [onBought = std::move(onBought)](const ShopItem::Reply& sale) {
        if (sale.goods.type != ITEM_HERO) ShowPropDataText({sale.goods});
        onBought();
    });
}

// Once for each answer, whoever bought, the garden's synthesis too: two purchases sent before the first answer share
// that answer's callbacks.
void registerShopItemReplies(ReplyHandlers& handlers) {
    handlers.on<ShopItem>([](const ShopItem::Reply& sale) {
        ConsumeData({sale.cost});
        sale.goods.type == ITEM_HERO ? runActionHero({sale.goods}) : AddPropData({sale.goods}, true);
    });
}

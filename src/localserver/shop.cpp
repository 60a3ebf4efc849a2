#include "protocol/shop.h"

#include "localserver/server.h"
#include "tables/stores.h"

namespace localserver {
namespace {

ShopItem::Reply sell(Session& s, const ShopItem& request) {
    const Record<ShopRow> row = shopRowByKey(request.key);
    require(row && request.count > 0, PARAMETER_ERROR);
    ShopItem::Reply sale{request.key, row->consume, row->get};
    sale.cost.amount *= request.count;
    sale.goods.amount *= request.count;
    s.pay(sale.cost);
    s.grant(sale.goods);
    return sale;
}

}  // namespace

void addShopAnswers(Server& server) { server.on<ShopItem>(sell); }

}  // namespace localserver

#include "player/currency.h"
#include "player/item_sources.h"
#include "player/social/chat.h"
#include "routes/player.h"

// What the network asks of the stores, which lie below it.

void routes::player::handleBaseInfo(const ReplyBaseInfo& base) {
    CurrencyData& currency = qxdata::Currency();
    currency.setGold(base.gold);
    currency.setYuanBao(base.yuanbao);
    currency.setEnergy(base.energy);
    currency.setLastAddEnergyTime(base.lastAddEnergyTime);
}

void routes::player::forgetChatHistory() { qxdata::Chat().removeAllData(); }

void routes::player::init_xml_data_for_native() { build_item_source_tbl(); }

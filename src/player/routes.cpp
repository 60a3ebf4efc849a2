/*
 * Copies the balances and the last energy time from a base reply into the currency data, and drops
 * the chat history.
 */
#include "player/currency.h"
#include "player/social/chat.h"
#include "routes/player.h"

void routes::player::handleBaseInfo(const ReplyBaseInfo& base) {
    CurrencyData& currency = qxdata::Currency();
    currency.setGold(base.gold);
    currency.setYuanBao(base.yuanbao);
    currency.setEnergy(base.energy);
    currency.setLastAddEnergyTime(base.lastAddEnergyTime);
}

void routes::player::forgetChatHistory() { qxdata::Chat().removeAllData(); }

/*
 * Reloads the balances, writes them to the debug log and answers for wood from the item store.
 */
#include "player/currency.h"

#include "base/binding.h"
#include "base/item_type.h"
#include "base/log.h"
#include "player/items.h"

CurrencyData& qxdata::Currency() { return state<CurrencyData>(); }

void CurrencyData::init(const CurrencyBlock& block) {
    *this = {};
    // Assigned directly, so loading raises no events; the balances outside the block stay at 0.
    block_ = block;
}

void CurrencyData::print() const { debug_log(encode(block_, Keyed::ByName)); }

bool CurrencyData::setVitality(std::int64_t value) {
    debug_log("setVitality", value);
    return change<VitalityChanged>(block_.m_iVitality, value);
}

std::int64_t CurrencyData::getWood() const { return qxdata::Items().getCount(home_wood_id); }

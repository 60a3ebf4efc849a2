#pragma once

#include "features/bag/bag_entries.h"

// What the bag's buttons do with its selected entry. Each sends at most one request.
void OnBtnUse(const BagEntry& entry);  // also combines
void OnBtnSale(const BagEntry& entry);
void OnBtnGive(const BagEntry& entry);

// Asks the server to open random boxes or gift packs.
void sendOpen(const ItemTriple& items);

bool isTreasureMap(int exchangeItemId);

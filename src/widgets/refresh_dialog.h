#pragma once

#include <functional>

#include "base/item_triple.h"

// Asks to confirm a store's paid refresh. A player who is short of refresh tokens buys the whole cost with diamonds
// first, so `onRefresh` may come late: wrap it in `ifOpen`. A refused purchase runs `onCancel`.
void showRefreshDialog(const ItemTriple& cost, std::function<void()> onRefresh, std::function<void()> onCancel = {});

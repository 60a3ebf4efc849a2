#pragma once

#include <functional>

// Buys a shop row. The items change whatever has closed meanwhile; then `onBought` runs.
void buyShopItem(int key, int count, std::function<void()> onBought);

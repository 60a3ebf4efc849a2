#pragma once

#include <map>
#include <vector>

#include "player/base/event_fields.h"

struct PayPack;

// The tip bags that are still on offer, highest order first.
std::vector<SilkBagInfo> get_silk_bag_data();
// Whether some bag has dropped out of that list.
bool isUpdataSilkData();
// Whether their button shows. A claimed bag that can be bought without limit does not keep it there.
bool isOpenSilk();
bool isOpenOneSilk(int depositId);
bool isHaveRedbySilk();
bool isHaveNewbySilk();

// Whether the activity list offers the recommended pack; only type 1 has one.
bool checkRecommendShow(int type);

bool isGetAllVipReward();

// The limited gifts on sale, by product index: open and with buys left.
std::map<int, const PayPack*> getLimitGiftList();

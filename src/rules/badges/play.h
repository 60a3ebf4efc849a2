#pragma once

// The play hub: the bank has new prices, a lantern bet is left, the card flip has flips or a reward.
bool isNeedBankRed();
bool isNeedLanternRed();
bool isNeedJoyfulRed();

// The main city's event buttons. None shows while its activity is closed.
bool isNeedMonopolyLayerRed();
bool isNeedLotteryLayerRed();
bool isNeedTimeLimitGodWillLayerRed();
bool isNeedFortuneCatRed();

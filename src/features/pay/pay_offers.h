#pragma once

class ListView;

// The screens that sell the game's paid products, each a row of the recharge page that leads there, while it sells.
void showPayOffers(ListView& list);

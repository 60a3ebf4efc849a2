#pragma once

#include <map>
#include <vector>

// By item id, whatever the type: the stages whose drop bag holds the item, ascending.
using ItemSourceIndex = std::map<int, std::vector<int>>;

const ItemSourceIndex& g_items_source_tbl();
void build_item_source_tbl();

#pragma once

#include <string>

#include "base/item_type.h"

class Node;

// The host's entry points for showing items on its own screens.

IdSegment get_id_segment(int type);
std::string get_item_icon(int type, int id);
std::string getMyHeroIcon(int type, int id);         // empty for what is no hero or soul
int create_item_icon(Node& node, int type, int id);  // always gives 100

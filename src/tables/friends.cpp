/*
 * Loads the friend tables and gives out the intimacy grades and the gifts, which are kept as lists
 * in table order.
 */
#include "tables/friends.h"

#include "tables/read_area.h"

void tables::readFriendTables(TableSet& set) { readArea<FriendTables>(set); }
const FriendTables& friendTables() { return tables::area<FriendTables>(); }

const std::vector<IntimacyGrade>& get_friend_grade_data() { return friendTables().friend_xml.friend_.intimate; }
const std::vector<FriendGift>& get_friend_send_data() { return friendTables().friend_xml.friend_.send_item; }

Record<FriendGift> friendGift(int type, int id) {
    // The same id under another type is a different gift. Of two rows with the same pair, the
    // first wins.
    return findFirst(get_friend_send_data(),
                     [&](const FriendGift& gift) { return gift.item_type == type && gift.item_id == id; });
}

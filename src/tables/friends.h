/*
 * Describes the friend system's data: its general limits and mail texts, the intimacy grades and
 * the items that can be given. The structs nest as the table does, from FriendTables down to the
 * lists, and the free functions reach into that tree.
 */
#pragma once

#include <string>
#include <vector>

#include "base/fields.h"
#include "base/found.h"
#include "base/item_triple.h"

struct FriendSettings {
    int max_friend_count = 0;
    int daily_praise_count = 0;
    std::string mail_title, mail_content, mail_charm_content;
    FIELDS(max_friend_count, daily_praise_count, mail_title, mail_content, mail_charm_content)
};

struct IntimacyGrade {
    int intimacy = 0;  // the lowest of the grade
    int praise_intimacy = 0;
    int praise_energy = 0;
    FIELDS(intimacy, praise_intimacy, praise_energy)
};

// One giftable item. Its key is item_type together with item_id, which is what friendGift
// compares.
struct FriendGift {
    int item_type = 0;
    int item_id = 0;
    int intimacy = 0;       // for each unit given
    bool restrict = false;  // one at a time
    // The underscore keeps the name clear of the C++ keyword, as in friend_ below.
    std::string class_;
    ItemTriple bonus;
    int receive_type = 0;
    int receive_id = 0;
    int charm = 0;
    bool special = false;  // plays a particle show
    std::string broadcast, talk;
    int talk_type = 0;
    // Test for 0 before comparing a count with it, or an unlimited gift would look used up.
    int daily_max_receive_count = 0;  // 0 for no limit
    FIELDS(item_type, item_id, intimacy, restrict, class_, group(bonus, "bonus_type", "bonus_id", "bonus_num"),
           receive_type, receive_id, charm, special, broadcast, talk, talk_type, daily_max_receive_count)
};

struct FriendTable {
    struct Group {
        FriendSettings info;
        std::vector<IntimacyGrade> intimate;
        std::vector<FriendGift> send_item;
        FIELDS(info, intimate, send_item)
    } friend_;
    FIELDS(friend_)
};

struct FriendTables {
    FriendTable friend_xml;
    FIELDS(friend_xml)
};

const FriendTables& friendTables();

const std::vector<IntimacyGrade>& get_friend_grade_data();
const std::vector<FriendGift>& get_friend_send_data();
Record<FriendGift> friendGift(int type, int id);

#pragma once

#include <optional>
#include <string>

// Of an item that can be given to a friend: whether only one at a time, and the intimacy that each gains.
std::optional<bool> getGiftRestrict(int itemType, int itemId);
std::optional<int> getGiftIntimacy(int itemType, int itemId);

struct IntimacyInfo {
    int grade = 0;
    int exp = 0;
    int expbar = 0;      // where the next grade starts
    double percent = 0;  // passes 100 at the top grade
    std::string text;
};

IntimacyInfo GetIntimacyInfo(int intimacy);

// Whether the player owns a chat bubble that was never picked.
bool checkisHaveNewTip();

/*
 * Builds the text of a pet's specialty and sends the tutorial's request to use the first egg.
 */
#include "rules/pets.h"

#include "base/found.h"
#include "base/number.h"
#include "net/send_message.h"
#include "protocol/pet.h"

std::string getSpecialText(int code, double percent, bool noColor) {
    static constexpr const char* ATTRIBUTES[] = {"Công", "Thủ", "HP", "Bạo kích"};
    // Codes count from 1, so 1 is the first label; the callers' colour markup wraps the amount
    // alone.
    const auto attribute = atPosition(ATTRIBUTES, code);
    if (!attribute) return "";
    const std::string amount = numberText(percent) + "%";
    return ", trong chiến đấu buff bảo vệ tướng" + (noColor ? amount : "<color:#009f1a>" + amount + "</color>") +
           *attribute;
}

void rules::_guideEggCallback() {
    constexpr int FIRST_EGG = 14107;
    sendMessage(UsePetItem{FIRST_EGG});
}

/*
 * Turns a skill effect's type and two numbers into its tooltip line, and an attribute number into
 * its label, with the type name both choosing the text key and deciding which numbers fill it.
 */
#include "rules/effect_texts.h"

#include <array>

#include "base/found.h"
#include "base/lists.h"
#include "base/text.h"

namespace {

constexpr std::array SHARE_AND_VALUE{"HpDamagePer", "HpPer"};
constexpr std::array VALUE_IN_PERCENT{"BeStun",    "BeFreeze",  "BeCharm",     "BeShackle",   "CriRate",
                                      "LifeSteal", "AddDmgPer", "AccelBullet", "DecelBullet", "CallMirror",
                                      "Revive",    "BeSoul",    "Reborn",      "ShareDmgPer", "ReduceDmgPer"};
constexpr std::array PLAIN_VALUE{"ReduceDmgVal", "CallShieldTimes", "CallShieldHp", "HpVal",   "AtkVal",
                                 "ReduceAtkVal", "HpMaxValue",      "AddDmgVal",    "Invictus"};
constexpr std::array SHARE_IN_PERCENT{"AtkPercent", "ReduceAtkPer", "HpMaxPer"};

}  // namespace

std::string createSkillTip(const std::string& type, double value, double per) {
    const std::string key = "skill_add_value_type_nocolor_" + type;
    // The fraction goes in first, as a percentage, then the fixed value. With per 0.25 and value
    // 0, HpPer reads the "_novalue" text with 25.
    if (contains(SHARE_AND_VALUE, type)) return textByKey(value == 0 ? key + "_novalue" : key, per * 100, value);
    if (contains(VALUE_IN_PERCENT, type)) return textByKey(key, value * 100);
    if (contains(PLAIN_VALUE, type)) return value == 0 ? "" : textByKey(key, value);
    if (contains(SHARE_IN_PERCENT, type)) return textByKey(key, per * 100);
    // Types outside the four lists get a text without numbers; one that has no text gives an empty
    // tip.
    return hasText(key) ? textByKey(key) : "";
}

std::string ProTxtDesc(int attribute) {
    constexpr std::array labels{"Công toàn đội", "Thủ cơ bản toàn đội", "HP cơ bản toàn đội"};
    const auto label = atPosition(labels, attribute);
    return label ? *label : "Bạo cơ bản toàn đội";
}

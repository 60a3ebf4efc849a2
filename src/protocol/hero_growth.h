/*
 * Pairs the requests that make a hero stronger with their replies: level, colour, star, skills,
 * training, mysteries, bonds and souls. Most replies carry resulting values to store, not
 * differences to add. Training takes two steps: TrainHeroCard yields totals that stay pending
 * until SettleTraining saves or discards them. Where `command` is a plain member instead of a
 * constant, the sender must choose it, as one struct serves several commands.
 */
#pragma once

#include <array>
#include <map>

#include "base/item_triple.h"
#include "protocol/commands.h"
#include "protocol/row_ids.h"

struct UpgradeCardLevel {
    static constexpr Command command = UPGRADE_CARD_LEVEL;
    int cardId = 0;
    std::map<int, std::int64_t> drinks;  // how many of each item id
    FIELDS(cardId, drinks)

    struct Reply {
        CardId cardId;
        // What remains of each item, not what was used: after drinking 3 of 10 it says 7, which
        // replaces the old count.
        std::map<int, std::int64_t> drinksLeft;
        int level = 0;
        std::int64_t exp = 0;
        FIELDS(cardId, drinksLeft, level, exp)
    };
};

struct UpgradeCardColorMaterial {
    static constexpr Command command = UPGRADE_CARD_COLOR_MATERIAL;
    int cardId = 0;
    // One request can fill several slots. Slot 1 is index 0 of HeroRow::m_iUpgradeColor.
    std::vector<int> slots;  // from 1
    FIELDS(cardId, slots)

    struct Reply {
        CardId cardId;
        std::vector<int> slots;
        ItemTriples paid;
        FIELDS(cardId, slots, paid)
    };
};

struct UpgradeCardColor {
    static constexpr Command command = UPGRADE_CARD_COLOR;
    int cardId = 0;
    FIELDS(cardId)

    struct Reply {
        // Only the new colour comes back, with no word on the material slots.
        CardId cardId;
        ColourId color;
        FIELDS(cardId, color)
    };
};

struct UpgradeCardStar {
    static constexpr Command command = UPGRADE_CARD_STAR;
    int cardId = 0;
    FIELDS(cardId)

    struct Reply {
        CardId cardId;
        int star = 0;
        std::int64_t souls = 0;
        std::int64_t gold = 0;
        FIELDS(cardId, star, souls, gold)
    };
};

// Each skill slot has a command of its own.
inline constexpr std::array SKILL_UPGRADE_COMMANDS{UPGRADE_CARD_SKILL1_LEVEL, UPGRADE_CARD_SKILL2_LEVEL,
                                                   UPGRADE_CARD_SKILL3_LEVEL, UPGRADE_CARD_SKILL4_LEVEL};

// The skill slot travels only in the command, since FIELDS holds just the card. For the third
// skill take SKILL_UPGRADE_COMMANDS[2]; left alone, the command raises the first. The reply does
// not name the slot either, so the sender has to remember it.
struct UpgradeCardSkill {
    Command command = UPGRADE_CARD_SKILL1_LEVEL;
    int cardId = 0;
    FIELDS(cardId)

    struct Reply {
        CardId cardId;
        int level = 0;
        std::int64_t lastRegainTime = 0;
        std::int64_t skillPoints = 0;
        FIELDS(cardId, level, lastRegainTime, skillPoints)
    };
};

// Unscoped with an int base, so that a kind converts to the int field of TrainHeroCard without a
// cast.
enum TrainingKind : int { TRAINING_NORMAL = 0, TRAINING_ADVANCED = 1 };

struct TrainHeroCard {
    static constexpr Command command = TRAIN_HERO_CARD;
    int cardId = 0;
    int kind = TRAINING_NORMAL;
    int count = 1;
    FIELDS(cardId, kind, count)

    struct Reply {
        CardId cardId;
        int kind = TRAINING_NORMAL;
        int count = 0;
        std::array<int, 4> totals{};  // not saved yet; in the order of the attribute codes
        FIELDS(cardId, kind, count, totals)
    };
};

// Saves or discards the result of a training.
struct SettleTraining {
    Command command = SAVE_TRAIN_HERO_CARD;  // or CANCEL_TRAIN_HERO_CARD
    int cardId = 0;
    FIELDS(cardId)

    struct Reply {
        // Names only the card. Whether the totals were saved or dropped follows from the command
        // sent, and their numbers from the earlier TrainHeroCard reply.
        CardId cardId;
        FIELDS(cardId)
    };
};

struct UnlockMystery {
    static constexpr Command command = UNLOCK_MYSTERY;
    int cardId = 0;
    // The final one is FINAL_MYSTERY_BIT.
    int index = 0;      // 1 to 4, or 5 for the final one
    int finalType = 0;  // the final one's branch
    FIELDS(cardId, index, finalType)

    struct Reply {
        CardId cardId;
        // The whole bitmap, in the form of HeroRow::m_strMysteryBitmap, so it replaces the stored
        // string.
        std::string bitmap;
        int finalType = 0;
        int finalLevel = 0;
        int index = 0;
        FIELDS(cardId, bitmap, finalType, finalLevel, index)
    };
};

struct ActiveHeroCardFate {
    static constexpr Command command = ACTIVE_HERO_CARD_FATE;
    int cardId = 0;
    int position = 0;  // among the hero's bonds, from 1
    FIELDS(cardId, position)

    struct Reply {
        CardId cardId;
        // A single bond, to be added to HeroRow::m_Relations, which also counts from 1.
        int position = 0;
        FIELDS(cardId, position)
    };
};

// Turns universal souls into a hero's own, one for one.
struct ChangeVariableSoul {
    static constexpr Command command = CHANGE_VARIABLE_SOUL;
    int cardId = 0;
    int count = 0;
    FIELDS(cardId, count)

    struct Reply {
        CardId cardId;
        // One number serves both sides: 20 means 20 universal souls fewer and 20 more for the
        // hero.
        int count = 0;
        FIELDS(cardId, count)
    };
};

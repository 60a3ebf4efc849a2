#pragma once

#include "base/item_triple.h"
#include "protocol/commands.h"
#include "protocol/profile_blocks.h"

// The requests have no handlers: the server pushes the changed tactics first, and the callbacks redraw.

struct UnlockTactics {
    static constexpr Command command = UNLOCK_TACTICS;
    int tacticsId = 0;
    FIELDS(tacticsId)

    struct Reply {
        int tacticsId = 0;
        ItemTriples paid;
        FIELDS(tacticsId, paid)
    };
};

struct EnabledTactics {
    static constexpr Command command = ENABLED_TACTICS;
    int tacticsId = 0;
    FIELDS(tacticsId)

    struct Reply {
        int enabled = 0;
        FIELDS(enabled)
    };
};

struct UpgradeTactics {
    static constexpr Command command = UPGRADE_TACTICS;
    int tacticsId = 0;
    FIELDS(tacticsId)

    struct Reply {
        int tacticsId = 0;
        ItemTriples paid;
        FIELDS(tacticsId, paid)
    };
};

struct UnlockTacticsAchieve {
    static constexpr Command command = UNLOCK_TACTICS_ACHIEVE;
    int achieveId = 0;
    FIELDS(achieveId)

    struct Reply {
        int achieveId = 0;
        FIELDS(achieveId)
    };
};

// Back to level 1, for a price; the tactic stays unlocked.
struct RestoreTactics {
    static constexpr Command command = RESRORE_TACTICS;
    int tacticsId = 0;
    FIELDS(tacticsId)

    struct Reply {
        int tacticsId = 0;
        ItemTriple price;
        ItemTriples returned;
        FIELDS(tacticsId, price, returned)
    };
};

// Every unlocked tactic; the achievements stay.
struct NotifyTacticsInfo {
    static constexpr Command command = NOTIFY_TACTICS_INFO;

    struct Reply {
        int enabled = 0;
        std::vector<OwnedTactics> tactics;
        FIELDS(enabled, tactics)
    };
};

// Only the tactics that changed, each in a position of its own.
struct NotifyUpdateTactics {
    static constexpr Command command = NOTIFY_UPDATE_TACTICS;

    struct Reply {
        std::vector<OwnedTactics> tactics;
        FIELDS(rest(tactics))
    };
};

// Every achievement reached.
struct NotifyTacticsAchieve {
    static constexpr Command command = NOTIFY_TACTICS_ACHIEVE;

    struct Reply {
        std::vector<int> achievements;
        FIELDS(achievements)
    };
};

#pragma once

#include "base/state.h"
#include "player/base/activity_records.h"
#include "player/base/avatar_fields.h"
#include "player/base/daily_fields.h"
#include "player/base/event_fields.h"
#include "player/base/profile_fields.h"

// The player's own record, in one base class an area.
class BaseData : public ProfileFields,
                 public TacticsFields,
                 public AvatarFields,
                 public OwnGuildFields,
                 public ActivityRecords,
                 public DailyFields,
                 public EventFields {
public:
    static constexpr Scope scope = Scope::Player;

    // Every field of every area starts again.
    void init(const ProfileBlock& block);

    // What stands for the player beside his name: the avatar he picked, else his lead hero's face.
    int getShownAvatarIcon() const;
};

namespace qxdata {
BaseData& Base();
}

#pragma once

#include <string>
#include <vector>

#include "base/fields.h"

struct StoryUnit {
    std::string mPic;  // "zhujue" stands for the lead hero
    bool mLeft = false;
    std::string mName;
    std::string mDialog;
    FIELDS(mPic, mLeft, mName, mDialog)
};

struct StoryItem {
    std::vector<StoryUnit> mUnits;
    FIELDS(mUnits)
};

// The host's stories, from "host/stories.json".
namespace StoryDialogTable {

// An unknown story has no lines.
StoryItem getItem(int storyId);

}  // namespace StoryDialogTable

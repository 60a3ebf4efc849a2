#pragma once

#include <string>

// The name of the page that shows an activity in its hub; empty for one without a page.
std::string getActivityClientNameByType(int type);
std::string getActivityClientNameByID(int activityId);
std::string getMergeActivityClientNameByType(int type);

// Whether it has a screen of its own, so that the hub's list and badge leave it out.
bool checkActivityNotShow(int activityId);

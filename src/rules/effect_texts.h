#pragma once

#include <string>

// What a skill's effect of that type does at a fixed value and a fraction.
std::string createSkillTip(const std::string& type, double value, double per);

// The label of a fashion's team-wide attribute.
std::string ProTxtDesc(int attribute);

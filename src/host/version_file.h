#pragma once

#include <string>

inline constexpr const char* VERSION_FILE = "res/info/info.xml";

// The versions of the app and of its resources; an update's copy of the file wins. What is missing is empty.
struct LocalVersion {
    std::string package_ver;
    std::string update_ver;
};

LocalVersion readLocalVersion();
LocalVersion parseVersionFile(std::string_view text);

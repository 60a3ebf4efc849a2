#pragma once

#include <filesystem>
#include <map>

#include "base/value.h"

namespace localserver {

// One player's saved data: a record for each area.
class Account {
public:
    using Areas = std::map<std::string, Value>;

    // Without a file it lives in memory only. A damaged file is logged and set aside.
    explicit Account(std::filesystem::path file);

    // Absent when the area has saved nothing yet.
    Value area(const std::string& name) const;

    // Takes all the changes, or throws and takes none.
    void update(Areas changes);

private:
    std::filesystem::path file_;
    Areas areas_;
};

// A file name that no account id can lead out of its folder with.
std::string accountFileName(std::string_view accountId);

}  // namespace localserver

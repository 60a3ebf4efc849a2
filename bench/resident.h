#pragma once

#include <fstream>
#include <string>
#include <string_view>

// A line of /proc/self/status in MiB, as "VmRSS" for what the process holds now and "VmHWM" for its most.
inline double statusMebibytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
}

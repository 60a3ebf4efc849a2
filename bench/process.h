#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// What a program beside the benchmarks printed as "name=value" lines, and when it was started, both on the steady
// clock in seconds. Throws when it cannot be run or fails.
struct Report {
    double started = 0;
    std::map<std::string, double, std::less<>> values;

    double at(std::string_view name) const;
};

std::filesystem::path programBeside(std::string_view name);
Report runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// The figures of the game and of another program measured in turns, so that a change of load falls on both.
struct SideBySide {
    std::vector<double> ours, theirs;

    double ratio() const;  // of the medians
};
double median(std::vector<double> values);

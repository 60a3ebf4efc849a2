#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/state.h"

class BackgroundWriter;

// The marks and choices kept on the device. Every value is a text, so one written as a number reads back as either.
class DeviceStore {
public:
    static constexpr Scope scope = Scope::Process;

    DeviceStore();
    DeviceStore(const DeviceStore&) = delete;
    ~DeviceStore();

    // From now on each change is written to this file (a path), off the game's thread; the file holds every change once
    // the store is gone. A damaged one is reported and set aside; a write that failed fails the next change.
    void open(const std::string& file);

    bool has(std::string_view key) const { return values_.contains(key); }
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    int getInteger(std::string_view key, int fallback = 0) const;
    std::int64_t getTimestamp(std::string_view key, std::int64_t fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;

    void setString(std::string_view key, std::string_view text);
    void setInteger(std::string_view key, std::int64_t number);
    void setBool(std::string_view key, bool truth);
    void remove(std::string_view key);
    // Waits until the file holds every change made so far, or its write has failed.
    void finishWriting();

private:
    void save();

    std::map<std::string, std::string, std::less<>> values_;
    std::optional<std::string> file_;  // a path, kept as text so that this header needs no <filesystem>
    std::unique_ptr<BackgroundWriter> writer_;
};

DeviceStore& deviceStore();

/*
 * Keeps texts by key in memory and mirrors each real change to a JSON file. The typed setters all
 * go through `setString`, and the typed getters parse what it stored. Until `open` is called,
 * changes stay in memory only; opening discards them in favour of the file.
 */
#include "host/device_store.h"

#include "base/background_writer.h"
#include "base/binding.h"
#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "base/number.h"

// Defined here because destroying the `unique_ptr` needs the complete `BackgroundWriter`, which
// the header only declares.
DeviceStore::DeviceStore() = default;
DeviceStore::~DeviceStore() = default;

void DeviceStore::open(const std::string& file) {
    writer_ = std::make_unique<BackgroundWriter>();
    file_ = file;
    values_.clear();
    if (!std::filesystem::exists(file)) return;
    try {
        values_ = decode<decltype(values_)>(parseJson(readFile(file), file), file);
    } catch (const Error& error) {
        vip_log(error.what(), "kept as " + setAside(file).string());
    }
}

std::string DeviceStore::getString(std::string_view key, std::string_view fallback) const {
    const auto found = values_.find(key);
    return found == values_.end() ? std::string(fallback) : found->second;
}

int DeviceStore::getInteger(std::string_view key, int fallback) const {
    // A fraction is rounded down, so "3.7" reads as 3 and "-3.7" as -4.
    return floorToInt(parseNumber(getString(key)).value_or(fallback));
}

std::int64_t DeviceStore::getTimestamp(std::string_view key, std::int64_t fallback) const {
    return parseInteger(getString(key)).value_or(fallback);
}

bool DeviceStore::getBool(std::string_view key, bool fallback) const {
    // Only the exact text "true" counts, so a key written with `setInteger(key, 1)` reads as
    // false; the fallback serves missing keys alone.
    return has(key) ? getString(key) == "true" : fallback;
}

void DeviceStore::setString(std::string_view key, std::string_view text) {
    // An equal text causes no write.
    if (has(key) && getString(key) == text) return;
    values_[std::string(key)] = text;
    save();
}

void DeviceStore::setInteger(std::string_view key, std::int64_t number) { setString(key, std::to_string(number)); }
void DeviceStore::setBool(std::string_view key, bool truth) { setString(key, truth ? "true" : "false"); }

void DeviceStore::remove(std::string_view key) {
    if (values_.erase(std::string(key))) save();
}

void DeviceStore::save() {
    if (!file_) return;
    if (const auto failed = writer_->takeError(*file_)) fail("{}", *failed);
    // The lambda owns a copy of the map, so the game may go on changing `values_` while the
    // writer's thread encodes this state.
    writer_->write(*file_, {}, [values = values_]() mutable { return toJson(encode(values)); });
}

void DeviceStore::finishWriting() {
    if (file_) writer_->finish(*file_);
}

DeviceStore& deviceStore() { return state<DeviceStore>(); }

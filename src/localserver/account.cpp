#include "localserver/account.h"

#include <cctype>

#include "base/binding.h"
#include "base/files.h"
#include "base/json.h"
#include "base/log.h"

namespace localserver {

Account::Account(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty() || !std::filesystem::exists(file_)) return;
    try {
        areas_ = decode<Areas>(parseJson(readFile(file_), file_.string()), file_.string());
    } catch (const Error& error) {
        vip_log(error.what(), "kept as " + setAside(file_).string());
    }
}

Value Account::area(const std::string& name) const {
    const auto found = areas_.find(name);
    return found == areas_.end() ? Value() : found->second;
}

void Account::update(Areas changes) {
    std::erase_if(changes, [this](const auto& change) {
        const auto saved = areas_.find(change.first);
        return saved != areas_.end() && saved->second == change.second;
    });
    if (changes.empty()) return;

    if (!file_.empty()) {
        Areas whole = changes;
        whole.insert(areas_.begin(), areas_.end());
        writeFileAtomically(file_, toJson(encode(whole)));
    }
    for (auto& [name, value] : changes) areas_[name] = std::move(value);
}

std::string accountFileName(std::string_view accountId) {
    std::string name;
    for (const unsigned char c : accountId) name += std::isalnum(c) ? std::string(1, c) : fmt::format("%{:02x}", c);
    return name + ".json";
}

}  // namespace localserver

/*
 * Loads, guards and saves one player's account, a set of named areas in one JSON file with a
 * digest. Loading tries the file, then its last good copy, and otherwise starts empty; damaged
 * files are set aside and reported. `update` is the way changes get in: it builds the new set,
 * hands it to the writer and only then replaces the areas in memory. With a background writer, a
 * failed write shows at the next update or in the destructor, and whatever reads the files first
 * waits for pending writes.
 */
#include "localserver/account.h"

#include <cctype>

#include "base/background_writer.h"
#include "base/binding.h"
#include "base/files.h"
#include "base/json.h"
#include "base/log.h"

namespace fs = std::filesystem;

namespace localserver {
namespace {

// A name of up to this many bytes is escaped as it stands; a longer one is cut and given a hash.
constexpr std::size_t LONGEST_FILE_NAME = 200;
// A file reads {"digest":"<16 hex digits>","areas":<body>}. These pieces are matched byte for
// byte, so added spaces or reordered keys make it unreadable as this form.
constexpr std::string_view HEAD = R"({"digest":")", AREAS_HEAD = R"(","areas":)";
constexpr std::size_t DIGEST_LENGTH = 16;

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

// Padding with zeros to 16 digits keeps the digest at `DIGEST_LENGTH`, which the reader relies on
// to cut it out.
std::string digestOf(std::string_view bytes) { return fmt::format("{:016x}", fnv1a(bytes)); }

fs::path lastGoodCopy(const fs::path& file) { return file.string() + ".last"; }
// The last good copy as it was when the account was read, for an area found damaged after later writes.
fs::path heldCopy(const fs::path& file) { return file.string() + ".held"; }

Account::Areas readAreas(const Value& value, const std::string& origin) {
    if (value.isMap()) {
        for (const auto& [name, area] : value.map()) {
            // A file with a digest lands here as a bare record if its first bytes are damaged.
            // Without this check, "digest" and "areas" would pass for area names, so no real area
            // may bear either name.
            if (name.isText() && (name.text() == "areas" || name.text() == "digest"))
                fail("{}: the head of the file is damaged", origin);
        }
    }
    auto areas = decode<Account::Areas>(value, origin);
    for (const auto& [name, area] : areas) {
        if (!area.isTable()) fail("{}: the area \"{}\" is not a record", origin, name);
    }
    return areas;
}

}  // namespace

// Accounts saved before files had a digest are a bare record of areas.
Account::Areas readAccountText(std::string_view content, const std::string& origin) {
    if (!content.starts_with(HEAD)) return readAreas(parseJson(content, origin), origin);
    const std::string_view rest = content.substr(HEAD.size());
    const std::string_view digest = rest.substr(0, DIGEST_LENGTH);
    if (!rest.substr(DIGEST_LENGTH).starts_with(AREAS_HEAD) || !content.ends_with('}'))
        fail("{}: the file is cut or damaged", origin);
    const std::string_view areas = rest.substr(DIGEST_LENGTH + AREAS_HEAD.size());
    // Drops the brace that closes the outer record, which leaves exactly the bytes that were
    // digested.
    const std::string_view body = areas.substr(0, areas.size() - 1);
    if (digestOf(body) != digest) fail("{}: the file does not match its digest", origin);
    return readAreas(parseJson(body, origin), origin);
}

namespace {

// Copies instead of moving, so the account's file stays in use. Earlier copies are never
// overwritten: the names run ".damaged", ".damaged2", ".damaged3".
fs::path setAsideCopy(const fs::path& file) {
    fs::path kept = file.string() + ".damaged";
    for (int copy = 2; fs::exists(kept); ++copy) kept = fmt::format("{}.damaged{}", file.string(), copy);
    fs::copy_file(file, kept);
    return kept;
}

}  // namespace

std::string accountFileContent(const Account::Areas& areas) {
    const std::string body = toJson(encode(areas));
    // The last `}}` in the format is one literal brace, the one that closes the outer record.
    return fmt::format("{}{}{}{}}}", HEAD, digestOf(body), AREAS_HEAD, body);
}

Account::Areas readAccountFile(const fs::path& file) { return readAccountText(readFile(file), file.string()); }

// The values become shared and constant, so copying the whole map later copies pointers, not the
// areas.
Account::SharedAreas Account::shared(Areas areas) {
    SharedAreas result;
    for (auto& [name, value] : areas) result.emplace(name, std::make_shared<const Value>(std::move(value)));
    return result;
}

Account::Areas Account::copied(const SharedAreas& areas) {
    Areas result;
    for (const auto& [name, value] : areas) result.emplace(name, *value);
    return result;
}

Account::Account(fs::path file, std::shared_ptr<BackgroundWriter> writer)
    : file_(std::move(file)), writer_(std::move(writer)) {
    if (file_.empty()) return;
    load();
    std::error_code ignored;
    // The old link must go first, since a hard link cannot be created over an existing name.
    // Errors are ignored because the held copy is optional: without it, `lastGoodArea` reads the
    // last good copy.
    fs::remove(heldCopy(file_), ignored);
    fs::create_hard_link(lastGoodCopy(file_), heldCopy(file_), ignored);
}

Account::~Account() {
    if (file_.empty()) return;
    finishWriting();
    // The failure is logged, not thrown, as an exception must not leave a destructor.
    if (const auto failed = writer_ ? writer_->takeError(file_) : std::nullopt)
        vip_log("local server: the account's last change was not saved", *failed);
    std::error_code ignored;
    fs::remove(heldCopy(file_), ignored);
}

void Account::finishWriting() const {
    if (writer_) writer_->finish(file_);
}

void Account::load() {
    const fs::path last = lastGoodCopy(file_);
    std::string cause;
    fs::path kept;
    if (fs::exists(file_)) {
        try {
            areas_ = shared(readAccountFile(file_));
            return;
        } catch (const Error& error) {
            cause = error.what();
            kept = setAside(file_);
            // The damaged file has already been kept, so `report` need not copy it again.
            keptAsFound_ = true;
        }
    }
    // Without a damaged file, only a write cut off between its steps leaves the last good copy alone.
    const std::string damaged =
        fmt::format("Tệp tài khoản {} bị hỏng và được giữ ở {}.", file_.string(), kept.string());
    // With neither file present the cause is empty, and a new account starts with no areas and no
    // report.
    if (!fs::exists(last)) {
        if (!cause.empty()) report(cause, damaged + " Không có bản lưu tốt nào nên tài khoản bắt đầu lại.");
        return;
    }
    try {
        // The recovered areas are in memory only; the account's file is written again at the next
        // `update` that changes something.
        areas_ = shared(readAccountFile(last));
        if (!cause.empty()) report(cause, damaged + " Tài khoản được lấy lại từ bản lưu tốt gần nhất.");
    } catch (const Error& error) {
        report(error.what(), fmt::format("{}Bản lưu {} cũng hỏng và được giữ ở {}. Tài khoản bắt đầu lại.",
                                         cause.empty() ? "" : damaged + " ", last.string(), setAside(last).string()));
    }
}

const Value& Account::area(const std::string& name) const {
    // One static empty value serves every missing name, so the returned reference never points to
    // a temporary. For a saved area it holds until `update` replaces that area.
    static const Value absent;
    const auto found = areas_.find(name);
    return found == areas_.end() ? absent : *found->second;
}

const Account::Decoded* Account::decoded(const std::string& name) const {
    const auto found = decoded_.find(name);
    return found == decoded_.end() ? nullptr : &found->second;
}

Value Account::lastGoodArea(const std::string& name) const {
    if (file_.empty()) return {};
    try {
        // Pending writes must end first, or the copies could change while they are being read.
        finishWriting();
        const Areas last = readAccountFile(fs::exists(heldCopy(file_)) ? heldCopy(file_) : lastGoodCopy(file_));
        const auto found = last.find(name);
        return found == last.end() ? Value() : found->second;
    } catch (const Error&) {
        return {};
    }
}

void Account::update(Areas changes) {
    // Areas equal to the saved ones are dropped, so an update that changes nothing writes no file
    // and keeps the decoded forms.
    std::erase_if(changes, [this](const auto& change) {
        const auto saved = areas_.find(change.first);
        return saved != areas_.end() && *saved->second == change.second;
    });
    if (changes.empty()) return;

    // The new set is built aside. If an earlier write's error is thrown below, or the direct write
    // fails, `areas_` and `decoded_` stay as they were.
    SharedAreas whole = areas_;
    for (auto& [name, value] : changes) whole[name] = std::make_shared<const Value>(std::move(value));
    if (!file_.empty()) {
        if (const auto failed = writer_ ? writer_->takeError(file_) : std::nullopt) fail("{}", *failed);
        // The areas are copied whole on the writer's thread, not on the game's.
        if (writer_)
            writer_->write(file_, lastGoodCopy(file_), [whole] { return accountFileContent(copied(whole)); });
        else
            writeFileKeepingLast(file_, lastGoodCopy(file_), accountFileContent(copied(whole)));
    }
    // The values in `changes` have been moved out by now; only the names are still used, to
    // discard decoded forms that no longer match.
    for (const auto& [name, value] : changes) decoded_.erase(name);
    areas_ = std::move(whole);
}

void Account::report(std::string_view cause, const std::string& problem) {
    finishWriting();
    vip_log("local server: account", cause, problem);
    // Only the first problem copies the file, so the copy shows it as near as possible to how it
    // was found.
    if (!keptAsFound_ && !file_.empty() && fs::exists(file_)) {
        setAsideCopy(file_);
        keptAsFound_ = true;
    }
    reports_.push_back(problem);
}

std::string accountFileName(std::string_view accountId) {
    std::string name;
    // Every byte but a letter or digit becomes a percent sign and two hex digits: "a-b" gives
    // "a%2db". The percent sign is itself escaped, so different ids cannot meet in one name.
    for (const unsigned char c : accountId) name += std::isalnum(c) ? std::string(1, c) : fmt::format("%{:02x}", c);
    // The cut name has 160 + 1 + 16 = 177 bytes. The hash covers the whole id, which tells apart
    // ids with the same beginning, and "~" cannot occur in an uncut name because it would be
    // escaped.
    if (name.size() > LONGEST_FILE_NAME) name = fmt::format("{}~{:016x}", name.substr(0, 160), fnv1a(accountId));
    return name + ".json";
}

}  // namespace localserver

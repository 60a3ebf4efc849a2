#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <typeinfo>

#include "base/value.h"

class BackgroundWriter;

namespace localserver {

// One player's saved data: a record for each area. Beside its file lies the last good copy, `FILE.last`; each file
// carries a digest of its areas, so that a cut, flipped or edited one is told from a sound one.
class Account {
public:
    using Areas = std::map<std::string, Value>;

    // Without a file it lives in memory only. A damaged file is set aside and the last good copy taken in its place.
    // With a writer, the file is written on the writer's thread, and is whole once the account is gone.
    explicit Account(std::filesystem::path file, std::shared_ptr<BackgroundWriter> writer = nullptr);
    Account(const Account&) = delete;
    ~Account();

    // Absent when the area has saved nothing yet; good until the next update.
    const Value& area(const std::string& name) const;
    // That area in the last good copy, for an area that the game cannot read.
    Value lastGoodArea(const std::string& name) const;

    // An area as its record holds it, kept until the record changes, so that the next request that reads it shares it
    // instead of reading the record again. A request that changes it takes it over, so that a refused one leaves no
    // trace.
    struct Decoded {
        const std::type_info* type = nullptr;
        std::shared_ptr<void> data;
    };
    const Decoded* decoded(const std::string& name) const;
    void keepDecoded(const std::string& name, Decoded decoded) { decoded_[name] = std::move(decoded); }
    void forgetDecoded(const std::string& name) { decoded_.erase(name); }

    // Takes all the changes, or throws and takes none. With a writer, a write that failed since the last update throws
    // here, so that the player hears of it.
    void update(Areas changes);

    // Logs what was found wrong with the saved account, keeps a copy of the file as it was, and holds the report (for
    // the player, naming the files) until the player is told.
    void report(std::string_view cause, const std::string& problem);
    std::vector<std::string> takeReports() { return std::exchange(reports_, {}); }

    const std::filesystem::path& file() const { return file_; }
    // Waits until the file holds the last change taken, or its write has failed.
    void finishWriting() const;

private:
    // Each area's record is shared with the writes that still hold it, so that a change copies no other area.
    using SharedAreas = std::map<std::string, std::shared_ptr<const Value>>;
    static SharedAreas shared(Areas areas);
    static Areas copied(const SharedAreas& areas);

    void load();

    std::filesystem::path file_;
    std::shared_ptr<BackgroundWriter> writer_;
    SharedAreas areas_;
    std::map<std::string, Decoded> decoded_;
    std::vector<std::string> reports_;
    bool keptAsFound_ = false;  // a copy of the damaged file has been set aside
};

// A file name that no account id can lead out of its folder with.
std::string accountFileName(std::string_view accountId);

// The file's content, and the areas read back from it; throws for a damaged one.
std::string accountFileContent(const Account::Areas& areas);
Account::Areas readAccountFile(const std::filesystem::path& file);
Account::Areas readAccountText(std::string_view content, const std::string& origin);

}  // namespace localserver

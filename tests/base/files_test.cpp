/*
 * Checks that a failed write leaves the earlier content in place, by lowering the process's own
 * file size limit while it writes.
 */
#include "base/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "base/error.h"

namespace {

// Writes past this many bytes fail, as on a full disk, while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &kept_);
        // Going past the limit raises SIGXFSZ, which by default ends the process; ignored, it lets
        // the write fail with an error instead.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered, since a process without privileges could not raise the
        // hard one again.
        const rlimit limit{bytes, kept_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        // The limit goes back first, so that no write can meet it with the signal's default action
        // restored.
        setrlimit(RLIMIT_FSIZE, &kept_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit kept_{};
    void (*previous_)(int) = nullptr;
};

}  // namespace

TEST(Files, AWriteThatFailsLeavesTheFileAsItWasAndNoDraftBehind) {
    const TemporaryFolder folder;
    const auto file = folder.path() / "player.json";
    writeFileKeepingLast(file, folder.path() / "player.json.last", "kept");
    {
        const FileSizeLimit full(100);
        EXPECT_THROW(writeFileKeepingLast(file, folder.path() / "player.json.last", std::string(1000, 'x')), Error);
        EXPECT_THROW(writeFileAtomically(file, std::string(1000, 'x')), Error);
    }
    EXPECT_EQ(readFile(file), "kept");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "player.json.new"));
}

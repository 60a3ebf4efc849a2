/*
 * Checks DeviceStore on real files in a temporary folder: values pass from one store to the next,
 * a damaged file is moved aside with a line in the log, and a failed write surfaces as an Error
 * later.
 */
#include "host/device_store.h"

#include "base/error.h"
#include "base/files.h"
#include "support/fresh_state.h"

class DeviceStoreFile : public FreshState {
protected:
    TemporaryFolder folder;
    std::filesystem::path file = folder.path() / "device.json";
};

TEST_F(DeviceStoreFile, ValuesOutliveTheProgramAndNumbersReadAsTexts) {
    {
        // This store is destroyed before the next one opens the file, so the values must come from
        // the disk.
        DeviceStore program;
        program.open(file);
        program.setInteger("step", 12);
        program.setBool("seen", true);
    }
    DeviceStore next;
    next.open(file);
    EXPECT_EQ(next.getString("step"), "12");
    EXPECT_EQ(next.getInteger("step"), 12);
    EXPECT_TRUE(next.getBool("seen"));
    EXPECT_EQ(next.getInteger("unknown", -1), -1);
}

TEST_F(DeviceStoreFile, ADamagedFileIsSetAside) {
    writeFileAtomically(file, "{\"step\": ");
    deviceStore().open(file);
    deviceStore().setInteger("step", 1);
    EXPECT_EQ(readFile(file.string() + ".damaged"), "{\"step\": ");
    EXPECT_THAT(logLines, testing::ElementsAre(testing::HasSubstr("device.json")));
}

TEST_F(DeviceStoreFile, AWriteThatFailedFailsTheNextChangeAndTheValueIsKeptMeanwhile) {
    writeFileAtomically(folder.path() / "taken", "");
    deviceStore().open(folder.path() / "taken/device.json");  // a file stands where its folder should be
    deviceStore().setInteger("step", 1);
    // Lets the failure happen before the second change, which has to report it.
    deviceStore().finishWriting();
    EXPECT_EQ(deviceStore().getInteger("step"), 1);
    EXPECT_THROW(deviceStore().setInteger("step", 2), Error);
}

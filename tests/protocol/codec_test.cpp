/*
 * Pins down the byte forms of the MessagePack-style codec and of the frames that carry its bodies.
 * Packing is compared byte by byte, while unpacking accepts more forms than packing writes and
 * refuses damaged or oversized input with an error. The frame tests feed a reader in pieces and
 * ask it for whole frames.
 */
#include "protocol/codec.h"

#include "protocol/frame.h"
#include "support/fresh_state.h"

using testing::HasSubstr;

TEST(Codec, PacksTheFormsThatTheServerReads) {
    // Integers take the shortest signed form: 128 needs 16 bits because signed 8 ends at 127. A
    // whole real such as 200.0 is packed as an integer. A map with keys 1 to n becomes an array in
    // key order, so {2: 6, 1: 5} gives 5, 6; the gap in keys 1 and 3 keeps it a map.
    const std::pair<Value, std::string> cases[] = {
        {127, "7f"},
        {128, "d10080"},
        {32768, "d200008000"},
        {2147483648, "d30000000080000000"},
        {-32, "e0"},
        {-33, "d0df"},
        {-129, "d1ff7f"},
        {-32769, "d2ffff7fff"},
        {-2147483649, "d3ffffffff7fffffff"},
        {200.0, "d100c8"},
        {1.5, "cb3ff8000000000000"},
        // Whole numbers past the signed forms stay reals, never the unsigned forms.
        {0x1p63, "cb43e0000000000000"},
        {0x1p64, "cb43f0000000000000"},
        {-0x1p64, "cbc3f0000000000000"},
        {json(R"([true, false, null, "a", {}])"), "95c3c2c0a16190"},
        {Value::Map{{2, 6}, {1, 5}}, "920506"},
        {Value::Map{{1, 5}, {3, 6}}, "8201050306"},
    };
    for (const auto& [value, hex] : cases) EXPECT_EQ(bytesToHex(packValue(value)), hex);
    // At 32 bytes a string outgrows the one-byte header and goes straight to the 16-bit length,
    // da0020, skipping the 8-bit form d9.
    EXPECT_THAT(bytesToHex(packValue(std::string(32, 'a'))), testing::StartsWith("da002061"));
}

TEST(Codec, UnpacksTheFirstTableOfAHexBody) {
    // Lone digits and lines starting with # are dropped, leaving 0a, 1b and 4c.
    EXPECT_EQ(hexToBytes("0a 1B 2 3\n# ff\n#\n4c5"), "\x0a\x1b\x4c");
    // The leading 07 is skipped and the 90 after the first table is ignored. The forms cc and d9
    // are read although packing does not write them.
    EXPECT_EQ(unpackBody(hexToBytes("07 93 ccc8 d90161 81a16b90 90")), json(R"([200, "a", {"k": []}])"));
    EXPECT_EQ(unpackBody(hexToBytes("07")), json("[]"));
    EXPECT_EQ(unpackTable(hexToBytes("07 a178 c0")), std::nullopt);
    EXPECT_EQ(unpackTable(""), std::nullopt);
    // An empty table counts as found, unlike a body with no table.
    EXPECT_EQ(unpackTable(hexToBytes("90")), json("[]"));
}

TEST(Codec, RejectsBadBodies) {
    // The sixth body really holds the 1048576 values it declares, so it is refused for their
    // number and not for being short.
    const std::pair<std::string, const char*> cases[] = {
        {hexToBytes("9301"), "cut short"},
        {hexToBytes("dd7fffffff01"), "cut short"},
        {hexToBytes("91db7fffffff61"), "cut short"},
        {hexToBytes("91c1"), "malformed"},
        {std::string(10'000, '\x91'), "nested"},
        {hexToBytes("dd00100000") + std::string(1 << 20, '\1'), "values"},
        {std::string(MAX_BODY_SIZE + 1, '\1'), "longer"},
    };
    for (const auto& [bytes, error] : cases) EXPECT_THAT(errorOf([&] { unpackBody(bytes); }), HasSubstr(error));
}

TEST(Frames, ArriveWholeWhereverTheStreamIsSplit) {
    const std::string bytes = frameBytes({RECONNECT, PARAMETER_ERROR, true, "\x90"});
    // Four bytes of body length, command 10005, result -100, a flag byte, then the body: 13 bytes
    // before the body starts.
    EXPECT_EQ(bytesToHex(bytes), "0000000100002715ffffff9c0190");
    FrameReader reader;
    for (const char& byte : bytes) {
        EXPECT_FALSE(reader.next());
        reader.feed({&byte, 1});
    }
    EXPECT_EQ(frameBytes(reader.next().value()), bytes);
}

// A length past the limit may be damage, so that no later frame is where it says: the reader takes nothing more.
TEST(Frames, AnOversizedOneIsAnErrorAndNothingAfterItIsRead) {
    const std::string huge = frameBytes({.command = GET_USER_MAIL, .body = std::string(MAX_BODY_SIZE + 1, 'x')});
    FrameReader reader;
    // The first 100 bytes hold the whole header but little of the body, so the error must come
    // from the declared length alone.
    reader.feed(huge.substr(0, 100));
    EXPECT_THAT(errorOf([&] { reader.next(); }), HasSubstr("GET_USER_MAIL"));
    reader.feed(huge.substr(100) + frameBytes({RECONNECT}));
    EXPECT_EQ(reader.bufferedBytes(), 0u);
    EXPECT_FALSE(reader.next());
}

// Each frame is 14 bytes, so the stream holds 74899 of them. Shifting the remainder after each one
// would move about 39 billion bytes in total, far beyond the time allowed.
TEST(Frames, ReadingManySmallOnesTakesTimeInProportion) {
    const std::string one = frameBytes({.command = RECONNECT, .body = "\x90"});
    std::string stream;
    while (stream.size() < (1 << 20)) stream += one;
    const auto start = std::chrono::steady_clock::now();
    FrameReader reader;
    reader.feed(stream);
    std::size_t frames = 0;
    while (reader.next()) ++frames;
    EXPECT_EQ(frames, stream.size() / one.size());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "each frame moved all the rest";
}

/*
 * Checks bzip2 packing with a four-byte length in front: text must survive a round trip, and
 * damaged or dishonest input must fail with the output left empty. Plain compression is tried as
 * well, with its output limit.
 */
#include "engine/io/bzip2.h"

#include <gtest/gtest.h>

namespace {

TEST(Bzip2, LengthPrefixedRoundTrip) {
    std::string text = R"({"tv_uid":"abc","level":)" + std::string(5000, '7') + "}";
    std::string packed = eng::PackLengthPrefixed(text, 1);
    ASSERT_GE(packed.size(), 4u);
    // The length is stored lowest byte first. The text has 5025 characters, 0x13a1, so the bytes
    // are a1 13 00 00; the unsigned casts stop a1 from being sign-extended.
    auto n = static_cast<std::uint32_t>(static_cast<unsigned char>(packed[0])) |
             static_cast<std::uint32_t>(static_cast<unsigned char>(packed[1])) << 8 |
             static_cast<std::uint32_t>(static_cast<unsigned char>(packed[2])) << 16 |
             static_cast<std::uint32_t>(static_cast<unsigned char>(packed[3])) << 24;
    EXPECT_EQ(n, text.size());
    std::string out;
    ASSERT_TRUE(eng::UnpackLengthPrefixed(packed, out));
    EXPECT_EQ(out, text);
    ASSERT_TRUE(eng::UnpackLengthPrefixed(eng::PackLengthPrefixed("", 9), out));
    EXPECT_EQ(out, "");
}

TEST(Bzip2, BadInputIsAnErrorNeverACrashOrAHugeAllocation) {
    std::string good = eng::Bzip2Compress(std::string(200000, 'a'));
    std::string packed = eng::PackLengthPrefixed("hello world", 1);
    std::string claimsHuge = packed;
    claimsHuge[3] = '\x7f'; // about 2 GB claimed
    std::string negative = packed;
    // Sets the top bit, so the length would be negative if read as a signed number.
    negative[3] = '\xff';
    std::string claimsMore = packed;
    // The true length is 11, so this claims 12 and the next one 10.
    claimsMore[0] = static_cast<char>(packed[0] + 1);
    std::string claimsLess = packed;
    claimsLess[0] = static_cast<char>(packed[0] - 1);
    std::string flipped = packed;
    flipped[packed.size() / 2 + 2] ^= 0x55;

    const std::string bad[] = {
        "",
        "abc",
        std::string("\x05\0\0\0", 4),
        std::string("\x05\0\0\0BZh9", 8),
        claimsHuge,
        negative,
        claimsMore,
        claimsLess,
        flipped,
        packed.substr(0, packed.size() - 3),
    };
    for (const auto& data : bad) {
        // Starts filled to show that a failure clears it.
        std::string out = "stale";
        EXPECT_FALSE(eng::UnpackLengthPrefixed(data, out));
        EXPECT_TRUE(out.empty());
    }
    std::string out;
    EXPECT_FALSE(eng::Bzip2Decompress(good, out, 1000)); // expands past the limit
    EXPECT_FALSE(eng::Bzip2Decompress(good.substr(0, good.size() / 2), out));
    // Bytes left over after the end of the stream are refused as well.
    EXPECT_FALSE(eng::Bzip2Decompress(good + "junk", out));
    ASSERT_TRUE(eng::Bzip2Decompress(good, out));
    EXPECT_EQ(out.size(), 200000u);
}

} // namespace

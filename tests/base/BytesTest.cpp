/*
 * Checks hashes, encodings, compression, identifiers and text conversion, mostly against fixed
 * results or by a round trip. Each test stands alone, and several also feed in damaged input,
 * which must be refused or replaced.
 */
#include "base/Bytes.h"

#include "base/Guid.h"
#include "base/Hash.h"
#include "base/Inflate.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

namespace vusk {
namespace {

TEST(Hash, MatchesThePublishedVectors) {
    EXPECT_EQ(ToHex(Sha1(AsBytes("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ToHex(Sha256(AsBytes("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(HmacSha1({}).Compute({})), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");

    // The signer is used twice, and the second message comes in two pieces: the result must equal
    // that of the joined message on a fresh signer.
    HmacSha1 signer(AsBytes("Jefe"));
    signer.Compute(AsBytes("an earlier message leaves no trace"));
    EXPECT_EQ(ToHex(signer.Compute(AsBytes("what do ya want "), AsBytes("for nothing?"))),
              "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    // A key longer than a block is hashed first; one of a whole block is used as it is.
    EXPECT_EQ(
        ToHex(HmacSha1(Bytes(80, 0xaa)).Compute(AsBytes("Test Using Larger Than Block-Size Key - Hash Key First"))),
        "aa4ae5e15272d00e95705637ce8a3b55ed402112");
    EXPECT_EQ(ToHex(HmacSha1(Bytes(64, 0x0b)).Compute(AsBytes("Hi There"))),
              "bfd6d75de604eac8ff790d0ed62b944d42a4f95c");
}

TEST(Bytes, Base64ReadsBackAndRefusesDamage) {
    EXPECT_EQ(ToBase64(AsBytes("gold")), "Z29sZA==");
    // Lengths of 0 to 3 bytes meet every kind of padding, and the added line break must be
    // ignored.
    for (const Bytes& bytes : {Bytes{}, Bytes{0}, Bytes{255, 0}, Bytes{1, 2, 3}}) {
        EXPECT_EQ(FromBase64(ToBase64(bytes) + "\n"), bytes);
    }
    // A group cut short, padding in the middle, padding alone, and a character outside the
    // alphabet.
    for (const char* text : {"Z29", "Z=9s", "====", "Z2*s"}) {
        EXPECT_EQ(FromBase64(text), std::nullopt) << text;
    }
}

TEST(Inflate, StopsAtTheLimitAndAtDamage) {
    const Bytes tenLetters = *FromHex("4b4c840100");
    EXPECT_EQ(Inflate(tenLetters, 10), Bytes(10, 'a'));
    // One letter over the limit gives nothing at all, not the nine that would fit.
    EXPECT_EQ(Inflate(tenLetters, 9), std::nullopt);
    EXPECT_EQ(Inflate(ByteView(tenLetters).first(3), 10), std::nullopt);
}

TEST(Deflate, PacksWhatInflateUnpacks) {
    for (const std::string& text : {std::string(), std::string(5000, 'a'), std::string("gold and gems\n")}) {
        EXPECT_EQ(Inflate(Deflate(AsBytes(text)), text.size()), Bytes(text.begin(), text.end()));
    }
    // Shows that repeats are really packed, as the round trip would also pass with the bytes
    // merely stored.
    EXPECT_LT(Deflate(AsBytes(std::string(5000, 'a'))).size(), 100u);
}

TEST(Crc32, IsTheZipChecksum) {
    EXPECT_EQ(Crc32(AsBytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32({}), 0u);
}

TEST(Guid, ReadsBack) {
    const Guid guid = Guid::NewGuid();
    EXPECT_NE(guid, Guid::NewGuid());
    EXPECT_EQ(Guid::Parse(guid.ToString()), guid);
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
}

TEST(Utf8, ConvertsAndReplacesWhatIsMalformed) {
    EXPECT_EQ(ToUtf16("aé€😀"), u"aé€😀");
    EXPECT_EQ(ToUtf8(u"aé€😀"), "aé€😀");
    // Each byte of the overlong C0 80 is replaced on its own, while the cut-off E2 82 becomes a
    // single replacement.
    EXPECT_EQ(ToUtf32("\xC0\x80z\xE2\x82"), U"\uFFFD\uFFFDz\uFFFD");
    EXPECT_EQ(ToUtf8(std::u16string{0xD83D, u'z'}), "\uFFFDz");
}

} // namespace
} // namespace vusk

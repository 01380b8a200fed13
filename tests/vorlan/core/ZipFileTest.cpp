/*
 * Reads a small fixed archive whole, with trailing bytes, with damage and with falsified entries.
 * Damage to the directory shortens the list of entries, and an entry that can't be read gives
 * nullopt from Extract, not an exception.
 */
#include "vorlan/core/ZipFile.h"

#include <gtest/gtest.h>

namespace vusk::Vorlan {
namespace {

/// Holds "a", stored, and "é", deflated.
Bytes Archive() {
    return *FromHex("504b030414000000000000002100511da94704000000040000000100000061676f6c64504b0304140000080800000021"
                    "008f5d0e5e060000006400000002000000c3a9aba8a03d0000504b0102140314000000000000002100511da947040000"
                    "000400000001000000000000000000000080010000000061504b01021403140000080800000021008f5d0e5e06000000"
                    "64000000020000000000000000000000800123000000c3a9504b050600000000020002005f000000490000000000");
}

TEST(ZipFile, ListsAndExtractsWithOrWithoutAComment) {
    for (const std::size_t commentSize : {0, 1000}) {
        Bytes archive = Archive();
        // Records begin with "PK", so a search for the end record that runs backwards meets up to
        // 1000 false first letters here.
        archive.resize(archive.size() + commentSize, 'P');
        const ZipFile zip(archive);
        ASSERT_EQ(zip.Entries().size(), 2U);
        EXPECT_EQ(zip.Entries()[1].FileName, "é");
        EXPECT_EQ(AsText(zip.Extract(zip.Entries()[0]).value()), "gold");
        EXPECT_EQ(zip.Extract(zip.Entries()[1]), Bytes(100, 'x'));
    }
}

TEST(ZipFile, KeepsTheEntriesBeforeTheDamage) {
    Bytes archive = Archive();
    // Offset 10 of a central directory header holds the compression method. An unsupported 12
    // keeps the entry listed, but as Invalid.
    archive[AsText(archive).find("PK\1\2") + 10] = 12;
    // This breaks the signature of the last header, so the list ends after the first entry.
    archive[AsText(archive).rfind("PK\1\2")] = 0;
    const ZipFile zip(archive);
    ASSERT_EQ(zip.Entries().size(), 1U);
    EXPECT_EQ(zip.Entries()[0].Mode, ZipFile::Compression::Invalid);
    EXPECT_EQ(zip.Extract(zip.Entries()[0]), std::nullopt);

    // One byte short, the end record no longer counts, and without it nothing is listed.
    archive.pop_back();
    EXPECT_TRUE(ZipFile(archive).Entries().empty());
}

TEST(ZipFile, RefusesEntriesThatLieAboutTheirPlaceOrSize) {
    const ZipFile zip(Archive());
    for (const ZipFile::Entry& entry : zip.Entries()) {
        for (const auto field : {&ZipFile::Entry::Offset, &ZipFile::Entry::UncompressedSize}) {
            // 1000 fits neither the archive's length nor an entry's size; UINT32_MAX would also
            // wrap a 32-bit sum of offset and length.
            for (const std::uint32_t lie : {1000U, UINT32_MAX}) {
                ZipFile::Entry damaged = entry;
                damaged.*field = lie;
                EXPECT_EQ(zip.Extract(damaged), std::nullopt);
            }
        }
    }
}

} // namespace
} // namespace vusk::Vorlan

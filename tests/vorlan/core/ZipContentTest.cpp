/*
 * Checks reading of packed content against the server code that produces it, so that both ends
 * agree on names and bytes. The first tests fill an archive with the writer and read it back in
 * memory. The last one lays out a folder tree on disk, has the two bundles built from it, and then
 * changes files in the tree to see which results move with them.
 */
#include "vorlan/core/ZipContent.h"
#include "base/Inflate.h"
#include "desktop/TemporaryFolder.h"
#include "server/platform/ConfigBundles.h"
#include "server/platform/ZipWriter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace vusk::Vorlan {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
    // A file stream doesn't create folders, so they come first. The stream is a temporary and
    // closes at the end of its statement, which puts the text on disk before a bundle is built
    // from it.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ZipContent, ReadsWhatTheServerWrites) {
    server::ZipWriter writer;
    writer.Add("TrapDatabase.yaml", AsBytes("- {trapId: spikes}\n"));
    writer.Add("strings/app/en.yaml", AsBytes(std::string(3000, 'a')));
    writer.Add("strings/app/de.yaml", AsBytes(""));
    const ZipContent content(writer.Finish());
    EXPECT_EQ(content.Read("TrapDatabase.yaml"), "- {trapId: spikes}\n");
    EXPECT_EQ(content.Read("strings/app/en.yaml"), std::string(3000, 'a'));
    EXPECT_EQ(content.Read("strings/app/de.yaml"), "");
    // An entry that exists but is empty reads as "", while a mere folder prefix is no entry and
    // reads as nullopt.
    EXPECT_EQ(content.Read("strings/app"), std::nullopt);
    EXPECT_EQ(content.List("strings"), (std::vector<std::string>{"strings/app/de.yaml", "strings/app/en.yaml"}));
    EXPECT_EQ(content.List("").size(), 3U);
}

TEST(ZipContent, IgnoresNamesThatLeadOutOfTheArchive) {
    server::ZipWriter writer;
    for (const char* name : {"../escape.yaml", "/etc/passwd", "a/../../b.yaml", "a\\b.yaml", "./c.yaml", "ok.yaml"}) {
        writer.Add(name, AsBytes("x"));
    }
    const ZipContent content(writer.Finish());
    // A name that climbs with "..", starts at the root, uses a backslash or begins with "./" is
    // neither listed nor readable. One bad name doesn't spoil the archive: "ok.yaml" is still
    // there.
    EXPECT_EQ(content.List(""), std::vector<std::string>{"ok.yaml"});
    EXPECT_EQ(content.Read("../escape.yaml"), std::nullopt);
}

TEST(ConfigBundles, CarryTheTablesAtTheTopAndTheTextsByFeature) {
    const desktop::TemporaryFolder folder;
    const fs::path root = folder.Path();
    Write(root / "data/economy/PrestigeDatabase.yaml", "- {id: a}\n");
    Write(root / "data/app/RemoteSettings.yaml", "androidSettings: {}\n");
    Write(root / "data/notes.txt", "not a table");
    Write(root / "strings/app/en.yaml", "APP_TITLE: Vusk\n");
    Write(root / "strings/app/de.yaml", "APP_TITLE: Vusk\n");
    Write(root / "strings/loose.yaml", "NOT_A_FEATURE: x\n");

    const server::ConfigBundle tables = server::BuildBalancingBundle(root);
    EXPECT_EQ(tables.name, "BalancingData");
    EXPECT_EQ(tables.crc, Crc32(tables.archive));
    const ZipContent tableContent(tables.archive);
    // The folders under data are dropped from the names, and notes.txt isn't taken along.
    EXPECT_EQ(tableContent.List(""), (std::vector<std::string>{"PrestigeDatabase.yaml", "RemoteSettings.yaml"}));
    EXPECT_EQ(tableContent.Read("PrestigeDatabase.yaml"), "- {id: a}\n");

    const server::ConfigBundle texts = server::BuildLocalisationBundle(root);
    // Texts keep their feature folder; loose.yaml lies in none and is left out.
    EXPECT_EQ(ZipContent(texts.archive).List(""),
              (std::vector<std::string>{"strings/app/de.yaml", "strings/app/en.yaml"}));

    // The same files give the same bytes; a changed table gives others.
    const std::string before = server::ContentFingerprint(root);
    EXPECT_EQ(server::BuildBalancingBundle(root).digest, tables.digest);
    Write(root / "data/economy/PrestigeDatabase.yaml", "- {id: b}\n");
    const server::ConfigBundle changed = server::BuildBalancingBundle(root);
    EXPECT_NE(changed.digest, tables.digest);
    EXPECT_NE(changed.crc, tables.crc);
    EXPECT_NE(server::ContentFingerprint(root), before);

    // Without its folder this table would have the same name in the archive as the one under
    // economy, so the build throws instead of choosing between them.
    Write(root / "data/other/PrestigeDatabase.yaml", "- {id: c}\n");
    EXPECT_THROW(server::BuildBalancingBundle(root), std::runtime_error) << "two tables of one name";
}

} // namespace
} // namespace vusk::Vorlan

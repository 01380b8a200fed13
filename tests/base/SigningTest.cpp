/*
 * Checks the signing key, nonces and secret comparison, then how the online secrets are loaded
 * from disk. The loading tests share a fixture with a shipped file and a settings path whose
 * folders do not exist yet. Loading creates the settings from the shipped file, so the order of
 * writes and loads matters.
 */
#include "base/Signing.h"
#include "base/OnlineSecrets.h"

#include "desktop/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vusk {
namespace {

TEST(Signing, KeyIsTheSecretXorTheControlBytesInHex) {
    const Bytes secret{0xff, 0x0f, 0xa5};
    // ff ^ 0f = f0 and 0f ^ ff = f0; the third secret byte has no partner.
    const Bytes control{0x0f, 0xff};
    // Past the control bytes the key is zero, so a long secret ends in zeros.
    EXPECT_EQ(SigningKeyText(secret, control), "f0f000");
    EXPECT_EQ(SigningKeyText({}, control), "");
}

TEST(Signing, NoncesAreLowerHexAndNeverRepeat) {
    const std::string first = NewNonce();
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(first, NewNonce());
}

TEST(Signing, SecretsCompareWhole) {
    EXPECT_TRUE(SecretsEqual("abc", "abc"));
    EXPECT_FALSE(SecretsEqual("abc", "abd"));
    EXPECT_FALSE(SecretsEqual("abc", "abcd"));
}

// The folder comes first because the paths after it are built from it, and members are initialised
// in order of declaration.
struct SecretsFiles : testing::Test {
    desktop::TemporaryFolder folder;
    std::string shipped = folder.Path() + "/shipped.json";
    std::string settings = folder.Path() + "/config/vusk/online-secrets.json";
    OnlineSecrets values{"key-1", {1, 2}, {3}, {4}, {5}, {6}, {7}};

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
};

TEST_F(SecretsFiles, TheFirstStartCopiesTheShippedValuesOwnerOnly) {
    Write(shipped, values.ToJson());
    EXPECT_EQ(LoadOnlineSecrets(settings, shipped), values);
    struct stat file{}, parent{};
    ASSERT_EQ(::stat(settings.c_str(), &file), 0);
    ASSERT_EQ(::stat((folder.Path() + "/config/vusk").c_str(), &parent), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(parent.st_mode & 0777, 0700u);

    // The machine's own copy wins over what ships from then on.
    OnlineSecrets own = values;
    own.platformAppKey = "key-2";
    Write(settings, own.ToJson());
    ::chmod(settings.c_str(), 0644);
    EXPECT_EQ(LoadOnlineSecrets(settings, shipped), own);
    ASSERT_EQ(::stat(settings.c_str(), &file), 0);
    // Loading narrows the 0644 set above back to the owner.
    EXPECT_EQ(file.st_mode & 0777, 0600u);
}

TEST_F(SecretsFiles, UnusableFilesAreRefusedWithASentence) {
    // The three refusals are no file at all, a secret that is not hex, and a folder where the
    // settings file belongs.
    EXPECT_THROW(LoadOnlineSecrets(settings, shipped), std::runtime_error);
    Write(shipped, R"({"platform": {"appKey": "k", "secret": "zz"}})");
    EXPECT_THROW(LoadOnlineSecrets(settings, shipped), std::runtime_error);
    Write(shipped, values.ToJson());
    std::filesystem::create_directories(settings);
    EXPECT_THROW(LoadOnlineSecrets(settings, shipped), std::runtime_error);
}

} // namespace
} // namespace vusk

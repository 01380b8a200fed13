/*
 * Runs the billing service over real temporary folders and checks what it leaves on disk and what
 * its listeners hear. Each billing object works on a folder through DiskFileSystem, and purchases
 * go through one helper that buys, confirms and takes the newest ledger record. Building another
 * billing object over the same folder plays a restart, so whatever the new one knows of earlier
 * purchases came from the files. The first test follows the signing key, the second the ledger
 * while its writes are blocked.
 */
#include "desktop/services/LocalBilling.h"
#include "base/Json.h"
#include "base/RecordSigning.h"
#include "desktop/services/DiskFileSystem.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace vusk::desktop {
namespace {

// A file that cannot be opened gives an empty string instead of an error, so a caller that
// compares two results must first know that one of them is not empty.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Signs one confirmed purchase and gives its record.
LocalBilling::Record SignedPurchase(LocalBilling& billing) {
    billing.Purchase("com.vorlan.vusk.play.gempack1", false);
    // This holds even when the purchase cannot be written, as in the blocked case below, so it
    // does not tell whether the purchase was recorded.
    EXPECT_TRUE(billing.ConfirmSheet());
    // The ledger must hold a record here, as back() on an empty one is undefined. After a purchase
    // that could not be recorded, this is the record before it.
    return billing.Ledger().back();
}

TEST(LocalBilling, KeepsItsSigningKeyInAnOwnerOnlySettingsFileMadeFromTheShippedOneOnFirstUse) {
    const test::TemporaryFolder folder;
    const std::string shippedFolder = std::string(VUSK_CONTENT_DIR) + "/online";
    const std::string shipped = ReadFile(shippedFolder + "/billing-stand-in-key.pem");
    ASSERT_FALSE(shipped.empty());
    const std::string settings = folder.Path() + "/" + std::string(LocalBilling::KEY_PATH);

    {
        LocalBilling billing(std::make_shared<DiskFileSystem>(folder.Path()), LocalBilling::ReadOptions(shippedFolder));
        const LocalBilling::Record record = SignedPurchase(billing);
        // Signing the same data again with the shipped key has to give the same text, so the check
        // relies on signatures that do not vary from call to call.
        EXPECT_EQ(record.signature, SignRecord(shipped, record.data).value());
    }
    EXPECT_EQ(ReadFile(settings), shipped);
    struct stat status{};
    ASSERT_EQ(::stat(settings.c_str(), &status), 0);
    // The mask drops the file type bits. 0600 leaves reading and writing to the owner and nothing
    // to group or others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // From then on the settings file is the key, and the shipped one is not read again: without a settings file and
    // with nothing shipped, nothing is signed; with the settings file, its key signs.
    LocalBilling::Options unshipped = LocalBilling::ReadOptions(shippedFolder);
    unshipped.shippedKeyPath = folder.Path() + "/nowhere.pem";
    std::filesystem::remove(settings);
    {
        LocalBilling billing(std::make_shared<DiskFileSystem>(folder.Path()), unshipped);
        EXPECT_TRUE(SignedPurchase(billing).signature.empty());
        EXPECT_FALSE(std::filesystem::exists(settings));
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next billing object looks for its key.
    std::ofstream(settings) << shipped;
    {
        LocalBilling billing(std::make_shared<DiskFileSystem>(folder.Path()), unshipped);
        const LocalBilling::Record record = SignedPurchase(billing);
        EXPECT_EQ(record.signature, SignRecord(shipped, record.data).value());
    }
}

TEST(LocalBilling, APurchaseOrConsumptionThatCannotBeWrittenIsAnsweredAsFailedAndLeavesTheLedgerAsItWas) {
    const test::TemporaryFolder folder;
    LocalBilling billing(std::make_shared<DiskFileSystem>(folder.Path()),
                         LocalBilling::ReadOptions(std::string(VUSK_CONTENT_DIR) + "/online"));
    std::vector<std::string> heard;
    const Tracked listener;
    billing.OnMessage.Add(&listener, [&](const std::string&, const std::string& message) {
        // The reason for a failure is not part of the message, so it is fetched from the billing
        // object while the message is being handled.
        heard.push_back(message == "RequestPurchaseFailed"  ? message + ": " + billing.GetPurchaseFailedMessage()
                        : message == "RequestConsumeFailed" ? message + ": " + billing.GetConsumeFailedMessage()
                                                            : message);
    });
    const auto consume = [&](const LocalBilling::Record& record) {
        const JsonValue data = JSON::Deserialise(record.data);
        billing.Consume(data["purchaseToken"].AsString().value(), data["productId"].AsString().value(),
                        data["orderId"].AsString().value());
    };
    // The file that every write goes through first cannot be made while a folder stands in its place.
    const std::string blocked = folder.Path() + "/" + std::string(LocalBilling::LEDGER_PATH) + ".new";
    // Bought before the block is set up, so that there is a record to consume and a ledger that
    // must stay as it is.
    const LocalBilling::Record paid = SignedPurchase(billing);
    std::filesystem::create_directories(blocked);
    SignedPurchase(billing);
    consume(paid);
    // The blocked purchase added nothing, so the count stays at one. The size is asserted because
    // the next line indexes the ledger.
    ASSERT_EQ(billing.Ledger().size(), 1u);
    EXPECT_FALSE(billing.Ledger()[0].consumed);
    std::filesystem::remove(blocked);
    // The same consumption that just failed now succeeds, which shows that the failure left the
    // purchase open to another try.
    consume(paid);
    EXPECT_THAT(heard, testing::ElementsAre(
                           "RequestPurchaseSuccess", "RequestPurchaseFailed: The purchase could not be recorded.",
                           "RequestConsumeFailed: The consumption could not be recorded.", "RequestConsumeSuccess"));

    // The next start reads what was last written.
    const LocalBilling again(std::make_shared<DiskFileSystem>(folder.Path()),
                             LocalBilling::ReadOptions(std::string(VUSK_CONTENT_DIR) + "/online"));
    ASSERT_EQ(again.Ledger().size(), 1u);
    EXPECT_EQ(again.Ledger()[0].data, paid.data);
    EXPECT_TRUE(again.Ledger()[0].consumed);
}

} // namespace
} // namespace vusk::desktop

/*
 * Checks the text that the crash reporter leaves in its file: what one report contains, how the
 * file is kept within its cap, and what happens when writing fails. Each test logs through a
 * reporter over a file system in memory and reads the file back as one string.
 */
#include "desktop/services/FileCrashReporter.h"
#include "support/MemoryFileSystem.h"

#include <gmock/gmock.h>

namespace vusk::desktop {
namespace {

using testing::HasSubstr;
using testing::Not;

class FileCrashReporterTest : public testing::Test {
protected:
    std::string Reports() {
        const auto& bytes = m_files->Content(FileCrashReporter::FILE_NAME);
        return {bytes.begin(), bytes.end()};
    }

    std::shared_ptr<test::MemoryFileSystem> m_files = std::make_shared<test::MemoryFileSystem>();
};

TEST_F(FileCrashReporterTest, AReportCarriesTheKeysTheUserAndTheLatestBreadcrumbs) {
    FileCrashReporter reporter(m_files);
    // Forty lines go in and steps 8 to 39 come out, so the newest 32 are kept.
    for (int line = 0; line < 40; ++line) {
        reporter.Log("step " + std::to_string(line));
    }
    reporter.SetCustomKey("LoadStep", "LoadProfile");
    // Setting a key again replaces its value, so the report shows Completed and not LoadProfile.
    reporter.SetCustomKey("LoadStep", "Completed");
    reporter.SetUserId("77");
    reporter.LogException("SaveQueueException disk full at Profile.cpp:1");

    const std::string reports = Reports();
    EXPECT_THAT(reports, HasSubstr("Non-fatal: SaveQueueException disk full at Profile.cpp:1\nUser: 77\n"
                                   "Key LoadStep: Completed\nLog: step 8\n"));
    EXPECT_THAT(reports, Not(HasSubstr("step 7\n")));
    EXPECT_THAT(reports, HasSubstr("Log: step 39\n\n"));
}

TEST_F(FileCrashReporterTest, TheFileKeepsTheNewestWholeReportsWithinItsCap) {
    constexpr std::size_t CAP = 1000;
    FileCrashReporter reporter(m_files, CAP);
    for (int report = 0; report < 100; ++report) {
        reporter.LogException("failure " + std::to_string(report) + std::string(40, '.'));
        ASSERT_LE(Reports().size(), CAP);
    }
    const std::string reports = Reports();
    // Starting with a report's heading shows that old reports are dropped whole and not cut in the
    // middle.
    EXPECT_TRUE(reports.starts_with("Non-fatal: failure ")) << reports.substr(0, 200);
    EXPECT_THAT(reports, HasSubstr("failure 99."));
    EXPECT_THAT(reports, Not(HasSubstr("failure 50.")));

    // A single report of more than 5000 characters exceeds the cap of 1000 alone, and the file
    // must still stay within it.
    reporter.LogException(std::string(5000, 'x'));
    EXPECT_LE(Reports().size(), CAP);
}

TEST_F(FileCrashReporterTest, AReportThatCannotBeWrittenIsLostAndTheGameGoesOn) {
    FileCrashReporter reporter(m_files);
    m_files->FailAfter(0, test::MemoryFileSystem::FOREVER);
    EXPECT_NO_THROW(reporter.LogException("lost"));
    // The report is counted although nothing reached the file.
    EXPECT_EQ(reporter.ReportCount(), 1);
}

} // namespace
} // namespace vusk::desktop

#pragma once

#include "engine/device/IFileSystem.h"
#include "platform/ICrashReporter.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace vusk::desktop {

/// Stands in for the crash-reporting service: each report goes, with the custom keys and the latest breadcrumbs, to a
/// text file in the data folder. When the file would pass its cap, the older half of it is dropped. Nothing leaves the
/// machine, and a file that cannot be written loses the report, as an offline device would.
class FileCrashReporter final : public platform::ICrashReporter {
public:
    static constexpr const char* FILE_NAME = "crash-reports.txt";
    static constexpr std::size_t DEFAULT_CAP_BYTES = 256 * 1024;
    static constexpr std::size_t BREADCRUMBS_KEPT = 32;

    FileCrashReporter(std::shared_ptr<engine::IFileSystem> files, std::size_t capBytes = DEFAULT_CAP_BYTES);

    void Log(std::string_view line) override;
    void SetCustomKey(std::string_view key, std::string_view value) override;
    void SetUserId(std::string_view userId) override { m_userId = userId; }
    void LogException(std::string_view message) override;

    int ReportCount() const { return m_reportCount; }

private:
    std::string Describe(std::string_view message) const;
    void Store(const std::string& report);

    std::shared_ptr<engine::IFileSystem> m_files;
    std::size_t m_capBytes;
    std::deque<std::string> m_breadcrumbs;
    std::map<std::string, std::string, std::less<>> m_keys;
    std::string m_userId;
    int m_reportCount = 0;
};

} // namespace vusk::desktop

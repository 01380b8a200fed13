#include "desktop/services/FileCrashReporter.h"

#include "base/Bytes.h"

#include <iostream>

namespace vusk::desktop {
namespace {

constexpr std::string_view REPORT_END = "\n\n";

/// A report is a block of lines that ends with an empty one, so no line of it may break.
std::string OneLine(std::string_view text) {
    std::string line(text);
    std::ranges::replace(line, '\n', ' ');
    return line;
}

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The newer part of `reports`, cut at the start of a report, that leaves room for `needed` more bytes.
std::string KeepNewest(std::string_view reports, std::size_t cap, std::size_t needed) {
    const std::size_t room = cap > needed ? cap - needed : 0;
    std::size_t start = reports.size() > room / 2 ? reports.size() - room / 2 : 0;
    start = reports.find(REPORT_END, start);
    return start == std::string_view::npos ? "" : std::string(reports.substr(start + REPORT_END.size()));
}

} // namespace

FileCrashReporter::FileCrashReporter(std::shared_ptr<engine::IFileSystem> files, std::size_t capBytes)
    : m_files(std::move(files)), m_capBytes(capBytes) {}

void FileCrashReporter::Log(std::string_view line) {
    m_breadcrumbs.emplace_back(line);
    if (m_breadcrumbs.size() > BREADCRUMBS_KEPT) {
        m_breadcrumbs.pop_front();
    }
}

void FileCrashReporter::SetCustomKey(std::string_view key, std::string_view value) {
    m_keys[std::string(key)] = value;
}

void FileCrashReporter::LogException(std::string_view message) {
    ++m_reportCount;
    try {
        Store(Describe(message));
    } catch (const engine::FileError& error) {
        std::cerr << "vusk: a crash report was lost: " << error.what() << '\n';
    }
}

std::string FileCrashReporter::Describe(std::string_view message) const {
    std::string report = "Non-fatal: " + OneLine(message) + "\nUser: " + OneLine(m_userId);
    for (const auto& [key, value] : m_keys) {
        report += "\nKey " + OneLine(key) + ": " + OneLine(value);
    }
    for (const std::string& line : m_breadcrumbs) {
        report += "\nLog: " + OneLine(line);
    }
    // The file drops only whole reports, so each must fit by itself.
    if (report.size() + REPORT_END.size() > m_capBytes) {
        report.resize(m_capBytes > REPORT_END.size() ? m_capBytes - REPORT_END.size() : 0);
    }
    return report + std::string(REPORT_END);
}

void FileCrashReporter::Store(const std::string& report) {
    const std::string earlier = m_files->Exists(FILE_NAME) ? std::string(AsText(m_files->Read(FILE_NAME))) : "";
    if (earlier.size() + report.size() <= m_capBytes) {
        m_files->OpenForAppend(FILE_NAME)->Append(AsBytes(report));
        return;
    }
    const std::string kept = KeepNewest(earlier, m_capBytes, report.size()) + report;
    const std::string fresh = std::string(FILE_NAME) + ".new";
    m_files->Create(fresh)->Append(AsBytes(kept));
    m_files->Move(fresh, FILE_NAME);
}

} // namespace vusk::desktop

#pragma once

#include "engine/device/IFileSystem.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <mutex>

namespace vusk::test {

/// Files in memory, whose operations can be made to fail. As on a disk, an open file follows a move and outlives its
/// removal, and a failing append leaves half of its bytes behind. Must outlive the files that it opens. Its operations
/// may come from several threads.
class MemoryFileSystem final : public engine::IFileSystem {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr int FOREVER = std::numeric_limits<int>::max();

    /// Lets `successes` operations through and fails the `failures` that follow.
    void FailAfter(int successes, int failures = 1) {
        m_successesLeft = successes;
        m_failuresLeft = failures;
    }
    void StopFailing() { m_failuresLeft = 0; }
    /// Failures from now on say that the disk is full.
    void FailAsFull(bool full = true) { m_failsAsFull = full; }
    /// Makes the file there fail every read, as one that its owner may not read does, or as what is no regular file.
    void MakeUnreadable(const std::string& path, bool unusable = false) { m_unreadable[path] = unusable; }
    int OperationCount() const { return m_operationCount; }
    int FailureCount() const { return m_failureCount; }

    /// Cuts every file back to what was synced.
    void CutPower() {
        const std::lock_guard guard(m_lock);
        for (const auto& [path, file] : m_files) {
            file->bytes.resize(std::min(file->syncedSize, file->bytes.size()));
        }
    }

    /// Called at the start of each operation that counts, before it does anything: where a test can look at the files
    /// as a kill or a power cut there would leave them.
    std::function<void()> beforeEach;

    /// The files as they are now, or as a power cut now would leave them.
    std::unique_ptr<MemoryFileSystem> Image(bool powerCut) const {
        const std::lock_guard guard(m_lock);
        auto image = std::make_unique<MemoryFileSystem>();
        for (const auto& [path, file] : m_files) {
            const std::size_t size = powerCut ? std::min(file->syncedSize, file->bytes.size()) : file->bytes.size();
            image->Put(path, Bytes(file->bytes.begin(), file->bytes.begin() + std::ptrdiff_t(size)));
        }
        return image;
    }

    // These three neither count nor fail.
    bool Has(const std::string& path) const { return m_files.contains(path); }
    Bytes& Content(const std::string& path) { return m_files.at(path)->bytes; }
    void Put(const std::string& path, const Bytes& bytes) {
        m_files[path] = std::make_shared<File>(bytes, bytes.size());
        m_unreadable.erase(path);
    }

    std::string DataFolder() const override { return "(memory)"; }

    bool Exists(const std::string& path) override {
        const std::lock_guard guard(m_lock);
        Attempt("look for " + path);
        return Has(path);
    }

    Bytes Read(const std::string& path) override {
        const std::lock_guard guard(m_lock);
        Attempt("read " + path);
        if (const auto unreadable = m_unreadable.find(path); unreadable != m_unreadable.end() && Has(path)) {
            if (unreadable->second) {
                throw engine::UnusableFile(path + " is not a regular file");
            }
            throw engine::FileError("Cannot open " + path + ": Permission denied");
        }
        return Existing(path)->bytes;
    }

    std::vector<std::string> List(const std::string& folder) override {
        const std::lock_guard guard(m_lock);
        Attempt("list " + folder);
        const std::string prefix = folder.empty() ? "" : folder + "/";
        std::vector<std::string> names;
        for (const auto& [path, file] : m_files) {
            if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos) {
                names.push_back(path.substr(prefix.size()));
            }
        }
        return names;
    }

    std::unique_ptr<engine::IWritableFile> Create(const std::string& path) override {
        const std::lock_guard guard(m_lock);
        Attempt("create " + path);
        Put(path, {});
        return std::make_unique<OpenFile>(*this, m_files[path]);
    }

    std::unique_ptr<engine::IWritableFile> OpenForAppend(const std::string& path) override {
        const std::lock_guard guard(m_lock);
        Attempt("open " + path);
        if (!Has(path)) {
            Put(path, {});
        }
        return std::make_unique<OpenFile>(*this, m_files[path]);
    }

    void Move(const std::string& from, const std::string& to) override {
        const std::lock_guard guard(m_lock);
        Attempt("move " + from);
        auto file = Existing(from);
        m_files.erase(from);
        m_files[to] = std::move(file);
        if (const auto unreadable = m_unreadable.extract(from)) {
            m_unreadable[to] = unreadable.mapped();
        }
    }

    void Remove(const std::string& path) override {
        const std::lock_guard guard(m_lock);
        Attempt("remove " + path);
        m_files.erase(path);
    }

private:
    struct File {
        Bytes bytes;
        std::size_t syncedSize = 0;
    };

    class OpenFile final : public engine::IWritableFile {
    public:
        OpenFile(MemoryFileSystem& system, std::shared_ptr<File> file) : m_system(system), m_file(std::move(file)) {}

        void Append(std::span<const std::uint8_t> bytes) override {
            const std::lock_guard guard(m_system.m_lock);
            const auto middle = bytes.begin() + std::ssize(bytes) / 2;
            m_file->bytes.insert(m_file->bytes.end(), bytes.begin(), middle);
            m_system.Attempt("append");
            m_file->bytes.insert(m_file->bytes.end(), middle, bytes.end());
        }

        void Sync() override {
            const std::lock_guard guard(m_system.m_lock);
            m_system.Attempt("sync");
            m_file->syncedSize = m_file->bytes.size();
        }

    private:
        MemoryFileSystem& m_system;
        std::shared_ptr<File> m_file;
    };

    void Attempt(const std::string& operation) {
        if (beforeEach) {
            beforeEach();
        }
        ++m_operationCount;
        if (m_successesLeft > 0) {
            --m_successesLeft;
        } else if (m_failuresLeft > 0) {
            --m_failuresLeft;
            ++m_failureCount;
            if (m_failsAsFull) {
                throw engine::DiskFull("Cannot " + operation + ": no room left");
            }
            throw engine::FileError("Cannot " + operation + ": injected failure");
        }
    }

    std::shared_ptr<File> Existing(const std::string& path) const {
        if (!Has(path)) {
            throw engine::FileError("There is no file " + path);
        }
        return m_files.at(path);
    }

    mutable std::recursive_mutex m_lock;
    std::map<std::string, std::shared_ptr<File>> m_files;
    /// Whether each is unusable rather than merely unreadable.
    std::map<std::string, bool> m_unreadable;
    int m_successesLeft = 0;
    int m_failuresLeft = 0;
    int m_operationCount = 0;
    int m_failureCount = 0;
    bool m_failsAsFull = false;
};

} // namespace vusk::test

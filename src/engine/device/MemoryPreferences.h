/*
 * Keeps settings in a map in memory, with one flag that says whether there is anything to store.
 * Setters and deletions raise the flag, and both kinds of save skip the storing while it is down.
 * A subclass supplies the storage through the two store methods, and calls MarkChanged when a save
 * it had begun fails later.
 */
#pragma once

#include "engine/device/IPreferences.h"

#include <map>
#include <utility>
#include <variant>

namespace vusk::engine {

/// Preferences that last as long as this object. A subclass makes them outlast it by overriding Store.
class MemoryPreferences : public IPreferences {
public:
    using Entry = std::variant<int, float, std::string>;
    using Entries = std::map<std::string, Entry, std::less<>>;

    explicit MemoryPreferences(Entries entries = {}) : m_entries(std::move(entries)) {}

    int GetInt(std::string_view key, int fallback = 0) const override { return Get(key, fallback); }
    float GetFloat(std::string_view key, float fallback = 0) const override { return Get(key, fallback); }
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override {
        return Get(key, std::string(fallback));
    }

    void SetInt(std::string_view key, int value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }

    bool HasKey(std::string_view key) const override { return m_entries.contains(key); }
    void DeleteKey(std::string_view key) override { m_changed |= m_entries.erase(std::string(key)) > 0; }
    void DeleteAll() override { Reset({}, true); }

    // Store runs only after a change, and a false result leaves the flag up, so the next save
    // tries again.
    void Save() override { m_changed = m_changed && !Store(m_entries); }
    int SaveAside() override {
        // The flag goes down before StoreAside runs, because a failure in there raises it again.
        // Clearing it afterwards would lose that retry.
        if (std::exchange(m_changed, false)) {
            m_lastAside = StoreAside(m_entries);
        }
        return m_lastAside;
    }

protected:
    /// Returns whether the entries were stored.
    virtual bool Store(const Entries&) { return true; }
    /// Stores them as they stand, or begins to, and returns the number of the save; one that fails later calls
    /// MarkChanged.
    virtual int StoreAside(const Entries& entries) {
        m_changed = !Store(entries);
        return 0;
    }

    void MarkChanged() { m_changed = true; }

    void Reset(Entries entries, bool changed) {
        m_entries = std::move(entries);
        m_changed = changed;
    }

private:
    template <class T>
    T Get(std::string_view key, T fallback) const {
        const auto found = m_entries.find(key);
        // The type must match exactly: an int 3 read through GetFloat gives the fallback, not 3.0.
        const T* held = found == m_entries.end() ? nullptr : std::get_if<T>(&found->second);
        return held ? *held : fallback;
    }

    void Set(std::string_view key, Entry value) {
        const auto found = m_entries.find(key);
        // Variants compare their type as well, so float 1 over int 1 is a change, while int 1 over
        // int 1 costs no save.
        if (found == m_entries.end() || found->second != value) {
            m_entries.insert_or_assign(std::string(key), std::move(value));
            m_changed = true;
        }
    }

    Entries m_entries;
    bool m_changed = false;
    int m_lastAside = 0;
};

} // namespace vusk::engine

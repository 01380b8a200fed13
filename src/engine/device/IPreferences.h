#pragma once

#include <string>
#include <string_view>

namespace vusk::engine {

/// Small settings that belong to this device rather than to the player's progress. Reading a key that is absent, or
/// that holds another type, gives the fallback. Changes are seen at once and outlast the run from the next Save.
class IPreferences {
public:
    virtual ~IPreferences() = default;

    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    /// Stores all changes or none, and costs nothing when there are none. A failure is reported rather than thrown,
    /// and the next Save tries again.
    virtual void Save() = 0;

    /// What Save does, with the writing and the wait for the disk on another thread, for changes that must outlast
    /// the run but may not hold up a frame. The changes so far go out as they stand now; every later save lands after
    /// them. A failure is reported at a later save, which tries again. Returns the number of this save, or with
    /// nothing to save that of the last one before it, for IsSavingAside.
    virtual int SaveAside() {
        Save();
        return 0;
    }

    /// Whether the save aside of this number, or one before it, has yet to land.
    virtual bool IsSavingAside(int /*save*/) { return false; }
    /// Returns once the save aside of this number, and every one before it, has landed.
    virtual void WaitForSaveAside(int /*save*/) {}
};

} // namespace vusk::engine

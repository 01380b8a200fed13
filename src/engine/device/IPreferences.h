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
};

} // namespace vusk::engine

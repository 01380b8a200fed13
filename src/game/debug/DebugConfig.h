#pragma once

#include "engine/content/Type.h"
#include "engine/content/TypeInfo.h"

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace vusk::game {

/// Lets a developer change the values of the library's settings on a machine without a new build: every field with a
/// simple value, however deeply nested, becomes a setting under a fixed key, and a value stored under that key
/// replaces the field's.
class DebugConfig {
public:
    /// One setting: a field with a simple value and the way to it from the settings' root.
    struct Value {
        /// The full name of the root's class, such as "vusk.Vorlan.AppsFlyerConfig".
        std::string Owner;
        /// The fields followed from the root to the object that holds the field, root side first.
        std::vector<std::string> Parents;
        std::string Name;
        const engine::FieldInfo* Variable = nullptr;
        /// The object that holds the field.
        void* CurrentValue = nullptr;

        /// "Owner/parent.parent.Name", or "Owner/Name" at the root.
        std::string Key() const;
    };

    /// Where stored values come from. Answers the stored text, or nothing when the key holds none.
    class IReader {
    public:
        virtual ~IReader() = default;
        virtual std::optional<std::string> Load(const Value& value) = 0;
    };

    /// Appends the settings of `root`, an object of `type`, whose class's full name is `owner`. A field of a class
    /// that the engine has described is followed into; other fields without a simple value are passed over.
    static void FindValues(const engine::TypeInfo& type, void* root, const std::string& owner,
                           std::vector<Value>& values);

    /// Writes every stored value into its field. A key that holds nothing leaves the field as it is, a switch too.
    /// Throws for a stored text that its field cannot take, such as letters for a number; the fields before it keep
    /// their new values.
    static void Load(IReader& reader, const engine::TypeInfo& type, void* root, const std::string& owner);

    /// The same for a described settings class.
    template <class T>
    static void Load(IReader& reader, T& settings) {
        Load(reader, engine::TypeOf<T>(), &settings, FullName(typeid(T)));
    }

    /// "vusk.Vorlan.AppsFlyerConfig" for that class.
    static std::string FullName(const std::type_info& type);

private:
    static void Walk(const engine::TypeInfo& type, void* object, const std::string& owner,
                     std::vector<std::string>& parents, std::vector<Value>& values);
};

/// Stored values from the engine's preferences, which a developer can edit from outside the game.
class PreferencesDebugConfigReader final : public DebugConfig::IReader {
public:
    std::optional<std::string> Load(const DebugConfig::Value& value) override;
};

/// A reader that has nothing stored.
class DebugConfigReader_Stub final : public DebugConfig::IReader {
public:
    std::optional<std::string> Load(const DebugConfig::Value& /*value*/) override { return std::nullopt; }
};

} // namespace vusk::game

/*
 * Turns the simple fields of a described settings object into keyed settings and overwrites those
 * for which a reader has a stored text. Load first has FindValues gather the list through the
 * recursive Walk, then asks the reader about each entry and writes the answer through the field's
 * own operations. The entries point into the settings object and its type description, so both
 * must outlive the list.
 */
#include "game/debug/DebugConfig.h"

#include "base/Strings.h"
#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "engine/content/ContentValue.h"
#include "engine/content/TypeRegistry.h"
#include "engine/device/IPreferences.h"

#include <cxxabi.h>

namespace vusk::game {
namespace {

bool IsSimple(const std::type_info& type) {
    static const std::type_info* const SIMPLE[] = {
        &typeid(bool),  &typeid(char),           &typeid(signed char), &typeid(unsigned char),
        &typeid(short), &typeid(unsigned short), &typeid(int),         &typeid(unsigned int),
        &typeid(long),  &typeid(unsigned long),  &typeid(long long),   &typeid(unsigned long long),
        &typeid(float), &typeid(double),         &typeid(std::string),
    };
    // Compares the type_info objects by value, since one type may have several such objects at
    // different addresses.
    return std::ranges::any_of(SIMPLE, [&type](const std::type_info* simple) { return *simple == type; });
}

/// The description of a field's class, when the engine has one.
const engine::TypeInfo* DescribedType(const std::type_info& type) {
    return engine::Engine::Exists() ? engine::Engine::Current().Types().Find(engine::ShortTypeName(type)) : nullptr;
}

} // namespace

// Parents "ads" and "banner" with the name "enabled" give "Owner/ads.banner.enabled". Stored
// values are found by this text, so a renamed field or class no longer finds its old value.
std::string DebugConfig::Value::Key() const {
    std::string key = Owner + "/";
    for (const std::string& parent : Parents) {
        key += parent + ".";
    }
    return key + Name;
}

std::string DebugConfig::FullName(const std::type_info& type) {
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw type name is used.
    const std::unique_ptr<char, decltype(&std::free)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    std::string name = full ? full.get() : type.name();
    // Each search resumes at the dot just written: "vusk::game::X" becomes "vusk.game::X", then
    // "vusk.game.X".
    for (std::size_t colons = name.find("::"); colons != std::string::npos; colons = name.find("::", colons)) {
        name.replace(colons, 2, ".");
    }
    return name;
}

void DebugConfig::FindValues(const engine::TypeInfo& type, void* root, const std::string& owner,
                             std::vector<Value>& values) {
    std::vector<std::string> parents;
    Walk(type, root, owner, parents, values);
}

void DebugConfig::Walk(const engine::TypeInfo& type, void* object, const std::string& owner,
                       std::vector<std::string>& parents, std::vector<Value>& values) {
    for (const engine::FieldInfo& field : type.fields) {
        if (IsSimple(field.ops->type)) {
            values.push_back({.Owner = owner,
                              .Parents = parents,
                              .Name = std::string(field.name),
                              .Variable = &field,
                              .CurrentValue = object});
        } else if (const engine::TypeInfo* nested = DescribedType(field.ops->type)) {
            // The name stays in parents only while the nested object is walked, so the fields
            // after it get their own path. Values found inside have already copied the list.
            parents.emplace_back(field.name);
            Walk(*nested, field.In(object), owner, parents, values);
            parents.pop_back();
        }
    }
}

void DebugConfig::Load(IReader& reader, const engine::TypeInfo& type, void* root, const std::string& owner) {
    std::vector<Value> values;
    FindValues(type, root, owner, values);
    for (const Value& value : values) {
        if (const std::optional<std::string> stored = reader.Load(value)) {
            value.Variable->ops->read(value.Variable->In(value.CurrentValue), engine::ContentValue::FromText(*stored),
                                      {});
        }
    }
}

std::optional<std::string> PreferencesDebugConfigReader::Load(const DebugConfig::Value& value) {
    // A switch that was never stored keeps its value, as every other setting does, rather than turning off.
    auto* preferences = engine::FindService<engine::IPreferences>();
    const std::string key = value.Key();
    if (!preferences || !preferences->HasKey(key)) {
        return std::nullopt;
    }
    return preferences->GetString(key);
}

} // namespace vusk::game

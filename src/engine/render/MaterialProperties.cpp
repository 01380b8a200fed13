/*
 * Stores a material's values in a flat list and works out the standard ones for drawing. Each name
 * is matched to a role once, when SetVector first adds it, so that Shade can look values up by
 * role without comparing strings. Reading and copying both go through SetVector too, which keeps
 * every name single.
 */
#include "engine/render/MaterialProperties.h"

#include "engine/content/Codec.h"

namespace vusk::engine {
namespace {

Color AsColor(Vec4 value) {
    return {value.x, value.y, value.z, value.w};
}

} // namespace

MaterialProperties MaterialProperties::Read(const ContentValue& written) {
    MaterialProperties properties;
    for (const auto& [name, value] : written.Entries()) {
        // Text is tried as a colour first. A scalar that is none, and anything that is not a
        // scalar, is read as a Vec4, which is where unsuitable content fails.
        if (const std::optional<Color> color = value.IsScalar() ? Color::Parse(value.Text()) : std::nullopt) {
            properties.SetColor(name.Text(), *color);
        } else {
            properties.SetVector(name.Text(), ReadValue<Vec4>(value));
        }
    }
    return properties;
}

MaterialProperties::Role MaterialProperties::RoleOf(std::string_view name) {
    // In the order of Role, so that any other name comes out as Custom.
    constexpr std::array<std::string_view, 7> NAMES{"_Color",       "_Tint",           "_FlashColor",  "_FlashValue",
                                                    "_FlashAmount", "_HorizontalSkew", "_VerticalSkew"};
    static_assert(NAMES.size() == static_cast<std::size_t>(Role::Custom));
    // The position found is the role: "_FlashColor" stands at 2, as Role::FlashColor does. A miss
    // gives the end, 7, which is Custom.
    return static_cast<Role>(std::ranges::find(NAMES, name) - NAMES.begin());
}

const Vec4* MaterialProperties::Find(std::string_view name) const {
    const auto entry = std::ranges::find(m_entries, name, &Entry::name);
    return entry == m_entries.end() ? nullptr : &entry->value;
}

const Vec4* MaterialProperties::Find(Role role) const {
    // Only a standard role picks out a single entry. Custom ones share theirs, so this would give
    // the first of them.
    const auto entry = std::ranges::find(m_entries, role, &Entry::role);
    return entry == m_entries.end() ? nullptr : &entry->value;
}

Color MaterialProperties::GetColor(std::string_view name) const {
    return AsColor(GetVector(name));
}

Vec4 MaterialProperties::GetVector(std::string_view name) const {
    const Vec4* value = Find(name);
    return value ? *value : Vec4{};
}

void MaterialProperties::SetVector(std::string_view name, Vec4 value) {
    if (const auto entry = std::ranges::find(m_entries, name, &Entry::name); entry != m_entries.end()) {
        entry->value = value;
    } else {
        m_entries.push_back({std::string(name), value, RoleOf(name)});
    }
}

void MaterialProperties::CopyFrom(const MaterialProperties& other) {
    for (const Entry& entry : other.m_entries) {
        SetVector(entry.name, entry.value);
    }
}

std::vector<std::string> MaterialProperties::CustomNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : m_entries) {
        if (entry.role == Role::Custom) {
            names.push_back(entry.name);
        }
    }
    return names;
}

// Goes through what the shader declares, so a value set under an undeclared name has no effect.
// For each role the override wins, then the value here, then the declared one.
Shading MaterialProperties::Shade(const MaterialProperties& declared, const MaterialProperties* overrides) const {
    Shading shading;
    for (const Entry& entry : declared.m_entries) {
        const Vec4* found = overrides ? overrides->Find(entry.role) : nullptr;
        found = found ? found : Find(entry.role);
        const Vec4 value = found ? *found : entry.value;
        switch (entry.role) {
        case Role::Color: shading.color = AsColor(value); break;
        case Role::Tint: shading.tint = AsColor(value); break;
        case Role::FlashColor: shading.flashColor = AsColor(value); break;
        case Role::FlashValue:
        // Both names feed one strength, in whichever order they are declared: 0.3 and 0.8 give
        // 0.8. Starting from 0, it never becomes negative.
        case Role::FlashAmount: shading.flash = std::max(shading.flash, value.x); break;
        case Role::HorizontalSkew: shading.skew.x = value.x; break;
        case Role::VerticalSkew: shading.skew.y = value.x; break;
        case Role::Custom: break;
        }
    }
    return shading;
}

} // namespace vusk::engine

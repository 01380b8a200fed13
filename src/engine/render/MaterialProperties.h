#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec.h"

#include <string>
#include <string_view>
#include <vector>

namespace vusk::engine {

class ContentValue;

/// What the standard properties of a material amount to. The engine applies these without any shader code.
struct Shading {
    Color color;            ///< "_Color" multiplies.
    Color tint{1, 1, 1, 0}; ///< "_Tint" is laid over as hard light, as strongly as its alpha says.
    Color flashColor;       ///< "_FlashColor" replaces the colour ...
    float flash = 0;        ///< ... by the greater of "_FlashValue" and "_FlashAmount".
    Vec2 skew;              ///< "_HorizontalSkew" and "_VerticalSkew" shear about the pivot.
};

/// Named values for a shader: those of a material, or those that one renderer overrides.
/// Every value is four numbers. A float fills all four, and an absent value reads as zeros.
class MaterialProperties {
public:
    /// Reads a map from names to numbers, lists of four numbers or colours. Throws ContentError.
    static MaterialProperties Read(const ContentValue& written);

    bool IsEmpty() const { return m_entries.empty(); }
    void Clear() { m_entries.clear(); }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const Vec4* Find(std::string_view name) const;

    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    Color GetColor(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;

    void SetFloat(std::string_view name, float value) { SetVector(name, {value, value, value, value}); }
    void SetColor(std::string_view name, Color value) { SetVector(name, {value.r, value.g, value.b, value.a}); }
    void SetVector(std::string_view name, Vec4 value);

    /// Takes every value that `other` has, and keeps the rest.
    void CopyFrom(const MaterialProperties& other);

    /// The names that are not those of standard properties.
    std::vector<std::string> CustomNames() const;

    /// The standard properties among `declared`, each with its value here or, before that, in `overrides`.
    Shading Shade(const MaterialProperties& declared, const MaterialProperties* overrides) const;

private:
    enum class Role { Color, Tint, FlashColor, FlashValue, FlashAmount, HorizontalSkew, VerticalSkew, Custom };

    struct Entry {
        std::string name;
        Vec4 value;
        Role role;
    };

    static Role RoleOf(std::string_view name);
    const Vec4* Find(Role role) const;

    std::vector<Entry> m_entries;
};

} // namespace vusk::engine

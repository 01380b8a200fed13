#pragma once

#include "engine/content/Asset.h"
#include "vorlan/core/Singleton.h"
#include "vorlan/localisation/LocalisedComponent.h"

/// Pictures and materials that differ by language. A table in content/data/localisation maps keys, which are compared
/// exactly, to the names of assets. Where there is no table or no entry, the widget keeps what it shows.
namespace vusk::engine {
class Material;
class Sprite;
} // namespace vusk::engine

namespace vusk::Vorlan {

/// Answers from Images/images_LANGUAGE for the current language, and failing that from the English table.
class LocalisationImage final : public Singleton<LocalisationImage> {
public:
    static engine::Asset<engine::Sprite> Translate(std::string_view id);

    void CheckContent() const override;
};

/// Answers from Materials/materials_LANGUAGE for the current language alone.
class LocalisationMaterial final : public Singleton<LocalisationMaterial> {
public:
    static engine::Asset<engine::Material> Translate(std::string_view id);

    void CheckContent() const override;
};

/// Sets the sprite of the Image on its node.
class LocaliseImage final : public LocalisedComponent {
public:
    static void Describe(engine::Type<LocaliseImage>& type);

    void OnLocalise() override;

private:
    std::string m_key;
};

/// Sets the material of the Renderer on its node.
class LocaliseMaterial final : public LocalisedComponent {
public:
    static void Describe(engine::Type<LocaliseMaterial>& type);

    void OnLocalise() override;

private:
    std::string m_key;
};

} // namespace vusk::Vorlan

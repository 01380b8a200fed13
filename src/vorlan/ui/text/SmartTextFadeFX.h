#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/math/Vec.h"
#include "engine/render/Shader.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <utility>
#include <vector>

namespace vusk::Vorlan {

class SmartText;

/// Shows the characters of the SmartText beside it one after another, as a wave that runs along the text: images
/// included, in their place. Moving `offset` from 0 to 1 fades the text in and then out again.
///
/// It writes into uv1.x of every vertex where its character stands in the text, from 0 to 1, and draws the text and its
/// images with a material of its shader that carries "_fadeRange". Without a shader only the vertices change. The
/// materials come from MaterialPool and go back when it is switched off, or when the text is given another material.
class SmartTextFadeFX : public engine::MeshModifier {
public:
    static void Describe(engine::Type<SmartTextFadeFX>& type);

    /// In characters. They take effect at the next mesh or Refresh.
    float FadeInLength() const { return m_fadeInLength; }
    float FadeOutLength() const { return m_fadeOutLength; }
    void SetFadeInLength(float length);
    void SetFadeOutLength(float length);

    /// Held between 0 and 1. Takes effect at the next mesh or Refresh; an animation of the field has it at once.
    float FadeOffset() const { return m_fadeOffset; }
    void SetFadeOffset(float offset);

    /// Where every character has faded in and none has begun to fade out.
    float FullyVisibleOffset() const;

    /// Brings the fade range of the materials up to date, without making the mesh again.
    void Refresh();

    /// As the shader receives it: the fade-out edge, its steepness, the fade-in edge and its steepness, on the scale of
    /// uv1.x. A character shows fully where uv1.x lies in front of the fade-in edge by 1 / w, and behind the fade-out
    /// edge by 1 / y.
    engine::Vec4 FadeRange() const { return m_fadeRange; }

    /// Those that are handed out. Values written into them show in the next frame.
    std::vector<std::shared_ptr<engine::Material>> Materials() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void ModifyMesh(engine::Mesh& mesh) override;
    void ModifySubMesh(engine::SubMesh& subMesh) override;

protected:
    /// Numbers the characters of a mesh of the text.
    virtual void WriteCharacterPlaces(engine::Mesh& mesh) const;
    /// Writes the values of a variant. Called for each material as it is handed out.
    virtual void WriteValues(engine::Material&) const {}

    void RecalculateFadeRange();
    /// Into every material that has been handed out.
    void WriteValue(std::string_view name, float value) const;
    int CharacterCount() const;

private:
    /// The one made from `base`, which is taken from the pool on first need.
    const std::shared_ptr<engine::Material>& FadeMaterialFor(const std::shared_ptr<const engine::Material>& base);
    void ReleaseMaterials();
    void OnFieldsChanged();

    engine::Asset<engine::Shader> m_shaderFX;
    float m_fadeInLength = 4;
    float m_fadeOutLength = 4;
    float m_fadeOffset = 0;

    engine::Ref<SmartText> m_text;
    engine::Vec4 m_fadeRange;
    bool m_fadeRangeDirty = true;

    /// What the text drew with before, and the material that stands in for it on the text.
    std::shared_ptr<const engine::Material> m_baseMaterial;
    std::shared_ptr<const engine::Material> m_textMaterial;
    /// By the material that each was made from.
    std::vector<std::pair<std::shared_ptr<const engine::Material>, std::shared_ptr<engine::Material>>> m_materials;
};

} // namespace vusk::Vorlan

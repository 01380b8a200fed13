/*
 * Fades a text in and out as a wave by scaling the character numbers in uv1.x to places in the
 * text and swapping in materials that carry the wave's edges. ModifyMesh handles the text's own
 * mesh and settles m_baseMaterial, which ModifySubMesh needs for the images, so it must come
 * first. FadeMaterialFor makes one pooled material per base material, and ReleaseMaterials gives
 * them all back. Moving the wave only rewrites the range in those materials; the mesh stays as it
 * is.
 */
#include "vorlan/ui/text/SmartTextFadeFX.h"

#include "engine/content/Type.h"
#include "vorlan/ui/text/MaterialPool.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <map>

namespace vusk::Vorlan {
namespace {

using namespace engine;

constexpr std::string_view FADE_RANGE = "_fadeRange";

/// A ramp of no length would have an infinite steepness; this one is a hard edge.
constexpr float SHORTEST_RAMP = 1e-3f;

/// The material that each fade material handed out was made from. A copy of a faded text starts out with its
/// original's fade material, which goes back to the pool with the original's effect: the copy must fade and keep what
/// lies beneath it instead.
std::map<const Material*, std::shared_ptr<const Material>>& Origins() {
    static std::map<const Material*, std::shared_ptr<const Material>> origins;
    return origins;
}

// A material that is no fade material is its own origin.
std::shared_ptr<const Material> OriginOf(const std::shared_ptr<const Material>& material) {
    const auto found = Origins().find(material.get());
    return found == Origins().end() ? material : found->second;
}

} // namespace

void SmartTextFadeFX::Describe(Type<SmartTextFadeFX>& type) {
    type.Field("shader", &SmartTextFadeFX::m_shaderFX)
        .Field("fadeInLength", &SmartTextFadeFX::m_fadeInLength, &SmartTextFadeFX::OnFieldsChanged)
        .Field("fadeOutLength", &SmartTextFadeFX::m_fadeOutLength, &SmartTextFadeFX::OnFieldsChanged)
        .Field("offset", &SmartTextFadeFX::m_fadeOffset, &SmartTextFadeFX::OnFieldsChanged);
}

void SmartTextFadeFX::SetFadeInLength(float length) {
    m_fadeInLength = length;
    m_fadeRangeDirty = true;
}

void SmartTextFadeFX::SetFadeOutLength(float length) {
    m_fadeOutLength = length;
    m_fadeRangeDirty = true;
}

void SmartTextFadeFX::SetFadeOffset(float offset) {
    m_fadeOffset = std::clamp(offset, 0.0f, 1.0f);
    m_fadeRangeDirty = true;
}

// Solves RecalculateFadeRange for the offset that puts the fade-in edge at 1, the end of the text.
// Ten characters with lengths 4 and 4 give 14 / 28 = 0.5; lengths 2 and 6 give 12 / 28, about
// 0.43.
float SmartTextFadeFX::FullyVisibleOffset() const {
    const auto count = static_cast<float>(CharacterCount());
    return (m_fadeInLength + count) / (m_fadeInLength + m_fadeOutLength + 2 * count);
}

void SmartTextFadeFX::Refresh() {
    // A disabled effect holds no materials to write to; OnEnable marks the range dirty instead.
    if (IsActiveAndEnabled()) {
        m_fadeRangeDirty = true;
        RecalculateFadeRange();
    }
}

std::vector<std::shared_ptr<Material>> SmartTextFadeFX::Materials() const {
    std::vector<std::shared_ptr<Material>> materials;
    for (const auto& [base, material] : m_materials) {
        materials.push_back(material);
    }
    return materials;
}

void SmartTextFadeFX::OnCreate() {
    m_text = GetComponent<SmartText>();
    // The field may have been filled without SetFadeOffset, which holds it in range.
    m_fadeOffset = std::clamp(m_fadeOffset, 0.0f, 1.0f);
}

void SmartTextFadeFX::OnEnable() {
    m_fadeRangeDirty = true;
    MeshModifier::OnEnable();
}

void SmartTextFadeFX::OnDisable() {
    ReleaseMaterials();
    MeshModifier::OnDisable();
}

void SmartTextFadeFX::ModifyMesh(Mesh& mesh) {
    if (!m_text) {
        return;
    }
    WriteCharacterPlaces(mesh);
    if (&mesh == &m_text->GetGeometry().mesh && m_shaderFX) {
        // The text's material may have been changed since the last mesh; then that is the one to fade.
        if (m_text->GetMaterial() != m_textMaterial) {
            ReleaseMaterials();
            m_baseMaterial = OriginOf(m_text->GetMaterial());
            m_textMaterial = FadeMaterialFor(m_baseMaterial);
            m_text->SetMaterial(m_textMaterial);
        }
    }
    // The number of characters may differ from the last mesh, and the range depends on it.
    m_fadeRangeDirty = true;
    RecalculateFadeRange();
}

void SmartTextFadeFX::ModifySubMesh(SubMesh& subMesh) {
    if (!m_text) {
        return;
    }
    WriteCharacterPlaces(subMesh.mesh);
    // Without m_baseMaterial the text's own mesh has not been given a fade material yet, so there
    // is nothing to go by.
    if (m_shaderFX && m_baseMaterial) {
        // The text sets no material of its own for its images: they are drawn like its letters.
        subMesh.material = FadeMaterialFor(subMesh.material ? OriginOf(subMesh.material) : m_baseMaterial);
    }
    RecalculateFadeRange();
}

// Of ten characters, number 3 moves to 0.3 and the last to 0.9. It must run once per mesh, as a
// second pass would scale the places again.
void SmartTextFadeFX::WriteCharacterPlaces(Mesh& mesh) const {
    const float share = 1 / static_cast<float>(std::max(CharacterCount(), 1));
    for (Vertex& vertex : mesh.vertices) {
        vertex.uv1.x *= share;
    }
}

void SmartTextFadeFX::RecalculateFadeRange() {
    if (!m_fadeRangeDirty) {
        return;
    }
    const auto count = static_cast<float>(std::max(CharacterCount(), 1));
    const float in = std::max(m_fadeInLength, SHORTEST_RAMP);
    const float out = std::max(m_fadeOutLength, SHORTEST_RAMP);
    // The distance from the front of the wave to its fade-out edge: the whole text and both ramps,
    // so that all characters can be visible at once.
    const float behind = (in + out) / count + 1;
    const float front = (behind + 1) * m_fadeOffset;
    // Ten characters with lengths 4 and 4 make `behind` 1.8. Offset 0.5 puts `front` at 1.4 and
    // gives {-0.4, 2.5, 1, 2.5}; at offset 1 the fade-out edge reaches 1, past the last character
    // at 0.9.
    m_fadeRange = {front - behind, count / out, front - in / count, count / in};
    for (const auto& [base, material] : m_materials) {
        material->Properties().SetVector(FADE_RANGE, m_fadeRange);
    }
    m_fadeRangeDirty = false;
}

// Reaches only the materials in use now. Those made later get their values from WriteValues, so a
// variant has to write the same value there.
void SmartTextFadeFX::WriteValue(std::string_view name, float value) const {
    for (const auto& [base, material] : m_materials) {
        material->Properties().SetFloat(name, value);
    }
}

int SmartTextFadeFX::CharacterCount() const {
    return m_text ? m_text->CharacterCount() : 0;
}

// Needs a shader and a base, both not null. The reference leads into m_materials, so copy it
// before the next call, which may move the entries.
const std::shared_ptr<Material>& SmartTextFadeFX::FadeMaterialFor(const std::shared_ptr<const Material>& base) {
    for (const auto& [from, material] : m_materials) {
        // Handed one of its own fade materials, it returns that one rather than fading it twice.
        if (from == base || material == base) {
            return material;
        }
    }
    std::shared_ptr<Material> material = MaterialPool::Get(m_shaderFX);
    // A pooled material still has the values of its last user, so the base's properties, the range
    // and the variant's values are all written again.
    material->CopyPropertiesFrom(*base);
    material->Properties().SetVector(FADE_RANGE, m_fadeRange);
    WriteValues(*material);
    Origins()[material.get()] = base;
    return m_materials.emplace_back(base, std::move(material)).second;
}

void SmartTextFadeFX::ReleaseMaterials() {
    // If someone has given the text another material meanwhile, that one stays.
    if (m_text && m_textMaterial && m_text->GetMaterial() == m_textMaterial) {
        // Null puts the text back to having no material of its own, rather than setting the
        // default one explicitly.
        m_text->SetMaterial(m_baseMaterial == Material::Default() ? nullptr : m_baseMaterial);
    }
    for (auto& [base, material] : m_materials) {
        // Must come before the move, which leaves `material` null. A leftover entry would also
        // give the material a wrong origin when the pool hands it out again.
        Origins().erase(material.get());
        MaterialPool::Release(std::move(material));
    }
    m_materials.clear();
    m_baseMaterial.reset();
    m_textMaterial.reset();
}

void SmartTextFadeFX::OnFieldsChanged() {
    // Content or an animation writes the field directly; passing it through its own setter clamps
    // it and marks the range dirty.
    SetFadeOffset(m_fadeOffset);
    Refresh();
}

} // namespace vusk::Vorlan

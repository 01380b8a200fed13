/*
 * Gives a room its own copies of tintable materials. AddInTransform picks the renderers and
 * graphics, CloneOf swaps each material for a clone shared by name, and SetTint recolours the
 * clones made so far. Collect first and tint afterwards, since a later clone does not receive an
 * earlier tint.
 */
#include "game/dungeon/construction/RoomMaterials.h"

#include "engine/canvas/Graphic.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace vusk::game {

using namespace engine;

bool RoomMaterials::IsIncludedShader(std::string_view shaderName) {
    return std::ranges::find(SHADERS, shaderName) != SHADERS.end();
}

void RoomMaterials::AddInTransform(Node& hierarchy) {
    for (Renderer* renderer : hierarchy.GetComponentsInChildren<Renderer>()) {
        // What is inactive or disabled at this moment is passed over and keeps its shared
        // material.
        if (renderer->IsActiveAndEnabled() && IsIncludedShader(renderer->GetMaterial()->GetShader()->Name())) {
            AddRenderer(*renderer);
        }
    }
    for (Graphic* image : hierarchy.GetComponentsInChildren<Graphic>()) {
        if (image->IsActiveAndEnabled() && IsIncludedShader(image->GetMaterial()->GetShader()->Name())) {
            AddImage(*image);
        }
    }
}

void RoomMaterials::AddRenderer(Renderer& renderer) {
    // The shader is not checked here; AddInTransform does that before calling.
    renderer.SetMaterial(CloneOf(*renderer.GetMaterial()));
}

void RoomMaterials::AddImage(Graphic& image) {
    image.SetMaterial(CloneOf(*image.GetMaterial()));
}

std::shared_ptr<Material> RoomMaterials::CloneOf(const Material& material) {
    // The name alone identifies a material, so a second one of the same name gets the first one's
    // clone.
    if (const auto known = m_clonedMaterials.find(material.Name()); known != m_clonedMaterials.end()) {
        return known->second;
    }
    // A clone keeps the name, so a renderer that already has one of ours finds it again.
    auto clone = material.Clone();
    // The map finds clones by name and the list is what SetTint walks, so both must receive each
    // new clone.
    m_clonedMaterials.emplace(material.Name(), clone);
    m_clonedMaterialsList.push_back(clone);
    return clone;
}

void RoomMaterials::SetTint(Color colour) {
    for (const auto& clone : m_clonedMaterialsList) {
        clone->Properties().SetColor("_Tint", colour);
        clone->Properties().SetColor("_Color", colour);
    }
}

} // namespace vusk::game

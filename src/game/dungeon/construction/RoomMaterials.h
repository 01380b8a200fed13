#pragma once

#include "engine/math/Color.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::engine {
class Graphic;
class Material;
class Node;
class Renderer;
} // namespace vusk::engine

namespace vusk::game {

/// The tintable materials of one room, cloned so that tinting this room leaves every other as it is. Only what is
/// drawn with one of the tint shaders is taken in; all users of one material share one clone.
class RoomMaterials final {
public:
    static constexpr std::array<std::string_view, 3> SHADERS{"Unlit/HardLightBlend", "Unlit/HardLightBlendSolid",
                                                             "Unlit/HardLightBlendSolidTransparent"};

    static bool IsIncludedShader(std::string_view shaderName);

    /// Every active renderer and graphic at or below the node.
    void AddInTransform(engine::Node& hierarchy);
    void AddRenderer(engine::Renderer& renderer);
    void AddImage(engine::Graphic& image);

    /// Sets the tint and the colour of every clone.
    void SetTint(engine::Color colour);

    std::size_t Count() const { return m_clonedMaterialsList.size(); }

private:
    std::shared_ptr<engine::Material> CloneOf(const engine::Material& material);

    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> m_clonedMaterials;
    std::vector<std::shared_ptr<engine::Material>> m_clonedMaterialsList;
};

} // namespace vusk::game

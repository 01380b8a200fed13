#pragma once

#include "engine/scene/Component.h"
#include "game/rewards/chests/ChestDefinition.h"

namespace vusk::engine {
class Image;
}

namespace vusk::game {

/// Shows the picture of one kind of chest among several laid out in the scene, and hides the others.
class ChestImagePopulator final : public engine::Component {
public:
    struct ChestImage {
        static void Describe(engine::Type<ChestImage>& type);

        ChestType Type = ChestType::None;
        engine::Ref<engine::Image> Image;
    };

    static void Describe(engine::Type<ChestImagePopulator>& type);

    void SetChest(ChestType type);

private:
    std::vector<ChestImage> m_images;
};

} // namespace vusk::game

#pragma once

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/rewards/chests/ChestDefinition.h"

#include <map>

namespace vusk::engine {
class Image;
class Sprite;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// Gives the chest on the opening screen the look of its kind: its closed and open pictures and the label on it.
/// A kind that the screen does not list takes the pictures of the chest table's visuals.
class ChestOpenClips final : public engine::Component {
public:
    struct ChestSetItems {
        static void Describe(engine::Type<ChestSetItems>& type);

        engine::Asset<engine::Sprite> openImage;
        engine::Asset<engine::Sprite> closedImage;
        /// Shown on the chest; a localisation key, or empty for none.
        std::string chestText;
        engine::Color textColor;
    };

    static void Describe(engine::Type<ChestOpenClips>& type);

    void SetChestType(ChestType type);

private:
    std::map<ChestType, ChestSetItems> m_chestSets;
    engine::Ref<engine::Image> m_openChestImage;
    engine::Ref<engine::Image> m_closedChestImage;
    engine::Ref<Vorlan::SmartText> m_chestText;
};

} // namespace vusk::game

#pragma once

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/rewards/chests/ChestDefinition.h"

#include <map>
#include <optional>
#include <vector>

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
        /// The colour of the label's outline.
        engine::Color textOutline;
    };

    static void Describe(engine::Type<ChestOpenClips>& type);

    void SetChestType(ChestType type);

private:
    /// The pictures of a first-tier event chest for the difficulty of the event run under way, if any.
    std::optional<std::pair<engine::Asset<engine::Sprite>, engine::Asset<engine::Sprite>>> EventVariation() const;

    std::map<ChestType, ChestSetItems> m_chestSets;
    engine::Ref<engine::Image> m_openChestImage;
    engine::Ref<engine::Image> m_closedChestImage;
    engine::Ref<Vorlan::SmartText> m_chestText;
    /// Open and closed pictures of the first event tier by difficulty: easy, medium, hard.
    std::vector<engine::Asset<engine::Sprite>> m_eventChestVariations;
};

} // namespace vusk::game

#pragma once

#include "base/Enum.h"
#include "engine/content/Type.h"
#include "game/audio/SFXAudioKey.h"

namespace vusk::game {

VUSK_ENUM(PrestigeType, Unknown = 0, Fire_1 = 10, Flood_1 = 20);

/// One way of showing the prestige sequence: its animation, its sound track and the art that fills the screen.
struct PrestigeVisualDefinition final {
    static void Describe(engine::Type<PrestigeVisualDefinition>& type);

    std::string ID;
    PrestigeType prestigeType = PrestigeType::Unknown;
    std::string scrollTextID;      ///< the contract's title
    std::string animationOverride; ///< the controller that plays the sequence, if not the screen's own
    SFXAudioKey prestigeSound = SFXAudioKey::None;
    std::string scrollSprite;
    std::string scrollStampedSprite;
    std::string sequenceResource; ///< templates, instantiated into the screen
    std::string barbResource;
    std::string scrollTopResource;
    int maxFrames = 0;                 ///< the frames of the sequence
    std::vector<float> skipTimeFrames; ///< ascending; a tap jumps to the next one
};

/// The ways of showing a prestige, set on the prestige manager.
class PrestigeVisualDatabase final {
public:
    static void Describe(engine::Type<PrestigeVisualDatabase>& type);

    int Count() const { return static_cast<int>(m_rows.size()); }
    const std::vector<PrestigeVisualDefinition>& Rows() const { return m_rows; }

    /// The first row of that type, or null.
    const PrestigeVisualDefinition* GetDefinition(PrestigeType type) const;
    /// Any row, or null when there are none.
    const PrestigeVisualDefinition* GetRandomDefinition() const;

private:
    std::vector<PrestigeVisualDefinition> m_rows;
};

} // namespace vusk::game

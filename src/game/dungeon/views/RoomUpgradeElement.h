#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/audio/SFXAudioKey.h"
#include "game/economy/generators/CurrencyGeneratorRarity.h"

namespace vusk::game {

class CharacterBounds;

/// A decoration of a room's scenery that shows from a rarity on. When a bought room's level brings that rarity, it
/// arrives in a puff of smoke; set up or re-skinned, it only appears. A group of decorations puffs at each of them.
/// One with a tap box, such as a goblin at work, answers a poke with its sound.
class RoomUpgradeElement final : public engine::Component {
public:
    static void Describe(engine::Type<RoomUpgradeElement>& type);

    void SetCurrentRarity(CurrencyGeneratorRarity rarity, bool isUpgrade);
    /// The scenery that the decoration belongs to: the nearest node named "3D" at or above it.
    engine::Node* GetPoofParent() const;

    /// The box a tap must land in to poke it; null for a decoration that takes no taps.
    CharacterBounds* TapBounds() const { return m_tapBounds.Get(); }
    SFXAudioKey GoblinTapSound() const { return m_tapSound; }
    void SetGoblinTapSound(SFXAudioKey key) { m_tapSound = key; }
    CurrencyGeneratorRarity MinRarity() const { return m_minRarity; }

private:
    void Poof() const;

    CurrencyGeneratorRarity m_minRarity = CurrencyGeneratorRarity::Bronze;
    engine::Vec3 m_poofOffset;
    bool m_usesPoof = true;
    engine::Ref<CharacterBounds> m_tapBounds;
    SFXAudioKey m_tapSound = SFXAudioKey::None;
    /// Count: none given yet.
    int m_currentRarity = static_cast<int>(CurrencyGeneratorRarity::Platinum) + 1;
};

} // namespace vusk::game

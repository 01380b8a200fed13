#pragma once

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "game/app/data/Database.h"
#include "game/collectables/CollectableTypes.h"

namespace vusk::game {

/// How the timer of the next audit looks while the raid's first hero is of this rarity. A row is found by the
/// rarity's name.
class RaidTimerDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<RaidTimerDefinition>& type);

    std::string ID() const override { return ToString(m_rarity); }
    game::Rarity Rarity() const { return m_rarity; }
    engine::Color PrimaryColour() const { return m_primaryColour; }
    engine::Color SecondaryColour() const { return m_secondaryColour; }
    engine::Color TertiaryColour() const { return m_tertiaryColour; }
    engine::Color Linework() const { return m_linework; }
    const engine::Asset<engine::Sprite>& CrownSprite() const { return m_crownSprite; }

private:
    game::Rarity m_rarity = game::Rarity::None;
    engine::Color m_primaryColour;
    engine::Color m_secondaryColour;
    engine::Color m_tertiaryColour;
    engine::Color m_linework;
    engine::Asset<engine::Sprite> m_crownSprite;
};

class RaidTimerDatabase final : public SerializableDatabase<RaidTimerDefinition> {
public:
    /// Null, with a warning, for a rarity without a row.
    Row GetDefinitionByRarity(game::Rarity rarity) const { return GetDefinitionByStringId(ToString(rarity)); }
};

} // namespace vusk::game

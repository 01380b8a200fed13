#pragma once

#include "engine/content/Asset.h"
#include "game/collectables/ICollectable.h"
#include "game/collectables/artifacts/ArtifactDefinition.h"
#include "game/gameserver/AppServer.h"
#include "game/spells/ISpell.h"
#include "game/spells/ISpellCaster.h"
#include "vorlan/core/WeightUtil.h"

#include <functional>
#include <memory>

namespace vusk::game {

class ArtifactManager;

/// A relic: it carries one passive spell that works for its owner while the relic is bought. The player's relics
/// start at level 0 (not bought); a conjure or a reward brings one to level 1, and prestige currency or shards level
/// it further. An opponent's relic is rebuilt from the game server's record for an attack and is never stored.
///
/// It is stored under "ART-" and its identifier (the level), with "_d" (shards) and "_s" (the spell's own state)
/// after that key. The relic manager owns every relic for the whole run and saves them; screens keep weak links.
class Artifact final : public NonCharacterCaster, public ICollectable, public Vorlan::IWeighted {
public:
    static constexpr std::string_view PROFILE_KEY_FORMAT = "ART-{0}";
    /// No wallet affords a step past the end of the cost list.
    static constexpr int UNAFFORDABLE = 2147483647;

    using SpellMaker = std::function<std::unique_ptr<ISpell>(ISpellCaster& caster, std::string_view id)>;

    /// A relic of the player at level 0, with its spell made; `visuals` may be null (then it has no icon, and only a
    /// table that lacks its row is complained about). `makeSpell` defaults to the spell factory.
    static std::shared_ptr<Artifact> Make(std::shared_ptr<const ArtifactDefinition> definition,
                                          const ArtifactVisualDatabase* visuals, ArtifactManager* manager,
                                          const SpellMaker& makeSpell = {});

    const ArtifactDefinition& Definition() const { return *m_definition; }
    std::string Id() const override { return m_definition->ID(); }
    const engine::Asset<engine::Sprite>& Sprite() const { return m_sprite; }
    ISpell& Ability() const { return *m_ability; }
    bool IsOwnedByPlayer() const { return m_ownedByPlayer; }
    bool IsShardBased() const { return m_definition->IsShardBased(); }
    const std::string& ProfileKey() const { return m_profileKey; }

    // Caster.
    Teams Team() const override { return m_ownedByPlayer ? Teams::Player : Teams::Enemy; }
    int Level() const override { return m_level; }

    // Weighted pick.
    int ItemWeight() const override { return m_definition->UnlockWeight(); }
    std::uint16_t ItemPlayCount() const override { return 0; }

    // Collectable state. Every relic of the player counts as owned; a bought one is unlocked.
    bool IsUnlocked() const override { return m_level > 0; }
    bool IsOwned() const override { return m_ownedByPlayer; }
    bool IsNew() const override { return false; }
    bool HasSeenInCollection() const override { return true; }
    bool IsLimitedEdition() const override { return false; }
    game::Rarity Rarity() const override { return game::Rarity::None; }
    int FirstTimeWeight() const override { return m_definition->UnlockWeight(); }
    int Weight() const override { return m_definition->UnlockWeight(); }
    bool IsLevelMaxed() const override { return m_level >= m_definition->MaxLevel(); }
    /// Says nothing about what the next level costs.
    bool CanLevelUp() const override { return m_level < m_definition->MaxLevel(); }
    void LevelUp() override { LevelUpAndCheck(); }
    /// Brings the level down to the highest; nothing else.
    void SetLevel(int level) override;
    int Duplicates() const override { return m_duplicates; }
    void Adopt() override {}
    void ClearNewFlag() override {}

    /// The price of the next level, in shards or prestige currency; UNAFFORDABLE past the end of the cost list.
    int NextUpgradeCost() const;
    /// Raises a bought relic one level and lets its spell work at it; false at the top or while not bought.
    bool LevelUpAndCheck();
    /// Brings a relic from level 0 to 1 and starts its spell; false when it was bought already.
    bool Buy();
    /// Back to level 0, its spell stopped.
    void ResetArtifact();
    void StopAllEffects() { m_ability->StopAllEffects(); }

    /// Shards from a reward. The player's relic asks its manager to save.
    void AddDuplicates(int quantity) override;
    /// False, and nothing spent, when fewer are held.
    bool UseDuplicates(int quantity);

    float DeterminePowerLevel() const;
    void UpdateTime(double deltaTime);

    void SaveProfile() const;
    void LoadProfile();
    void PostLoadProfile();
    /// Makes it the opponent's relic of that record; a relic that works in its owner's dungeon is held to the
    /// opponent's player level.
    void LoadRemoteDungeonState(const AppServer::Relic& record, int playerLevel);

    /// Use Make.
    Artifact(std::shared_ptr<const ArtifactDefinition> definition, ArtifactManager* manager);

private:
    std::shared_ptr<const ArtifactDefinition> m_definition;
    ArtifactManager* m_manager;
    int m_level = 0;
    std::string m_profileKey;
    engine::Asset<engine::Sprite> m_sprite;
    std::string m_abilityProfileKey;
    std::unique_ptr<ISpell> m_ability;
    bool m_ownedByPlayer = true;
    std::string m_duplicateProfileKey;
    int m_duplicates = 0;
};

} // namespace vusk::game

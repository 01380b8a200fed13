#pragma once

#include "base/Event.h"
#include "game/collectables/ACollectable.h"
#include "game/collectables/spellcards/SpellCardDefinition.h"
#include "game/profile/IProfileDelegate.h"
#include "game/spells/ISpell.h"
#include "game/spells/ISpellCaster.h"

#include <functional>
#include <memory>

namespace vusk::game {

class SpellCardManager;

/// A card that carries one spell, which the player casts by hand while attacking another dungeon. Cards are won in
/// chests, become available location by location, are owned with their first copy and level with duplicates. Each
/// stores itself under "SPC-" and its identifier, its spell's cast times included.
///
/// The card manager owns every card for the whole run; screens keep weak links. A stored or received level outside
/// what the level table holds is brought inside it, so that no missing level row is ever read.
class SpellCard final : public ISpellCaster, public ACollectable, public IProfileDelegate {
public:
    static constexpr std::string_view PROFILE_KEY_FORMAT = "SPC-{0}";

    using SpellMaker = std::function<std::unique_ptr<ISpell>(ISpellCaster& caster, std::string_view id)>;

    /// A card with its spell made. The unlock and visual rows may be null; `manager` may be null in tests.
    static std::shared_ptr<SpellCard> Make(SpellCardManager* manager,
                                           std::shared_ptr<const SpellCardDefinition> definition,
                                           std::shared_ptr<const SpellCardVisualDefinition> visuals,
                                           std::shared_ptr<const SpellCardUnlockDefinition> unlock, int level,
                                           const SpellMaker& makeSpell = {});

    /// A card known only by its identifier, with no manager and no spell: for views and sounds that need no more.
    static std::shared_ptr<SpellCard> Named(std::string id);

    const SpellCardDefinition& Definition() const { return *m_definition; }
    const SpellCardVisualDefinition* VisualDefinition() const { return m_visualsDefinition.get(); }
    ISpell& ActiveSpell() const { return *m_activeSpell; }
    std::string Id() const override { return m_definition->ID(); }
    std::string ToString() const { return "SpellCard " + Id(); }
    const std::string& ProfileKey() const { return m_profileKey; }

    // Collectable state.
    int Level() const override { return m_level; }
    int MaxLevel() const { return m_definition->MaxLevel(); }
    game::Rarity Rarity() const override { return m_definition->Rarity(); }
    int Weight() const override { return m_unlockDefinition ? m_unlockDefinition->Weight() : 0; }
    int FirstTimeWeight() const override { return m_unlockDefinition ? m_unlockDefinition->FirstTimeWeight() : 0; }
    bool IsLimitedEdition() const override { return false; }

    bool CanLevelUp() const override;
    bool IsLevelMaxed() const override { return m_level >= MaxLevel(); }
    /// Sets the level, brought inside what the table holds; nothing else.
    void SetLevel(int level) override;
    /// The current level's cost for its rarity; -1 without a level row or for a rarity that does not level.
    int DuplicatesRequiredForNextLevel() const override;
    int CalculateTotalDuplicatesAcquired() const override;
    /// The row of the current level, or null with an error.
    const SpellCardLevelDefinition* GetLevelData() const;

    /// The player plays the card in an attack.
    void CastSpell();

    // Strength at its level.
    float DeterminePowerLevel() const;
    int MaxHealth() const override;
    int DetermineMinDamage() const override;
    int DetermineMaxDamage() const override;
    int GenerateRandomUnmodifiedAttackDamage() override;

    // Caster and place: a card fights on the side of the raiders, from nowhere in particular.
    Teams Team() const override;
    bool IsAllowedToCastSpells() const override { return true; }
    bool ShouldAutoCastCastableSpells() const override { return false; }
    float ModifyAttackDamage(float baseDamage) const override { return baseDamage; }
    void OnSpellCast(ISpell& /*spell*/) override {}
    void OnSpellEffectApplied(const OngoingEffect& /*effect*/, ISpellTarget& /*target*/) override {}
    float RoomPosition() const override { return 0; }
    int RoomIndex() const override { return 0; }
    int EnvironmentIndex() const override { return 0; }
    bool IsAlive() const override { return true; }
    /// A card takes no blows: this is never raised.
    Event<const DamageInfo&>& Hurt() override { return m_hurt; }

    // Stored state.
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override {}
    void UpdateTime(double deltaTime) { m_activeSpell->UpdateTime(deltaTime); }

    /// Use Make.
    SpellCard(SpellCardManager* manager, std::shared_ptr<const SpellCardDefinition> definition,
              std::shared_ptr<const SpellCardVisualDefinition> visuals,
              std::shared_ptr<const SpellCardUnlockDefinition> unlock, int level);

protected:
    void QueueSave() override;
    void OnAdopted() override;
    void TakeNextLevel() override { ++m_level; }
    void OnLeveledUp() override;

private:
    const SpellCardLevelDatabase* LevelTable() const;
    /// From 1 to the highest level, and no higher than the level table has rows for.
    int ClampLevel(int level) const;

    SpellCardManager* m_manager;
    std::shared_ptr<const SpellCardDefinition> m_definition;
    std::shared_ptr<const SpellCardUnlockDefinition> m_unlockDefinition;
    std::shared_ptr<const SpellCardVisualDefinition> m_visualsDefinition;
    mutable std::shared_ptr<const SpellCardLevelDefinition> m_levelData;
    std::string m_profileKey;
    int m_level = 1;
    std::unique_ptr<ISpell> m_activeSpell;
    Event<const DamageInfo&> m_hurt;
};

} // namespace vusk::game

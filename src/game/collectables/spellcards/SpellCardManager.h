#pragma once

#include "base/Event.h"
#include "base/WalkCopy.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IUpdatable.h"
#include "game/collectables/ICollectableManager.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/profile/IProfileDelegate.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace vusk::game {

struct CharacterTables;

/// Owns every spell card for the whole run, in table order: it loads the card tables, saves and loads the cards (each
/// under its own key), makes the cards of a reached location available, advances the owned cards' spells and counts
/// what badges and screens need.
///
/// Card spells are made from the character manager's spell tables, so that manager loads its data first.
class SpellCardManager final : public engine::Component,
                               public ICollectableManager,
                               public IDataLoadable,
                               public IProfileDelegate,
                               public IUpdatable {
public:
    static constexpr std::string_view CARD_TABLE = "Data/SpellCardDatabase";
    static constexpr std::string_view LEVEL_TABLE = "Data/SpellCardLevelDatabase";
    static constexpr std::string_view UNLOCK_TABLE = "Data/SpellCardUnlockDatabase";
    static constexpr std::string_view VISUAL_TABLE = "Data/SpellCardVisualDatabase";

    struct Tables {
        std::shared_ptr<const SpellCardDatabase> cards;
        std::shared_ptr<const SpellCardLevelDatabase> levels;
        std::shared_ptr<const SpellCardUnlockDatabase> unlocks;
        std::shared_ptr<const SpellCardVisualDatabase> visuals;
    };

    void LoadData(IDataLoader& loader) override;
    /// For tests and tools: makes every card anew from these tables, with spells from `makeSpell` when given.
    void UseTables(const Tables& tables, const SpellCard::SpellMaker& makeSpell = {});
    void CheckContent() const override;
    /// `spellTables` may be null; the rules that need the spells are then skipped. Throws ContentError, or
    /// runtime_error for a rule over several rows.
    static void CheckTables(const Tables& tables, const CharacterTables* spellTables);

    std::string Id() const override { return "SpellCardManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;
    /// The owned cards' spells, last card first.
    void UpdateTime(double deltaTime) override;
    /// Time away does not reach card spells.
    void AddTime(double /*deltaTime*/) override {}

    /// A new card of that row, at that level.
    std::shared_ptr<SpellCard> CreateSpellCard(std::shared_ptr<const SpellCardDefinition> definition, int level);
    /// Null, with an error, for an identifier that names no card.
    std::shared_ptr<SpellCard> GetSpellCardByStringId(std::string_view id) const;
    const std::vector<std::shared_ptr<SpellCard>>& SpellCards() const { return m_spellCards; }
    /// The owned cards, last row first.
    std::vector<std::shared_ptr<SpellCard>> OwnedSpellCards() const;
    int OwnedSpellCardCount() const;
    /// The new cards; with `ignoreSeenInCollection`, only those not yet seen in the collection.
    int NewSpellCardCount(bool ignoreSeenInCollection) const;
    int ReadyToLevelSpellCardCount() const;
    int GetUnmaxedCollectablesCount() const;
    /// The cards not available yet and below their highest level, in table order.
    std::vector<std::shared_ptr<ICollectable>> GetUnlockedCollectables() const;

    std::vector<std::shared_ptr<ICollectable>> Collectables() const override;
    std::shared_ptr<ICollectable> GetCollectableById(std::string_view id) const override;

    const game::SpellCardDatabase* CardTable() const { return m_tables.cards.get(); }
    const game::SpellCardLevelDatabase* LevelTable() const { return m_tables.levels.get(); }
    const game::SpellCardUnlockDatabase* UnlockTable() const { return m_tables.unlocks.get(); }

    /// Makes available every card that comes with the location at `environmentIndex`.
    void UnlockStartingSpellCards(int environmentIndex);
    void MarkAllSeenInCollection();
    /// Stops what the cards' spells run, once an attack is over.
    void ResetSpellEffects();
    void OnSpellCardPurchasedEvent(SpellCard& card, int upgradeAmount) {
        OnSpellCardPurchased.Raise(card, upgradeAmount);
    }
    void OnSpellCardNewStatus() { OnNewStatusChanged.Raise(); }

    /// When a card's new mark changes, after loading, and after all were marked seen.
    Event<> OnNewStatusChanged;
    /// When a card levels, with the number of levels.
    Event<SpellCard&, int> OnSpellCardPurchased;

private:
    Tables m_tables;
    SpellCard::SpellMaker m_makeSpell;
    std::vector<std::shared_ptr<SpellCard>> m_spellCards;
    WalkCopy<std::shared_ptr<SpellCard>> m_walk;
    std::unordered_map<std::string, std::shared_ptr<SpellCard>> m_spellCardLookup;
};

} // namespace vusk::game

#pragma once

#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IUpdatable.h"
#include "game/collectables/ICollectableManager.h"
#include "game/collectables/artifacts/Artifact.h"
#include "game/gameserver/AppServer.h"
#include "game/profile/IProfileDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vusk::game {

struct CharacterTables;

/// Owns the player's relics for the whole run, conjures new ones for prestige currency, levels them, saves them and
/// sums their power. During an attack it also holds the opponent's relics, rebuilt from the game server's record,
/// whose spells work for the defending side; those are never saved.
///
/// The relic spells are made from the character manager's spell tables, so that manager loads its data first.
class ArtifactManager final : public engine::Component,
                              public ICollectableManager,
                              public IDataLoadable,
                              public IProfileDelegate,
                              public IUpdatable {
public:
    static constexpr std::string_view RELIC_TABLE = "Data/ArtifactDatabase";
    static constexpr std::string_view PRICE_TABLE = "Data/ArtifactStoreDatabase";
    static constexpr std::string_view VISUAL_TABLE = "Data/ArtifactVisualDatabase";

    struct Tables {
        std::shared_ptr<const ArtifactDatabase> relics;
        std::shared_ptr<const ArtifactStoreDatabase> prices;
        std::shared_ptr<const ArtifactVisualDatabase> visuals;
    };

    void LoadData(IDataLoader& loader) override;
    /// For tests and tools: makes every relic anew from these tables, with spells from `makeSpell` when given.
    void UseTables(const Tables& tables, const Artifact::SpellMaker& makeSpell = {});
    /// Refuses relic tables that would break the game quietly: see CheckTables.
    void CheckContent() const override;
    /// `spellTables` may be null; the rules that need the spells are then skipped. Throws ContentError, or
    /// runtime_error for a rule over several rows.
    static void CheckTables(const Tables& tables, const CharacterTables* spellTables);

    std::string Id() const override { return "ArtifactManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;
    void UpdateTime(double deltaTime) override;
    /// Time away does not reach relic spells.
    void AddTime(double /*deltaTime*/) override {}

    // Conjuring and levelling.
    /// The price of the next conjure in prestige currency: by the number of ordinary relics bought, and 0 once the
    /// price table has run out.
    int NextArtifactCost() const;
    /// Whether a not-bought relic is left that is not shard-based: only then is conjuring offered.
    bool CanConjure() const;
    /// Picks a not-bought relic by weight among those whose prerequisite is met and buys it; null when none is
    /// left or the wallet refuses.
    std::shared_ptr<Artifact> PurchaseNewArtifact();
    /// Pays the conjure price and grants the relic.
    bool PurchaseArtifact(Artifact& relic);
    /// Grants a relic that is not bought, and saves at once.
    bool UnlockArtifact(Artifact& relic);
    /// Pays the next level in shards or prestige currency and raises the level.
    bool UpgradeArtifact(Artifact& relic);
    /// Raises the level without paying, and saves at once.
    bool LevelArtifact(Artifact& relic);
    /// A reward grants this relic: a new one is bought for free and shown. The reward adds its shards after.
    void AcquireArtifactShard(Artifact& relic);
    /// The relic conjured or granted last, for the popup that shows it.
    const std::shared_ptr<Artifact>& MostRecentPurchase() const { return m_mostRecentPurchase; }

    // Lists and look-ups.
    const std::vector<std::shared_ptr<Artifact>>& Artifacts() const { return m_artifacts; }
    const std::vector<std::shared_ptr<Artifact>>& NotOwnedArtifacts() const { return m_notOwnedArtifacts; }
    /// In table order after loading, then in order of purchase.
    const std::vector<std::shared_ptr<Artifact>>& OwnedArtifacts() const { return m_ownedArtifacts; }
    const std::vector<std::shared_ptr<Artifact>>& OpponentArtifacts() const { return m_opponentArtifacts; }
    const ArtifactStoreDatabase* ArtifactPrices() const { return m_tables.prices.get(); }
    /// The number of rows of the price table.
    int TotalArtifactCount() const { return m_tables.prices ? m_tables.prices->Count() : 0; }
    std::shared_ptr<Artifact> GetArtifactByID(std::string_view id) const;
    /// The bought relics.
    std::vector<std::shared_ptr<ICollectable>> Collectables() const override;
    std::shared_ptr<ICollectable> GetCollectableById(std::string_view id) const override;

    // Sums.
    /// The levels of the bought relics added up.
    std::uint32_t TotalArtifactsLevel() const;
    float CalculateRelicPowerLevel() const { return CalculateRelicPowerLevel(m_ownedArtifacts); }
    float CalculateOpponentRelicPowerLevel() const { return CalculateRelicPowerLevel(m_opponentArtifacts); }
    static float CalculateRelicPowerLevel(const std::vector<std::shared_ptr<Artifact>>& relics);

    // The game server.
    /// The records of the bought relics, in list order. The list is the same object on every call, refilled each
    /// time: the caller writes it out before asking again.
    const std::vector<AppServer::Relic>& SaveUserState();
    /// Rebuilds an opponent's relics; false when a record names a relic that the table lacks.
    bool LoadRemoteDungeon(const AppServer::UserState& userState);
    void RestoreLocalDungeon();

    // For the debug menu; none of them saves.
    void DEBUG_UnlockAll();
    void DEBUG_ResetAll();
    void ResetArtifact(Artifact& relic);

private:
    void SaveAtOnce(Artifact& relic);

    Tables m_tables;
    Artifact::SpellMaker m_makeSpell;
    std::vector<std::shared_ptr<Artifact>> m_artifacts;
    std::vector<std::shared_ptr<Artifact>> m_notOwnedArtifacts;
    std::vector<std::shared_ptr<Artifact>> m_ownedArtifacts;
    std::vector<std::shared_ptr<Artifact>> m_opponentArtifacts;
    std::shared_ptr<Artifact> m_mostRecentPurchase;
    std::vector<AppServer::Relic> m_userStateResult;
};

} // namespace vusk::game

#pragma once

#include "game/pvp/PVPAttackRaidManager.h"

#include "base/Event.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/IUpdatable.h"
#include "game/profile/IProfileDelegate.h"
#include "game/rewards/presents/BasePresent.h"
#include "game/rewards/presents/PresentDefinition.h"
#include "game/rewards/presents/PresentSpells.h"

#include <map>
#include <memory>
#include <vector>

namespace vusk::game {

class PresentFactory;
class Raid;
class SpellDefinition;

/// The couriers of the player's dungeon. Each frame it asks its factory for new ones, moves the live ones and takes
/// back those that have gone. A courier shows only while the player's own dungeon shows its location. Couriers fly
/// off when an audit starts at their location, at a prestige, and (the video couriers) when the internet goes. A tap
/// on a video courier's box opens the courier popup with two offers; the spell bought there runs in `SpellController`.
///
/// It stores the factory's delivery time and the running courier spell, under its own name.
class PresentManager final : public engine::Component,
                             public IInitialised,
                             public IUpdatable,
                             public IDataLoadable,
                             public IProfileDelegate {
public:
    static void Describe(engine::Type<PresentManager>& type);
    /// The manager of the game, or empty.
    static engine::Ref<PresentManager> Instance();

    void Initialise() override;
    void Shutdown() override {}
    void LoadData(IDataLoader& loader) override;
    std::string Id() const override { return "PresentManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;
    void UpdateTime(double deltaTime) override;
    void AddTime(double deltaTime) override;

    void SpawnBasicPresent();
    void SpawnIVIPresents(bool forceMove);
    /// Only in the player's own dungeon, and not while a defence is being set up.
    static bool CanSpawnCouriersHere();
    void AddPresent(BasePresent& present);

    /// The first video courier that has not gone.
    BasePresent* GetActiveIVIPresent() const;
    bool RefreshCourierVisiblity(BasePresent& present) const;
    void RefreshAllCouriersVisibility() const;

    void FinishAllIVICouriers();
    void FinishStandaredCouriers();

    /// A video courier's box has burst: the popup offers two choices, unless a courier spell runs already.
    void IVICourierTapped();
    /// A rewarded video was watched for a courier or elsewhere, so the next delivery waits longer.
    void UserWatchedIVI();
    void StartSpell(const SpellDefinition& spell);

    /// Whether a courier of the shown location took the tap at that screen point.
    bool PresentAreaTapped(engine::Vec3 tappedScreenPosition);

    const PresentDefinition* IVIChoiceOne() const { return m_randomIVIOne.get(); }
    const PresentDefinition* IVIChoiceTwo() const { return m_randomIVITwo.get(); }
    PresentSpells& SpellController() { return *m_spells; }
    const PresentSpells& SpellController() const { return *m_spells; }
    const PresentDatabase& GetPresentDatabase() const;
    PresentFactory* Factory() const { return m_presentFactory.Get(); }
    /// Every courier that flies now, of both kinds, in the order they came.
    const std::vector<engine::Ref<BasePresent>>& AllPresents() const { return m_allPresents; }
    const std::vector<engine::Ref<BasePresent>>& IVIPresents() const { return m_iviPresents; }

    Event<> OnIVISpellStart;
    Event<> OnIVISpellEnded;
    Event<BasePresent*> OnIVIDeliveryStarted;
    Event<> OnIVIDeliveryEnded;
    Event<> OnCourierAdded;
    Event<BasePresent&> OnCourierTapped;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    engine::Routine StartUp();
    void Unsubscribe();
    void QueueSave();

    void EnvironmentChanged();
    void OnPrestige();
    void RaidStarted(Raid& raid);
    /// Couriers hide while the player attacks another dungeon, and come back after.
    void AttackStateChanged(PVPAttackRaidManager::State state);
    void RaidEnded(Raid& raid);
    void InternetStatusChanged(bool isOnline);
    void IVISpellStarted();
    void IVISpellEnded();

    engine::Ref<PresentFactory> m_presentFactory;
    std::map<int, std::vector<engine::Ref<BasePresent>>> m_presentsLookup;
    std::vector<engine::Ref<BasePresent>> m_allPresents;
    std::vector<engine::Ref<BasePresent>> m_iviPresents;
    std::shared_ptr<const PresentDefinition> m_randomIVIOne;
    std::shared_ptr<const PresentDefinition> m_randomIVITwo;
    std::unique_ptr<PresentSpells> m_spells;
    engine::Ref<PVPAttackRaidManager> pvpAttackMgr;
    bool m_subscribed = false;
};

} // namespace vusk::game

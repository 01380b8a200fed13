#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/IUpdatable.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupType.h"
#include "game/profile/IProfileDelegate.h"

#include <array>
#include <memory>
#include <vector>

namespace vusk::game {

class CharacterCollection;
class Defender;
class Trap;

/// Owns the three defence set-ups, one of each DefenseSetupType, and the collections behind them, and knows which is
/// in force: the dungeon that the rest of the game shows and fights in. Switching copies nothing; it only changes what
/// is read, and the newly active set-up tells its listeners about every unit of the previous one.
///
/// OnDefenderAssigned and OnTrapAssigned carry the placement events of the active set-up only. The two own set-ups are
/// stored under "vusk:ownds" and "vusk:ownpvpds", each by a delegate of its own that saves whenever it changes; the
/// opponent's is never stored. A prestige empties the audit set-up while the assignment mirror looks away, so that
/// rooms bought again get their units back.
///
/// Failure: a type outside the three logs an error and has no set-up; while it is active nothing is forwarded.
class DefenseSetupManager final : public engine::Component,
                                  public IInitialised,
                                  public IDataLoadable,
                                  public IProfileDelegate,
                                  public IUpdatable {
public:
    static constexpr std::string_view AUDIT_PROFILE_KEY = "vusk:ownds";
    static constexpr std::string_view PVP_PROFILE_KEY = "vusk:ownpvpds";

    /// Forwards one set-up's placement events while that set-up is the active one.
    class EventHandler final : public Tracked {
    public:
        EventHandler(DefenseSetupType type, DefenseSetupManager& manager) : SetupType(type), m_manager(&manager) {}
        void HandleDefenderAssigned(Defender* defender, int location, int room);
        void HandleTrapAssigned(Trap* trap, int location, int room);

        DefenseSetupType SetupType;

    private:
        DefenseSetupManager* m_manager;
    };

    /// Stores one set-up under its own key, and asks for a save whenever the set-up changes.
    class ProfileDelegate final : public Tracked, public IProfileDelegate {
    public:
        ProfileDelegate(DefenseSetup& defenseSetup, std::string_view profileKey);
        ~ProfileDelegate() override { Shutdown(); }

        std::string Id() const override { return m_profileKey; }
        void SaveProfile() override;
        void LoadProfile() override;
        void PostLoadProfile() override {}
        void HandleAssignementChanged();
        void Shutdown();

    private:
        DefenseSetup* m_defenseSetup;
        std::string m_profileKey;
    };

    DefenseSetupManager();
    ~DefenseSetupManager() override;

    /// Null, with an error, for a type outside the three.
    DefenseSetup* GetDefenseSetup(DefenseSetupType type) const;
    /// Null only while a type outside the three is active, or before the data has loaded.
    DefenseSetup* GetCurrentDefenseSetup() const { return GetDefenseSetup(m_setupType); }
    DefenseSetupType SetupType() const { return m_setupType; }
    /// For a unit that caches its place in the active set-up: when the active set-up's type differs from the cached one
    /// or the cache is marked dirty, records the type, clears the mark, sets the place to none (-1, -1) and returns the
    /// set-up in which to look the unit up again (nullptr when there is none). Returns nullptr while the cache holds.
    static const DefenseSetup* SetupToLookUpAgain(bool& dirty, int& cachedType, int& location, int& room);
    void ChangeActiveSetupType(DefenseSetupType type);
    void ClearOngoingEffect(std::uint64_t effectId);

    void Initialise() override;
    void Shutdown() override;
    void LoadData(IDataLoader& loader) override;
    std::string Id() const override { return "DefenseSetupManager"; }
    void SaveProfile() override {}
    void LoadProfile() override {}
    /// Moves placements that older saves kept on the monsters into the set-ups.
    void PostLoadProfile() override;
    void UpdateTime(double deltaTime) override;
    void AddTime(double /*deltaTime*/) override {}

    /// Puts a set-up in place of its type's slot and forwards its events. For the data load, and for tests.
    void Register(DefenseSetupType type, std::unique_ptr<DefenseSetup> setup);
    void AddProfileDelegate(std::unique_ptr<ProfileDelegate> delegate);
    void HandleDefenderAssigned(Defender* defender, int location, int room) const;
    void HandleTrapAssigned(Trap* trap, int location, int room) const;
    /// Empties the audit set-up, which the assignment mirror does not follow meanwhile.
    void OnPrestige();

    const std::shared_ptr<CharacterCollection>& OwnCharacterCollection() const { return m_ownCharacterCollection; }
    /// The stores of the audit set-up and of the own PvP set-up, in that order.
    const std::vector<std::unique_ptr<ProfileDelegate>>& ProfileDelegates() const { return m_profileDelegates; }

    Event<Defender*, int, int> OnDefenderAssigned;
    Event<Trap*, int, int> OnTrapAssigned;

private:
    void UnregisterAll(bool mayFindProfile = true);

    DefenseSetupType m_setupType = DefenseSetupType::OwnAuditDefense;
    std::array<std::unique_ptr<DefenseSetup>, 3> m_defenseSetups;
    std::array<std::unique_ptr<EventHandler>, 3> m_eventHandlers;
    std::vector<std::unique_ptr<ProfileDelegate>> m_profileDelegates;
    std::shared_ptr<CharacterCollection> m_ownCharacterCollection;
    bool m_initialised = false;
};

} // namespace vusk::game

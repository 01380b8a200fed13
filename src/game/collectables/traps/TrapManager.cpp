/*
 * Builds one trap for each ownable row of the trap table and keeps it in two containers, an
 * ordered list for passes over all traps and a lookup by identifier. Loading goes from the tables
 * to the traps, after which the profile calls fill in the traps' saved state, so replacing the
 * tables discards that state along with the old traps. Raid events reach the traps through
 * subscriptions made at initialisation and dropped at shutdown. The counting and filtering queries
 * walk the list afresh on each call and cache nothing. The content check runs apart from all this,
 * on tables that it reads for itself.
 */
#include "game/collectables/traps/TrapManager.h"

#include "base/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Instantiate.h"
#include "game/analytics/Tracking.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/CharacterSortUtility.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/profile/Profile.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellTablesCheck.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"

#include <stdexcept>

namespace vusk::game {
namespace {

// Shared by LoadData and CheckContent, so the game and the check read the same six tables by the
// same names. A pointer may stay null here: CreateTraps and the lookups test for it, while
// CheckTables refuses it.
std::shared_ptr<TrapTables> ReadTables(IDataLoader& loader) {
    auto tables = std::make_shared<TrapTables>();
    tables->traps = loader.Load<TrapDatabase>(TrapManager::TRAP_TABLE);
    tables->levels = loader.Load<TrapLevelDatabase>(TrapManager::LEVEL_TABLE);
    tables->charges = loader.Load<TrapChargeDatabase>(TrapManager::CHARGE_TABLE);
    tables->retriggers = loader.Load<TrapRetriggerDatabase>(TrapManager::RETRIGGER_TABLE);
    tables->unlocks = loader.Load<TrapUnlockDatabase>(TrapManager::UNLOCK_TABLE);
    tables->visuals = loader.Load<TrapVisualDatabase>(TrapManager::VISUAL_TABLE);
    return tables;
}

} // namespace

// Each manager may be absent, and its subscriptions are then skipped. Every Add here needs its
// matching Remove in Shutdown, or the event would keep calling a manager that has gone.
void TrapManager::Initialise() {
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.Add(this, &TrapManager::OnPrestige);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidEnded.Add(this, &TrapManager::CleanUpTraps);
        raids->OnRaidCleanUp.Add(this, &TrapManager::RecastTrapPassives);
    }
}

void TrapManager::Shutdown() {
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.Remove(this, &TrapManager::OnPrestige);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidEnded.Remove(this, &TrapManager::CleanUpTraps);
        raids->OnRaidCleanUp.Remove(this, &TrapManager::RecastTrapPassives);
    }
}

void TrapManager::LoadData(IDataLoader& loader) {
    UseTables(ReadTables(loader));
}

void TrapManager::UseTables(std::shared_ptr<const TrapTables> tables) {
    // A null argument becomes an empty set of tables, so m_tables itself is never null and the
    // other methods test just the single tables inside it.
    m_tables = tables ? std::move(tables) : std::make_shared<TrapTables>();
    CreateTraps();
}

void TrapManager::CreateTraps() {
    for (const auto& trap : m_traps) {
        // Someone else may still hold an old trap after the list is cleared. Unsubscribing first
        // keeps such a trap from reporting status changes to this manager, and stopping its
        // effects keeps them from outliving its place in the list.
        trap->NewStatusChanged.Remove(this, &TrapManager::OnTrapNewStatus);
        trap->StopAllEffects();
    }
    m_traps.clear();
    m_trapLookup.clear();
    if (!m_tables->traps) {
        return;
    }
    for (const auto& row : *m_tables->traps) {
        if (!row->CanBeOwned()) {
            continue;
        }
        // Traps start at level 0; LoadProfile has to run after this for them to take up their
        // saved state.
        auto trap = CreateTrap(row, 0);
        trap->NewStatusChanged.Add(this, &TrapManager::OnTrapNewStatus);
        // The lookup takes its copy before the move below empties the local pointer. With a
        // repeated identifier, emplace keeps the first trap, while the list would hold both.
        m_trapLookup.emplace(row->ID(), trap);
        m_traps.push_back(std::move(trap));
    }
}

// The new trap shares the manager's tables but joins neither the list nor the lookup, so
// SaveProfile, the raid events and the counts pass it by.
std::shared_ptr<Trap> TrapManager::CreateTrap(std::string_view trapId, int level) const {
    const auto row = m_tables->traps ? m_tables->traps->GetDefinitionByStringId(trapId) : nullptr;
    return row ? CreateTrap(row, level) : nullptr;
}

std::shared_ptr<Trap> TrapManager::CreateTrap(std::shared_ptr<const TrapDefinition> definition, int level) const {
    return definition ? Trap::Make(m_tables, std::move(definition), level) : nullptr;
}

void TrapManager::SaveProfile() {
    for (const auto& trap : m_traps) {
        trap->SaveProfile();
    }
}

void TrapManager::LoadProfile() {
    for (const auto& trap : m_traps) {
        trap->LoadProfile();
    }
}

void TrapManager::PostLoadProfile() {
    for (const auto& trap : m_traps) {
        // Unowned traps are skipped, as they have no charges to catch up on. The status event
        // comes once after the loop, when every trap is settled, and is raised even if none is
        // owned.
        if (trap->IsOwned()) {
            trap->PostLoadProfile();
            trap->UpdateAndRestoreCharges();
        }
    }
    OnNewStatusChanged.Raise();
}

void TrapManager::UpdateTime(double /*deltaTime*/) {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto profile = Profile::Instance();
    // Returning before TakeDeferredSave leaves waiting saves untouched until there is a profile
    // and the player is home. Without a character manager the player counts as being home.
    if (!profile || (characters && !characters->InOwnDungeon())) {
        return;
    }
    for (const auto& trap : m_traps) {
        if (trap->TakeDeferredSave()) {
            profile->QueueSave(trap.get());
        }
    }
}

void TrapManager::UnlockStartingTraps(int environmentIndex) {
    std::string location;
    if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>()) {
        if (const auto* groups = rooms->GetCurrencyGeneratorGroupDatabase()) {
            // The index is checked before it is used on the definitions: with five groups, 0 to 4
            // pass, while -1 and 5 name no location.
            if (environmentIndex >= 0 && environmentIndex < groups->Count()) {
                location = groups->Definitions()[environmentIndex]->ID();
            }
        }
    }
    if (!m_tables->unlocks) {
        return;
    }
    for (const auto& trap : m_traps) {
        // Only traps in state None or Locked go on, so one that is already available is not
        // unlocked a second time.
        if (trap->GetLockState() != LockState::None && trap->GetLockState() != LockState::Locked) {
            continue;
        }
        const auto row = m_tables->unlocks->GetDefinitionByStringId(trap->Id(), false);
        if (row && row->LocationId() == location) {
            trap->Unlock();
        }
    }
}

void TrapManager::RechargeTrap(Trap& trap, std::string_view cause) {
    const auto profile = Profile::Instance();
    if (!profile) {
        return;
    }
    const int price = trap.CalculateTotalRechargePrice(trap.Charges(), trap.RechargeTimestamp());
    // Payment comes before any change to the trap. If the wallet cannot cover the price, the popup
    // is offered and the trap keeps its charges and its timestamp.
    if (!profile->GetWallet(Currency::PremiumCurrency).Spend(price, EconomyTracking::Context::Quick_RechargeTrap)) {
        if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
            scenes->ShowPopup(PopupType::NotEnoughGems);
        }
        return;
    }
    // Reported while the trap is still empty, so that the event tells what the refill made up for.
    Tracking::TrackRechargeTrapAnalytics(trap, cause);
    trap.Recharge();
    PlaySound(SFXAudioKey::UI_Button_Revive);
}

void TrapManager::CleanUpTraps(Raid& /*raid*/) {
    // The loop runs over a copy, so a change to m_traps set off by a stopped effect cannot
    // invalidate it, and the copied pointers keep each trap alive until the end.
    // RecastTrapPassives does the same.
    const auto traps = m_traps;
    for (const auto& trap : traps) {
        trap->StopAllEffects();
    }
}

void TrapManager::RecastTrapPassives(Raid& /*raid*/) {
    const auto traps = m_traps;
    for (const auto& trap : traps) {
        trap->RecastPassive();
    }
}

std::vector<std::shared_ptr<ICollectable>> TrapManager::Collectables() const {
    return {m_traps.begin(), m_traps.end()};
}

std::shared_ptr<ICollectable> TrapManager::GetCollectableById(std::string_view id) const {
    return GetTrapByStringId(id);
}

std::shared_ptr<Trap> TrapManager::GetTrapByStringId(std::string_view id) const {
    // The map is keyed by std::string and has no lookup by view, hence the temporary string.
    const auto found = m_trapLookup.find(std::string(id));
    if (found == m_trapLookup.end()) {
        Vorlan::ZVKLog::Error(Format("Tried to get Trap with id {0} but it doesn't exist.", id));
        return nullptr;
    }
    return found->second;
}

std::vector<std::shared_ptr<Trap>> TrapManager::GetUnmaxedTraps() const {
    std::vector<std::shared_ptr<Trap>> traps;
    std::ranges::copy_if(m_traps, std::back_inserter(traps), [](const auto& trap) { return !trap->IsLevelMaxed(); });
    return traps;
}

int TrapManager::GetUnmaxedCollectablesCount() const {
    return static_cast<int>(std::ranges::count_if(m_traps, [](const auto& trap) { return !trap->IsLevelMaxed(); }));
}

std::vector<std::shared_ptr<Trap>> TrapManager::GetUnlockedCollectables() const {
    std::vector<std::shared_ptr<Trap>> traps;
    std::ranges::copy_if(m_traps, std::back_inserter(traps), [](const auto& trap) {
        const LockState state = trap->GetLockState();
        // None and Locked are the same two states that UnlockStartingTraps accepts, so this lists
        // the traps that could still be unlocked.
        return (state == LockState::None || state == LockState::Locked) && !trap->IsLevelMaxed();
    });
    return traps;
}

std::vector<std::shared_ptr<Trap>> TrapManager::GetOwnedTraps() const {
    std::vector<std::shared_ptr<Trap>> traps;
    std::ranges::copy_if(m_traps, std::back_inserter(traps), [](const auto& trap) { return trap->IsOwned(); });
    return traps;
}

int TrapManager::OwnedTrapsCount() const {
    return static_cast<int>(std::ranges::count_if(m_traps, [](const auto& trap) { return trap->IsOwned(); }));
}

int TrapManager::NewTrapCount(bool ignoreSeenInCollection) const {
    return static_cast<int>(std::ranges::count_if(m_traps, [ignoreSeenInCollection](const auto& trap) {
        // With three new traps of which the collection has shown one, passing true gives 2 and
        // passing false gives 3.
        return trap->IsNew() && !(ignoreSeenInCollection && trap->HasSeenInCollection());
    }));
}

int TrapManager::ReadyToLevelTrapCount() const {
    return static_cast<int>(std::ranges::count_if(m_traps, [](const auto& trap) { return trap->CanLevelUp(); }));
}

void TrapManager::MarkAllSeenInCollection() {
    for (const auto& trap : m_traps) {
        trap->MarkSeenInCollection();
    }
    OnTrapNewStatus();
}

void TrapManager::CheckContent() const {
    ResourceDataLoader builtIn;
    const auto spells = CharacterManager::ReadTables(builtIn);
    const auto tables = ReadTables(builtIn);
    // This must precede the loop below, which dereferences the visual table without a test:
    // CheckTables throws when that table is missing.
    CheckTables(*tables, spells.get());
    // The pictures and the figure that a row names must exist: each of these throws for an unknown name.
    for (const auto& row : *tables->visuals) {
        engine::LoadTemplate(row->Template());
        for (const std::string* sprite : {&row->PortraitSprite(), &row->CircularPortraitSprite()}) {
            engine::LoadAsset<engine::Sprite>(*sprite);
        }
    }
}

void TrapManager::CheckTables(const TrapTables& tables, const CharacterTables* spellTables) {
    const SpellDatabase* spells = spellTables ? spellTables->spells.get() : nullptr;
    if (!tables.traps || !tables.levels || !tables.charges || !tables.retriggers || !tables.unlocks ||
        !tables.visuals) {
        throw std::runtime_error("The traps need their six tables");
    }
    for (const auto& row : *tables.traps) {
        // CreateTraps skips the same rows, so a row that never becomes a trap needs no entries in
        // the other tables.
        if (!row->CanBeOwned()) {
            continue;
        }
        row->Require(row->Rarity() == Rarity::Common || row->Rarity() == Rarity::Rare || row->Rarity() == Rarity::Epic,
                     "an ownable trap is Common, Rare or Epic");
        row->Require(row->MaxLevel() >= 1, "the highest level is at least 1");
        row->Require(row->BaseRechargeTimePerChargeSeconds() >= 1, "a charge takes at least a second to come back");
        // The range runs one past the highest level: a trap with a highest level of 10 needs rows
        // 1 to 11.
        for (int level = 1; level <= row->MaxLevel() + 1; ++level) {
            row->Require(tables.levels->GetDataForLevel(level) != nullptr,
                         Format("the level table lacks level {0}, which this trap can reach or grow into", level));
        }
        const auto charges = tables.charges->GetDefinitionByStringId(row->ID(), false);
        // Require throws when its condition is false, so the lines after it may dereference the
        // row. The retrigger, unlock, visual and spell rows below rely on the same order.
        row->Require(charges != nullptr, "an ownable trap needs a charge row");
        // One amount per level is the minimum: a highest level of 10 accepts 10 or 11 amounts and
        // refuses 9.
        charges->Require(static_cast<int>(charges->ChargeAmounts().size()) >= row->MaxLevel(),
                         "the charges cover every level up to the highest");
        const auto retriggers = tables.retriggers->GetDefinitionByStringId(row->ID(), false);
        row->Require(retriggers != nullptr, "an ownable trap needs a retrigger row");
        const auto unlock = tables.unlocks->GetDefinitionByStringId(row->ID(), false);
        row->Require(unlock != nullptr, "an ownable trap needs an unlock row");
        unlock->Require(CharacterSortUtility::IsKnownLocation(unlock->LocationId()),
                        "the unlock location is one of L000 to L004");
        const auto visual = tables.visuals->FindVisualDefinition(row->ID());
        row->Require(visual != nullptr, "an ownable trap needs a visual row");
        // The comparison is strict, so a band whose two ends are equal is refused too.
        visual->Require(visual->TrapTriggerMax() > visual->TrapTriggerMin(), "the trigger band has a width");
        // Without a spell table these checks are skipped and the rest still count. When it is
        // present, spellTables cannot be null, though its effect and scale tables may be and are
        // passed on as they are.
        if (spells) {
            const auto spell = spells->GetDefinitionByStringId(row->SpellID(), false);
            row->Require(spell != nullptr, "a trap's spell is in the spell table");
            spell->Require(spell->CastTrigger() == SpellCastTrigger::OnTrap ||
                               spell->CastTrigger() == SpellCastTrigger::Constant,
                           "a trap's spell fires when the trap does, or all the time");
            SpellTablesCheck::CheckScales({row->SpellID()}, row->MaxLevel() + 1, spells,
                                          spellTables->spellEffects.get(), spellTables->scales.get());
        }
    }
}

} // namespace vusk::game

/*
 * Runs the popup in which the player chooses the monster and the trap for one room. Initialize
 * names the room and OpenSelection then fills the lists, shows the staff tab and subscribes to
 * outside events. A tapped card calls DefenderClicked or TrapClicked, which load an info page
 * whose callback comes back to AssignDefender or AssignTrap. These write to the current
 * DefenseSetup, and the room's cards are then found again by searching the owned units for the one
 * placed there. ChangeRoom moves the same open popup to another room.
 */
#include "game/collectables/setups/selection/DefenderSelection.h"

#include "base/Culture.h"
#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/audio/collection/CharacterSoundManager.h"
#include "game/audio/collection/CollectionSoundManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/setups/selection/DefenderSelectItem.h"
#include "game/collectables/setups/selection/DefenderSelectTrap.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapCollection.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/collectables/views/CollectableInfoPopup.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/views/RoomUIInfo.h"
#include "game/dungeon/views/RoomUITimer.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/missions/MissionTracker.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {

using namespace UIExtensions;

namespace {

/// The highest room of the defence that other players meet, whatever has been bought.
constexpr int PVP_LAST_ROOM = 7;

// Looked up on each use instead of being kept, so edits go to whichever set-up is current at that
// moment. It is null without a manager, which callers check.
DefenseSetup* ActiveSetup() {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    return setups ? setups->GetCurrentDefenseSetup() : nullptr;
}

int RarityRank(Rarity rarity) {
    return static_cast<int>(rarity);
}

/// Brings a list back to its start, at rest.
void Rewind(SproingyScrollRect* list) {
    if (list) {
        // Stopped first, so that leftover momentum does not carry the list away from its start.
        list->StopMovement();
        list->SetHorizontalNormalizedPosition(0);
    }
}

/// Binds the pooled entries to `units` in order, making the ones missing from `entryTemplate` under `container` (each
/// named `prefix` and its place), and hides those left over.
template <class Entry, class Unit>
void BindPool(DefenderSelection& screen, std::vector<engine::Ref<Entry>>& pool,
              const std::vector<std::shared_ptr<Unit>>& units, const engine::Ref<Entry>& entryTemplate,
              const engine::Ref<engine::Node>& container, std::string_view prefix) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        // The pool only grows. With 5 cards and 3 units, cards 0 to 2 are bound and 3 and 4
        // hidden; with 7 units, two more are made. Without a template or container, units beyond
        // the pool simply get no card.
        if (pool.size() <= i && entryTemplate && container) {
            Entry& made = engine::Instantiate(*entryTemplate, container.Get());
            made.GetNode().SetName(std::string(prefix) + std::to_string(i));
            pool.emplace_back(made);
        }
        if (i < pool.size() && pool[i]) {
            // Shown before it is bound, because a card subscribes to its unit only while it is
            // active and enabled.
            SetVisible(pool[i], true);
            pool[i]->Initialize(screen, units[i].get());
        }
    }
    for (std::size_t i = units.size(); i < pool.size(); ++i) {
        SetVisible(pool[i], false);
    }
}

} // namespace

void DefenderSelection::Describe(engine::Type<DefenderSelection>& type) {
    type.Base<Popup>()
        .Field("staffGridContainer", &DefenderSelection::m_staffGridContainer)
        .Field("trapsGridContainer", &DefenderSelection::m_trapsGridContainer)
        .Field("staffList", &DefenderSelection::m_staffList)
        .Field("trapList", &DefenderSelection::m_trapList)
        .Field("staffGridScrollRect", &DefenderSelection::m_staffGridScrollRect)
        .Field("trapGridScrollRect", &DefenderSelection::m_trapGridScrollRect)
        .Field("noTrapText", &DefenderSelection::m_noTrapText)
        .Field("noDefenderText", &DefenderSelection::m_noDefenderText)
        .Field("staffTemplate", &DefenderSelection::m_staffTemplate)
        .Field("trapTemplate", &DefenderSelection::m_trapTemplate)
        .Field("currentDefenderItem", &DefenderSelection::m_currentDefenderItem)
        .Field("currentTrapItem", &DefenderSelection::m_currentTrapItem)
        .Field("noDefenderContainer", &DefenderSelection::m_noDefenderContainer)
        .Field("noTrapContainer", &DefenderSelection::m_noTrapContainer)
        .Field("tabs", &DefenderSelection::m_tabs)
        .Field("roomUIInfo", &DefenderSelection::m_roomUIInfo)
        .Field("roomUITimer", &DefenderSelection::m_roomUITimer)
        .Field("productionPanel", &DefenderSelection::m_productionPanel)
        .Field("beingAuditedAlertObject", &DefenderSelection::m_beingAuditedAlertObject)
        .Field("roomName", &DefenderSelection::m_roomName)
        .Field("leftArrow", &DefenderSelection::m_leftArrowObject)
        .Field("rightArrow", &DefenderSelection::m_rightArrowObject)
        .Field("factionBonusText", &DefenderSelection::m_factionBonusText)
        .Action("StaffTabClicked", &DefenderSelection::StaffTabClicked)
        .Action("TrapsTabClicked", &DefenderSelection::TrapsTabClicked)
        .Action("OnLeftArrowPressed", &DefenderSelection::OnLeftArrowPressed)
        .Action("OnRightArrowPressed", &DefenderSelection::OnRightArrowPressed);
}

// Life.

void DefenderSelection::OnCreate() {
    Popup::OnCreate();
    m_currencyGenerator = nullptr;
    m_selectedDefender = nullptr;
    m_selectedTrap = nullptr;
    m_currentResult = Result::Cancel;
    m_defenderItems.clear();
    m_trapItems.clear();
    // The templates are only copied from, never bound to a unit, so they stay hidden; BindPool
    // shows each copy it uses.
    SetVisible(m_staffTemplate, false);
    SetVisible(m_trapTemplate, false);
}

void DefenderSelection::OnEnable() {
    m_state = DefenderState::Shown;
    Vorlan::Localisation::OnLanguageChangedEvent().Add(this, &DefenderSelection::OnLanguageChanged);
    if (const auto dungeon = EnvironmentManager::Instance()) {
        // Paired with the call in OnDisable, so the dungeon's room objects are concealed just as
        // long as this component is enabled.
        dungeon->ConcealRoomObjects(true);
    }
}

void DefenderSelection::OnDisable() {
    m_state = DefenderState::Hidden;
    Vorlan::Localisation::OnLanguageChangedEvent().Remove(this, &DefenderSelection::OnLanguageChanged);
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->ConcealRoomObjects(false);
    }
}

void DefenderSelection::OnDestroy() {
    // Covers a popup destroyed without going through PutAway. After a normal close the flag is
    // already clear and this does nothing.
    Unregister();
}

void DefenderSelection::Unregister() {
    // The flag is cleared before the managers are looked up, so a missing manager skips its own
    // removal without holding up the other.
    if (!std::exchange(m_registered, false)) {
        return;
    }
    if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>()) {
        rooms->OnMultipliersChanged.Remove(this, &DefenderSelection::OnMultipliersChanged);
    }
    if (const auto factions = FactionsManager::Instance()) {
        factions->ShowDefenderBonus.Remove(this, &DefenderSelection::ShowDefenderBonus);
    }
}

void DefenderSelection::Register() {
    // Keeps a second OpenSelection without a close in between from adding the handlers twice.
    if (std::exchange(m_registered, true)) {
        return;
    }
    if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>()) {
        rooms->OnMultipliersChanged.Add(this, &DefenderSelection::OnMultipliersChanged);
    }
    if (const auto factions = FactionsManager::Instance()) {
        // Added before IdentifyDefenderFaction is called, since the handler has to be in place to
        // receive the answer.
        factions->ShowDefenderBonus.Add(this, &DefenderSelection::ShowDefenderBonus);
        // Tells the line at once.
        factions->IdentifyDefenderFaction();
    }
}

void DefenderSelection::ShowDefenderBonus(FactionsManager::DominantFaction dominantFaction) {
    // A modifier of exactly 1 changes nothing, so the line is hidden, as it is when no faction
    // dominates. The text gets the gain in percent: a modifier of 2 is written as 100.
    const bool shown = dominantFaction.modifier != 1 && dominantFaction.dominantFaction != Faction::Null;
    SetVisible(m_factionBonusText, shown);
    UIExtensions::SetLocalisedText(
        m_factionBonusText.Get(), "DEFENDER_SELECT_FACTION_BONUS",
        {(dominantFaction.modifier - 1) * 100, std::string(ToString(dominantFaction.dominantFaction))});
}

// Only stores the target and draws nothing. It has to come before OpenSelection, which reads both
// indexes to find the room's monster and trap. A null room falls back to index 0.
void DefenderSelection::Initialize(int environmentIndex, CurrencyGenerator* room) {
    m_environmentIndex = environmentIndex;
    m_currencyGenerator = room;
    m_roomIndex = room ? room->Index() : 0;
    m_currentResult = Result::Cancel;
}

// The order matters: the two Populate calls load the owned units, which the staff tab needs to
// decide on its empty text and the assigned-unit searches need to find the room's occupants.
// RefreshPick follows once the cards are bound.
void DefenderSelection::OpenSelection() {
    m_open = true;
    m_state = DefenderState::Shown;
    PopulateStaff();
    PopulateTraps();
    StaffTabClicked();
    PopulateRoomUI();
    RefreshNavigationArrows();
    RefreshAssignedDefender();
    RefreshAssignedTrap();
    RefreshPick();
    Register();
}

void DefenderSelection::Close() {
    // Refused while another popup lies over the selection, which then stays as it is.
    if (CanClose()) {
        PutAway();
    }
    Popup::Close();
}

/// The page goes first, as a page whose Assign no longer has a choice to answer would mislead; the choice then goes
/// from under it while it shrinks away, or from under whatever else lies over it.
void DefenderSelection::CloseScreenForEmergency() {
    // Only a page that is open and willing to close is closed here; otherwise it stays and the
    // selection is dealt with regardless.
    if (CollectableInfoPopup* page = m_infoPopup.Get(); page && page->IsOpen() && page->CanClose()) {
        page->Close();
    }
    if (CanClose()) {
        Close();
    } else if (CurrentState() != State::Closed) {
        // Something still blocks an ordinary close, so the clean-up is done by hand and the popup
        // shut through CloseNow. The state check avoids doing this to a selection that is already
        // closed.
        PutAway();
        CloseNow();
    }
}

// The clean-up shared by the ordinary and the forced close. It may run more than once, as
// Unregister ignores a repeated call.
void DefenderSelection::PutAway() {
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->RoomZeroCamera(1);
    }
    m_state = DefenderState::Hidden;
    m_open = false;
    Unregister();
}

bool DefenderSelection::BackPressed() {
    // Back leads from the trap list to the monsters before it leaves the popup. This goes by the
    // list being visible, and the list is hidden when no traps are owned, so in that case the
    // popup handles the press.
    if (m_trapList && m_trapList->IsActiveSelf()) {
        StaffTabClicked();
        return true;
    }
    return Popup::BackPressed();
}

void DefenderSelection::OnMultipliersChanged() {
    // Only the timer is refreshed; the room and its other figures are left as they are.
    if (m_currencyGenerator && m_roomUITimer) {
        m_roomUITimer->Refresh();
    }
}

void DefenderSelection::OnLanguageChanged() {
    Refresh();
    // The cards of the room's guard and trap write their names too, not only those of the lists.
    if (m_currentDefender && m_currentDefenderItem) {
        m_currentDefenderItem->Populate();
    }
    if (m_currentTrap && m_currentTrapItem) {
        m_currentTrapItem->Populate();
    }
    // Only the traps listed: a card of the pool that is put away stays so.
    for (const auto& entry : m_trapItems) {
        if (entry && entry->GetNode().IsActive()) {
            entry->Populate();
        }
    }
}

void DefenderSelection::Refresh() {
    // Put-away cards are included, which is harmless here: a monster card's Populate fills in its
    // parts without showing the card again, unlike a trap card's.
    for (const auto& entry : m_defenderItems) {
        if (entry) {
            entry->Populate();
        }
    }
    RefreshPick();
}

// Lists.

bool DefenderSelection::SortDefendersGenerally(const Defender& a, const Defender& b) {
    // Rarest first, then highest level, then by id in descending order, so of two equal monsters
    // with ids "a" and "b", "b" comes first. Equal ids give false, as a sort's comparison must.
    // The id order follows the device's culture and may differ between devices.
    if (a.Rarity() != b.Rarity()) {
        return RarityRank(a.Rarity()) > RarityRank(b.Rarity());
    }
    if (a.Level() != b.Level()) {
        return a.Level() > b.Level();
    }
    return Culture::Device().Compare(a.Id(), b.Id()) > 0;
}

bool DefenderSelection::SortTrapsGenerally(const Trap& a, const Trap& b) {
    // The same order as for monsters, so the two tabs read alike.
    if (a.Rarity() != b.Rarity()) {
        return RarityRank(a.Rarity()) > RarityRank(b.Rarity());
    }
    if (a.Level() != b.Level()) {
        return a.Level() > b.Level();
    }
    return Culture::Device().Compare(a.Id(), b.Id()) > 0;
}

void DefenderSelection::PopulateStaff() {
    m_currentResult = Result::Cancel;
    Rewind(m_staffGridScrollRect.Get());
    const auto characters = ManagerCollection::Get<CharacterManager>();
    // This list holds the monsters by shared pointer, while the cards keep only weak links, and
    // the room search, the info page and the mission count all read it.
    m_ownedDefenders = characters ? characters->GetOwnedDefenders() : std::vector<std::shared_ptr<Defender>>{};
    // Stable, so monsters that compare equal keep the order in which the manager returned them.
    std::ranges::stable_sort(m_ownedDefenders,
                             [](const auto& a, const auto& b) { return SortDefendersGenerally(*a, *b); });
    BindPool(*this, m_defenderItems, m_ownedDefenders, m_staffTemplate, m_staffGridContainer, "Defender");
}

void DefenderSelection::PopulateTraps() {
    m_currentResult = Result::Cancel;
    Rewind(m_trapGridScrollRect.Get());
    m_ownedTraps.clear();
    // Traps come from the current set-up, not from TrapManager, so without a set-up the list is
    // empty and the traps tab shows its text instead.
    if (const DefenseSetup* setup = ActiveSetup()) {
        for (const auto& trap : setup->Traps()) {
            if (trap->IsOwned()) {
                m_ownedTraps.push_back(trap);
            }
        }
    }
    std::ranges::stable_sort(m_ownedTraps, [](const auto& a, const auto& b) { return SortTrapsGenerally(*a, *b); });
    BindPool(*this, m_trapItems, m_ownedTraps, m_trapTemplate, m_trapsGridContainer, "Trap");
}

void DefenderSelection::StaffTabClicked() {
    TabGroup::Select(m_tabs, TabState::Staff);
    SetVisible(m_staffList, true);
    SetVisible(m_trapList, false);
    SetVisible(m_noTrapText, false);
    // Reads the list filled by PopulateStaff, which therefore has to run before this tab is
    // selected.
    SetVisible(m_noDefenderText, m_ownedDefenders.empty());
    // Through the manager, so that the badges that count unseen monsters hear of it.
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        characters->MarkAllSeenInCollection();
    }
}

void DefenderSelection::TrapsTabClicked() {
    TabGroup::Select(m_tabs, TabState::Traps);
    SetVisible(m_staffList, false);
    SetVisible(m_noDefenderText, false);
    // The list and the text stand in for each other: exactly one of them is wanted, depending on
    // whether there is a trap to show.
    SetVisible(m_trapList, !m_ownedTraps.empty());
    SetVisible(m_noTrapText, m_ownedTraps.empty());
    if (const auto traps = ManagerCollection::Get<TrapManager>()) {
        traps->MarkAllSeenInCollection();
    }
}

// The room.

bool DefenderSelection::EditsPvPDefense() const {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    // Without a CharacterManager this counts as the ordinary defence.
    return characters && characters->InPvPDefenseSetup();
}

int DefenderSelection::LastReachableRoom() const {
    // The PvP defence ignores how many rooms are unlocked, so its arrows and ChangeRoom go up to
    // the fixed last room.
    if (EditsPvPDefense()) {
        return PVP_LAST_ROOM;
    }
    return GetIndexOfDeepestUnlockedRoom();
}

int DefenderSelection::GetIndexOfDeepestUnlockedRoom() const {
    const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
    const CurrencyGeneratorGroup* location = rooms ? rooms->GetCurrencyGeneratorGroup(m_environmentIndex) : nullptr;
    // Turns a count into an index: 3 unlocked rooms give 2. None unlocked gives -1, which hides
    // the right arrow and which ChangeRoom raises to 0. An unknown location gives 0.
    return location ? location->CountUnlockedGenerators() - 1 : 0;
}

void DefenderSelection::RefreshNavigationArrows() {
    // With 2 as the last reachable room, room 0 shows only the right arrow, room 1 both and room 2
    // only the left one.
    SetVisible(m_leftArrowObject, m_roomIndex > 0);
    SetVisible(m_rightArrowObject, m_roomIndex < LastReachableRoom());
}

void DefenderSelection::ChangeRoom(int room) {
    // The upper bound is raised to at least 0, since std::clamp needs its low bound not to exceed
    // its high one.
    const int last = std::max(LastReachableRoom(), 0);
    const int clamped = std::clamp(room, 0, last);
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->LerpToRoom(clamped);
        dungeon->RoomZeroCamera(clamped);
    }
    // Stored before the refreshes below, which all read it to decide what the new room shows.
    m_roomIndex = clamped;
    const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
    m_currencyGenerator = rooms ? rooms->GetGenerator(EnvironmentManager::CurrentEnvironmentIndex(), clamped) : nullptr;
    // The pick belonged to the room just left. Clearing it removes the outline in RefreshPick, and
    // an info page still loading finds no selection and is not filled.
    m_selectedDefender = nullptr;
    m_selectedTrap = nullptr;
    PopulateRoomUI();
    RefreshNavigationArrows();
    RefreshAssignedTrap();
    RefreshAssignedDefender();
    RefreshPick();
}

bool DefenderSelection::HasBeenVisitedByRaidersInCurrentRaid() const {
    // Raids matter only to the player's own ordinary defence; a dungeon belonging to someone else
    // or the PvP defence never counts as visited.
    if (!EnvironmentManager::IsInOwnDungeon() || EditsPvPDefense()) {
        return false;
    }
    const auto raids = ManagerCollection::Get<RaidManager>();
    const Raid* raid = raids ? raids->GetRaidInEnvironment(EnvironmentManager::CurrentEnvironmentIndex()) : nullptr;
    // The room the raiders have reached counts as visited too: with 3 reached, rooms 0 to 3 give
    // true and room 4 false.
    return raid && RaidManager::IsActive(raid) && raid->RoomIndexReached() >= m_roomIndex;
}

void DefenderSelection::PopulateRoomUI() {
    SetLocalisedText(m_roomName.Get(), LocalisationStrings::GetRoomName(m_environmentIndex, m_roomIndex));
    const bool pvp = EditsPvPDefense();
    // Both cases hide production, but the alert is for a raid alone, so while the PvP defence is
    // edited neither is shown.
    if (HasBeenVisitedByRaidersInCurrentRaid() || pvp) {
        SetVisible(m_productionPanel, false);
        SetVisible(m_beingAuditedAlertObject, !pvp);
        return;
    }
    SetVisible(m_beingAuditedAlertObject, false);
    // Without a generator for this room the panel goes away, so it does not keep showing the
    // previous room's figures.
    SetVisible(m_productionPanel, m_currencyGenerator != nullptr);
    if (CurrencyGenerator* room = m_currencyGenerator.Get()) {
        if (m_roomUIInfo) {
            m_roomUIInfo->Initialise(*room);
            m_roomUIInfo->EnableUI(true);
            m_roomUIInfo->Refresh();
        }
        if (m_roomUITimer) {
            m_roomUITimer->Initialise(*room);
            m_roomUITimer->EnableUI(true);
            m_roomUITimer->Refresh();
        }
    }
}

void DefenderSelection::RefreshAssignedDefender() {
    // Found afresh from the monsters' own placement instead of being carried over from the last
    // assignment, so the card shows what the set-up really did. Both indexes must match, as the
    // same room number exists in every environment.
    m_currentDefender = nullptr;
    for (const auto& defender : m_ownedDefenders) {
        if (defender->GetActiveRoomIndex() == m_roomIndex &&
            defender->GetActiveEnvironmentIndex() == m_environmentIndex) {
            m_currentDefender = defender.get();
            break;
        }
    }
    if (Defender* defender = m_currentDefender.Get()) {
        // Made visible before Initialize, for the same reason as in BindPool: an inactive card
        // would not subscribe.
        SetVisible(m_currentDefenderItem, true);
        if (m_currentDefenderItem) {
            m_currentDefenderItem->Initialize(*this, defender);
        }
        SetVisible(m_noDefenderContainer, false);
    } else {
        SetVisible(m_currentDefenderItem, false);
        SetVisible(m_noDefenderContainer, true);
    }
    // The list cards carry a mark for placed monsters, which an assignment or removal may have
    // changed. Pooled cards that are put away are skipped.
    for (const auto& entry : m_defenderItems) {
        if (entry && entry->GetNode().IsActiveSelf()) {
            entry->Populate();
        }
    }
}

void DefenderSelection::RefreshAssignedTrap() {
    // Works like the monster search, on the list from PopulateTraps, but leaves the cards in the
    // trap list alone.
    m_currentTrap = nullptr;
    for (const auto& trap : m_ownedTraps) {
        if (trap->RoomIndex() == m_roomIndex && trap->EnvironmentIndex() == m_environmentIndex) {
            m_currentTrap = trap.get();
            break;
        }
    }
    if (Trap* trap = m_currentTrap.Get()) {
        SetVisible(m_currentTrapItem, true);
        if (m_currentTrapItem) {
            m_currentTrapItem->Initialize(*this, trap);
        }
        SetVisible(m_noTrapContainer, false);
    } else {
        SetVisible(m_currentTrapItem, false);
        SetVisible(m_noTrapContainer, true);
    }
}

// Picking.

void DefenderSelection::PlayPokeSounds(Defender& defender) const {
    if (const auto voices = CharacterSoundManager::Instance()) {
        voices->PlayPokeSound(&defender);
    }
    if (const auto collection = CollectionSoundManager::Instance()) {
        collection->PlayPokeSound(&defender, CollectionAudioKey::Poke, false);
    }
}

void DefenderSelection::DefenderClicked(Defender* defender) {
    if (!defender) {
        return;
    }
    m_state = DefenderState::MonsterInfo;
    m_selectedDefender = defender;
    // Monster and trap are never picked together, so choosing one drops the other and RefreshPick
    // outlines a single card.
    m_selectedTrap = nullptr;
    PlaySound(SFXAudioKey::MonsterSelectInfoPopup);
    PlayPokeSounds(*defender);
    StartRoutine(DisplayDefenderInfo());
    RefreshPick();
}

engine::Routine DefenderSelection::DisplayDefenderInfo() {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(PopupType::CollectableInfo, loaded);
    auto* info = dynamic_cast<CollectableInfoPopup*>(loaded.Get());
    m_infoPopup = info;
    // Read after the wait, not before it: the player may have picked something else or changed
    // room while the page was loading. A cleared pick ends the routine with the page left
    // unfilled.
    Defender* selected = m_selectedDefender.Get();
    if (!info || !selected) {
        co_return;
    }
    // The page takes a shared pointer, so the one owning the picked monster is looked up in the
    // list. It stays null if the monster is no longer there.
    std::shared_ptr<Defender> shown;
    for (const auto& defender : m_ownedDefenders) {
        if (defender.get() == selected) {
            shown = defender;
        }
    }
    // The callback can run long after this routine has ended, so it holds a Ref to the selection
    // and checks it instead of capturing a plain this. The assignment then uses the room the
    // selection is on at that time.
    info->PopulateDefender(
        m_ownedDefenders, shown, SelectMenu::DefensePicker,
        [self = engine::Ref<DefenderSelection>(this)](const std::shared_ptr<Defender>& defender) {
            if (DefenderSelection* screen = self.Get()) {
                screen->AssignDefender(defender.get());
            }
        },
        {}, m_environmentIndex, m_roomIndex);
}

void DefenderSelection::TrapClicked(Trap* trap) {
    if (!trap) {
        return;
    }
    m_state = DefenderState::TrapInfo;
    m_selectedTrap = trap;
    // Dropping the monster also keeps a monster page that is still loading from being filled.
    m_selectedDefender = nullptr;
    StartRoutine(DisplayTrapInfo());
    PlaySound(SFXAudioKey::MonsterSelectInfoPopup);
    RefreshPick();
}

engine::Routine DefenderSelection::DisplayTrapInfo() {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(PopupType::CollectableInfo, loaded);
    auto* info = dynamic_cast<CollectableInfoPopup*>(loaded.Get());
    m_infoPopup = info;
    // Checked after the wait, as for monsters, because the pick may have changed meanwhile.
    Trap* selected = m_selectedTrap.Get();
    if (!info || !selected) {
        co_return;
    }
    std::shared_ptr<Trap> shown;
    for (const auto& trap : m_ownedTraps) {
        if (trap.get() == selected) {
            shown = trap;
        }
    }
    info->PopulateTrap(
        m_ownedTraps, shown, SelectMenu::DefensePicker,
        [self = engine::Ref<DefenderSelection>(this)](const std::shared_ptr<Trap>& trap) {
            if (DefenderSelection* screen = self.Get()) {
                screen->AssignTrap(trap.get());
            }
        },
        m_environmentIndex, m_roomIndex);
}

/// The card last opened stays outlined, so that the player sees where they came from.
void DefenderSelection::RefreshPick() {
    const Defender* defender = m_selectedDefender.Get();
    const Trap* trap = m_selectedTrap.Get();
    for (const auto& entry : m_defenderItems) {
        if (entry) {
            // The null test comes first because a card with nothing bound returns null too, and
            // would otherwise match an empty pick and be outlined.
            entry->ShowPicked(defender && entry->BoundDefender() == defender);
        }
    }
    for (const auto& entry : m_trapItems) {
        if (entry) {
            entry->ShowPicked(trap && entry->BoundTrap() == trap);
        }
    }
}

void DefenderSelection::AssignDefender(Defender* defender) {
    if (!defender) {
        return;
    }
    // Confirming the monster that already stands in the room takes it out, so the same button
    // serves to place and to remove.
    if (defender == m_currentDefender.Get()) {
        UnassignDefender();
        return;
    }
    if (DefenseSetup* setup = ActiveSetup()) {
        setup->AssignCharacter(defender, m_environmentIndex, m_roomIndex);
    }
    m_currentResult = Result::Selected;
    PlaySound(SFXAudioKey::MonsterSelectAssign);
    PlayPokeSounds(*defender);
    // Runs after the set-up has changed, since it reads the monsters' placement to fill the room's
    // card and renew the marks in the list.
    RefreshAssignedDefender();
    defender->AssignedUpdate(0);
    CheckAssignedDefenders();
}

void DefenderSelection::UnassignDefender() {
    if (DefenseSetup* setup = ActiveSetup()) {
        // Clears whatever stands in this room, without naming a monster, so it also works from an
        // empty card.
        setup->UnassignCharacter(m_environmentIndex, m_roomIndex);
    }
    m_currentDefender = nullptr;
    RefreshAssignedDefender();
    m_currentResult = Result::Unassign;
}

void DefenderSelection::AssignTrap(Trap* trap) {
    // Kept before UnassignTrap, which resets m_currentTrap. The comparison below needs the old
    // trap: with A in the room, confirming A only takes it out, while confirming B takes A out and
    // sets B. A null trap just empties the room.
    Trap* current = m_currentTrap.Get();
    UnassignTrap(current);
    if (!trap || trap == current) {
        return;
    }
    if (DefenseSetup* setup = ActiveSetup()) {
        setup->AssignTrap(trap->Id(), m_environmentIndex, m_roomIndex);
    }
    RefreshAssignedTrap();
}

void DefenderSelection::UnassignTrap(Trap* trap) {
    if (!trap) {
        return;
    }
    if (DefenseSetup* setup = ActiveSetup()) {
        setup->UnassignTrap(trap->Id());
    }
    m_currentTrap = nullptr;
    // Searches again, so the room's card gives way to the empty container once the trap no longer
    // reports this room.
    RefreshAssignedTrap();
    m_currentResult = Result::Unassign;
}

void DefenderSelection::CheckAssignedDefenders() const {
    // Counts every owned monster that is assigned, not just the one in this room, so the tracker
    // is given a total and not a change.
    const auto placed =
        std::ranges::count_if(m_ownedDefenders, [](const auto& defender) { return defender->IsAssigned(); });
    if (MissionTracker* missions = MissionTracker::Get()) {
        missions->RoomsOccupied(static_cast<int>(placed));
    }
}

} // namespace vusk::game

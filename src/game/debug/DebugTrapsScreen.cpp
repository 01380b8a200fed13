/*
 * Lets one trap be chosen from a sorted list and changed, alone or together with the others.
 * OnCreate takes the list from the TrapManager once and sorts it; m_index is a position in that
 * list and CurrentTrap turns it into a trap or null. The buttons change the trap objects, which
 * the list shares with the manager, and then call Populate to redraw the name and details. The
 * order is not renewed after a purchase, so the chosen trap stays the same while the tab exists.
 */
#include "game/debug/DebugTrapsScreen.h"

#include "engine/canvas/text/Text.h"
#include "engine/canvas/widgets/InputField.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapDefinition.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/debug/DebugCollectables.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

// Null without a manager, so callers check the result before they use it.
DefenseSetup* CurrentSetup() {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    return setups ? setups->GetCurrentDefenseSetup() : nullptr;
}

// Returns a list of its own, whose shared pointers keep the traps alive while a caller goes
// through it. Without a manager it is empty, and the loops over it do nothing.
std::vector<std::shared_ptr<Trap>> OwnedTraps() {
    const auto traps = ManagerCollection::Get<TrapManager>();
    return traps ? traps->GetOwnedTraps() : std::vector<std::shared_ptr<Trap>>();
}

} // namespace

void DebugTrapsScreen::Describe(engine::Type<DebugTrapsScreen>& type) {
    type.Field("trapName", &DebugTrapsScreen::m_trapName)
        .Field("details", &DebugTrapsScreen::m_details)
        .Field("duplicatesInput", &DebugTrapsScreen::m_duplicatesInput)
        .Field("levelsInput", &DebugTrapsScreen::m_levelsInput)
        .Action("ChangeTrap", &DebugTrapsScreen::ChangeTrap)
        .Action("BuyTrap", &DebugTrapsScreen::BuyTrap)
        .Action("BuyAllTraps", &DebugTrapsScreen::BuyAllTraps)
        .Action("UnlockAllTraps", &DebugTrapsScreen::UnlockAllTraps)
        .Action("PromoteTrap", &DebugTrapsScreen::PromoteTrap)
        .Action("LevelAllTraps", &DebugTrapsScreen::LevelAllTraps)
        .Action("AddDuplicates", &DebugTrapsScreen::AddDuplicates)
        .Action("AddDuplicatesAll", &DebugTrapsScreen::AddDuplicatesAll)
        .Action("RandomAssignTrap", &DebugTrapsScreen::RandomAssignTrap);
}

// The order matters: the list is filled and sorted before the index is fitted to its size, and
// only then is there a trap to show. LoadProfile takes over the stored index unchecked, so a
// number from a longer list is brought into range here.
void DebugTrapsScreen::OnCreate() {
    DebugMenuTab::OnCreate();
    if (const auto traps = ManagerCollection::Get<TrapManager>()) {
        m_traps = traps->Traps();
    }
    DebugCollectables::SortOwnedFirst(m_traps);
    m_index = Clamped(m_index, static_cast<int>(m_traps.size()));
    Populate();
}

void DebugTrapsScreen::SaveProfile() {
    // This is a position in the sorted list, not a trap's identifier, so it has a meaning only
    // together with the order that OnCreate makes.
    Store("SelectedTrap", static_cast<std::int32_t>(m_index));
}

void DebugTrapsScreen::LoadProfile() {
    m_index = StoredInt("SelectedTrap", 0);
}

// The one place where m_index becomes a trap. The range check covers an empty list and an index
// not yet clamped, and gives null for both. The pointer is borrowed from m_traps and must not be
// deleted.
Trap* DebugTrapsScreen::CurrentTrap() const {
    return m_index >= 0 && m_index < static_cast<int>(m_traps.size()) ? m_traps[m_index].get() : nullptr;
}

void DebugTrapsScreen::ChangeTrap(bool increment) {
    // Stepping needs at least one place to land on, so an empty list is left alone.
    if (!m_traps.empty()) {
        m_index = Stepped(m_index, static_cast<int>(m_traps.size()), increment);
        Populate();
    }
}

void DebugTrapsScreen::BuyTrap() {
    if (Trap* trap = CurrentTrap()) {
        trap->Adopt();
    }
    Populate();
}

void DebugTrapsScreen::BuyAllTraps() {
    // Goes over the manager's own list instead of m_traps. Both hold pointers to the same traps,
    // so Populate sees the result without the list being taken again.
    if (const auto traps = ManagerCollection::Get<TrapManager>()) {
        DebugCollectables::BuyAll(traps->Traps());
    }
    Populate();
}

void DebugTrapsScreen::UnlockAllTraps() {
    if (const auto traps = ManagerCollection::Get<TrapManager>()) {
        DebugCollectables::UnlockAll(traps->Traps());
    }
    Populate();
}

void DebugTrapsScreen::PromoteTrap() {
    Trap* trap = CurrentTrap();
    // Whether it can rise at all is asked once, before the first level.
    const bool canLevel = trap && trap->CanLevelUp();
    // With no trap chosen canLevel is false, so the function handed over never touches the null
    // pointer. The text is redrawn only when RepeatFromInput reports true.
    if (DebugCollectables::RepeatFromInput(m_levelsInput, [trap, canLevel] {
            if (canLevel) {
                trap->LevelUp();
            }
        })) {
        Populate();
    }
}

void DebugTrapsScreen::LevelAllTraps() {
    // The owned traps are collected once before the repeats, so each repeat raises the same traps
    // by one LevelUp call apiece.
    const std::vector<std::shared_ptr<Trap>> owned = OwnedTraps();
    if (DebugCollectables::RepeatFromInput(m_levelsInput, [&owned] {
            for (const auto& trap : owned) {
                trap->LevelUp();
            }
        })) {
        Populate();
    }
}

void DebugTrapsScreen::AddDuplicates() {
    const std::optional<int> amount = InputInt(m_duplicatesInput);
    // Both a chosen trap and a readable amount are needed; otherwise neither the trap nor the text
    // changes.
    if (Trap* trap = CurrentTrap(); trap && amount) {
        trap->AddDuplicates(*amount);
        Populate();
    }
}

void DebugTrapsScreen::AddDuplicatesAll() {
    if (const std::optional<int> amount = InputInt(m_duplicatesInput)) {
        for (const auto& trap : OwnedTraps()) {
            trap->AddDuplicates(*amount);
        }
        Populate();
    }
}

void DebugTrapsScreen::RandomAssignTrap() {
    DefenseSetup* setup = CurrentSetup();
    const auto room = DebugCollectables::RandomOwnedRoom();
    // Three things can be missing here: the setup, the trap and the drawn room. Nothing is
    // assigned unless all are there, and the redraw below runs either way, so a failed draw simply
    // shows the old placement.
    if (Trap* trap = CurrentTrap(); setup && trap && room) {
        setup->AssignTrap(trap->Id(), room->first, room->second);
    }
    Populate();
}

void DebugTrapsScreen::Populate() {
    Trap* trap = CurrentTrap();
    // The definition supplies the identifier and the spell below, so a trap without one is treated
    // like no trap at all.
    if (!trap || !trap->Definition()) {
        ShowText(m_trapName, "-");
        return;
    }
    ShowText(m_trapName, DebugCollectables::Label(
                             *trap, Vorlan::Localisation::Translate(LocalisationStrings::GetTrapName(trap->Id()))));
    // Filled in by FindTrapAssignment and read only when placed is true. Without a setup the
    // search is skipped and the room shows as "Not Assigned".
    int location = -1;
    int room = -1;
    const DefenseSetup* setup = CurrentSetup();
    const bool placed = setup && setup->FindTrapAssignment(trap->Id(), location, room);
    ShowText(m_details, Format("ID: {0}\nOwned: {1}   Unlocked: {2}   Level: {3} / {4}\nRoom: {5}\n"
                               "Duplicates: {6} / {7}   Charges: {8} / {9}\nSpell: {10}",
                               trap->Definition()->ID(), YesNo(trap->IsOwned()), YesNo(trap->IsUnlocked()),
                               trap->Level(), trap->MaxLevel(),
                               placed ? LocalisationStrings::GetRoomName(location, room) : std::string("Not Assigned"),
                               trap->Duplicates(), trap->DuplicatesRequiredForNextLevel(), trap->Charges(),
                               trap->MaxCharges(), trap->Definition()->SpellID()));
}

} // namespace vusk::game

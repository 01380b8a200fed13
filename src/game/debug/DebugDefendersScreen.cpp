/*
 * Lets a developer step through the defenders and change the selected one, or all of them, by
 * levels, duplicates, ownership, health and room. The list is fetched and sorted once in OnCreate,
 * and m_index points into it; Selected turns that index into a defender or null, which the actions
 * on one defender test first. Most actions change the game objects directly and then call Refresh
 * to rewrite the texts. Health and the revive wait are instead written at every update, as they
 * change without a button press.
 */
#include "game/debug/DebugDefendersScreen.h"

#include "base/Format.h"
#include "base/Random.h"
#include "engine/Engine.h"
#include "engine/canvas/text/Text.h"
#include "engine/canvas/widgets/InputField.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/debug/DebugCollectables.h"
#include "game/debug/DebugWidgets.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/spells/SpellDefinition.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace vusk::game {
namespace {

// The setup in which both random assignments place defenders and where Refresh looks up a room.
// Null when there is no setup manager, so callers test the result.
DefenseSetup* OwnAuditSetup() {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    return setups ? setups->GetDefenseSetup(DefenseSetupType::OwnAuditDefense) : nullptr;
}

} // namespace

void DebugDefendersScreen::Describe(engine::Type<DebugDefendersScreen>& type) {
    type.Field("defenderName", &DebugDefendersScreen::m_defenderName)
        .Field("details", &DebugDefendersScreen::m_details)
        .Field("spellsText", &DebugDefendersScreen::m_spellsText)
        .Field("healthText", &DebugDefendersScreen::m_healthText)
        .Field("duplicatesInput", &DebugDefendersScreen::m_duplicatesInput)
        .Field("levelsInput", &DebugDefendersScreen::m_levelsInput)
        .Field("immortalButton", &DebugDefendersScreen::m_immortalButton)
        .Action("ChangeDefender", &DebugDefendersScreen::ChangeDefender)
        .Action("PromoteDefender", &DebugDefendersScreen::PromoteDefender)
        .Action("AddLevelAll", &DebugDefendersScreen::AddLevelAll)
        .Action("AddDuplicates", &DebugDefendersScreen::AddDuplicates)
        .Action("AddDuplicatesAll", &DebugDefendersScreen::AddDuplicatesAll)
        .Action("UnlockAllDefenders", &DebugDefendersScreen::UnlockAllDefenders)
        .Action("BuyAllDefenders", &DebugDefendersScreen::BuyAllDefenders)
        .Action("BuyDefender", &DebugDefendersScreen::BuyDefender)
        .Action("KillAllDefenders", &DebugDefendersScreen::KillAllDefenders)
        .Action("ReviveAllDefenders", &DebugDefendersScreen::ReviveAllDefenders)
        .Action("ChangeHealth", &DebugDefendersScreen::ChangeHealth)
        .Action("ToggleDefenderImmortality", &DebugDefendersScreen::ToggleDefenderImmortality)
        .Action("RandomAssignDefender", &DebugDefendersScreen::RandomAssignDefender)
        .Action("RandomAssignAll", &DebugDefendersScreen::RandomAssignAll);
}

void DebugDefendersScreen::OnCreate() {
    DebugMenuTab::OnCreate();
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        m_defenders = characters->Defenders();
    }
    // Sorted only here: a defender bought later keeps its place in the list, and m_index goes on
    // pointing at the same one until the tab is created again.
    DebugCollectables::SortOwnedFirst(m_defenders);
    // A stored index may come from a longer list of an earlier version.
    m_index = Clamped(m_index, static_cast<int>(m_defenders.size()));
    Refresh();
}

void DebugDefendersScreen::SaveProfile() {
    // What is stored is a position in m_defenders, not an identifier, so it has meaning only
    // together with the order that OnCreate gives the list.
    Store("SelectedDefender", static_cast<std::int32_t>(m_index));
    Store("DuplicateAmount", InputText(m_duplicatesInput));
}

void DebugDefendersScreen::LoadProfile() {
    m_index = StoredInt("SelectedDefender", 0);
    SetInputText(m_duplicatesInput, StoredText("DuplicateAmount", "25"));
}

// Null for an empty list or an index outside it. The pointer is borrowed from the shared pointer
// in m_defenders, so it must not be kept beyond that list.
Defender* DebugDefendersScreen::Selected() const {
    return m_index >= 0 && m_index < static_cast<int>(m_defenders.size()) ? m_defenders[m_index].get() : nullptr;
}

void DebugDefendersScreen::ChangeDefender(bool increment) {
    if (m_defenders.empty()) {
        return;
    }
    m_index = Stepped(m_index, static_cast<int>(m_defenders.size()), increment);
    Refresh();
}

void DebugDefendersScreen::PromoteDefender() {
    // The null test comes first, so the input is not even read without a selection. An input of 3
    // levels up three times; 0 levels up not at all but still refreshes; text that is no whole
    // number does neither.
    if (Defender* defender = Selected();
        defender && DebugCollectables::RepeatFromInput(m_levelsInput, [defender] { defender->LevelUp(); })) {
        Refresh();
    }
}

void DebugDefendersScreen::AddLevelAll() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    // Settles up front that the input holds a number, so the result of each RepeatFromInput below
    // can be ignored.
    if (!characters || !InputInt(m_levelsInput)) {
        return;
    }
    for (const auto& defender : characters->GetOwnedDefenders()) {
        DebugCollectables::RepeatFromInput(m_levelsInput, [&defender] { defender->LevelUp(); });
    }
    Refresh();
}

void DebugDefendersScreen::AddDuplicates() {
    const std::optional<int> amount = InputInt(m_duplicatesInput);
    if (Defender* defender = Selected(); defender && amount) {
        // The whole amount goes in as one call, unlike the levels, which are added one by one.
        defender->AddDuplicates(*amount);
        Refresh();
    }
}

void DebugDefendersScreen::AddDuplicatesAll() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const std::optional<int> amount = InputInt(m_duplicatesInput);
    if (!characters || !amount) {
        return;
    }
    for (const auto& defender : characters->GetOwnedDefenders()) {
        defender->AddDuplicates(*amount);
    }
    Refresh();
}

void DebugDefendersScreen::UnlockAllDefenders() {
    DebugCollectables::UnlockAll(m_defenders);
    Refresh();
}

void DebugDefendersScreen::BuyAllDefenders() {
    DebugCollectables::BuyAll(m_defenders);
    Refresh();
}

void DebugDefendersScreen::BuyDefender() {
    if (Defender* defender = Selected()) {
        // Adopts directly, without the unlock and the duplicate that BuyAll goes through.
        defender->Adopt();
        Refresh();
    }
}

void DebugDefendersScreen::KillAllDefenders() {
    for (const auto& defender : m_defenders) {
        // Only defenders placed in a room are killed; the others are left as they are. Reviving
        // has no such condition and is called on the whole list.
        if (defender->IsAssigned()) {
            defender->Kill();
        }
    }
    Refresh();
}

void DebugDefendersScreen::ReviveAllDefenders() {
    for (const auto& defender : m_defenders) {
        defender->Revive();
    }
    Refresh();
}

void DebugDefendersScreen::ChangeHealth(bool increment) {
    Defender* defender = Selected();
    if (!defender) {
        return;
    }
    // The same 50 points without a damage type serve both directions; only the method called
    // decides whether they heal or hurt.
    const DamageInfo blow(50, DamageType::None);
    if (increment) {
        defender->Heal(blow);
    } else {
        defender->Damage(blow);
    }
    Refresh();
}

void DebugDefendersScreen::ToggleDefenderImmortality() {
    const bool immortal = FlipSwitch(m_immortalButton);
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        // The setting belongs to the manager and covers all defenders, not just the selected one.
        // It is saved at once rather than with this tab's own profile.
        characters->SetDefendersImmortal(immortal);
        characters->SaveProfile();
    }
}

void DebugDefendersScreen::RandomAssignDefender() {
    DefenseSetup* setup = OwnAuditSetup();
    // One draw per press: if it lands on a room the player does not own, nothing is assigned and
    // only the texts are refreshed.
    const auto room = DebugCollectables::RandomOwnedRoom();
    if (Defender* defender = Selected(); setup && defender && room) {
        setup->AssignCharacter(defender, room->first, room->second);
    }
    Refresh();
}

void DebugDefendersScreen::RandomAssignAll() {
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    DefenseSetup* setup = OwnAuditSetup();
    if (!generators || !characters || !setup) {
        return;
    }
    // The rooms that are free now; they are not updated while the monsters are placed.
    std::vector<std::vector<bool>> free(static_cast<std::size_t>(generators->GeneratorGroupsUnlocked()));
    for (int location = 0; location < static_cast<int>(free.size()); ++location) {
        const CurrencyGeneratorGroup* group = generators->GetCurrencyGeneratorGroup(location);
        // A location without a group gets zero rooms, which the placing loop below steps over.
        free[location].assign(group ? static_cast<std::size_t>(group->CountUnlockedGenerators()) : 0, true);
    }
    // This is a copy of the manager's list, so erasing and shuffling leave the manager's own order
    // alone. It still holds the assigned defenders at first, because the next loop needs them to
    // mark their rooms as taken; only then are they erased.
    std::vector<std::shared_ptr<Defender>> unplaced = characters->Defenders();
    for (const auto& defender : unplaced) {
        int location = -1;
        int room = -1;
        if (defender->IsAssigned() && setup->FindCharacterAssignment(defender->Id(), location, room) &&
            location < static_cast<int>(free.size()) && room >= 0 && room < static_cast<int>(free[location].size())) {
            free[location][room] = false;
        }
    }
    std::erase_if(unplaced, [](const auto& defender) { return defender->IsAssigned(); });
    auto& dice = engine::GameRandom();
    // Shuffles the defenders, as the rooms are filled in fixed order. With three, index 2 is
    // swapped with one of 0 to 2, then index 1 with one of 0 to 1. Lists of none or one skip the
    // loop.
    for (std::size_t i = unplaced.size(); i > 1; --i) {
        std::swap(unplaced[i - 1], unplaced[dice.Range(0, static_cast<int>(i))]);
    }
    std::size_t location = 0;
    std::size_t room = 0;
    // Ends when either defenders or rooms run out. Take locations of 2 and 3 rooms with room 1 of
    // location 0 taken: the walk fills (0,0), (1,0), (1,1) and (1,2), so of six waiting defenders
    // two stay unplaced.
    while (!unplaced.empty() && location < free.size()) {
        if (room >= free[location].size()) {
            ++location;
            room = 0;
            // Goes back to the loop's condition, so that the new location is checked against the
            // end before it is indexed.
            continue;
        }
        if (free[location][room]) {
            setup->AssignCharacter(unplaced.back().get(), static_cast<int>(location), static_cast<int>(room));
            // Removed from the back at no cost to the rest, and only when a room was used, so a
            // taken room costs no defender its turn.
            unplaced.pop_back();
        }
        ++room;
    }
    Refresh();
}

void DebugDefendersScreen::Refresh() {
    Defender* defender = Selected();
    if (!defender) {
        ShowText(m_defenderName, "-");
        // Only the name changes without a selection; the other texts and the switch keep what they
        // showed.
        return;
    }
    ShowText(m_defenderName,
             DebugCollectables::Label(
                 *defender, Vorlan::Localisation::Translate(LocalisationStrings::GetCharacterName(defender->Id()))));
    int location = -1;
    int room = -1;
    const DefenseSetup* setup = OwnAuditSetup();
    // The lookup fills location and room, and it runs only for an assigned defender with a setup.
    // The two are used further down only when this is true, so the starting -1 never reaches the
    // room name.
    const bool assigned =
        defender->IsAssigned() && setup && setup->FindCharacterAssignment(defender->Id(), location, room);
    const CharacterDefinition& definition = defender->Definition();
    const SpellDefinition& active = defender->ActiveSpell().Definition();
    const SpellDefinition& passive = defender->PassiveSpell().Definition();
    // The damage range comes from the definition, while the number after the "x" is what
    // ModifyAttackDamage makes of 1, so it reads as this defender's factor.
    ShowText(m_details,
             Format("ID: {0}\nOwned: {1}   Unlocked: {2}   Level: {3}\nRoom: {4}\nDuplicates: {5} / {6}\n"
                    "Damage: {7} ~ {8}   x{9}   Range: {10}\nCooldown: {11}   Speed: {12}   Regen: {13}\n"
                    "Spells: {14} / {15}",
                    definition.ID(), YesNo(defender->IsOwned()), YesNo(defender->IsUnlocked()), defender->Level(),
                    assigned ? LocalisationStrings::GetRoomName(location, room) : std::string("Not Assigned"),
                    defender->Duplicates(), defender->DuplicatesRequiredForNextLevel(), definition.MinDamage(),
                    definition.MaxDamage(), defender->ModifyAttackDamage(1), ToString(definition.AttackRange()),
                    defender->DetermineAttackCooldownTime(), definition.MovementSpeed(),
                    definition.HealthRegenPerSecond(), active.ID(), passive.ID()));
    ShowText(m_spellsText, LocalisationStrings::GetFullSpellDescription(
                               *defender, DebugCollectables::SpellOrNone(active), -1.0, 2, 0) +
                               "\n" +
                               LocalisationStrings::GetFullSpellDescription(
                                   *defender, DebugCollectables::SpellOrNone(passive), -1.0, 2, 0));
    const auto characters = ManagerCollection::Get<CharacterManager>();
    // Set from the manager each time, so the switch shows the state in force; without a manager it
    // shows off.
    SetSwitch(m_immortalButton, characters && characters->DefendersImmortal());
}

std::string DebugDefendersScreen::ReviveText(const Defender& defender, DateTime now) {
    // The definition's ReviveTime is a length in seconds, while the defender's own ReviveTime is
    // the moment it comes back. A living defender shows the length alone.
    const int reviveTime = defender.Definition().ReviveTime();
    if (defender.IsAlive()) {
        return std::to_string(reviveTime);
    }
    // The whole wait that is left, in seconds: a wait of five minutes reads 300, not the seconds past its minutes.
    const double left = std::max(0.0, (defender.ReviveTime() - now).TotalSeconds());
    return Format("{0} / {1}", static_cast<std::int64_t>(std::ceil(left)), reviveTime);
}

void DebugDefendersScreen::OnUpdate() {
    if (Defender* defender = Selected()) {
        ShowText(m_healthText, Format("Health: {0} ~ {1}   Revive: {2}", defender->Health(), defender->MaxHealth(),
                                      ReviveText(*defender, ZVKTime::UtcNow())));
    }
}

} // namespace vusk::game

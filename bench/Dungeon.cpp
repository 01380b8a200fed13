/*
 * Brings the real game to a full dungeon and then steps it one frame at a time for the cases. The
 * constructor does the buying and placing through the game's own managers, so it first plays a
 * script that waits until the game is ready. StopTracking and StartLargestAudit change that state
 * further and let game time pass before they return or go on, so they belong before the measured
 * frames.
 */
#include "Dungeon.h"

#include "desktop/GameHost.h"
#include "engine/render/RenderSystem.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidDefinition.h"
#include "programs/drive/Script.h"
#include "vorlan/analytics/AnalyticsProvider.h"

#include <sstream>

namespace vusk::bench {

using namespace game;

// The folder is declared before the driver, so its path exists by now, and it is destroyed only
// after the driver.
Dungeon::Dungeon() : m_game({.dataFolder = m_folder.Path()}) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\ngive SoftCurrency 1e15\nunlock PvERaids");
    auto* rooms = CurrencyGeneratorManager::Instance().Get();
    for (int location = 0; location < LOCATIONS; ++location) {
        // A location is bought before its rooms, and whatever is owned already is skipped.
        if (CurrencyGeneratorGroup* group = rooms->GetCurrencyGeneratorGroup(location); !group->IsPurchased()) {
            group->Purchase();
        }
        for (int room = 0; room < ROOMS; ++room) {
            if (CurrencyGenerator* generator = rooms->GetGenerator(location, room); !generator->IsPurchased()) {
                generator->Purchase(1);
            }
        }
    }
    DefenseSetup* setup = ManagerCollection::Get<DefenseSetupManager>()->GetCurrentDefenseSetup();
    // Cells number the rooms location by location: cell 11 is location 11 / 8 = 1, room 11 % 8 =
    // 3. With 40 cells, defenders past the fortieth are left out.
    int cell = 0;
    for (const auto& defender : ManagerCollection::Get<CharacterManager>()->Defenders()) {
        if (cell == LOCATIONS * ROOMS) {
            break;
        }
        defender->Adopt();
        setup->AssignCharacter(defender.get(), cell / ROOMS, cell % ROOMS);
        ++cell;
    }
    // Counting starts over, so traps fill the same rooms as the defenders, beside them.
    cell = 0;
    for (const auto& trap : ManagerCollection::Get<TrapManager>()->Traps()) {
        if (cell == LOCATIONS * ROOMS) {
            break;
        }
        if (!trap->IsUnlocked()) {
            trap->Unlock();
        }
        trap->AddDuplicates(1);
        setup->AssignTrap(trap.get(), cell / ROOMS, cell % ROOMS);
        ++cell;
    }
    // Long enough for every purchase's flourish to end and the views to settle.
    Play("wait 10");
}

// The game is closed while the driver and its folder both still exist; the members go after this
// body.
Dungeon::~Dungeon() {
    m_game.Close();
}

// What the script prints is collected in a local stream and dropped.
void Dungeon::Play(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    drive::RunScript(m_game, in, "bench", out);
}

const engine::DrawList& Dungeon::Frame() {
    // The clock and the engine move by the same step, so game time follows the number of frames
    // and not how long they take to run.
    m_game.Clock().Advance(drive::Driver::STEP);
    m_game.Host().GetEngine().RunFrame(drive::Driver::STEP);
    m_game.CheckErrors();
    return engine::Global<engine::RenderSystem>().BuildDrawList();
}

void Dungeon::StopTracking() {
    if (game::Tracking::Exists()) {
        const auto tracking = game::Tracking::Instance();
        tracking->Shutdown();
        tracking->GetNode().Destroy();
    }
    // Providers are searched for in the scenes, so they go even when no tracking existed.
    for (Vorlan::AnalyticsProvider* provider : engine::Scenes::FindComponents<Vorlan::AnalyticsProvider>()) {
        provider->GetNode().Destroy();
    }
    Play("wait 1");
}

int Dungeon::StartLargestAudit() {
    auto* audits = ManagerCollection::Get<AuditManager>().Get();
    auto* rooms = CurrencyGeneratorManager::Instance().Get();
    int bestLocation = 0;
    int bestRaid = 0;
    // Only a strictly larger raid replaces the best, so the first of equals wins: sizes 4, 7, 7
    // choose index 1. A location without raids gives null and is passed over.
    std::size_t most = 0;
    for (int location = 0; location < LOCATIONS; ++location) {
        const auto* raids = audits->Raids()->RaidsOf(rooms->GetCurrencyGeneratorGroup(location)->Definition()->ID());
        for (std::size_t raid = 0; raids && raid < raids->size(); ++raid) {
            if ((*raids)[raid]->RaiderDefinitions().size() > most) {
                most = (*raids)[raid]->RaiderDefinitions().size();
                bestLocation = location;
                bestRaid = static_cast<int>(raid);
            }
        }
    }
    EnvironmentManager::Instance()->ChangeEnvironment(bestLocation, false);
    Play("wait 3");
    // The start below names only the location, so the chosen raid has to be set beforehand.
    audits->ForceSetAuditIndexForEnvironment(bestLocation, bestRaid);
    // Throwing keeps a case from measuring an idle dungeon as if it were under raid.
    if (!audits->StartAuditAtEnvironment(bestLocation)) {
        throw drive::Failure("the audit did not start");
    }
    return static_cast<int>(most);
}

} // namespace vusk::bench

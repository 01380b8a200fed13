/*
 * Runs the computer's raid on one of the player's locations. Begin ties a raiding party to the
 * location, and Update moves the party, lets each hero that has reached the end steal once, and
 * then checks whether the raid is decided. Gold is taken straight from the economy's wallet and
 * added up as the raid's loss. CleanUp lets go of the definition and the location.
 */
#include "game/raids/Audit.h"

#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Wallet.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidingParty.h"
#include "game/ui/UserInterfaceManager.h"
#include "game/ui/bars/TopBar.h"

namespace vusk::game {

void Audit::Begin(std::shared_ptr<const RaidDefinition> raidDefinition, int levelOffset,
                  std::shared_ptr<RaidingParty> raidingParty, CurrencyGeneratorGroup& environment) {
    BeginBasic(raidingParty, &environment, true);
    m_location = &environment;
    m_definition = std::move(raidDefinition);
    m_environmentDefinitionId = m_definition ? m_definition->LocationId() : std::string();
    m_currencyLost = 0;
    m_timeElapsed = 0;
    if (m_definition) {
        // The party is dereferenced here, so it must not be null when there is a definition.
        // Without a definition the party is not sent off.
        raidingParty->BeginRaid(*m_definition, levelOffset, environment);
    }
}

void Audit::Update(double deltaTime) {
    m_timeElapsed += static_cast<float>(deltaTime);
    const auto party = Party();
    if (party) {
        party->Update(deltaTime, CurrentState() == State::Raiding);
    }
    DetermineRoomIndexReached();
    if (party && CurrentState() != State::Completing && CurrentState() != State::Complete) {
        const auto raiders = party->AliveRaiders();
        for (const auto& raider : raiders) {
            if (raider->CurrentState() == Raider::State::ReachedEnd && !raider->HasStolenCurrency()) {
                // Marked before the theft is tried, so a hero gets one attempt even if nothing can
                // be taken.
                raider->SetHasStolenCurrency(true);
                StealSoftCurrency();
            }
        }
        // Comes after the thefts on purpose: StealSoftCurrency works in the Raiding state alone,
        // so the last hero to arrive would get nothing if the state changed first.
        if (IsVictorious() || IsDefeated()) {
            SetCurrentState(State::Completing);
            VictoryAnimation();
        }
    }
    RaiseStatusUpdated();
}

bool Audit::IsVictorious() const {
    return CurrentState() == State::QuickVictory || AllAliveRaidersReachedEnd();
}

void Audit::StealSoftCurrency() {
    if (CurrentState() != State::Raiding) {
        return;
    }
    const auto economy = ManagerCollection::Get<CurrencyGeneratorManager>();
    const auto audits = ManagerCollection::Get<AuditManager>();
    if (!economy || !audits || !audits->RaidValuesTable()) {
        return;
    }
    Wallet& gold = economy->Gold();
    const double balance = gold.Value();
    // The value is used as a fraction, and each hero takes it from what the others left: at 0.1 a
    // balance of 100 falls to 90, then to 81.
    const double stolen = balance * static_cast<double>(audits->RaidValuesTable()->EnemyGoldStealPercentage());
    // Nothing is taken if 1 gold or less would remain.
    if (balance - stolen <= 1) {
        return;
    }
    if (const auto ui = UserInterfaceManager::Instance()) {
        if (TopBar* bar = ui->GetTopBar()) {
            bar->PlayCurrencyStolen(NumberFormatter::CurrencyToString(stolen, 2, false, false));
        }
    }
    gold.Add(-stolen, EconomyTracking::Context::Raid_Steal);
    m_currencyLost += stolen;
}

// The location's identifier and the gold lost stay readable after this, until the next Begin.
void Audit::CleanUp() {
    Raid::CleanUp();
    m_definition = nullptr;
    m_location = nullptr;
}

} // namespace vusk::game

#pragma once

#include "game/raids/Raid.h"
#include "game/raids/RaidDefinition.h"

#include <string>

namespace vusk::game {

class CurrencyGeneratorGroup;

/// The computer's raid on one of the player's own locations, started on a schedule. Heroes that reach the end each
/// steal a share of the gold; a dungeon that holds is paid a chest.
class Audit final : public Raid {
public:
    /// The location identifier of the raids of a new player.
    static constexpr std::string_view NUF_ENVIRONMENT_ID = "NUF";

    bool PlayerIsAttacker() const override { return false; }
    bool IsPvP() const override { return false; }
    bool IsPvE() const override { return false; }
    void Update(double deltaTime) override;
    /// Every living hero stands at the end of the location.
    bool IsVictorious() const override;
    void CleanUp() override;

    void Begin(std::shared_ptr<const RaidDefinition> raidDefinition, int levelOffset,
               std::shared_ptr<RaidingParty> raidingParty, CurrencyGeneratorGroup& environment);
    /// One hero at the end takes its share of the balance, but never the last gold.
    void StealSoftCurrency();

    const std::shared_ptr<const RaidDefinition>& Definition() const { return m_definition; }
    const std::string& EnvironmentDefinitionID() const { return m_environmentDefinitionId; }
    double CurrencyLost() const { return m_currencyLost; }
    /// The location's rooms, for the economy; null after the clean-up.
    CurrencyGeneratorGroup* Location() const { return m_location; }

private:
    std::shared_ptr<const RaidDefinition> m_definition;
    std::string m_environmentDefinitionId;
    double m_currencyLost = 0;
    CurrencyGeneratorGroup* m_location = nullptr;
};

} // namespace vusk::game

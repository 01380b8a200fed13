#pragma once

#include "engine/content/Type.h"

namespace vusk::game {

/// The tuning of attacks on other players' dungeons: their time limit, what a tap on a defender does there, and the
/// waits between sending raiders and casting spell cards, by the rarity of what was sent last.
class PVPRaidValues {
public:
    static void Describe(engine::Type<PVPRaidValues>& type);

    float RaidTimeSeconds() const { return m_pvpRaidTimeSeconds; }
    float BaseTapDamage() const { return static_cast<float>(m_pvpBaseTapDamage); }
    // The common raider's wait keeps the spelling that every reader of it uses.
    float RadierCooldownSecondsCommon() const { return m_sendNextCooldownSecondsCommon; }
    float RaiderCooldownSecondsRare() const { return m_sendNextCooldownSecondsRare; }
    float RaiderCooldownSecondsEpic() const { return m_sendNextCooldownSecondsEpic; }
    float SpellCardCooldownSecondsCommon() const { return m_sendNextSpellCooldownSecondsCommon; }
    float SpellCardCooldownSecondsRare() const { return m_sendNextSpellCooldownSecondsRare; }
    float SpellCardCooldownSecondsEpic() const { return m_sendNextSpellCooldownSecondsEpic; }

private:
    float m_pvpRaidTimeSeconds = 0;
    int m_pvpBaseTapDamage = 0;
    float m_sendNextCooldownSecondsCommon = 0;
    float m_sendNextCooldownSecondsRare = 0;
    float m_sendNextCooldownSecondsEpic = 0;
    float m_sendNextSpellCooldownSecondsCommon = 0;
    float m_sendNextSpellCooldownSecondsRare = 0;
    float m_sendNextSpellCooldownSecondsEpic = 0;
};

} // namespace vusk::game

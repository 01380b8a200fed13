#pragma once

#include "game/app/data/Database.h"
#include "game/spells/ISpell.h"

#include <array>
#include <memory>
#include <string>

namespace vusk::game {

/// The game-data row of a subscription or monthly card product, found through the product's "sub_id": the three
/// spells that it runs while it lasts, and the chest that a monthly card pays each day.
class SubscriptionDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<SubscriptionDefinition>& type);

    std::string ID() const override { return m_subscriptionId; }
    const std::string& SpellId1() const { return m_spellId1; }
    const std::string& SpellId2() const { return m_spellId2; }
    const std::string& SpellId3() const { return m_spellId3; }
    const std::string& DailyChestId() const { return m_dailyChestId; }

    std::string m_subscriptionId;
    std::string m_spellId1;
    std::string m_spellId2;
    std::string m_spellId3;
    std::string m_dailyChestId;
};

class SubscriptionDatabase final : public SerializableDatabase<SubscriptionDefinition> {};

class ISpellCaster;

/// The three spells that a subscription or monthly card runs; until they are cast, and without a row, they do nothing.
class BenefitSpells {
public:
    BenefitSpells();

    /// Stops the running spells, makes the row's with the caster, and starts them.
    void Cast(const SubscriptionDefinition* row, ISpellCaster& caster);
    void Stop();
    /// Moves the spells on by a frame, or by a block of time.
    void UpdateTime(double deltaTime);
    void AddTime(double deltaTime);

private:
    std::array<std::unique_ptr<ISpell>, 3> m_spell;
};

} // namespace vusk::game

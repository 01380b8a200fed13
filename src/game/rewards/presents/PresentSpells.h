#pragma once

#include "base/DateTime.h"
#include "base/Event.h"
#include "game/spells/ISpell.h"
#include "game/spells/ISpellCaster.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vusk::game {

class SpellDefinition;

/// The courier spell that a rewarded video bought: at most one runs at a time, for as long as its effects last. It is
/// kept in the present manager's part of the profile with its cast times, so that after a restart it runs on for the
/// time it had left.
class PresentSpells final : public Tracked {
public:
    /// Casts the courier spells. Their gold multipliers count as a courier's, not as a spell's.
    class PresentSpellCaster final : public NonCharacterCaster,
                                     public std::enable_shared_from_this<PresentSpellCaster> {
    public:
        std::shared_ptr<const void> KeepAlive() const override { return weak_from_this().lock(); }
    };

    static constexpr int MAX_SPELLS = 1;

    PresentSpells();
    ~PresentSpells();

    /// False, with nothing changed, while a spell runs already.
    bool ActivateSpell(const SpellDefinition& spell);
    bool AddSpell(const SpellDefinition& spell) { return ActivateSpell(spell); }
    /// Casts each listed spell again as at its previous cast, as after a load.
    void ActivateSpells();
    void UpdateTime(double deltaTime);
    /// Time spent away. What a load has counted already through the stored cast times is not counted again.
    void AddTime(double deltaTime);
    /// Ends what runs, quietly.
    void StopSpells();

    void SaveProfile() const;
    void LoadProfile();

    const std::vector<std::shared_ptr<ISpell>>& ActiveSpells() const { return m_activeSpells; }
    const PresentSpellCaster& Caster() const { return *m_caster; }

    Event<> OnSpellStarted;
    Event<> OnSpellEnded;

private:
    std::shared_ptr<ISpell> Create(std::string_view id) const;
    void RemoveEnded();

    std::shared_ptr<PresentSpellCaster> m_caster = std::make_shared<PresentSpellCaster>();
    std::vector<std::shared_ptr<ISpell>> m_activeSpells;
    const std::string m_profileSpellKey = "PresentSpells_SpellID";
    const std::string m_profileSpellStateKey = "PresentSpells_SpellState";
    const std::array<std::string, MAX_SPELLS> m_profileSpellKeys{"PresentSpells_SpellID0"};
    const std::array<std::string, MAX_SPELLS> m_profileSpellStateKeys{"PresentSpells_SpellState0"};
    /// The moment up to which a re-cast has counted the time since the stored cast.
    DateTime m_countedUntil = DateTime::MinValue();
};

} // namespace vusk::game

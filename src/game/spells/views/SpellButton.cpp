/*
 * Runs the spell button of one defender. SetDefender binds the defender and sets the icons,
 * OnUpdate then turns the cooldown into ring fill and visibility on every frame, and OnCastSpell
 * passes a press on. The defender is looked up afresh through its weak link each time, so a
 * vanished one simply stops the updates and presses.
 */
#include "game/spells/views/SpellButton.h"

#include "engine/canvas/Image.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/ui/widgets/UIExtensions.h"

#include <algorithm>

namespace vusk::game {

using namespace UIExtensions;

void SpellButton::Describe(engine::Type<SpellButton>& type) {
    type.Field("spellProgress", &SpellButton::m_spellProgress)
        .Field("spellIconContainer", &SpellButton::m_spellIconContainer)
        .Field("noSpellRing", &SpellButton::m_noSpellRing)
        .Field("spellRing", &SpellButton::m_spellRing)
        .Field("spellIcon", &SpellButton::m_spellIcon)
        .Field("minFillAmount", &SpellButton::m_minFillAmount)
        .Field("maxFillAmount", &SpellButton::m_maxFillAmount)
        .Field("spellRingIcons", &SpellButton::m_spellRingIcons)
        .Action("OnCastSpell", &SpellButton::OnCastSpell);
}

void SpellButton::SetDefender(Defender* defender) {
    m_defender = defender;
    if (!defender) {
        // The rings keep what they showed.
        m_hasActiveSkill = false;
        SetVisible(m_spellIconContainer, false);
        return;
    }
    // An empty spell ID means the defender has no spell of its own; OnUpdate and OnCastSpell then
    // do nothing, so the visibility set here stays.
    m_hasActiveSkill = !defender->Definition().SpellID().empty();
    SetVisible(m_spellRing, m_hasActiveSkill);
    SetVisible(m_noSpellRing, !m_hasActiveSkill);
    if (!m_hasActiveSkill) {
        SetVisible(m_spellIconContainer, false);
        return;
    }
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const CharacterVisualDefinition* visuals = characters ? characters->FindVisualsFromDefinition(*defender) : nullptr;
    if (!visuals || !visuals->SpellIcon()) {
        return;
    }
    if (m_spellIcon) {
        m_spellIcon->SetSprite(visuals->SpellIcon());
    }
    for (const auto& image : m_spellRingIcons) {
        if (image) {
            image->SetSprite(visuals->SpellIcon());
        }
    }
}

double SpellButton::Progress() const {
    const Defender* defender = m_defender.Get();
    if (!defender) {
        return 0;
    }
    const ISpell& spell = defender->ActiveSpell();
    const double total = spell.TotalCooldown();
    // A spell without a cooldown counts as ready, which also keeps the division below from
    // dividing by zero.
    if (total <= 0) {
        return 1;
    }
    // With 5 of 20 seconds remaining this gives 0.75. The clamp holds the result in range when the
    // remaining time exceeds the total.
    return std::clamp(1 - spell.RemainingCooldown() / total, 0.0, 1.0);
}

void SpellButton::OnUpdate() {
    const Defender* defender = m_defender.Get();
    if (!defender || !m_hasActiveSkill) {
        return;
    }
    const double progress = Progress();
    if (m_spellProgress) {
        // Progress is mapped onto the part of the ring between the two limits: with limits 0.1 and
        // 0.9, a progress of 0.75 fills 0.7.
        m_spellProgress->SetFillAmount(
            static_cast<float>(m_minFillAmount + progress * (m_maxFillAmount - m_minFillAmount)));
    }
    const bool ready = progress >= 1;
    // A dead defender's icon stays hidden even when the cooldown is over, while the rings below
    // depend on the cooldown alone.
    SetVisible(m_spellIconContainer, ready && defender->IsAlive());
    SetVisible(m_spellRing, !ready);
    SetVisible(m_noSpellRing, ready);
}

void SpellButton::OnCastSpell() {
    Defender* defender = m_defender.Get();
    if (!defender || !m_hasActiveSkill) {
        return;
    }
    // Must be read before the cast, as it is the only sign of success used here: 0 rising to 20
    // plays the sound, while a refused press that leaves 12 at 12 stays silent.
    const double before = defender->ActiveSpell().RemainingCooldown();
    defender->CastSpell();
    // The spell starts its cool-down only when it is cast.
    if (defender->ActiveSpell().RemainingCooldown() > before) {
        PlaySound(SFXAudioKey::Spell_DamageBuff);
    }
}

} // namespace vusk::game

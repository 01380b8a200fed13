/*
 * Runs the send buttons of the attack screen and the look of a spell being cast. SetItem loads a
 * button and sets the length of its cooldown, EnterCooldown starts that cooldown, UpdateTimer has
 * to be called regularly to run it down, and OnTriggered retires the button until the next
 * SetItem. The shared template holds the timing and the pulse, while the two portrait classes
 * supply the slot that shows the picture. SpellCardEffect stands apart from them: it shows its
 * effects node, casts the card and hides the node again when told that the effect is over.
 */
#include "game/pvp/views/SendPortraits.h"

#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/Character.h"
#include "game/collectables/characters/CharacterDefinition.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/SpellCardDefinition.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

namespace {

constexpr int TOUCH_LAYER = 1;

} // namespace

// Switches the pulse. An animator that is missing or not yet initialised is passed over, and the
// request is not repeated later.
template <class T>
void PVPClickablePortrait<T>::SetCTA(bool on) const {
    if (m_animator && m_animator->IsInitialised()) {
        m_animator->SetBool("CTA", on);
    }
}

// Puts a button that is being loaded again back into its Default state, after the Touch that
// OnTriggered set off.
template <class T>
void PVPClickablePortrait<T>::PlayDefaultTouch() const {
    if (m_animator && m_animator->IsInitialised()) {
        m_animator->Play("Default", TOUCH_LAYER);
    }
}

// Marks the item as used. From here on EnterCooldown does nothing and the end of a running
// cooldown no longer brings the pulse back.
template <class T>
void PVPClickablePortrait<T>::OnTriggered() {
    m_triggered = true;
    if (m_animator && m_animator->IsInitialised()) {
        m_animator->SetTrigger("Touch");
    }
    SetCTA(false);
    if (engine::Node* slot = SlotNode()) {
        slot->SetActive(false);
    }
}

// Can be called on every button after a send: one that has been used already ignores it, provided
// OnTriggered ran first.
template <class T>
void PVPClickablePortrait<T>::EnterCooldown() {
    if (m_triggered) {
        return;
    }
    m_sendCooldownRemainingSeconds = m_cooldownTotalSeconds;
    SetCTA(false);
    if (m_cooldownFill) {
        m_cooldownFill->GetNode().SetActive(true);
    }
}

template <class T>
void PVPClickablePortrait<T>::UpdateTimer(double deltaTime) {
    if (m_sendCooldownRemainingSeconds > 0) {
        m_sendCooldownRemainingSeconds = std::max(0.0F, m_sendCooldownRemainingSeconds - static_cast<float>(deltaTime));
        if (m_timeText) {
            // Rounded up, so 2.1 seconds left reads as 3 and zero appears only when the wait is
            // over.
            m_timeText->SetText(TimeFormatter::TimeToString(std::ceil(m_sendCooldownRemainingSeconds), 0));
        }
        if (m_cooldownFill) {
            m_cooldownFill->GetNode().SetActive(true);
            // The ring shows the share still to wait: 2.5 of 10 seconds gives 0.25. A total of 0
            // gives an empty ring instead of a division by zero.
            const float share =
                m_cooldownTotalSeconds > 0 ? m_sendCooldownRemainingSeconds / m_cooldownTotalSeconds : 0.0F;
            m_cooldownFill->SetFillAmount(std::clamp(share, 0.0F, 1.0F));
        }
        // Reached once per cooldown, in the update that brings it to 0; the next update takes the
        // other branch and hides the ring.
        if (m_sendCooldownRemainingSeconds <= 0) {
            SetCTA(!m_triggered);
        }
    } else if (m_cooldownFill) {
        m_cooldownFill->GetNode().SetActive(false);
    }
}

// The template's methods are defined in this source file, so both variants have to be instantiated
// here for other files to link against them. A portrait for another kind of item needs its own
// line.
template class PVPClickablePortrait<Character>;
template class PVPClickablePortrait<SpellCard>;

void PVPMonsterPortrait::Describe(engine::Type<PVPMonsterPortrait>& type) {
    using P = PVPMonsterPortrait;
    type.Field("animator", &P::m_animator)
        .Field("timeText", &P::m_timeText)
        .Field("cooldownFill", &P::m_cooldownFill)
        .Field("slotComponent", &P::m_slotComponent)
        .Action("OnClicked", &P::OnClicked);
}

engine::Node* PVPMonsterPortrait::SlotNode() const {
    return m_slotComponent ? &m_slotComponent->GetNode() : nullptr;
}

void PVPMonsterPortrait::SetItem(std::shared_ptr<Character> item) {
    m_character = std::move(item);
    if (m_slotComponent) {
        m_slotComponent->GetNode().SetActive(true);
        // The raid fights with its own copy of the raider; the picture is the player's monster of that kind.
        const auto characters = ManagerCollection::Get<CharacterManager>();
        // A player who owns no monster of that kind gets the picture of the raid's own copy.
        // Either way the button keeps the raid's copy as its item.
        std::shared_ptr<Character> owned =
            m_character && characters ? characters->GetDefenderByStringId(m_character->Definition().ID()) : nullptr;
        m_slotComponent->SetItem(owned ? owned : m_character);
    }
    m_triggered = false;
    PlayDefaultTouch();
    // Without an item the button stays, but it does not pulse and keeps the cooldown length it
    // had.
    SetCTA(m_character != nullptr);
    if (m_character) {
        m_cooldownTotalSeconds = m_character->Definition().GetSendNextCooldown();
    }
}

void PVPSpellCardPortrait::Describe(engine::Type<PVPSpellCardPortrait>& type) {
    using P = PVPSpellCardPortrait;
    type.Field("animator", &P::m_animator)
        .Field("timeText", &P::m_timeText)
        .Field("cooldownFill", &P::m_cooldownFill)
        .Field("slotComponent", &P::m_slotComponent)
        .Action("OnClicked", &P::OnClicked);
}

engine::Node* PVPSpellCardPortrait::SlotNode() const {
    return m_slotComponent ? &m_slotComponent->GetNode() : nullptr;
}

void PVPSpellCardPortrait::SetItem(std::shared_ptr<SpellCard> item) {
    m_character = std::move(item);
    // Unlike the monster's button, this one hides itself as a whole when it gets no card.
    GetNode().SetActive(m_character != nullptr);
    if (m_slotComponent) {
        m_slotComponent->GetNode().SetActive(true);
        m_slotComponent->SetItem(m_character);
    }
    m_triggered = false;
    // An inactive button has its animation left alone.
    if (GetNode().IsActive()) {
        PlayDefaultTouch();
        SetCTA(true);
    }
    if (m_character) {
        m_cooldownTotalSeconds = m_character->Definition().GetSendNextCooldown();
    }
}

void SpellCardEffect::Describe(engine::Type<SpellCardEffect>& type) {
    type.Field("effects", &SpellCardEffect::m_effects)
        .Action("SpellEffectFinished", &SpellCardEffect::SpellEffectFinished)
        .Action("TriggerSpellDamage", &SpellCardEffect::TriggerSpellDamage);
}

// The effects stay hidden each time the component is enabled, until TriggerEffect shows them.
void SpellCardEffect::OnEnable() {
    if (m_effects) {
        m_effects->SetActive(false);
    }
}

void SpellCardEffect::Initialize(std::shared_ptr<SpellCard> spellCard) {
    m_spellCard = std::move(spellCard);
    if (m_effects) {
        m_effects->SetActive(false);
    }
}

const SpellCardDefinition* SpellCardEffect::Definition() const {
    return m_spellCard ? &m_spellCard->Definition() : nullptr;
}

// Shows the effects, plays the cast and casts the spell in the same call. The spell therefore does
// not wait for the animation, and is cast even if the node or the animator is missing.
void SpellCardEffect::TriggerEffect() {
    if (m_effects) {
        m_effects->SetActive(true);
    }
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->SetTrigger("Cast");
    }
    if (m_spellCard) {
        m_spellCard->CastSpell();
    }
}

void SpellCardEffect::SpellEffectFinished() {
    if (m_effects) {
        m_effects->SetActive(false);
    }
}

} // namespace vusk::game

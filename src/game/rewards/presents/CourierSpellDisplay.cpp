/*
 * Shows the running courier spells in a banner, one at a time, with text that follows their
 * remaining time. Initialise subscribes to language, spell, section and popup events, and Shutdown
 * undoes it. Spell and language events go through UpdatePresentBanner, which finds the spell list
 * and shows or hides the banner, while OnUpdate turns to the next spell and rewrites the text. The
 * list is the spell controller's own, held by pointer, so its size can differ from one frame to
 * the next. Section and popup events only change visibility and sorting.
 */
#include "game/rewards/presents/CourierSpellDisplay.h"

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/rewards/presents/PresentManager.h"
#include "game/spells/ISpell.h"
#include "game/ui/Popup.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {

void CourierSpellDisplay::Describe(engine::Type<CourierSpellDisplay>& type) {
    type.Field("contentContainer", &CourierSpellDisplay::m_contentContainer)
        .Field("spellText", &CourierSpellDisplay::m_spellText)
        .Field("rotationDelay", &CourierSpellDisplay::m_rotationDelay)
        .Field("animator", &CourierSpellDisplay::m_animator);
}

void CourierSpellDisplay::Initialise() {
    // A second call must not add the handlers twice. The managers need to exist by the first call,
    // since a missing one is skipped and the flag is set all the same.
    if (m_subscribed) {
        return;
    }
    Vorlan::Localisation::OnLanguageChangedEvent().Add(this, &CourierSpellDisplay::UpdatePresentBanner);
    if (const auto presents = PresentManager::Instance()) {
        presents->OnIVISpellStart.Add(this, &CourierSpellDisplay::UpdatePresentBanner);
        presents->OnIVISpellEnded.Add(this, &CourierSpellDisplay::UpdatePresentBanner);
    }
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->OnSectionEntered.Add(this, &CourierSpellDisplay::OnSectionEntered);
        scenes->OnSectionExited.Add(this, &CourierSpellDisplay::OnSectionExited);
        scenes->OnPopupShown.Add(this, &CourierSpellDisplay::OnPopupShown);
        scenes->OnPopupClosed.Add(this, &CourierSpellDisplay::OnPopupClosed);
    }
    m_subscribed = true;
    // Spells may already be running at this point, and their start event will not come again.
    UpdatePresentBanner();
}

void CourierSpellDisplay::Shutdown() {
    // Reads and clears the flag in one step, so OnDestroy after an explicit Shutdown does nothing
    // and a later Initialise can subscribe again.
    if (!std::exchange(m_subscribed, false)) {
        return;
    }
    // These removals mirror the additions in Initialise; a handler added there needs its
    // counterpart here.
    Vorlan::Localisation::OnLanguageChangedEvent().Remove(this, &CourierSpellDisplay::UpdatePresentBanner);
    if (const auto presents = PresentManager::Instance()) {
        presents->OnIVISpellStart.Remove(this, &CourierSpellDisplay::UpdatePresentBanner);
        presents->OnIVISpellEnded.Remove(this, &CourierSpellDisplay::UpdatePresentBanner);
    }
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->OnSectionEntered.Remove(this, &CourierSpellDisplay::OnSectionEntered);
        scenes->OnSectionExited.Remove(this, &CourierSpellDisplay::OnSectionExited);
        scenes->OnPopupShown.Remove(this, &CourierSpellDisplay::OnPopupShown);
        scenes->OnPopupClosed.Remove(this, &CourierSpellDisplay::OnPopupClosed);
    }
}

void CourierSpellDisplay::OnDestroy() {
    Shutdown();
}

void CourierSpellDisplay::UpdatePresentBanner() {
    const auto presents = PresentManager::Instance();
    m_bannerActiveSpells = presents ? &presents->SpellController().ActiveSpells() : nullptr;
    const int count = m_bannerActiveSpells ? static_cast<int>(m_bannerActiveSpells->size()) : 0;
    m_bannerSpellIndex = std::clamp(m_bannerSpellIndex, 0, std::max(count - 1, 0));
    if (count > 0) {
        // Every start, end or language change restarts the rotation at the first spell with a full
        // delay.
        m_bannerSpellIndex = 0;
        m_visibleDeltaTime = 0;
        // The entrance plays only when the banner was hidden. A second spell starting changes the
        // text without replaying it, and does not reactivate content that ShowContent has hidden.
        if (!m_isShowingBanner) {
            AnimateIn(true);
            m_isShowingBanner = true;
        }
        RefreshPresentBannerUI();
    } else {
        AnimateIn(false);
        m_isShowingBanner = false;
    }
}

void CourierSpellDisplay::OnUpdate() {
    if (!m_bannerActiveSpells) {
        return;
    }
    const int count = static_cast<int>(m_bannerActiveSpells->size());
    // A lone spell has nothing to rotate to, so the timer stands still.
    if (count > 1) {
        m_visibleDeltaTime += static_cast<float>(engine::Time::Delta());
        if (m_visibleDeltaTime > m_rotationDelay) {
            m_visibleDeltaTime = 0;
            // Wraps round at the end: with three spells, index 2 leads to (2 + 1) % 3 = 0.
            m_bannerSpellIndex = (m_bannerSpellIndex + 1) % count;
        }
    }
    if (count > 0) {
        // Rewritten each frame, not just on rotation, because the text contains the time left.
        RefreshPresentBannerUI();
    }
}

void CourierSpellDisplay::RefreshPresentBannerUI() {
    const auto presents = PresentManager::Instance();
    if (!presents || !m_bannerActiveSpells || m_bannerActiveSpells->empty() || !m_spellText) {
        return;
    }
    // The list may have shrunk since the index was set: index 2 with two spells left becomes 1.
    // The empty check above keeps the upper bound from falling below 0.
    const int index = std::clamp(m_bannerSpellIndex, 0, static_cast<int>(m_bannerActiveSpells->size()) - 1);
    const ISpell& spell = *(*m_bannerActiveSpells)[index];
    m_spellText->SetText(LocalisationStrings::GetFullCourierSpellDescription(
        presents->SpellController().Caster(), &spell.Definition(), spell.EffectsTimeRemaining(), 2, 0,
        spell.EffectsGenerators()));
}

void CourierSpellDisplay::OnSectionEntered(PopupType section) {
    // Prestige is handled both as a section here and as a popup below; either one hides the
    // content.
    ShowContent(section != PopupType::Prestige);
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    SortAbove(scenes && section != PopupType::None ? scenes->CurrentSection() : nullptr);
}

void CourierSpellDisplay::OnSectionExited(PopupType) {
    SortAbove(nullptr);
}

void CourierSpellDisplay::OnPopupShown(PopupType popup) {
    if (popup == PopupType::Prestige) {
        ShowContent(false);
    }
}

void CourierSpellDisplay::OnPopupClosed(PopupType popup) {
    if (popup == PopupType::Prestige) {
        ShowContent(true);
    }
}

// Switches the container alone, leaving the animator and m_isShowingBanner untouched. Permission
// is not enough: without an active spell the content stays hidden.
void CourierSpellDisplay::ShowContent(bool isAllowed) {
    if (m_contentContainer) {
        const bool any = m_bannerActiveSpells && !m_bannerActiveSpells->empty();
        m_contentContainer->SetActive(isAllowed && any);
    }
}

void CourierSpellDisplay::SortAbove(const Popup* section) {
    auto* own = GetComponent<engine::Canvas>();
    const engine::Canvas* page = section ? section->PopupCanvas() : nullptr;
    if (!own) {
        return;
    }
    if (page) {
        // One step above the section's canvas on the same layer, so a page at order 10 puts the
        // banner at 11.
        own->SetSortingLayer(page->GetSortingLayer());
        own->SetSortingOrder(page->SortingOrder() + 1);
    }
    // With no section, or one without a canvas, the override is switched off and the last layer
    // and order stay stored.
    own->SetOverrideSorting(page != nullptr);
}

void CourierSpellDisplay::ShowCourierSpellBanner(bool show) {
    // Showing twice is ignored so the entrance is not repeated, whereas hiding is applied each
    // time.
    if (show && m_isShowingBanner) {
        return;
    }
    AnimateIn(show);
    m_isShowingBanner = show;
}

void CourierSpellDisplay::AnimateIn(bool active) {
    // Without an animator the container is left alone too.
    if (!m_animator) {
        return;
    }
    m_animator->SetBool(ACTIVE, active);
    if (m_contentContainer) {
        m_contentContainer->SetActive(active);
    }
}

} // namespace vusk::game

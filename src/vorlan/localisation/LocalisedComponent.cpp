/*
 * Ties a component to the language event while it is enabled, and localises it on start, on each
 * change and on enabling after the start.
 */
#include "vorlan/localisation/LocalisedComponent.h"

#include "vorlan/localisation/Localisation.h"

namespace vusk::Vorlan {

void LocalisedComponent::OnEnable() {
    Localisation::OnLanguageChangedEvent().Add(this, &LocalisedComponent::OnLocalise);
    // Before the start, localising is left to OnStart.
    if (m_hasStarted) {
        OnLocalise();
    }
}

void LocalisedComponent::OnStart() {
    m_hasStarted = true;
    OnLocalise();
}

void LocalisedComponent::OnDisable() {
    Localisation::OnLanguageChangedEvent().Remove(this, &LocalisedComponent::OnLocalise);
}

} // namespace vusk::Vorlan

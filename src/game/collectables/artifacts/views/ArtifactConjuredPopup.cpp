/*
 * Shows the relic manager's most recent purchase and follows the popup's animations. The first one
 * to finish only ends the opening; later ones are passed on to the base class.
 */
#include "game/collectables/artifacts/views/ArtifactConjuredPopup.h"

#include "engine/animation/Animator.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/artifacts/views/ArtifactItemView.h"

namespace vusk::game {

void ArtifactConjuredPopup::Describe(engine::Type<ArtifactConjuredPopup>& type) {
    using P = ArtifactConjuredPopup;
    type.Base<Popup>().Field("animator", &P::m_animator).Field("artifactView", &P::m_artifactView);
}

void ArtifactConjuredPopup::OnCreate() {
    m_animState = AnimState::Opening;
    if (m_animator) {
        m_animator->SetBool("NewConjure", true);
    }
    const auto relics = ManagerCollection::Get<ArtifactManager>();
    // Without a recent purchase the view is not filled, but the popup still opens.
    if (relics && relics->MostRecentPurchase() && m_artifactView) {
        m_artifactView->Initialize(relics->MostRecentPurchase());
    }
    Popup::OnCreate();
}

void ArtifactConjuredPopup::OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                                int layerIndex) {
    if (m_animState == AnimState::Opening) {
        m_animState = AnimState::ReadyToClaim;
        return;
    }
    m_animState = AnimState::Closing;
    Popup::OnAnimationComplete(animator, stateInfo, layerIndex);
}

void ArtifactConjuredPopup::Close() {
    // Set before the base class starts to close. Were the state still Opening, the end of the
    // closing animation would be taken for the end of the opening and never reach the base class.
    m_animState = AnimState::Closing;
    Popup::Close();
}

bool ArtifactConjuredPopup::BackPressed() {
    m_animState = AnimState::Closing;
    Close();
    return true;
}

} // namespace vusk::game

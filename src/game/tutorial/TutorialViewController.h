#pragma once

#include "engine/scene/Ref.h"
#include "game/tutorial/TutorialTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace vusk::game {

class SproingyScrollRect;
class TutorialViewReferences;

/// The one way in which steps use the tutorial's overlay: the speech box, the darkening with its holes, the finger,
/// input narrowed to one element, and whether the back key acts as usual.
class TutorialViewController final {
public:
    void SetViews(TutorialViewReferences* views);
    TutorialViewReferences* Views() const;

    /// Opens the speech box unless it is open.
    void ShowPopup();
    void HidePopup();
    bool IsPopupShown() const;

    void Darkenate(std::string_view targetId, std::string_view targetId2);
    void HideDarkenator();
    void Finger(FingerDirection direction, std::string_view targetId);
    void HideFinger();

    /// Lets only the target's hit areas take touches, keeps the list it lies in from scrolling and the dungeon from
    /// being dragged. Adds to what is narrowed already. A target that cannot be found narrows nothing, with an error.
    void OverrideInteraction(std::string_view targetId);
    /// Undoes every override, the back key's included.
    void ResetOverrides();

    void SetBackButtonOverride(bool isBackButtonAllowed) { m_isBackButtonAllowed = isBackButtonAllowed; }
    bool IsBackButtonAllowed() const { return m_isBackButtonAllowed; }
    bool AreOverridesActive() const { return m_areOverridesActive; }
    /// What the finger points at while it is shown, and what input is narrowed to: what a player is asked to tap.
    const std::string& FingerTarget() const { return m_fingerTarget; }
    const std::vector<std::string>& InteractionTargets() const { return m_interactionTargets; }

    /// True, keeping the key, while the speech box is up; once its line has been read the key also moves it on.
    bool BackPressed();

private:
    engine::Ref<TutorialViewReferences> m_views;
    bool m_isBackButtonAllowed = false;
    bool m_areOverridesActive = false;
    std::vector<engine::Ref<SproingyScrollRect>> m_disabledElements;
    std::string m_fingerTarget;
    std::vector<std::string> m_interactionTargets;
};

} // namespace vusk::game

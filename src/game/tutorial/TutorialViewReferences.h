#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vusk::game {

class TutorialPopup;
class TutorialDarkenator;
class TutorialFinger;

/// Holds the views of the tutorial's overlay. When made it hides them and hands itself to the tutorial manager's
/// view controller.
class TutorialViewReferences final : public engine::Component {
public:
    static void Describe(engine::Type<TutorialViewReferences>& type);

    TutorialPopup* Popup() const { return m_popup.Get(); }
    TutorialDarkenator* Darkenator() const { return m_darkenator.Get(); }
    TutorialFinger* Finger() const { return m_finger.Get(); }

private:
    void OnCreate() override;

    engine::Ref<TutorialPopup> m_popup;
    engine::Ref<TutorialDarkenator> m_darkenator;
    engine::Ref<TutorialFinger> m_finger;
};

} // namespace vusk::game

#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// A darkening layer, an input blocker and a spinner that a screen switches as one while it waits on the server.
/// What it shows is its first child.
class UiServerRequestDarkenator final : public engine::Component {
public:
    static void Describe(engine::Type<UiServerRequestDarkenator>& type);

    /// Which of the three parts take part.
    void Initialise(bool darkinate, bool showSpinner, bool blockInput);

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void SetVisible(bool visible);

private:
    engine::Ref<engine::Node> m_darkenator;
    engine::Ref<engine::Node> m_inputBlocker;
    engine::Ref<engine::Node> m_spinner;
};

} // namespace vusk::game

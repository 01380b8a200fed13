#pragma once

#include "engine/scene/Component.h"

namespace vusk::engine {

/// Fades, disables or lets taps through everything at and below its node. Nested groups multiply, unless one ignores
/// its parents. Changing the alpha rebuilds nothing.
class CanvasGroup final : public Component {
public:
    static void Describe(Type<CanvasGroup>& type);

    // What the groups at and above a node amount to.
    static float AlphaAt(const Node& node);
    static bool AllowsInteraction(const Node& node);

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }

    /// Whether selectables respond.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);

    /// Whether the pointer can hit anything here.
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }

    bool IgnoresParentGroups() const { return m_ignoreParentGroups; }

    float Fade(float inheritedAlpha) const { return Clamp01(m_alpha) * (m_ignoreParentGroups ? 1 : inheritedAlpha); }

    void OnEnable() override { NotifyToggled(); }
    void OnDisable() override { NotifyToggled(); }

private:
    void NotifyToggled();
    void RefreshSelectables();

    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace vusk::engine

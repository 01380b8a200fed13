#pragma once

#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/ui/loading/DarkenatorFlag.h"

namespace vusk::game {

/// Darkens the whole screen, and may show a spinner, while a purchase, an advert or a server request is under way.
/// Each caller holds its own reason from its show to its hide, so that overlapping flows do not uncover the screen
/// too early. The darkening and the spinner share one set of reasons: once no reason is held, both go, whichever of
/// them the last caller hid. The manager's node is active only while something shows.
class FullScreenDarkenator final : public engine::Component, public IInitialised {
public:
    static void Describe(engine::Type<FullScreenDarkenator>& type);

    void Initialise() override;
    void Shutdown() override {}

    void ShowDarkenator(DarkenatorFlag flag);
    void HideDarkenator(DarkenatorFlag flag);
    void ShowSpinner(DarkenatorFlag flag);
    void HideSpinner(DarkenatorFlag flag);

    bool IsDarkenatorEnabled() const { return m_isDarkenatorEnabled; }
    bool IsSpinnerEnabled() const { return m_isSpinnerEnabled; }
    DarkenatorFlag HeldReasons() const { return m_reasons; }

private:
    /// Drops the reason; both go once none is left, and until then both stay as they are.
    void HideAfter(DarkenatorFlag flag);
    void SetEnabled(bool enable, bool& enabled, engine::Ref<engine::Node>& container);

    engine::Ref<engine::Node> m_darkenatorContainer;
    engine::Ref<engine::Node> m_spinnerContainer;
    DarkenatorFlag m_reasons = DarkenatorFlag::None;
    bool m_isDarkenatorEnabled = false;
    bool m_isSpinnerEnabled = false;
};

} // namespace vusk::game

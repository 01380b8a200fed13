#pragma once

#include "engine/scene/Component.h"

namespace vusk::engine {
class Canvas;
}

namespace vusk::game {

class Popup;

/// A small wallet bar that a popup carries with it, just in front of the popup. Its gem and gold buttons close the
/// popup and go to the store.
class BasicTopBar final : public engine::Component {
public:
    static void Describe(engine::Type<BasicTopBar>& type);

    void Initialize(Popup& popup);

    void OnHardCurrencyClicked();
    void OnSoftCurrencyClicked();

private:
    void ClosePopup() const;

    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<Popup> m_popup;
};

} // namespace vusk::game

/*
 * Ties a small wallet bar to one popup: Initialize places the bar and remembers the popup, and
 * both currency buttons then close that popup before they open the store at their own position.
 * Before Initialize there is no popup to close, and a click only goes to the store.
 */
#include "game/ui/bars/BasicTopBar.h"

#include "engine/canvas/Canvas.h"
#include "engine/content/Type.h"
#include "game/ui/Popup.h"
#include "game/ui/bars/TopBar.h"

namespace vusk::game {

void BasicTopBar::Describe(engine::Type<BasicTopBar>& type) {
    type.Field("canvas", &BasicTopBar::m_canvas)
        .Action("OnHardCurrencyClicked", &BasicTopBar::OnHardCurrencyClicked)
        .Action("OnSoftCurrencyClicked", &BasicTopBar::OnSoftCurrencyClicked);
}

void BasicTopBar::Initialize(Popup& popup) {
    const engine::Canvas* popupCanvas = popup.PopupCanvas();
    if (auto* canvas = m_canvas.Get(); canvas && popupCanvas) {
        // A popup at order 20 puts the bar at 21. The order is read once, so a later change of the
        // popup's order needs another Initialize.
        canvas->SetSortingOrder(popupCanvas->SortingOrder() + 1);
    }
    m_popup = popup;
}

void BasicTopBar::ClosePopup() const {
    if (auto* popup = m_popup.Get()) {
        popup->Close();
    }
}

void BasicTopBar::OnHardCurrencyClicked() {
    ClosePopup();
    TopBar::GoToStore(PurchaseManager::StorePosition::Gems);
}

void BasicTopBar::OnSoftCurrencyClicked() {
    ClosePopup();
    TopBar::GoToStore(PurchaseManager::StorePosition::Gold);
}

} // namespace vusk::game

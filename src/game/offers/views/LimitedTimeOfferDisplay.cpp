/*
 * Keeps a row of offer icons in step with the offer manager. The spawner reuses one slot per
 * position in today's list: it instantiates a look into the slot, hands it over with SetVisuals
 * and then gives the slot its offer with Populate. From then on the slot decides in each update
 * whether to show, and rewrites its countdown. It keeps the product id apart from the offer, which
 * is how it can pick up a later offer for the same product.
 */
#include "game/offers/views/LimitedTimeOfferDisplay.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/offers/LimitedTimeOffer.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/ui/widgets/Clickable.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vusk::game {

void LimitedTimeOfferDisplayVisuals::Describe(engine::Type<LimitedTimeOfferDisplayVisuals>& type) {
    type.Field("timerText", &LimitedTimeOfferDisplayVisuals::m_timerText)
        .Field("timerParent", &LimitedTimeOfferDisplayVisuals::m_timerParent)
        .Field("icon", &LimitedTimeOfferDisplayVisuals::m_icon)
        .Field("button", &LimitedTimeOfferDisplayVisuals::m_button);
}

// One icon.

void LimitedTimeOfferDisplay::Describe(engine::Type<LimitedTimeOfferDisplay>& /*type*/) {}

void LimitedTimeOfferDisplay::OnCreate() {
    m_offerManager = ManagerCollection::Get<LimitedTimeOfferManager>().Get();
}

// Caches the nodes that OnUpdate drives. Null visuals clear all three, so nothing points into a
// look that is being removed.
void LimitedTimeOfferDisplay::SetVisuals(LimitedTimeOfferDisplayVisuals* visuals) {
    m_visuals = visuals;
    m_timerText = visuals ? visuals->TimerText() : nullptr;
    m_timerParent = visuals ? visuals->TimerParent() : nullptr;
    m_buttonParent = visuals ? &visuals->GetNode() : nullptr;
    if (Clickable* button = visuals ? visuals->Button() : nullptr) {
        button->OnClick.Add(this, &LimitedTimeOfferDisplay::_Pressed);
    }
}

void LimitedTimeOfferDisplay::Populate(std::shared_ptr<const LimitedTimeOffer> offer) {
    m_offer = std::move(offer);
    m_productId = m_offer ? m_offer->ProductId() : "";
    // The count in OnUpdate is clamped to zero or more, so -1 makes the next timed update write
    // the text even if the new offer has as many seconds left as the old one.
    m_lastSeconds = -1;
}

bool LimitedTimeOfferDisplay::ShouldShow() const {
    return m_offer && m_offerManager && m_offerManager->ShouldShowIcon(*m_offer) && !m_offer->IsExpired() &&
           (!m_offer->HasBeenPurchased() || m_offer->Consumable());
}

void LimitedTimeOfferDisplay::OnUpdate() {
    if (!m_offerManager || m_productId.empty()) {
        m_offer = nullptr;
        return;
    }
    if (!m_offer || m_offer->IsExpired()) {
        // A newer message for the same product takes over.
        m_offer = m_offerManager->GetOfferByProductID(m_productId);
    }
    // Only the look's nodes are hidden, not the slot's own node, so the icon can come back in a
    // later update.
    if (!ShouldShow()) {
        UIExtensions::SetVisible(m_timerParent.Get(), false);
        UIExtensions::SetVisible(m_buttonParent.Get(), false);
        return;
    }
    // The pet offer never ends, so it shows no countdown.
    const bool timed = m_offer->EndTime() != DateTime::MaxValue();
    UIExtensions::SetVisible(m_timerParent.Get(), timed);
    UIExtensions::SetVisible(m_buttonParent.Get(), true);
    if (!timed) {
        return;
    }
    // The clamp comes before the cast because a double beyond the range of int has no defined
    // conversion. With 89.7 seconds left this gives 89, and a negative time gives 0.
    const int seconds = static_cast<int>(
        std::floor(std::clamp(m_offer->SecondsRemaining(), 0.0, double(std::numeric_limits<int>::max()))));
    // The text is set once per whole second: 89.7 and 89.2 both give 89, so the second of them
    // changes nothing.
    if (seconds != m_lastSeconds) {
        m_lastSeconds = seconds;
        if (m_timerText) {
            m_timerText->SetText(TimeFormatter::TimeToString(m_offer->SecondsRemaining(), 0));
        }
    }
}

void LimitedTimeOfferDisplay::_Pressed(engine::Vec3 /*position*/) {
    if (m_offerManager && !m_productId.empty()) {
        m_offerManager->ShowOfferPopupForProductID(m_productId, LimitedTimeOfferPopup::Origin::icon);
    }
}

// The row.

void LimitedTimeOfferDisplaySpawner::Describe(engine::Type<LimitedTimeOfferDisplaySpawner>& type) {
    type.Field("updaterContainer", &LimitedTimeOfferDisplaySpawner::m_updaterContainer)
        .Field("defaultIconVisualsTemplate", &LimitedTimeOfferDisplaySpawner::m_defaultIconVisualsTemplate);
}

void LimitedTimeOfferDisplaySpawner::OnCreate() {
    m_offerManager = ManagerCollection::Get<LimitedTimeOfferManager>().Get();
    if (!m_updaterContainer) {
        m_updaterContainer = &GetNode();
    }
    // The template is switched off, so only its copies act as icons. It must exist before the
    // first RefreshOffers, which returns at once without it.
    engine::Node& templateNode = engine::Node::Create("LTO Updater Template", &GetNode());
    templateNode.SetActive(false);
    m_updaterTemplate = &templateNode.AddComponent<LimitedTimeOfferDisplay>();
    RefreshOffers();
    if (m_offerManager) {
        m_offerManager->OnOffersUpdated.Add(this, &LimitedTimeOfferDisplaySpawner::RefreshOffers);
    }
}

void LimitedTimeOfferDisplaySpawner::OnDestroy() {
    if (m_offerManager) {
        m_offerManager->OnOffersUpdated.RemoveAll(this);
    }
}

// Empties a slot but keeps it in the list for a later refresh. The look is destroyed first, while
// the slot can still name it.
void LimitedTimeOfferDisplaySpawner::Clear(LimitedTimeOfferDisplay& slot) {
    if (LimitedTimeOfferDisplayVisuals* visuals = slot.Visuals()) {
        visuals->GetNode().Destroy();
    }
    slot.SetVisuals(nullptr);
    slot.Populate(nullptr);
    slot.GetNode().SetActive(false);
}

void LimitedTimeOfferDisplaySpawner::RefreshOffers() {
    if (!m_offerManager || !m_updaterTemplate) {
        return;
    }
    const auto offers = m_offerManager->GetTodaysOffers();
    const auto& collection = m_offerManager->VisualCollection();
    for (std::size_t index = 0; index < offers.size(); ++index) {
        // Slots are made on demand and stay in the list. Going from five offers to three leaves
        // slots 3 and 4 to the loop at the end, and a return to five uses them again.
        if (index >= m_updaters.size()) {
            auto& copy = engine::Instantiate(*m_updaterTemplate, m_updaterContainer.Get());
            copy.GetNode().SetName("Offer" + std::to_string(index));
            m_updaters.emplace_back(&copy);
        }
        LimitedTimeOfferDisplay& slot = *m_updaters[index];
        const auto& offer = offers[index];
        if (!offer->BundleData()) {
            Clear(slot);
            continue;
        }
        std::string iconId = offer->BundleData()->IconID;
        if (iconId.empty() && offer->EventData()) {
            iconId = offer->EventData()->IconID;
        }
        const auto definition = collection && !iconId.empty() ? collection->FindVisualDefinition(iconId) : nullptr;
        engine::Node* source = definition ? definition->Template() : m_defaultIconVisualsTemplate.Get();
        // Each refresh builds the look anew, even for an unchanged offer, so the old one has to go
        // or two icons would sit in one slot.
        if (LimitedTimeOfferDisplayVisuals* old = slot.Visuals()) {
            old->GetNode().Destroy();
            slot.SetVisuals(nullptr);
        }
        LimitedTimeOfferDisplayVisuals* visuals = nullptr;
        if (source) {
            engine::Node& made = engine::Instantiate(*source, &slot.GetNode());
            made.SetName("Icon");
            made.SetActive(true);
            visuals = made.GetComponent<LimitedTimeOfferDisplayVisuals>();
        }
        // Reached when there was no template, or when the copy lacks the visuals component. The
        // rest of the row is still built.
        if (!visuals) {
            slot.GetNode().SetActive(false);
            Vorlan::ZVKLog::Error("Missing visuals for offer with product ID: " + offer->ProductId());
            continue;
        }
        slot.SetVisuals(visuals);
        slot.Populate(offer);
        slot.GetNode().SetName(offer->ProductId());
        slot.GetNode().SetActive(true);
    }
    for (std::size_t index = offers.size(); index < m_updaters.size(); ++index) {
        if (m_updaters[index]) {
            Clear(*m_updaters[index]);
        }
    }
}

} // namespace vusk::game

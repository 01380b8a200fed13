/*
 * Fills a small card for a monster, trap or spell card, and opens the details popup when it is
 * pressed. Populate keeps a weak reference and passes the collectable to the frame and duplicate
 * bar components, where the layout has them. The helpers choose the type label and the name key by
 * casting to the concrete kind. A press locks the weak reference, so a card whose collectable is
 * gone does nothing.
 */
#include "game/collectables/views/CollectablePopulator.h"

#include "engine/canvas/Image.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/views/CollectableDuplicateDisplay.h"
#include "game/collectables/views/CollectableFramePopulator.h"
#include "game/collectables/views/CollectableInfoPopup.h"
#include "game/collectables/views/CollectableVisualsManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void CollectablePopulator::Describe(engine::Type<CollectablePopulator>& type) {
    type.Field("nameText", &CollectablePopulator::m_nameText)
        .Field("levelText", &CollectablePopulator::m_levelText)
        .Field("typeLabelText", &CollectablePopulator::m_typeLabelText)
        .Field("iconImage", &CollectablePopulator::m_iconImage)
        .Field("newBadge", &CollectablePopulator::m_newBadge)
        .Field("duplicateBarPopulator", &CollectablePopulator::m_duplicateBarPopulator)
        .Field("framePopulator", &CollectablePopulator::m_framePopulator)
        .Action("CardPressed", &CollectablePopulator::_CardPressed);
}

namespace {

/// The kind's label; empty for a kind that keeps whatever the label says.
std::string_view KindLabel(const ICollectable& collectable) {
    if (dynamic_cast<const Defender*>(&collectable)) {
        return "MONSTERS";
    }
    if (dynamic_cast<const Trap*>(&collectable)) {
        return "TRAP";
    }
    if (dynamic_cast<const SpellCard*>(&collectable)) {
        return "SPELL";
    }
    return {};
}

// Characters get their key from LocalisationStrings, while traps and spell cards build it from the
// id: an id printed as ABC gives ABC_NAME. Another kind gives an empty key.
std::string NameKey(const ICollectable& collectable) {
    if (dynamic_cast<const Defender*>(&collectable)) {
        return LocalisationStrings::GetCharacterName(collectable.Id());
    }
    if (dynamic_cast<const Trap*>(&collectable) || dynamic_cast<const SpellCard*>(&collectable)) {
        return Format("{0}_NAME", collectable.Id());
    }
    return {};
}

} // namespace

void CollectablePopulator::Populate(const std::shared_ptr<ICollectable>& collectable) {
    m_collectable = collectable;
    // A null collectable is remembered, so presses stop working, but the widgets keep what they
    // showed before.
    if (!collectable) {
        return;
    }
    const std::string nameKey = NameKey(*collectable);
    // An empty key clears the name and skips the translation, so an unknown kind does not keep the
    // previous card's name.
    UIExtensions::SetText(m_nameText.Get(), nameKey.empty() ? std::string() : Vorlan::Localisation::Translate(nameKey));
    UIExtensions::SetText(m_levelText.Get(), NumberFormatter::ToStringStandard(collectable->Level()));
    if (m_framePopulator) {
        m_framePopulator->Populate(collectable.get());
    }
    if (const std::string_view label = KindLabel(*collectable); !label.empty()) {
        UIExtensions::SetLocalisedText(m_typeLabelText.Get(), label);
    }
    if (m_iconImage) {
        // Without the visuals manager the icon keeps its current sprite.
        if (const auto visuals = ManagerCollection::Get<CollectableVisualsManager>()) {
            m_iconImage->SetSprite(visuals->GetPortrait(collectable.get()));
        }
    }
    UIExtensions::SetVisible(m_newBadge, collectable->IsNew());
    // The level text is switched only together with a duplicate bar; in a layout without one it
    // stays visible or hidden as it was.
    if (m_duplicateBarPopulator) {
        const bool owned = collectable->IsOwned();
        UIExtensions::SetVisible(m_duplicateBarPopulator, owned);
        UIExtensions::SetVisible(m_levelText, owned);
        if (owned) {
            // The -1 asks for no count-up, so the bar goes straight to the current total.
            m_duplicateBarPopulator->Initialise(collectable, -1);
        }
    }
}

// Overrides the badge until the next Populate, which sets it from IsNew again.
void CollectablePopulator::ShowBadge(bool show) {
    UIExtensions::SetVisible(m_newBadge, show);
}

void CollectablePopulator::_CardPressed() {
    if (auto collectable = m_collectable.lock()) {
        // The locked pointer moves into the routine, which keeps the collectable alive while the
        // popup loads. No page lists are passed, so the arrows have nothing to page through.
        StartRoutine(CollectableInfoPopup::Show(std::move(collectable), SelectMenu::FomoStore));
    }
}

} // namespace vusk::game

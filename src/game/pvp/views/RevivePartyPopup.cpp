/*
 * Sells the instant revival of a party for premium currency. Populate takes the party, OnUpdate
 * keeps the displayed price in step with TotalCost, and ReviveClicked works the price out anew
 * before it pays, revives and saves. The amount paid is thus the one due at the tap, which can be
 * lower than the last one displayed.
 */
#include "game/pvp/views/RevivePartyPopup.h"

#include "base/Format.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/Defender.h"
#include "game/profile/Profile.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {

void RevivePartyPopup::Describe(engine::Type<RevivePartyPopup>& type) {
    type.Base<Popup>()
        .Field("reviveCostText", &RevivePartyPopup::m_reviveCostText)
        .Action("ReviveClicked", &RevivePartyPopup::ReviveClicked)
        .Action("BackClicked", &RevivePartyPopup::BackClicked);
}

void RevivePartyPopup::Populate(std::vector<std::shared_ptr<Character>> selected) {
    m_pickedCharacters = std::move(selected);
}

int RevivePartyPopup::TotalCost() const {
    int total = 0;
    for (const auto& member : m_pickedCharacters) {
        // A member that is no Defender adds nothing to the price, though ReviveClicked revives it
        // as well.
        if (const auto* defender = dynamic_cast<const Defender*>(member.get())) {
            total += defender->DetermineCostToReviveNow();
        }
    }
    return std::max(total, 0);
}

void RevivePartyPopup::OnUpdate() {
    if (m_pickedCharacters.empty()) {
        return;
    }
    // The waits run down every second, so the price is written only when it has changed.
    const int total = TotalCost();
    // The displayed cost starts at -1 and TotalCost is at least 0, so the first update with a
    // party writes the price even if it is 0.
    if (total != m_displayedCost) {
        m_displayedCost = total;
        if (m_reviveCostText) {
            m_reviveCostText->SetText(Format("<img=premium/> {0}", total));
        }
    }
}

void RevivePartyPopup::ReviveClicked() {
    const auto profile = Profile::Instance();
    if (!profile) {
        return;
    }
    // When the payment fails nobody is revived, and this popup goes away before the one about
    // missing gems is opened.
    if (!profile->GetWallet(Currency::PremiumCurrency).Spend(TotalCost(), EconomyTracking::Context::Quick_Revive)) {
        CloseNow();
        if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
            scenes->ShowPopup(PopupType::NotEnoughGems);
        }
        return;
    }
    for (const auto& member : m_pickedCharacters) {
        member->Revive();
        if (auto* defender = dynamic_cast<Defender*>(member.get())) {
            profile->QueueSave(defender);
        }
    }
    // The gems are gone from the wallet as of now, so the revives are stored with them.
    profile->ProcessSaveQueueNow(false, false);
    Close();
}

} // namespace vusk::game

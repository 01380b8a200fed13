/*
 * Lists the character manager's defenders page by page, sells the unlocked ones and gathers a
 * party to send raiding. OnCreate makes a fixed set of entries once, and OnRepaginate gives them
 * other defenders as the page turns. The party is kept in the screen's m_defenders, not in the
 * entries, so picks outlast a page change. An entry's Buy and Select go through the screen's Adopt
 * and ToggleSelection and then redraw that entry. Populate has to come before Refresh, which draws
 * from what Populate stored.
 */
#include "game/pvp/picker/RaiderSelectScreen.h"

#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/Paginator.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {

using namespace UIExtensions;
using Vorlan::Localisation;

void RaiderSelectScreen::Describe(engine::Type<RaiderSelectScreen>& type) {
    type.Base<Popup>()
        .Field("container", &RaiderSelectScreen::m_container)
        .Field("itemTemplate", &RaiderSelectScreen::m_itemTemplate)
        .Field("numItems", &RaiderSelectScreen::m_numItems)
        .Field("paginator", &RaiderSelectScreen::m_paginator)
        .Action("SendToRaid", &RaiderSelectScreen::SendToRaid);
}

void RaiderSelectScreen::OnCreate() {
    Popup::OnCreate();
    if (m_itemTemplate && m_container) {
        for (int i = 0; i < m_numItems; ++i) {
            auto& item = engine::Instantiate(*m_itemTemplate, m_container.Get());
            item.GetNode().SetName("Entry");
            item.GetNode().SetActive(true);
        }
    }
    m_defenders.clear();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const int count = characters ? static_cast<int>(characters->Defenders().size()) : 0;
    if (m_paginator) {
        // The page size is kept at 1 or more, even if m_numItems is set to 0. The callback
        // captures this screen, so it must not be called after the screen is gone.
        m_paginator->Initialise(count, std::max(m_numItems, 1),
                                [this](int start, int end) { OnRepaginate(start, end); });
        m_paginator->SetPage(0);
    } else {
        // With no defenders this passes 0 and -1, which does no harm because OnRepaginate ignores
        // the end and checks each index against the list.
        OnRepaginate(0, count - 1);
    }
}

void RaiderSelectScreen::OnRepaginate(int start, int /*end*/) {
    if (!m_container) {
        return;
    }
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const std::vector<std::shared_ptr<Defender>> none;
    const auto& all = characters ? characters->Defenders() : none;
    // The template sits among the container's children; only the copies follow the page.
    std::size_t i = 0;
    for (RaiderSelectItem* item : m_container->GetComponentsInChildren<RaiderSelectItem>(engine::Search::All)) {
        if (item == m_itemTemplate.Get()) {
            continue;
        }
        // The counter moves only for copies, since the template is skipped above. With a start of
        // 12 the third copy gets index 14; if there are only 14 defenders, the last index is 13
        // and that copy is given null, which makes its Refresh hide it.
        const std::size_t index = static_cast<std::size_t>(start) + i++;
        item->Populate(this, index < all.size() ? all[index] : nullptr);
        item->Refresh();
    }
}

bool RaiderSelectScreen::IsSelected(const Character& monster) const {
    // Compares addresses, not IDs: a monster counts as picked only if it is the very object that
    // was added.
    return std::ranges::any_of(m_defenders, [&](const auto& picked) { return picked.get() == &monster; });
}

void RaiderSelectScreen::ToggleSelection(const std::shared_ptr<Character>& monster) {
    if (!monster) {
        return;
    }
    // A second call for the same monster takes it out again, so the list holds no duplicates and
    // stays in the order of picking. No party size is enforced here.
    if (const auto found = std::ranges::find(m_defenders, monster); found != m_defenders.end()) {
        m_defenders.erase(found);
    } else {
        m_defenders.push_back(monster);
    }
}

// Returns 0 without a store, which Adopt treats as not for sale.
int RaiderSelectScreen::AdoptionPrice(const Defender& monster) {
    const auto store = ManagerCollection::Get<FomoStoreManager>();
    return store ? store->GetRarityCostForRarity(monster.Definition().Rarity()) : 0;
}

bool RaiderSelectScreen::Adopt(Defender& monster) {
    if (monster.IsOwned() || !monster.IsUnlocked()) {
        return false;
    }
    // The monster is the player's only once it is paid for; a monster without a price is not for sale.
    const int price = AdoptionPrice(monster);
    const auto profile = Profile::Instance();
    if (price <= 0 || !profile) {
        return false;
    }
    // Spending is the last condition, after ownership, unlocking, price and profile have been
    // checked, so none of those refusals costs keys. If Spend fails, the popup is shown and the
    // monster stays unadopted.
    if (!profile->GetWallet(Currency::RaidKeyCurrency).Spend(price, EconomyTracking::Context::FOMO)) {
        if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
            scenes->ShowPopup(PopupType::NotEnoughRaidKeys);
        }
        return false;
    }
    monster.Adopt();
    return true;
}

void RaiderSelectScreen::SendToRaid() {
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        online->GoRaiding(m_defenders, {});
    }
    // The clearing has to follow GoRaiding, which is handed this very list; done earlier, it would
    // send an empty party.
    m_defenders.clear();
    Close();
}

void RaiderSelectItem::Describe(engine::Type<RaiderSelectItem>& type) {
    using P = RaiderSelectItem;
    type.Field("ownedView", &P::m_ownedView)
        .Field("ownedName", &P::m_ownedName)
        .Field("description", &P::m_description)
        .Field("selectButton", &P::m_selectButton)
        .Field("availableView", &P::m_availableView)
        .Field("availableName", &P::m_availableName)
        .Field("price", &P::m_price)
        .Field("lockedView", &P::m_lockedView)
        .Field("lockedName", &P::m_lockedName)
        .Action("Buy", &P::Buy)
        .Action("Select", &P::Select);
}

// Only stores the two values; the caller follows up with Refresh. The screen is held as a plain
// pointer and not owned, while the defender is shared.
void RaiderSelectItem::Populate(RaiderSelectScreen* screen, std::shared_ptr<Defender> defender) {
    m_raiderScreen = screen;
    m_defender = std::move(defender);
}

void RaiderSelectItem::Refresh() {
    if (!m_raiderScreen || !m_defender) {
        GetNode().SetActive(false);
        return;
    }
    GetNode().SetActive(true);
    const std::string id(m_defender->Definition().ID());
    const bool owned = m_defender->IsOwned();
    // Ownership is tested first, so exactly one of the three views shows: an owned monster is
    // never also available, and one neither owned nor unlocked is locked.
    const bool available = !owned && m_defender->IsUnlocked();
    SetVisible(m_ownedView, owned);
    SetVisible(m_availableView, available);
    SetVisible(m_lockedView, !owned && !available);
    if (!owned) {
        // Both names are filled whichever of the two views is visible, and the ID itself serves as
        // the name.
        if (m_availableName) {
            m_availableName->SetText(id);
        }
        if (m_lockedName) {
            m_lockedName->SetText(id);
        }
        if (m_price) {
            m_price->SetText(std::to_string(RaiderSelectScreen::AdoptionPrice(*m_defender)));
        }
        return;
    }
    if (m_ownedName) {
        m_ownedName->SetText(
            Localisation::TranslateWithParameter("PVP_RAIDER_SELECT_LEVEL", {std::to_string(m_defender->Level()), id}));
    }
    if (m_description) {
        m_description->SetText(Localisation::Translate(LocalisationStrings::GetCharacterFlavour(id)));
    }
    if (m_selectButton) {
        // The label names what a tap will do next, so a picked monster reads as unselect. It has
        // to be worked out again after each toggle.
        const std::string label = Localisation::Translate(
            m_raiderScreen->IsSelected(*m_defender) ? "PVP_RAIDER_SELECT_UNSELECT" : "PVP_RAIDER_SELECT_SELECT");
        for (Vorlan::SmartText* text :
             m_selectButton->GetComponentsInChildren<Vorlan::SmartText>(engine::Search::All)) {
            text->SetText(label);
        }
    }
}

void RaiderSelectItem::Buy() {
    // Adopt returns true only once the monster is paid for and adopted, and the redraw then
    // switches the entry to its owned view. After a refusal the entry stays as it was.
    if (m_raiderScreen && m_defender && m_raiderScreen->Adopt(*m_defender)) {
        Refresh();
    }
}

void RaiderSelectItem::Select() {
    if (m_raiderScreen && m_defender && m_defender->IsOwned()) {
        // The toggle comes before Refresh so that the label reflects the new state. The pointer
        // converts to a Character pointer to the same object, which is what lets a later toggle
        // find it.
        m_raiderScreen->ToggleSelection(m_defender);
        Refresh();
    }
}

} // namespace vusk::game

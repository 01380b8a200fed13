/*
 * Fills one location's panel on the collection screen and sets its banner. Initialize stores the
 * location's items, works out its index, name and lock note, and ends by showing the popup's
 * current tab. DisplayTabContent is the common way in for the popup's tab changes and for a change
 * of language; it makes a tab's cards on first showing and afterwards just switches containers and
 * rewrites the lock note. Taps on the cards come back to OnCardSelected, which opens the info
 * popup with the owned items gathered in Initialize.
 */
#include "game/collectables/monsters/MonsterCollectionDungeon.h"

#include "engine/canvas/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/monsters/MonsterCollectionCell.h"
#include "game/collectables/monsters/MonsterCollectionPopup.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/views/SpellCardCollectionCell.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/views/TrapCollectionCell.h"
#include "game/collectables/views/CollectableInfoPopup.h"
#include "game/economy/generators/CurrencyGeneratorGroupDefinition.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/stats/LifetimeStats.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void MonsterCollectionDungeonBanner::Describe(engine::Type<MonsterCollectionDungeonBanner>& type) {
    type.Field("banner", &MonsterCollectionDungeonBanner::m_banner)
        .Field("dungeonBanners", &MonsterCollectionDungeonBanner::m_dungeonBanners);
}

// With five banners, -1 becomes index 4, while 5 is out of range and changes nothing. With no
// banners at all, -1 stays -1 and is caught by the same range check.
void MonsterCollectionDungeonBanner::Initialise(int dungeonIndex) {
    const int count = static_cast<int>(m_dungeonBanners.size());
    const int index = dungeonIndex == -1 ? count - 1 : dungeonIndex;
    if (index < 0 || index >= count || !m_dungeonBanners[static_cast<std::size_t>(index)]) {
        return;
    }
    UIExtensions::SetImage(m_banner.Get(), m_dungeonBanners[static_cast<std::size_t>(index)]);
}

void MonsterCollectionDungeon::Describe(engine::Type<MonsterCollectionDungeon>& type) {
    type.Field("name", &MonsterCollectionDungeon::m_name)
        .Field("banner", &MonsterCollectionDungeon::m_banner)
        .Field("monsterCardsParent", &MonsterCollectionDungeon::m_monsterCardsParent)
        .Field("monsterCardTemplate", &MonsterCollectionDungeon::m_monsterCardTemplate)
        .Field("monsterPlaceholderCount", &MonsterCollectionDungeon::m_monsterPlaceholderCount)
        .Field("trapCardsParent", &MonsterCollectionDungeon::m_trapCardsParent)
        .Field("trapCardTemplate", &MonsterCollectionDungeon::m_trapCardTemplate)
        .Field("trapPlaceholderCount", &MonsterCollectionDungeon::m_trapPlaceholderCount)
        .Field("spellCardsParent", &MonsterCollectionDungeon::m_spellCardsParent)
        .Field("spellCardTemplate", &MonsterCollectionDungeon::m_spellCardTemplate)
        .Field("spellCardPlaceholderCount", &MonsterCollectionDungeon::m_spellCardPlaceholderCount)
        .Field("lockedText", &MonsterCollectionDungeon::m_lockedText);
}

namespace {

// Keeps the order of the input, so a sorted list gives a sorted result, and drops null entries.
template <class T>
std::vector<std::shared_ptr<T>> Owned(const std::vector<std::shared_ptr<T>>& items) {
    std::vector<std::shared_ptr<T>> owned;
    for (const auto& item : items) {
        if (item && item->IsOwned()) {
            owned.push_back(item);
        }
    }
    return owned;
}

} // namespace

// Expects one call per panel, as the owned lists are appended to and cards already made are kept.
// The items should arrive sorted, because both the cards and the owned lists follow the order
// given here.
void MonsterCollectionDungeon::Initialize(std::string locationId, std::vector<std::shared_ptr<Defender>> characterList,
                                          const std::vector<std::shared_ptr<Defender>>& allCharacterList,
                                          std::vector<std::shared_ptr<SpellCard>> spellsList,
                                          std::vector<std::shared_ptr<Trap>> trapsList, MonsterCollectionPopup* popup) {
    m_locationId = std::move(locationId);
    m_allDefenders = std::move(characterList);
    m_parentPopup = popup;
    const auto ownedHere = Owned(m_allDefenders);
    m_allOwnedDefenders.insert(m_allOwnedDefenders.end(), ownedHere.begin(), ownedHere.end());
    const auto ownedEverywhere = Owned(allCharacterList);
    m_allAreaAllOwnedDefenders.insert(m_allAreaAllOwnedDefenders.end(), ownedEverywhere.begin(), ownedEverywhere.end());
    m_allSpells = std::move(spellsList);
    m_allTraps = std::move(trapsList);
    const auto ownedSpells = Owned(m_allSpells);
    m_allOwnedSpells.insert(m_allOwnedSpells.end(), ownedSpells.begin(), ownedSpells.end());
    const auto ownedTraps = Owned(m_allTraps);
    m_allOwnedTraps.insert(m_allOwnedTraps.end(), ownedTraps.begin(), ownedTraps.end());

    // The search is case-sensitive, so both spellings are tried; an identifier holding "Limited"
    // would match neither. This must be settled before the cards are made, since MakeCards adds
    // placeholders by it.
    m_isLimited =
        m_locationId.find("limited") != std::string::npos || m_locationId.find("LIMITED") != std::string::npos;
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    const CurrencyGeneratorGroupDatabase* locations =
        generators ? generators->GetCurrencyGeneratorGroupDatabase() : nullptr;
    // Stays -1 when the manager or its table is missing.
    m_environmentIndex = locations ? locations->GetIndexForId(m_locationId) : -1;

    const auto stats = LifetimeStats::Instance();
    // The note shows for locations beyond the highest one owned: with 3 as the highest, panel 4
    // shows it and panel 3 does not. Without stats it is hidden.
    UIExtensions::SetVisible(m_lockedText, stats && stats->HighestOwnedEnvironment() < m_environmentIndex);
    if (m_isLimited && m_environmentIndex == -1) {
        // The limited editions are no location of the table; they go by their own name.
        UIExtensions::SetLocalisedText(m_name.Get(), "LOCATION_LIMITED_NAME");
    } else {
        // Index 3 asks for the text "LOCATION_3_NAME_NUMBERED".
        UIExtensions::SetLocalisedText(m_name.Get(), Format("LOCATION_{0}_NAME_NUMBERED", m_environmentIndex));
    }
    // A limited panel with index -1 gets the last banner in the list through this call.
    if (m_banner) {
        m_banner->Initialise(m_environmentIndex);
    }
    // Comes last because it reads the popup, the item lists and the limited flag set above, and
    // makes the current tab's cards from them.
    DisplayTabContent();
}

// An event that arrives before Initialize is harmless, as DisplayTabContent returns while there is
// no popup.
void MonsterCollectionDungeon::OnEnable() {
    // The line under a locked location names what it brings in the language's words.
    Vorlan::Localisation::OnLanguageChangedEvent().Add(this, &MonsterCollectionDungeon::DisplayTabContent);
}

void MonsterCollectionDungeon::OnDisable() {
    Vorlan::Localisation::OnLanguageChangedEvent().Remove(this, &MonsterCollectionDungeon::DisplayTabContent);
}

// Asks the popup for the tab each time instead of keeping a copy, so a panel filled late shows
// whichever tab is selected by then. Repeated calls make no second set of cards.
void MonsterCollectionDungeon::DisplayTabContent() {
    const auto* popup = m_parentPopup.Get();
    if (!popup) {
        return;
    }
    switch (popup->CurrentTab()) {
    case TabState::Staff: DisplayMonsterCards(); break;
    case TabState::Traps: DisplayTrapCards(); break;
    case TabState::Spells: DisplaySpellCards(); break;
    default: break;
    }
}

namespace {

/// Makes one card of the template for each item, and for a limited panel the placeholders after them. Each card's
/// cell of kind `Cell` is given its item, and its taps are heard by the panel.
template <class Cell, class T>
void MakeCards(MonsterCollectionDungeon& panel, engine::Node* parent, const engine::Node* cardTemplate,
               const std::vector<std::shared_ptr<T>>& items, int placeholders) {
    // Without a place to put the cards or a template to copy, none are made.
    if (!parent || !cardTemplate) {
        return;
    }
    const int count = static_cast<int>(items.size());
    // Four items and two placeholders give six cards on a limited panel and four on any other.
    const int total = count + (panel.IsLimited() ? placeholders : 0);
    for (int k = 0; k < total; ++k) {
        engine::Node& card = engine::Instantiate(*cardTemplate, parent);
        card.SetActive(true);
        auto* cell = card.GetComponent<Cell>();
        // A copy without the expected cell stays in the container but is neither filled nor
        // listened to.
        if (!cell) {
            continue;
        }
        // Indices from count upwards are placeholders: with four items, cards 4 and 5 get null.
        // They are not subscribed to, having no item to open.
        if (k >= count) {
            cell->Initialise(nullptr);
            continue;
        }
        cell->Initialise(items[static_cast<std::size_t>(k)]);
        cell->OnCardSelected.Add(&panel, &MonsterCollectionDungeon::OnCardSelected);
    }
}

} // namespace

// Compares by address, so the caller passes one of the three containers and the other two are
// hidden.
void MonsterCollectionDungeon::ShowOnlyContainer(const engine::Node* container) {
    UIExtensions::SetVisible(m_monsterCardsParent, container == m_monsterCardsParent.Get());
    UIExtensions::SetVisible(m_trapCardsParent, container == m_trapCardsParent.Get());
    UIExtensions::SetVisible(m_spellCardsParent, container == m_spellCardsParent.Get());
}

// The cards are made on the first call alone, which spares the cost for tabs never opened. The
// lock note lies outside that check because the three tabs share one text, which has to be
// rewritten at each switch and after a language change. Its number counts all the location's
// monsters, owned or not.
void MonsterCollectionDungeon::DisplayMonsterCards() {
    if (!hasLoadedDefenders) {
        MakeCards<MonsterCollectionCell>(*this, m_monsterCardsParent.Get(), m_monsterCardTemplate.Get(), m_allDefenders,
                                         m_monsterPlaceholderCount);
        hasLoadedDefenders = true;
    }
    ShowOnlyContainer(m_monsterCardsParent.Get());
    UIExtensions::SetLocalisedText(m_lockedText.Get(), "UNLOCK_DUNGEON", {static_cast<int>(m_allDefenders.size())});
}

// Works as DisplayMonsterCards does, with a note that also names the kind of item.
void MonsterCollectionDungeon::DisplayTrapCards() {
    if (!hasLoadedTraps) {
        MakeCards<TrapCollectionCell>(*this, m_trapCardsParent.Get(), m_trapCardTemplate.Get(), m_allTraps,
                                      m_trapPlaceholderCount);
        hasLoadedTraps = true;
    }
    ShowOnlyContainer(m_trapCardsParent.Get());
    const int count = static_cast<int>(m_allTraps.size());
    // The singular word is used for 0 and 1, the plural from 2. It is translated here, at the time
    // of the call, so a language change has to run this again.
    UIExtensions::SetLocalisedText(
        m_lockedText.Get(), "UNLOCK_DUNGEON_GENERIC",
        {count, Vorlan::Localisation::Translate(count < 2 ? "TRAP_LOWERCASE" : "TRAPS_LOWERCASE")});
}

// The card counterpart of DisplayTrapCards, with the same rule for singular and plural.
void MonsterCollectionDungeon::DisplaySpellCards() {
    if (!hasLoadedSpells) {
        MakeCards<SpellCardCollectionCell>(*this, m_spellCardsParent.Get(), m_spellCardTemplate.Get(), m_allSpells,
                                           m_spellCardPlaceholderCount);
        hasLoadedSpells = true;
    }
    ShowOnlyContainer(m_spellCardsParent.Get());
    const int count = static_cast<int>(m_allSpells.size());
    UIExtensions::SetLocalisedText(
        m_lockedText.Get(), "UNLOCK_DUNGEON_GENERIC",
        {count, Vorlan::Localisation::Translate(count < 2 ? "SPELL_LOWERCASE" : "SPELLS_LOWERCASE")});
}

// Ownership is asked at the moment of the tap, so a card whose item was unowned when the panel was
// filled can open once it is owned. The monsters passed on span all areas, while the traps and
// spells are this location's own.
void MonsterCollectionDungeon::OnCardSelected(const std::shared_ptr<ICollectable>& card) {
    if (card && card->IsOwned()) {
        StartRoutine(CollectableInfoPopup::Show(card, SelectMenu::MonsterCollection,
                                                {m_allAreaAllOwnedDefenders, m_allOwnedTraps, m_allOwnedSpells}));
    }
}

} // namespace vusk::game

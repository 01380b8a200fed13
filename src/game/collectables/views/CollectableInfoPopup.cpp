/*
 * Opens the details popup for a collectable and fills the panel for its kind. Show loads the
 * popup, finds the item's kind by casting and calls the matching Populate method, which other
 * screens can also call directly. Each Populate method hands its arguments to one panel and then
 * lets ShowOnly set the title and hide the rest. Close notifies the monster and trap panels before
 * the base class closes the popup.
 */
#include "game/collectables/views/CollectableInfoPopup.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/monsters/MonsterInfo.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/SpellInfo.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapInfo.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void CollectableInfoPopup::Describe(engine::Type<CollectableInfoPopup>& type) {
    type.Base<Popup>()
        .Field("spellInfo", &CollectableInfoPopup::m_spellInfo)
        .Field("trapInfo", &CollectableInfoPopup::m_trapInfo)
        .Field("monsterInfo", &CollectableInfoPopup::m_monsterInfo)
        .Field("title", &CollectableInfoPopup::m_title);
}

void CollectableInfoPopup::ShowOnly(const engine::Component* panel, const ICollectable* shown) {
    // Without a collectable the title keeps its earlier text, while the panels are still switched.
    if (shown) {
        UIExtensions::SetLocalisedText(m_title.Get(), LocalisationStrings::GetCollectableName(*shown));
    }
    // The panels are compared by address. If the wanted panel is absent from the layout, `panel`
    // is null and the panels that do exist are all hidden.
    UIExtensions::SetVisible(m_spellInfo, panel == m_spellInfo.Get());
    UIExtensions::SetVisible(m_trapInfo, panel == m_trapInfo.Get());
    UIExtensions::SetVisible(m_monsterInfo, panel == m_monsterInfo.Get());
}

// A coroutine that outlives the call while the popup loads, so it takes its arguments by value;
// references to a caller's locals could dangle after the wait.
engine::Routine CollectableInfoPopup::Show(std::shared_ptr<ICollectable> item, SelectMenu selectMenu, Pages pages) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(PopupType::CollectableInfo, loaded);
    // The cast gives null both for a popup that did not load and for one of another class, so one
    // check covers both.
    auto* popup = dynamic_cast<CollectableInfoPopup*>(loaded.Get());
    if (!popup) {
        co_return;
    }
    // A null item fails all three casts, like an unknown kind, and no Populate method is called.
    // Only the page list of the matching kind is passed on.
    if (auto defender = std::dynamic_pointer_cast<Defender>(item)) {
        popup->PopulateDefender(std::move(pages.defenders), defender, selectMenu, {}, {}, -1, -1);
    } else if (auto trap = std::dynamic_pointer_cast<Trap>(item)) {
        popup->PopulateTrap(std::move(pages.traps), trap, selectMenu, {}, -1, -1);
    } else if (auto card = std::dynamic_pointer_cast<SpellCard>(item)) {
        popup->PopulateSpellCard(std::move(pages.spellCards), card, selectMenu, {}, {});
    }
}

void CollectableInfoPopup::PopulateDefender(std::vector<std::shared_ptr<Defender>> allDefenders,
                                            std::shared_ptr<Defender> defender, SelectMenu selectMenu,
                                            DefenderAction selectAction,
                                            std::vector<std::shared_ptr<Character>> selectedCharacters, int environment,
                                            int room) {
    // Taken before the move below, which may leave `defender` null and the title unset. The other
    // two Populate methods do the same.
    const ICollectable* shown = defender.get();
    if (m_monsterInfo) {
        m_monsterInfo->Initialise(std::move(allDefenders), std::move(defender), selectMenu, std::move(selectAction),
                                  std::move(selectedCharacters), environment, room);
    }
    ShowOnly(m_monsterInfo.Get(), shown);
}

void CollectableInfoPopup::PopulateTrap(std::vector<std::shared_ptr<Trap>> allTraps, std::shared_ptr<Trap> trap,
                                        SelectMenu selectMenu, TrapAction selectAction, int environment, int room) {
    const ICollectable* shown = trap.get();
    if (m_trapInfo) {
        m_trapInfo->Initialise(std::move(allTraps), std::move(trap), selectMenu, std::move(selectAction), environment,
                               room);
    }
    ShowOnly(m_trapInfo.Get(), shown);
    if (m_trapInfo) {
        // Started last, when the panel has been initialised and made visible. It runs on the
        // panel, not on the popup.
        m_trapInfo->StartRoutine(m_trapInfo->RefreshAfterFrame());
    }
}

void CollectableInfoPopup::PopulateSpellCard(std::vector<std::shared_ptr<SpellCard>> allSpells,
                                             std::shared_ptr<SpellCard> spell, SelectMenu selectMenu,
                                             SpellCardAction selectAction,
                                             std::vector<std::shared_ptr<SpellCard>> selectedSpells) {
    const ICollectable* shown = spell.get();
    if (m_spellInfo) {
        m_spellInfo->Initialise(std::move(allSpells), std::move(spell), selectMenu, std::move(selectAction),
                                std::move(selectedSpells));
    }
    ShowOnly(m_spellInfo.Get(), shown);
}

void CollectableInfoPopup::Close() {
    // A refused close, while another popup lies over the page, leaves its figure's reactions in place.
    if (CanClose()) {
        // Both panels are told whichever one was on show, so OnPopupClosed has to cope with a
        // panel that was not filled this time.
        if (m_monsterInfo) {
            m_monsterInfo->OnPopupClosed();
        }
        if (m_trapInfo) {
            m_trapInfo->OnPopupClosed();
        }
    }
    // Called even when closing is refused, which leaves the handling of a refusal to the base
    // class.
    Popup::Close();
}

} // namespace vusk::game

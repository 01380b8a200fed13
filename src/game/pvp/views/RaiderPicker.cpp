/*
 * Lets the player put raiders and spell cards into slots before a raid, and keeps that party in
 * key-value storage between visits. The slots are the source of truth: taps, automatic choice and
 * loading write to them, and RefreshPicked then derives the picked lists, the entries' marks, the
 * faction bonus and the party power. Populate rebuilds the entries from the owned collections,
 * refreshes the picked state and then the buttons, in that order, because the continue button
 * reads the picked list. The stored party is loaded on creation, before the first population, and
 * saved when the picker is disabled. With m_isPvE set, fallen raiders are refused and taken out of
 * their slots.
 */
#include "game/pvp/views/RaiderPicker.h"

#include "base/Format.h"
#include "engine/scene/Instantiate.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/audio/collection/CharacterSoundManager.h"
#include "game/audio/collection/CollectionSoundManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/selection/DefenderSelection.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/views/CollectableInfoPopup.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/pvp/PowerLevel.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/picker/SelectStats.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <utility>

namespace vusk::game {

using Vorlan::KeyValueStorage;

namespace {

// A higher rank sorts earlier. A rarity not named here gets 0 and so lands after Common.
int RarityRank(Rarity rarity) {
    switch (rarity) {
    case Rarity::Epic: return 3;
    case Rarity::Rare: return 2;
    case Rarity::Common: return 1;
    default: return 0;
    }
}

// Null when there is no online service or it has no raid manager, so callers test the result
// before using it.
PVEEventRaidManager* EventRuns() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online ? online->GetEventRaidManager() : nullptr;
}

void Show(const engine::Ref<engine::Node>& node, bool visible) {
    if (node) {
        node->SetActive(visible);
    }
}

// The three sound sources are looked up separately, so a missing one doesn't silence the others.
void PlayPokes(Defender& defender) {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::MonsterSelectInfoPopup);
    }
    if (const auto voices = CharacterSoundManager::Instance()) {
        voices->PlayPokeSound(&defender);
    }
    if (const auto collection = CollectionSoundManager::Instance()) {
        collection->PlayPokeSound(&defender, CollectionAudioKey::Poke, false);
    }
}

} // namespace

// The type gets the strings, not the C++ names: a member can be renamed freely as long as its
// string stays the same.
void RaiderPicker::Describe(engine::Type<RaiderPicker>& type) {
    using P = RaiderPicker;
    type.Field("pvpHub", &P::m_pvpHub)
        .Field("slots", &P::m_slots)
        .Field("spellCardSlots", &P::m_spellCardSlots)
        .Field("raiderContainer", &P::m_raiderContainer)
        .Field("spellCardContainer", &P::m_spellCardContainer)
        .Field("noSpellsText", &P::m_noSpellsText)
        .Field("itemTemplate", &P::m_itemTemplate)
        .Field("spellCardTemplate", &P::m_spellCardTemplate)
        .Field("continueButton", &P::m_continueButton)
        .Field("partyPowerText", &P::m_partyPowerText)
        .Field("usePartyPowerIcon", &P::m_usePartyPowerIcon)
        .Field("factionBonusText", &P::m_factionBonusText)
        .Field("tabs", &P::m_tabs)
        .Field("isPvE", &P::m_isPvE)
        .Field("reviveButton", &P::m_reviveButton)
        .Field("reviveCostText", &P::m_reviveCostText)
        .Field("reviveFreeText", &P::m_reviveFreeText)
        .Field("popup", &P::m_popup)
        .Field("showdownBuffIcons", &P::m_showdownBuffIcons)
        .Field("raiderDetails", &P::m_raiderDetails)
        .Field("spellCardDetails", &P::m_spellCardDetails)
        .Action("StaffButtonPressed", &P::StaffButtonPressed)
        .Action("SpellsButtonPressed", &P::SpellsButtonPressed)
        .Action("BackButtonPressed", &P::BackButtonPressed)
        .Action("AutoChoose", &P::AutoChoose)
        .Action("Clear", &P::Clear)
        .Action("ReviveButtonPressed", &P::ReviveButtonPressed)
        .Action("OpenPopup", &P::OpenPopup)
        .Action("ClosePopup", &P::ClosePopup);
}

void RaiderPicker::OnCreate() {
    // The slots have to be filled first, since changing the tab populates the picker, and that
    // derives the picked lists from the slots.
    LoadProfile();
    ChangeTabState(TabState::Staff);
    m_justPopulated = true;
}

void RaiderPicker::OnEnable() {
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ToggleUI(UIState::ShowNoBars);
    }
    // A free revive of the whole party can be given while the picker shows the price of one.
    if (PVEEventRaidManager* runs = EventRuns()) {
        // Paired with the removal in OnDisable. A coupon gained while the picker is disabled
        // raises nothing here, but the population on the next activation catches up with it.
        runs->ReviveCouponGained.Add(this, &RaiderPicker::Populate);
    }
    // The first activation follows the creation's population at once, with nothing changed in between.
    if (!std::exchange(m_justPopulated, false)) {
        // The exchange reads the flag and lowers it in one step, so just the activation after
        // creation skips this; later ones repopulate and pick up what changed meanwhile.
        Populate();
    }
}

void RaiderPicker::OnDisable() {
    if (PVEEventRaidManager* runs = EventRuns()) {
        runs->ReviveCouponGained.RemoveAll(this);
    }
    SaveProfile();
}

// The party.

const std::vector<std::shared_ptr<Character>>& RaiderPicker::PickedRaiders() {
    // Refreshing first makes the result match the slots, but it is more than a read: in PvE it can
    // empty slots, and it rewrites the bonus and power texts. The returned reference is to the
    // member list, whose contents change with the next refresh.
    RefreshPicked();
    return m_pickedCharacters;
}

const std::vector<std::shared_ptr<SpellCard>>& RaiderPicker::PickedSpellCards() {
    RefreshPicked();
    return m_pickedSpellCards;
}

// Compares by address against the list from the last RefreshPicked, so a slot changed since then
// isn't seen yet.
bool RaiderPicker::IsThisCharacterPicked(const Character* character) const {
    return std::ranges::any_of(m_pickedCharacters,
                               [character](const auto& picked) { return picked.get() == character; });
}

bool RaiderPicker::isPickedListFull() const {
    // A missing slot counts as not filled, which makes the answer false. With no slots at all the
    // answer is true.
    return std::ranges::all_of(m_slots, [](const auto& slot) { return slot && slot->Item(); });
}

// Rebuilds what depends on the slots from scratch, so it can be called after any change to them
// and as often as needed. It leaves the continue button alone; callers refresh that afterwards.
void RaiderPicker::RefreshPicked() {
    if (m_isPvE) {
        for (const auto& slot : m_slots) {
            if (slot && slot->Item() && IsFallen(*slot->Item())) {
                // This comes back into RefreshPicked through Toggle and RemoveFromSlot. It ends
                // because the slot is emptied before the nested call. With fallen raiders in the
                // first and third slots, clearing the first runs a nested refresh that clears the
                // third, and the outer loop then finds it empty. The lists are rebuilt only after
                // this loop, so the nested results do no harm.
                ClearRaiderSlot(slot.Get());
            }
        }
    }
    m_pickedCharacters.clear();
    FactionsManager::Counts counts;
    for (const auto& slot : m_slots) {
        // A raider that sits in two slots is listed once, so it adds to the faction counts and the
        // party power only once.
        if (slot && slot->Item() && std::ranges::find(m_pickedCharacters, slot->Item()) == m_pickedCharacters.end()) {
            m_pickedCharacters.push_back(slot->Item());
            const Faction faction = slot->Item()->FactionAffiliation();
            const auto found = std::ranges::find(counts, faction, &std::pair<Faction, int>::first);
            // A raider without a faction stays in the party but isn't counted towards a bonus.
            if (faction == Faction::Null) {
                continue;
            }
            if (found != counts.end()) {
                ++found->second;
            } else {
                counts.emplace_back(faction, 1);
            }
        }
    }
    if (m_factionBonusText) {
        const auto factions = FactionsManager::Instance();
        const FactionsManager::DominantFaction bonus =
            factions ? factions->IdentifyRaiderFaction(counts) : FactionsManager::DominantFaction{};
        // A modifier of 1 changes nothing, so the line is hidden then, as it is without a dominant
        // faction. The text is still written while hidden.
        m_factionBonusText->GetNode().SetActive(bonus.modifier != 1 && bonus.dominantFaction != Faction::Null);
        // The modifier is a factor and the text takes a percentage: 1.25 becomes (1.25 - 1) * 100
        // = 25.
        m_factionBonusText->SetText(Vorlan::Localisation::TranslateWithParameter(
            "PVP_PICKER_FACTION_BONUS", {(bonus.modifier - 1.0F) * 100.0F, ToString(bonus.dominantFaction)}));
    }
    // The entries keep their own picked look, so they are told after each rebuild; otherwise a
    // raider taken out of a slot would still look picked.
    for (const auto& entry : m_pickableMonsters) {
        if (entry) {
            entry->MarkPicked(m_pickedCharacters);
        }
    }
    m_pickedSpellCards.clear();
    for (const auto& slot : m_spellCardSlots) {
        if (slot && slot->Item()) {
            m_pickedSpellCards.push_back(slot->Item());
        }
    }
    for (const auto& entry : m_pickableSpellCards) {
        if (entry) {
            entry->MarkPicked(m_pickedSpellCards);
        }
    }
    if (m_partyPowerText) {
        const auto levels = ManagerCollection::Get<PlayerLevel>();
        // The multiplier is a bonus on top of 1. With raiders and cards worth 1000 together and a
        // multiplier of 0.1, the power shown is 1000 * 1.1 = 1100; without a player level it stays
        // 1000.
        const float multiplier = levels ? static_cast<float>(levels->AttackDamageMultiplier()) : 0.0F;
        const float power = (PowerLevel::CalculateForAttackers(m_pickedCharacters) +
                             PowerLevel::CalculateForSpellCards(m_pickedSpellCards)) *
                            (multiplier + 1.0F);
        m_partyPowerText->SetText((m_usePartyPowerIcon ? "<img=power_level/> " : "") +
                                  NumberFormatter::ToStringStandard(static_cast<double>(power)));
    }
}

void RaiderPicker::RefreshContinueButton() {
    if (m_continueButton) {
        // Reads the cached list, so RefreshPicked has to run before it. One raider is enough to
        // continue; spell cards alone are not.
        m_continueButton->SetState(m_pickedCharacters.empty() ? ButtonStates::Disabled : ButtonStates::CTA);
    }
}

// Empties all slots that hold this very object, comparing pointers and not ids. The item must not
// be null, or empty slots would match and count as removed.
template <class T, class Slot>
bool RaiderPicker::RemoveFromSlot(const std::shared_ptr<T>& item, const std::vector<engine::Ref<Slot>>& slots) {
    bool removed = false;
    for (const auto& slot : slots) {
        if (slot && slot->Item() == item) {
            slot->SetItem(nullptr);
            removed = true;
        }
    }
    if (removed) {
        RefreshPicked();
    }
    return removed;
}

// Puts the item into the first free slot. When none is free it returns false without a sound or a
// refresh, so a tap on a further item leaves a full party as it was.
template <class T, class Slot>
bool RaiderPicker::FillSlot(const std::shared_ptr<T>& item, const std::vector<engine::Ref<Slot>>& slots) {
    for (const auto& slot : slots) {
        if (slot && !slot->Item()) {
            slot->SetItem(item);
            if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
                sounds->PlaySoundType(SFXAudioKey::MonsterSelectAssign);
            }
            RefreshPicked();
            return true;
        }
    }
    return false;
}

// Takes the item out if it is in a slot, and otherwise tries to add it. Whichever half changes a
// slot refreshes the picked lists itself, so the continue button can be updated straight after.
template <class T, class Slot>
void RaiderPicker::Toggle(const std::shared_ptr<T>& item, const std::vector<engine::Ref<Slot>>& slots) {
    if (!RemoveFromSlot(item, slots)) {
        FillSlot(item, slots);
    }
    RefreshContinueButton();
}

void RaiderPicker::SelectRaider(Defender* defender) {
    if (!defender || (m_isPvE && IsFallen(*defender))) {
        return;
    }
    const auto characters = ManagerCollection::Get<CharacterManager>();
    // The entry hands over a raw pointer while the slots share ownership, so the owner is looked
    // up by id. Taking a raider out again relies on this lookup giving the same object that the
    // slot holds.
    if (auto shared = characters ? characters->GetDefenderByStringId(defender->Definition().ID()) : nullptr) {
        Toggle(std::shared_ptr<Character>(std::move(shared)), m_slots);
    }
}

void RaiderPicker::SelectSpellCard(SpellCard* card) {
    const auto cards = ManagerCollection::Get<SpellCardManager>();
    if (auto shared = card && cards ? cards->GetSpellCardByStringId(card->Id()) : nullptr) {
        Toggle(shared, m_spellCardSlots);
    }
}

void RaiderPicker::ClearRaiderSlot(RaiderPickerSlot* slot) {
    if (slot && slot->Item()) {
        // The copy keeps the item alive and unchanged while the slot it came from is emptied. As
        // the slot holds the item, Toggle always takes the removing path here.
        Toggle(std::shared_ptr<Character>(slot->Item()), m_slots);
        for (const auto& entry : m_pickableMonsters) {
            if (entry) {
                entry->MarkPicked(m_pickedCharacters);
            }
        }
    }
}

void RaiderPicker::ClearSpellCardSlot(SpellCardPickerSlot* slot) {
    if (slot && slot->Item()) {
        Toggle(std::shared_ptr<SpellCard>(slot->Item()), m_spellCardSlots);
        for (const auto& entry : m_pickableSpellCards) {
            if (entry) {
                entry->MarkPicked(m_pickedSpellCards);
            }
        }
    }
}

// Fills the free slots in the order of the entries, which is the sorted order, and keeps what the
// player has already picked. The slots are written directly, without the assign sound, and the
// single Populate at the end brings lists, marks and buttons up to date.
void RaiderPicker::AutoChoose() {
    const std::size_t alreadyPicked = m_pickedCharacters.size();
    // Entries are reused and not removed, so there can be more of them than owned raiders, and
    // fewer when none could be created. The smaller count keeps the loop to entries that stand for
    // a current raider.
    const std::size_t shownMonsters = std::min(m_pickableMonsters.size(), m_allDefenders.size());
    for (std::size_t i = 0; i < shownMonsters; ++i) {
        if (alreadyPicked >= m_slots.size()) {
            break;
        }
        const auto& entry = m_pickableMonsters[i];
        const auto& monster = entry ? entry->Item() : nullptr;
        // The picked list isn't refreshed during the loop, so this skips those picked before the
        // call. Free slots are looked up anew each time: with five slots and two taken, the first
        // three suitable entries go in and later ones find no place.
        if (!monster || IsThisCharacterPicked(monster.get()) || (m_isPvE && IsFallen(*monster))) {
            continue;
        }
        const auto free = std::ranges::find_if(m_slots, [](const auto& slot) { return slot && !slot->Item(); });
        if (free != m_slots.end()) {
            (*free)->SetItem(monster);
        }
    }
    const std::size_t cardsPicked = m_pickedSpellCards.size();
    const std::size_t shownCards = std::min(m_pickableSpellCards.size(), m_allSpellCards.size());
    for (std::size_t i = 0; i < shownCards; ++i) {
        if (cardsPicked >= m_spellCardSlots.size()) {
            break;
        }
        const auto& entry = m_pickableSpellCards[i];
        const auto& card = entry ? entry->Item() : nullptr;
        if (!card || std::ranges::find(m_pickedSpellCards, card) != m_pickedSpellCards.end()) {
            continue;
        }
        const auto free =
            std::ranges::find_if(m_spellCardSlots, [](const auto& slot) { return slot && !slot->Item(); });
        if (free != m_spellCardSlots.end()) {
            (*free)->SetItem(card);
        }
    }
    Populate();
}

void RaiderPicker::Clear() {
    m_pickedCharacters.clear();
    m_pickedSpellCards.clear();
    for (const auto& slot : m_slots) {
        if (slot) {
            slot->SetItem(nullptr);
        }
    }
    for (const auto& slot : m_spellCardSlots) {
        if (slot) {
            slot->SetItem(nullptr);
        }
    }
    // The power and the school bonus follow the now empty party, with the entries' looks.
    RefreshPicked();
    RefreshContinueButton();
}

// Population.

void RaiderPicker::ChangeTabState(TabState state) {
    // Choosing the current tab again does nothing, not even a population.
    if (m_tabState && m_tabState->TabState == state) {
        return;
    }
    const auto next = std::ranges::find(m_tabs, state, &TabGroup::TabState);
    if (next == m_tabs.end()) {
        return;
    }
    if (m_tabState) {
        Show(m_tabState->TabActive, false);
        Show(m_tabState->TabDisabled, true);
    }
    // Points into m_tabs, so that list must not be resized or reordered while a tab is current.
    m_tabState = &*next;
    Show(m_tabState->TabActive, true);
    Show(m_tabState->TabDisabled, false);
    Populate();
}

void RaiderPicker::Populate() {
    PopulateCharacters();
    PopulateSpellCards();
    // Has to follow both population steps: new entries exist only now, and fallen raiders are
    // dropped from the slots before the buttons are refreshed.
    RefreshPicked();
    const TabState tab = CurrentTab();
    if (!m_tabState) {
        engine::LogWarning("No Tab State assigned");
    } else if (tab == TabState::Spells) {
        Show(m_raiderContainer, false);
        const bool any = !m_pickableSpellCards.empty();
        Show(m_noSpellsText, !any);
        Show(m_spellCardContainer, any);
        if (const auto cards = ManagerCollection::Get<SpellCardManager>()) {
            // Only the kind on the open tab is marked as seen; opening the raiders leaves new
            // spell cards unseen, and the other way round.
            cards->MarkAllSeenInCollection();
        }
    } else if (tab == TabState::Staff) {
        Show(m_raiderContainer, true);
        Show(m_spellCardContainer, false);
        Show(m_noSpellsText, false);
        if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
            characters->MarkAllSeenInCollection();
        }
    } else {
        engine::LogWarning("Unknown Tab State " + ToString(tab));
    }
    RefreshReviveButton();
    RefreshContinueButton();
    UnlockPerksIcon();
}

void RaiderPicker::PopulateCharacters() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    m_allDefenders = characters ? characters->GetOwnedDefenders() : std::vector<std::shared_ptr<Defender>>{};
    // The comparison dereferences both sides, so the manager's list must hold no null. Raiders
    // that compare equal keep the manager's order, which stops them changing places between
    // populations.
    std::ranges::stable_sort(
        m_allDefenders, [](const auto& a, const auto& b) { return DefenderSelection::SortDefendersGenerally(*a, *b); });
    for (std::size_t i = 0; i < m_allDefenders.size(); ++i) {
        // Entries are created only when there are more raiders than entries; existing ones are
        // initialised again with the raider now at their index. That way the handlers are added
        // once per entry, however often this runs.
        if (i >= m_pickableMonsters.size()) {
            if (!m_itemTemplate || !m_raiderContainer) {
                break;
            }
            auto& entry = engine::Instantiate(*m_itemTemplate, m_raiderContainer.Get());
            entry.GetNode().SetActive(true);
            entry.Selected.Add(this, &RaiderPicker::SelectRaider);
            entry.Opened.Add(this, &RaiderPicker::OpenRaider);
            entry.Revived.Add(this, &RaiderPicker::ReviveRaider);
            if (m_raiderDetails) {
                entry.DetailsOpened.Add(this, &RaiderPicker::ShowRaiderDetails);
            }
            entry.isPvE = m_isPvE;
            m_pickableMonsters.emplace_back(&entry);
        }
        if (RaiderPickerItem* entry = m_pickableMonsters[i].Get()) {
            entry->Initialise(m_allDefenders[i]);
            entry->MarkPicked(m_pickedCharacters);
        }
    }
    // Slots aren't created here, so a flag makes sure that their handlers are added on the first
    // population alone.
    if (!m_initialisedRaiderSlots) {
        m_initialisedRaiderSlots = true;
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            if (RaiderPickerSlot* slot = m_slots[i].Get()) {
                slot->SetIndex(static_cast<int>(i));
                slot->Clicked.Add(this, &RaiderPicker::ClearRaiderSlot);
            }
        }
    }
}

void RaiderPicker::PopulateSpellCards() {
    const auto cards = ManagerCollection::Get<SpellCardManager>();
    m_allSpellCards = cards ? cards->OwnedSpellCards() : std::vector<std::shared_ptr<SpellCard>>{};
    std::ranges::stable_sort(m_allSpellCards,
                             [](const auto& a, const auto& b) { return SortSpellCardsGenerally(*a, *b); });
    for (std::size_t i = 0; i < m_allSpellCards.size(); ++i) {
        if (i >= m_pickableSpellCards.size()) {
            if (!m_spellCardTemplate || !m_spellCardContainer) {
                break;
            }
            auto& entry = engine::Instantiate(*m_spellCardTemplate, m_spellCardContainer.Get());
            entry.GetNode().SetActive(true);
            entry.Selected.Add(this, &RaiderPicker::SelectSpellCard);
            entry.Opened.Add(this, &RaiderPicker::OpenSpellCard);
            if (m_spellCardDetails) {
                entry.DetailsOpened.Add(this, &RaiderPicker::ShowSpellCardDetails);
            }
            m_pickableSpellCards.emplace_back(&entry);
        }
        if (SpellCardPickerItem* entry = m_pickableSpellCards[i].Get()) {
            entry->Initialise(m_allSpellCards[i]);
            entry->MarkPicked(m_pickedSpellCards);
        }
    }
    if (!m_initialisedSpellSlots) {
        m_initialisedSpellSlots = true;
        for (std::size_t i = 0; i < m_spellCardSlots.size(); ++i) {
            if (SpellCardPickerSlot* slot = m_spellCardSlots[i].Get()) {
                slot->SetIndex(static_cast<int>(i));
                slot->Clicked.Add(this, &RaiderPicker::ClearSpellCardSlot);
            }
        }
    }
}

// Orders by rarity, then level, then id, all descending. An Epic card of level 1 comes before a
// Rare one of level 9, and of two Rare cards at level 4 the one with the greater id comes first.
bool RaiderPicker::SortSpellCardsGenerally(const SpellCard& a, const SpellCard& b) {
    if (a.Rarity() != b.Rarity()) {
        return RarityRank(a.Rarity()) > RarityRank(b.Rarity());
    }
    if (a.Level() != b.Level()) {
        return a.Level() > b.Level();
    }
    return a.Id() > b.Id();
}

// Buttons.

void RaiderPicker::BackButtonPressed() {
    if (m_pvpHub) {
        m_pvpHub->BackPressed();
    }
}

void RaiderPicker::OpenRaider(Defender* defender) {
    if (!defender) {
        return;
    }
    PlayPokes(*defender);
    const auto characters = ManagerCollection::Get<CharacterManager>();
    if (auto shared = characters ? characters->GetDefenderByStringId(defender->Definition().ID()) : nullptr) {
        StartRoutine(ShowRaiderInfo(std::move(shared)));
    }
}

// The raider is taken by value because the routine goes on after the popup has loaded, when the
// caller's pointer is long gone.
engine::Routine RaiderPicker::ShowRaiderInfo(std::shared_ptr<Defender> defender) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(PopupType::CollectableInfo, loaded);
    // The cast gives null when nothing was loaded or the popup is of another type, and then
    // nothing is shown.
    if (auto* popup = dynamic_cast<CollectableInfoPopup*>(loaded.Get())) {
        popup->PopulateDefender(
            m_allDefenders, std::move(defender), SelectMenu::RaidSelect,
            [picker = engine::Ref<RaiderPicker>(this)](const std::shared_ptr<Defender>& chosen) {
                // The popup calls back later, so the Ref to the picker is tested first. The choice
                // goes through SelectRaider like a tap, so choosing a raider who is already picked
                // takes them out.
                if (picker) {
                    picker->SelectRaider(chosen.get());
                }
            },
            m_pickedCharacters, -1, -1);
    }
}

void RaiderPicker::OpenSpellCard(SpellCard* card) {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::MonsterSelectInfoPopup);
    }
    const auto cards = ManagerCollection::Get<SpellCardManager>();
    if (auto shared = card && cards ? cards->GetSpellCardByStringId(card->Id()) : nullptr) {
        StartRoutine(ShowSpellCardInfo(std::move(shared)));
    }
}

engine::Routine RaiderPicker::ShowSpellCardInfo(std::shared_ptr<SpellCard> card) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(PopupType::CollectableInfo, loaded);
    if (auto* popup = dynamic_cast<CollectableInfoPopup*>(loaded.Get())) {
        popup->PopulateSpellCard(
            m_allSpellCards, std::move(card), SelectMenu::RaidSelect,
            [picker = engine::Ref<RaiderPicker>(this)](const std::shared_ptr<SpellCard>& chosen) {
                if (picker) {
                    picker->SelectSpellCard(chosen.get());
                }
            },
            m_pickedSpellCards);
    }
}

void RaiderPicker::ShowRaiderDetails(RaiderPickerItem* entry) {
    if (m_raiderDetails && entry) {
        if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
            sounds->PlaySoundType(SFXAudioKey::MonsterSelectInfoPopup);
        }
        m_raiderDetails->Initialize(entry);
    }
}

void RaiderPicker::ShowSpellCardDetails(SpellCardPickerItem* entry) {
    if (m_spellCardDetails && entry) {
        if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
            sounds->PlaySoundType(SFXAudioKey::MonsterSelectInfoPopup);
        }
        m_spellCardDetails->Initialize(entry);
    }
}

void RaiderPicker::ReviveRaider(Defender* defender) {
    if (!defender) {
        return;
    }
    PlayPokes(*defender);
    if (PVEEventRaidManager* runs = EventRuns()) {
        runs->Revive(defender->Definition().ID());
    }
    RefreshReviveButton();
}

void RaiderPicker::ReviveButtonPressed() {
    if (PVEEventRaidManager* runs = EventRuns()) {
        runs->ReviveAll();
    }
    Populate();
}

void RaiderPicker::RefreshReviveButton() {
    const PVEEventRaidManager* runs = EventRuns();
    if (m_reviveButton && m_isPvE) {
        // Outside PvE the button's visibility is left as it is.
        m_reviveButton->SetActive(runs && !runs->DeadCharacterIDs().empty());
    }
    if (m_reviveCostText && m_reviveFreeText) {
        const int cost = runs ? runs->DetermineCostToReviveAll() : 0;
        engine::Node* costParent = m_reviveCostText->GetNode().Parent();
        // The free text and the price exclude each other. A cost of 120 shows the price's parent
        // with "120"; a cost of 0, also used without a raid manager, shows the free text.
        // Switching the parent hides whatever stands beside the number as well.
        m_reviveFreeText->GetNode().SetActive(cost <= 0);
        if (costParent) {
            costParent->SetActive(cost > 0);
        }
        if (cost > 0) {
            m_reviveCostText->SetText(std::to_string(cost));
        }
    }
}

// The stored party.

void RaiderPicker::SaveProfile() const {
    const auto raiders = KeyValueStorage::GrabList(PROFILE_KEY);
    raiders->BulkClear();
    for (const auto& slot : m_slots) {
        // An empty slot is stored as an empty string so that positions survive: a party of A,
        // nothing, B comes back with B in the third slot.
        raiders->BulkAdd(slot && slot->Item() ? slot->Item()->Definition().ID() : std::string());
    }
    raiders->FinishBulk();
    const auto cards = KeyValueStorage::GrabList(SPELL_CARDS_PROFILE_KEY);
    cards->BulkClear();
    for (const auto& slot : m_spellCardSlots) {
        cards->BulkAdd(slot && slot->Item() ? slot->Item()->Id() : std::string());
    }
    cards->FinishBulk();
}

void RaiderPicker::LoadProfile() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto spellCards = ManagerCollection::Get<SpellCardManager>();
    const auto read = [](const Vorlan::ListValue& list, int index) {
        // An element that isn't a string reads as an empty id, which leaves its slot empty.
        const std::string* id = list[index].GetIf<std::string>();
        return id ? *id : std::string();
    };
    if (const auto raiders = KeyValueStorage::GrabList(PROFILE_KEY)) {
        // Stops at the shorter of the stored list and the slots, so stored ids beyond the last
        // slot are ignored and slots beyond the stored list stay untouched.
        for (int i = 0; i < raiders->Count() && i < static_cast<int>(m_slots.size()); ++i) {
            const std::string id = read(*raiders, i);
            if (m_slots[i]) {
                m_slots[i]->SetItem(!id.empty() && characters ? characters->GetDefenderByStringId(id) : nullptr);
            }
        }
    }
    if (const auto cards = KeyValueStorage::GrabList(SPELL_CARDS_PROFILE_KEY)) {
        for (int i = 0; i < cards->Count() && i < static_cast<int>(m_spellCardSlots.size()); ++i) {
            const std::string id = read(*cards, i);
            if (m_spellCardSlots[i]) {
                m_spellCardSlots[i]->SetItem(!id.empty() && spellCards ? spellCards->GetSpellCardByStringId(id)
                                                                       : nullptr);
            }
        }
    }
}

} // namespace vusk::game

/*
 * Drives two debug tabs, one for spell cards and one for relics, that share a cycle: a button
 * changes the chosen item or a whole set, then Populate reads the state back and rewrites the
 * texts. The choice is an index, saved as a number and clamped when the tab is created. The spell
 * card tab keeps the list that it sorted at creation, while the relic tab asks ArtifactManager for
 * its list at each use. Managers are looked up when needed, and the list of an absent one counts
 * as empty.
 */
#include "game/debug/DebugCardsScreens.h"

#include "engine/canvas/text/Text.h"
#include "engine/canvas/widgets/InputField.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/artifacts/Artifact.h"
#include "game/collectables/artifacts/ArtifactDefinition.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/CharacterTables.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/SpellCardDefinition.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/debug/DebugCollectables.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

// Asked for anew by each button, so a card adopted a moment ago can be included without rebuilding
// the tab's own list.
std::vector<std::shared_ptr<SpellCard>> OwnedCards() {
    const auto cards = ManagerCollection::Get<SpellCardManager>();
    return cards ? cards->OwnedSpellCards() : std::vector<std::shared_ptr<SpellCard>>();
}

const std::vector<std::shared_ptr<Artifact>>& Relics() {
    // The function returns a reference, so the empty list has to outlive the call; a local one
    // would leave the caller with a dangling reference.
    static const std::vector<std::shared_ptr<Artifact>> NONE;
    const auto relics = ManagerCollection::Get<ArtifactManager>();
    return relics ? relics->Artifacts() : NONE;
}

// Booked under the Debug context, which keeps these gifts apart from other income. Without a
// profile nothing is added.
void AddPrestige(double amount) {
    if (const auto profile = Profile::Instance()) {
        profile->GetWallet(Currency::PrestigeCurrency).Add(amount, EconomyTracking::Context::Debug);
    }
}

} // namespace

// --- Spell cards

void DebugSpellCardsScreen::Describe(engine::Type<DebugSpellCardsScreen>& type) {
    type.Field("spellCardName", &DebugSpellCardsScreen::m_spellCardName)
        .Field("details", &DebugSpellCardsScreen::m_details)
        .Field("spellDescText", &DebugSpellCardsScreen::m_spellDescText)
        .Field("duplicatesInput", &DebugSpellCardsScreen::m_duplicatesInput)
        .Field("levelsInput", &DebugSpellCardsScreen::m_levelsInput)
        .Action("ChangeSpellCard", &DebugSpellCardsScreen::ChangeSpellCard)
        .Action("PromoteSpellCard", &DebugSpellCardsScreen::PromoteSpellCard)
        .Action("LevelAllSpellCards", &DebugSpellCardsScreen::LevelAllSpellCards)
        .Action("AddDuplicates", &DebugSpellCardsScreen::AddDuplicates)
        .Action("AddDuplicatesAll", &DebugSpellCardsScreen::AddDuplicatesAll)
        .Action("UnlockAllSpellCards", &DebugSpellCardsScreen::UnlockAllSpellCards)
        .Action("BuyAllSpellCards", &DebugSpellCardsScreen::BuyAllSpellCards)
        .Action("BuySpellCard", &DebugSpellCardsScreen::BuySpellCard);
}

void DebugSpellCardsScreen::OnCreate() {
    DebugMenuTab::OnCreate();
    if (const auto cards = ManagerCollection::Get<SpellCardManager>()) {
        m_spellCards = cards->SpellCards();
    }
    // The index is a position in the sorted list, so sorting and clamping both have to come before
    // Populate reads it. This is the one place that sorts: buying a card later does not move it,
    // and m_index still points at the same card.
    DebugCollectables::SortOwnedFirst(m_spellCards);
    m_index = Clamped(m_index, static_cast<int>(m_spellCards.size()));
    Populate();
}

void DebugSpellCardsScreen::SaveProfile() {
    // What is saved is the position, not the card's ID, so it means the same card for as long as
    // the order stays the same.
    Store("SelectedSpellCard", static_cast<std::int32_t>(m_index));
}

void DebugSpellCardsScreen::LoadProfile() {
    m_index = StoredInt("SelectedSpellCard", 0);
}

SpellCard* DebugSpellCardsScreen::Selected() const {
    // Null for an empty list, where even index 0 fails the size test. The buttons and Populate
    // rely on this null rather than test the index themselves.
    return m_index >= 0 && m_index < static_cast<int>(m_spellCards.size()) ? m_spellCards[m_index].get() : nullptr;
}

void DebugSpellCardsScreen::ChangeSpellCard(bool increment) {
    // An empty list has no position to step to, so Stepped is not asked.
    if (!m_spellCards.empty()) {
        m_index = Stepped(m_index, static_cast<int>(m_spellCards.size()), increment);
        Populate();
    }
}

void DebugSpellCardsScreen::PromoteSpellCard() {
    SpellCard* card = Selected();
    if (DebugCollectables::RepeatFromInput(m_levelsInput, [card] {
            // The test sits inside the repeated step, so a card that is not owned is left alone,
            // though the screen may still be redrawn. The result of RepeatFromInput decides about
            // the redraw.
            if (card && card->IsOwned()) {
                card->LevelUp();
            }
        })) {
        Populate();
    }
}

void DebugSpellCardsScreen::LevelAllSpellCards() {
    // The owned cards are gathered once, before the repeats. With 4 owned cards and 3 typed,
    // LevelUp is called 12 times.
    const auto owned = OwnedCards();
    if (DebugCollectables::RepeatFromInput(m_levelsInput, [&owned] {
            for (const auto& card : owned) {
                card->LevelUp();
            }
        })) {
        Populate();
    }
}

void DebugSpellCardsScreen::AddDuplicates() {
    const std::optional<int> amount = InputInt(m_duplicatesInput);
    // Both a chosen card and a readable number are needed. Ownership is not asked here, unlike in
    // AddDuplicatesAll, which reaches owned cards alone.
    if (SpellCard* card = Selected(); card && amount) {
        card->AddDuplicates(*amount);
        Populate();
    }
}

void DebugSpellCardsScreen::AddDuplicatesAll() {
    if (const std::optional<int> amount = InputInt(m_duplicatesInput)) {
        // Each owned card gets the full amount; it is not shared out. Typing 5 with 4 owned cards
        // gives 5 to each, 20 in all.
        for (const auto& card : OwnedCards()) {
            card->AddDuplicates(*amount);
        }
        Populate();
    }
}

void DebugSpellCardsScreen::UnlockAllSpellCards() {
    // Works on the tab's whole list, owned or not, and the shared pointers in it mean that the
    // game's own cards change, not copies.
    DebugCollectables::UnlockAll(m_spellCards);
    Populate();
}

void DebugSpellCardsScreen::BuyAllSpellCards() {
    DebugCollectables::BuyAll(m_spellCards);
    Populate();
}

void DebugSpellCardsScreen::BuySpellCard() {
    if (SpellCard* card = Selected()) {
        // Adopts the card directly, without touching the wallet.
        card->Adopt();
        Populate();
    }
}

void DebugSpellCardsScreen::Populate() {
    const SpellCard* card = Selected();
    if (!card) {
        ShowText(m_spellCardName, "-");
        return;
    }
    // The state is read afresh here, so a button that changes a card has to call Populate
    // afterwards or the old figures stay on screen.
    ShowText(m_spellCardName, DebugCollectables::Label(*card, Vorlan::Localisation::Translate(
                                                                  LocalisationStrings::GetSpellCardName(card->Id()))));
    ShowText(m_details,
             Format("ID: {0}\nOwned: {1}   Unlocked: {2}   Level: {3} / {4}\nDuplicates: {5} / {6}\n"
                    "Spell: {7}",
                    card->Id(), YesNo(card->IsOwned()), YesNo(card->IsUnlocked()), card->Level(), card->MaxLevel(),
                    card->Duplicates(), card->DuplicatesRequiredForNextLevel(), card->Definition().SpellID()));
    ShowText(m_spellDescText, LocalisationStrings::GetFullSpellDescription(
                                  *card, DebugCollectables::SpellOrNone(card->ActiveSpell().Definition()), -1.0, 2, 0));
}

// --- Relics

void DebugRelicsScreen::Describe(engine::Type<DebugRelicsScreen>& type) {
    type.Field("relicName", &DebugRelicsScreen::m_relicName)
        .Field("details", &DebugRelicsScreen::m_details)
        .Field("spellDescText", &DebugRelicsScreen::m_spellDescText)
        .Action("ChangeRelic", &DebugRelicsScreen::ChangeRelic)
        .Action("UnlockPressed", &DebugRelicsScreen::UnlockPressed)
        .Action("LevelPressed", &DebugRelicsScreen::LevelPressed)
        .Action("ResetPressed", &DebugRelicsScreen::ResetPressed)
        .Action("UnlockAllButton", &DebugRelicsScreen::UnlockAllButton)
        .Action("LevelAllButton", &DebugRelicsScreen::LevelAllButton)
        .Action("ResetAllButton", &DebugRelicsScreen::ResetAllButton);
}

void DebugRelicsScreen::OnCreate() {
    DebugMenuTab::OnCreate();
    // The saved index may come from a time when the list was longer, so it is brought into range
    // before the first draw.
    m_index = Clamped(m_index, static_cast<int>(Relics().size()));
    Populate();
}

void DebugRelicsScreen::SaveProfile() {
    Store("SelectedRelic", static_cast<std::int32_t>(m_index));
}

void DebugRelicsScreen::LoadProfile() {
    m_index = StoredInt("SelectedRelic", 0);
}

Artifact* DebugRelicsScreen::Selected() const {
    // The list is fetched on each call, so the bounds test is made against its present length. The
    // returned pointer is borrowed from the shared pointer in that list and should not be kept.
    const auto& relics = Relics();
    return m_index >= 0 && m_index < static_cast<int>(relics.size()) ? relics[m_index].get() : nullptr;
}

void DebugRelicsScreen::ChangeRelic(bool increment) {
    if (!Relics().empty()) {
        m_index = Stepped(m_index, static_cast<int>(Relics().size()), increment);
        Populate();
    }
}

// The price goes into the wallet first, and the purchase or the upgrade spends it again.
void DebugRelicsScreen::UnlockPressed() {
    const auto relics = ManagerCollection::Get<ArtifactManager>();
    if (Artifact* relic = Selected(); relics && relic) {
        // The cost has to be read before the purchase, since it is the price of the next relic and
        // the purchase makes another one next.
        AddPrestige(relics->NextArtifactCost());
        relics->PurchaseArtifact(*relic);
    }
    Populate();
}

void DebugRelicsScreen::LevelPressed() {
    const auto relics = ManagerCollection::Get<ArtifactManager>();
    if (Artifact* relic = Selected(); relics && relic) {
        // Read once and kept, because the upgrade may change what the next one costs. A
        // shard-based relic receives the same number as duplicates too: a cost of 30 adds 30 to
        // the wallet and 30 duplicates.
        const int cost = relic->NextUpgradeCost();
        AddPrestige(cost);
        if (relic->IsShardBased()) {
            relic->AddDuplicates(cost);
        }
        relics->UpgradeArtifact(*relic);
    }
    Populate();
}

void DebugRelicsScreen::ResetPressed() {
    const auto relics = ManagerCollection::Get<ArtifactManager>();
    if (Artifact* relic = Selected(); relics && relic) {
        relics->ResetArtifact(*relic);
    }
    Populate();
}

void DebugRelicsScreen::UnlockAllButton() {
    if (const auto relics = ManagerCollection::Get<ArtifactManager>()) {
        relics->DEBUG_UnlockAll();
    }
    Populate();
}

void DebugRelicsScreen::LevelAllButton() {
    for (const auto& relic : Relics()) {
        // Raises each relic by one level directly, past the manager and the wallet, so no price is
        // added first as in LevelPressed.
        relic->LevelUp();
    }
    Populate();
}

void DebugRelicsScreen::ResetAllButton() {
    if (const auto relics = ManagerCollection::Get<ArtifactManager>()) {
        relics->DEBUG_ResetAll();
    }
    Populate();
}

void DebugRelicsScreen::Populate() {
    const Artifact* relic = Selected();
    if (!relic) {
        ShowText(m_relicName, "-");
        return;
    }
    ShowText(m_relicName, Vorlan::Localisation::Translate(LocalisationStrings::GetArtifactName(relic->Id())));
    ShowText(m_details, Format("ID: {0}\nUnlocked: {1}   Level: {2} / {3}\nWeight: {4}   Next cost: {5}\nSpell: {6}",
                               relic->Id(), YesNo(relic->IsUnlocked()), relic->Level(), relic->Definition().MaxLevel(),
                               relic->Weight(), relic->NextUpgradeCost(), relic->Definition().SpellID()));
    const auto characters = ManagerCollection::Get<CharacterManager>();
    // The other arm is nullptr, so the expression yields a copy rather than the table's own
    // member, and the reference keeps that copy alive to the end of the function.
    const auto& spells = characters ? characters->Tables()->spells : nullptr;
    // A relic names its spell by a text ID, which is resolved in the tables of the
    // CharacterManager. Without the manager or the spell table, a null spell is passed on to the
    // description.
    const auto spell = spells ? spells->GetDefinitionByStringId(relic->Definition().SpellID()) : nullptr;
    ShowText(m_spellDescText, LocalisationStrings::GetFullSpellDescription(*relic, spell.get(), -1.0, 2, 0));
}

} // namespace vusk::game

/*
 * Lists the game's chests as rows that can be inspected or claimed, and rolls a reward table many
 * times to compare the results with the configured weights. OnCreate copies a template row for
 * each chest, and ApplyFilter then decides which rows show. The statistics run is a routine spread
 * over many frames: RollRewards feeds each roll to Count, which gathers totals, and Summary turns
 * the totals into text. Rows and routine look their managers up when they need them.
 */
#include "game/debug/DebugChestsScreen.h"

#include "base/Format.h"
#include "base/Strings.h"
#include "engine/canvas/text/Text.h"
#include "engine/canvas/widgets/InputField.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/ICollectable.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/debug/DebugWidgets.h"
#include "game/rewards/chests/Chest.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

void DebugChestItem::Describe(engine::Type<DebugChestItem>& type) {
    type.Field("claimButton", &DebugChestItem::m_claimButton)
        .Field("infoButton", &DebugChestItem::m_infoButton)
        .Field("infoContainer", &DebugChestItem::m_infoContainer)
        .Field("infoText", &DebugChestItem::m_infoText)
        .Action("InfoButtonPressed", &DebugChestItem::InfoButtonPressed)
        .Action("ClaimButtonPressed", &DebugChestItem::ClaimButtonPressed);
}

void DebugChestItem::Populate(std::shared_ptr<Chest> chest) {
    // The chest has to be stored first, because ChestID below reads it from the member.
    m_chest = std::move(chest);
    GetNode().SetName(ChestID());
    if (m_claimButton) {
        m_claimButton->SetText(ChestID());
    }
    if (m_infoContainer) {
        m_infoContainer->SetActive(false);
    }
}

std::string DebugChestItem::ChestID() const {
    // A row without a chest or a definition has an empty ID, so any filter text that is not empty
    // hides it.
    return m_chest && m_chest->Definition() ? m_chest->Definition()->ID() : std::string();
}

void DebugChestItem::InfoButtonPressed() {
    // The panel follows the state that the switch reports. Contents are rolled when it opens, not
    // when it closes.
    const bool on = FlipSwitch(m_infoButton);
    if (m_infoContainer) {
        m_infoContainer->SetActive(on);
    }
    const auto rewards = ManagerCollection::Get<RewardManager>();
    if (!on || !rewards || !m_chest || !m_chest->Definition()) {
        return;
    }
    // A fresh roll each time, under the filter that play online uses; nothing of it is granted.
    const auto filter =
        MultiplierTypes::Spell | MultiplierTypes::Trophy | MultiplierTypes::Wheel | MultiplierTypes::OnlyOnline;
    const auto content = rewards->CreateRewardContents(m_chest->Definition()->RewardID(), filter, nullptr);
    ShowText(m_infoText,
             Format("Reward {0}: monsters {1}, traps {2}, spell cards {3}", m_chest->Definition()->RewardID(),
                    content->Characters.size(), content->Traps.size(), content->Spells.size()));
}

void DebugChestItem::ClaimButtonPressed() {
    const auto flow = ManagerCollection::Get<ChestRewardManager>();
    // The menu closes even when there is no chest to claim.
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->CloseDebugMenu();
    }
    if (flow && m_chest) {
        flow->ObtainChest(m_chest, EconomyTracking::Context::Debug, nullptr, false);
    }
}

void DebugChestsScreen::Describe(engine::Type<DebugChestsScreen>& type) {
    type.Field("contentContainer", &DebugChestsScreen::m_contentContainer)
        .Field("template", &DebugChestsScreen::m_template)
        .Field("filterInput", &DebugChestsScreen::m_filterInput)
        .Field("statsText", &DebugChestsScreen::m_statsText)
        .Action("FilterButtonPressed", &DebugChestsScreen::FilterButtonPressed)
        .Action("_TestRewardStats", &DebugChestsScreen::_TestRewardStats);
}

void DebugChestsScreen::OnCreate() {
    DebugMenuTab::OnCreate();
    const auto chests = ManagerCollection::Get<ChestManager>();
    // Without a template, a container or the manager, the tab stays without rows, and filtering
    // then has nothing to do.
    if (!m_template || !m_contentContainer || !chests) {
        return;
    }
    m_template->GetNode().SetActive(false);
    m_cachedChestElements.clear();
    for (const auto& chest : chests->AllChests()) {
        auto& row = engine::Instantiate(*m_template, m_contentContainer.Get());
        row.Populate(chest);
        m_cachedChestElements.emplace_back(&row);
    }
    // Comes last because it sets the active state of each finished row outright, so a row does not
    // depend on the state it took from the hidden template.
    ApplyFilter(InputText(m_filterInput));
}

void DebugChestsScreen::ApplyFilter(std::string_view filter) {
    for (const auto& row : m_cachedChestElements) {
        if (row) {
            // A plain substring test that minds upper and lower case: "old" finds "Gold", but
            // "gold" does not. An empty filter is found at position 0 in any text, so it shows all
            // rows.
            row->GetNode().SetActive(row->ChestID().find(filter) != std::string::npos);
        }
    }
}

void DebugChestsScreen::FilterButtonPressed() {
    ApplyFilter(Trim(InputText(m_filterInput)));
    // Stored at once rather than queued: the menu may be gone before the profile's next save.
    SaveNow();
}

void DebugChestsScreen::_TestRewardStats() {
    StartRoutine(RollRewards());
}

namespace {

void Count(DebugChestsScreen::RolledKind& rolled, const RewardContent::List& rewards,
           const ICollectableManager& manager) {
    for (const CharacterReward& reward : rewards) {
        const auto collectable = manager.GetCollectableById(reward.ID);
        // A reward whose ID the manager does not know is left out of both counts, which keeps the
        // shares consistent with the rarity totals.
        if (!collectable) {
            continue;
        }
        // Counts copies, not rewards: 3 copies of one Rare collectable and 2 of another bring the
        // Rare total to 5.
        rolled.totals[collectable->Rarity()] += reward.Duplicates;
        auto found = std::ranges::find(rolled.collectables, reward.ID, &DebugChestsScreen::RolledCollectable::id);
        if (found == rolled.collectables.end()) {
            // Insertion may move the vector's storage, so the iterator is taken again from the
            // result. New entries go to the end, and the summary therefore lists collectables in
            // the order in which they were first rolled.
            found = rolled.collectables.insert(rolled.collectables.end(), {reward.ID, 0});
        }
        found->count += reward.Duplicates;
    }
}

} // namespace

std::string DebugChestsScreen::Summary(std::string_view title, const RolledKind& rolled,
                                       const ICollectableManager& manager) {
    // Searches rather than indexes, since the map is const here and a rarity that was not rolled
    // must read as 0.
    const auto total = [&rolled](Rarity rarity) {
        const auto found = rolled.totals.find(rarity);
        return found == rolled.totals.end() ? 0 : found->second;
    };
    std::string text = std::string(title) + "\n";
    for (const Rarity rarity : {Rarity::Common, Rarity::Rare, Rarity::Epic}) {
        text += Format("{0} {1} ", total(rarity), ToString(rarity));
    }
    text += "generated\n";
    for (const RolledCollectable& rolledOne : rolled.collectables) {
        const auto collectable = manager.GetCollectableById(rolledOne.id);
        const int ofRarity = collectable ? total(collectable->Rarity()) : 0;
        // The share is taken within the collectable's own rarity, not of all rolls: 3 copies out
        // of 5 Rare ones give 60%. The test for zero avoids a division by zero, also for an ID
        // that is no longer found.
        const float share = ofRarity > 0 ? static_cast<float>(rolledOne.count) / static_cast<float>(ofRarity) * 100 : 0;
        const bool owned = collectable && collectable->IsOwned();
        // The weight shown depends on ownership at the time of the summary: Weight for an owned
        // collectable, FirstTimeWeight for one not owned yet.
        text += Format("{0}: {1}% ({2}) expected {3}% (for {4})\n", rolledOne.id, share, rolledOne.count,
                       collectable ? (owned ? collectable->Weight() : collectable->FirstTimeWeight()) : 0,
                       owned ? "repeat" : "first-time");
    }
    return text;
}

engine::Routine DebugChestsScreen::RollRewards() {
    constexpr int ROLLS = 100000;
    const auto rewards = ManagerCollection::Get<RewardManager>();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto traps = ManagerCollection::Get<TrapManager>();
    const auto cards = ManagerCollection::Get<SpellCardManager>();
    // The lookup must not be empty, because its first entry is dereferenced below.
    if (!rewards || !characters || !traps || !cards || rewards->RewardLookup().empty()) {
        co_return;
    }
    // The first of the tables only: a run takes a hundred frames, and one table at a time is what a developer reads.
    const auto& [id, definition] = *rewards->RewardLookup().begin();
    Vorlan::ZVKLog::Debug("Generating rewards for {0}", id);
    RolledKind rolledCharacters;
    RolledKind rolledTraps;
    RolledKind rolledSpells;
    for (int roll = 0; roll < ROLLS; ++roll) {
        // The filter is OnlyOnline alone, narrower than the one behind a row's info button, so the
        // two need not agree.
        const auto content = rewards->CreateRewardContents(*definition, MultiplierTypes::OnlyOnline, nullptr);
        Count(rolledCharacters, content->Characters, *characters);
        Count(rolledTraps, content->Traps, *traps);
        Count(rolledSpells, content->Spells, *cards);
        // True at 0, 1000 and so on up to 99000, which makes 100 pauses. Without them the whole
        // run would hold up a single frame.
        if (roll % 1000 == 0) {
            Vorlan::ZVKLog::Debug("Generated {0}", roll);
            co_await engine::NextFrame();
        }
    }
    const std::string summary = "Rolled " + id + "\n" + Summary("Characters", rolledCharacters, *characters) +
                                "=================\n" + Summary("Traps", rolledTraps, *traps) + "=================\n" +
                                Summary("Spells", rolledSpells, *cards);
    Vorlan::ZVKLog::Debug(summary);
    ShowText(m_statsText, summary);
}

void DebugChestsScreen::SaveProfile() {
    // Trimmed in the same way as in FilterButtonPressed, so stray spaces do not come back with the
    // stored text.
    Store("FilterText", std::string(Trim(InputText(m_filterInput))));
}

void DebugChestsScreen::LoadProfile() {
    // The text goes back into the input field, which is where OnCreate reads its filter from.
    SetInputText(m_filterInput, StoredText("FilterText", ""));
}

} // namespace vusk::game

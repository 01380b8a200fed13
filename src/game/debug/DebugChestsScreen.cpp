#include "game/debug/DebugChestsScreen.h"

#include "base/Format.h"
#include "base/Strings.h"
#include "engine/canvas/text/Text.h"
#include "engine/canvas/widgets/InputField.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/debug/DebugWidgets.h"
#include "game/rewards/chests/Chest.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/ZVKButton.h"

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
    return m_chest && m_chest->Definition() ? m_chest->Definition()->ID() : std::string();
}

void DebugChestItem::InfoButtonPressed() {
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
        .Action("FilterButtonPressed", &DebugChestsScreen::FilterButtonPressed);
}

void DebugChestsScreen::OnCreate() {
    DebugMenuTab::OnCreate();
    const auto chests = ManagerCollection::Get<ChestManager>();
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
    ApplyFilter(InputText(m_filterInput));
}

void DebugChestsScreen::ApplyFilter(std::string_view filter) {
    for (const auto& row : m_cachedChestElements) {
        if (row) {
            row->GetNode().SetActive(row->ChestID().find(filter) != std::string::npos);
        }
    }
}

void DebugChestsScreen::FilterButtonPressed() {
    ApplyFilter(Trim(InputText(m_filterInput)));
    // Stored at once rather than queued: the menu may be gone before the profile's next save.
    SaveNow();
}

void DebugChestsScreen::SaveProfile() {
    Store("FilterText", std::string(Trim(InputText(m_filterInput))));
}

void DebugChestsScreen::LoadProfile() {
    SetInputText(m_filterInput, StoredText("FilterText", ""));
}

} // namespace vusk::game

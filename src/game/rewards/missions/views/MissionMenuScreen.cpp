/*
 * Shows the missions as a scrolling list of rows, with those whose reward can be claimed at the
 * top. When the screen is created it gathers the missions in use from the manager, records whether
 * one has a reward waiting, hands the list to the populator and makes the scroll container
 * rebuild. The container's rows are then filled through the populator, which binds a row to a
 * mission by index. From there a row listens to its own mission and redraws itself on upgrade, so
 * the list order stays as it was at creation while the row contents change.
 */
#include "game/rewards/missions/views/MissionMenuScreen.h"

#include "base/Strings.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "game/analytics/CTAAnalyticGenerator.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/economy/generators/CurrencyGeneratorRarity.h"
#include "game/rewards/chests/RewardDefinition.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/rewards/missions/MissionManager.h"
#include "game/ui/scroll/ScrollRectContentLayout.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

using Type = MissionDefinition::Type;
using CountType = CTAAnalyticGenerator::CountType;

void MissionSelectStar::Describe(engine::Type<MissionSelectStar>& type) {
    type.Field("disabledObject", &MissionSelectStar::m_disabledObject)
        .Field("activatedObject", &MissionSelectStar::m_activatedObject);
}

// The two nodes are alternatives: exactly one is asked to be visible, so a star never shows both
// looks at once.
void MissionSelectStar::SetActivated(bool active) {
    UIExtensions::SetVisible(m_activatedObject, active);
    UIExtensions::SetVisible(m_disabledObject, !active);
}

void MissionSelectItem::Icon::Describe(engine::Type<Icon>& type) {
    type.Field("type", &Icon::type).Field("sprite", &Icon::sprite);
}

void MissionSelectItem::Describe(engine::Type<MissionSelectItem>& type) {
    type.Field("rewardLabel", &MissionSelectItem::m_rewardLabel)
        .Field("rewardText", &MissionSelectItem::m_rewardText)
        .Field("collectButtonContainer", &MissionSelectItem::m_collectButtonContainer)
        .Field("progressContainer", &MissionSelectItem::m_progressContainer)
        .Field("progressImage", &MissionSelectItem::m_progressImage)
        .Field("progressText", &MissionSelectItem::m_progressText)
        .Field("nameText", &MissionSelectItem::m_nameText)
        .Field("descriptionText", &MissionSelectItem::m_descriptionText)
        .Field("completedText", &MissionSelectItem::m_completedText)
        .Field("starList", &MissionSelectItem::m_starList)
        .Field("iconImage", &MissionSelectItem::m_iconImage)
        .Field("icons", &MissionSelectItem::m_icons)
        .Action("CollectButtonPressed", &MissionSelectItem::CollectButtonPressed);
}

void MissionSelectItem::Initialise(Mission& mission) {
    // A row can be given another mission while it still shows one. The old subscription has to go
    // first, while m_mission still points at the old mission; otherwise upgrades of that mission
    // would go on redrawing this row. It also keeps a second call with the same mission from
    // subscribing twice.
    Forget();
    m_mission = &mission;
    mission.OnMissionUpgraded.Add(this, &MissionSelectItem::Populate);
    Populate();
}

void MissionSelectItem::Forget() {
    // Does nothing for a row without a mission, so it may be called repeatedly: Initialise and
    // OnDisable both rely on that.
    if (m_mission) {
        m_mission->OnMissionUpgraded.Remove(this, &MissionSelectItem::Populate);
    }
    m_mission = nullptr;
}

// A disabled row lets go of its mission altogether. Nothing here subscribes again on enable, so
// the row needs a new Initialise before it shows live data; until then Populate returns at once
// and the collect button claims nothing.
void MissionSelectItem::OnDisable() {
    Forget();
}

bool MissionSelectItem::IsCurrencyMission() const {
    const Type type = m_mission ? m_mission->Definition().MissionType() : Type::NONE;
    return type == Type::TotalGoldMined || type == Type::GoldPerSecond;
}

std::vector<std::string> MissionSelectItem::GetParameters(const Mission& mission) {
    const double value = mission.TotalThresholdForIndex(mission.CurrentRewardIndex());
    if (mission.Definition().MissionType() == Type::UpgradeLocation) {
        // For location missions the threshold is not an amount but the number of a rarity. It is
        // cut to a whole number and held between 0 and Platinum, so that the cast below yields a
        // value inside that range: 2.0 gives the rarity numbered 2, and a value above Platinum
        // gives Platinum.
        const int rarity = std::clamp(static_cast<int>(value), 0, static_cast<int>(CurrencyGeneratorRarity::Platinum));
        return {
            Vorlan::Localisation::Translate("ROOM_" + ToUpper(ToString(static_cast<CurrencyGeneratorRarity>(rarity))))};
    }
    return {NumberFormatter::CurrencyToString(value, 0, true)};
}

// Redraws the whole row from the mission's present state. It is both the upgrade callback and the
// refresh after a claim, so it must set each part both ways and not count on what the row showed
// before.
void MissionSelectItem::Populate() {
    if (!m_mission) {
        return;
    }
    const Mission& mission = *m_mission;
    const std::string id = ToUpper(mission.Id());
    UIExtensions::SetLocalisedText(m_nameText.Get(), "MISSION_" + id + "_NAME");
    std::vector<FormatArg> parameters;
    for (std::string& parameter : GetParameters(mission)) {
        parameters.emplace_back(std::move(parameter));
    }
    UIExtensions::SetLocalisedText(m_descriptionText.Get(), "MISSION_" + id + "_DESCRIPTION", parameters);
    for (std::size_t j = 0; j < m_starList.size(); ++j) {
        // The star list sets the upper limit of what can be drawn. With five stars and a mission
        // of three stages, stars 0 to 2 are shown and 3 and 4 hidden.
        UIExtensions::SetVisible(m_starList[j], static_cast<int>(j) < mission.TotalStages());
    }
    if (m_iconImage) {
        const auto icon = std::ranges::find(m_icons, mission.Definition().MissionType(), &Icon::type);
        // A mission type with no entry in m_icons leaves the image as it is.
        if (icon != m_icons.end()) {
            UIExtensions::SetImage(m_iconImage.Get(), engine::Sprite::LoadAsset(icon->sprite));
        }
    }
    PopulateRewards(mission);

    const double threshold = mission.NextThreshold();
    const std::string thresholdText = NumberFormatter::CurrencyToString(threshold, 0, true, false);
    // These starting values are the completed case: the threshold stands on both sides of the
    // slash and the bar is full. Only an unfinished mission replaces them.
    std::string progressText = thresholdText;
    float fill = 1;
    if (!mission.IsCompleted()) {
        // Rounding down keeps an unfinished stage from looking reached. Progress 199.9 of 200
        // counts as 199, which gives a fill of 0.995; 50.9 of 200 counts as 50 and gives 0.25.
        const double progress = std::floor(mission.CurrentStageProgress());
        progressText = NumberFormatter::CurrencyToString(progress, 0, true, false);
        // A threshold of zero or less would make the division meaningless, so it counts as full.
        fill = threshold > 0 ? static_cast<float>(std::clamp(progress / threshold, 0.0, 1.0)) : 1;
    }
    if (m_progressImage) {
        m_progressImage->SetNormalisedValue(fill);
    }
    UIExtensions::SetText(m_progressText.Get(), "{0}/{1}", {progressText, thresholdText});
    for (std::size_t j = 0; j < m_starList.size(); ++j) {
        if (m_starList[j]) {
            // Stars light from the left, by rewards collected and not by stages reached. With one
            // reward collected and a second waiting, only star 0 is lit.
            m_starList[j]->SetActivated(static_cast<int>(j) < mission.CollectedRewardCount());
        }
    }
}

void MissionSelectItem::PopulateRewards(const Mission& mission) {
    // Claiming takes precedence over completion: a finished mission whose last reward still waits
    // shows the collect button, and only after that claim does it show the completed text.
    const bool waiting = mission.CanClaimReward();
    UIExtensions::SetVisible(m_collectButtonContainer, waiting);
    UIExtensions::SetVisible(m_progressContainer, !waiting);
    if (mission.IsCompleted() && !waiting) {
        UIExtensions::Hide(m_rewardLabel);
        UIExtensions::Hide(m_rewardText);
        UIExtensions::Hide(m_progressContainer);
        UIExtensions::Show(m_completedText);
        return;
    }
    UIExtensions::Hide(m_completedText);
    UIExtensions::Show(m_rewardLabel);
    UIExtensions::Show(m_rewardText);
    const std::string rewardId = mission.CurrentRewardId();
    const auto rewards = ManagerCollection::Get<RewardManager>();
    // Without a manager there is no table to take an iterator from, so a default one fills the
    // place. It must not be compared with anything, which is why the next condition tests the
    // manager first.
    const auto found = rewards ? rewards->RewardLookup().find(rewardId) : decltype(rewards->RewardLookup().end())();
    if (!rewards || found == rewards->RewardLookup().end()) {
        Vorlan::ZVKLog::Warning("Mission reward could not be found '" + rewardId + "'");
        return;
    }
    // The row advertises premium currency only, using the reward's minimum. A reward with none
    // hides both the label and the text that were shown just above.
    const int gems = found->second->PremiumCurrencyMin();
    UIExtensions::SetVisible(m_rewardText, gems != 0);
    UIExtensions::SetVisible(m_rewardLabel, gems != 0);
    UIExtensions::SetText(m_rewardText.Get(), "<img=premium/>" + NumberFormatter::CurrencyToString(gems, 0, true));
}

void MissionSelectItem::CollectButtonPressed() {
    const auto missions = ManagerCollection::Get<MissionManager>();
    if (m_mission && missions && missions->CollectReward(*m_mission)) {
        if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
            sounds->PlaySoundType(SFXAudioKey::UI_Button_MissionRewardClaim);
        }
        // The claim has changed which reward is next, so stars, progress and button are redrawn at
        // once.
        Populate();
    }
    CTAAnalyticGenerator::SendMissionsCollectEvent(CountType::Conversion);
}

bool MissionPopulator::Before(const Mission& a, const Mission& b) {
    // Waiting rewards first, then what is still to do, then what is done and collected. The ranks keep the order a
    // strict one, which a sort needs, whatever the mix.
    const auto rank = [](const Mission& mission) {
        if (mission.CanClaimReward()) {
            return 0;
        }
        return mission.IsCompleted() ? 2 : 1;
    };
    return rank(a) < rank(b);
}

void MissionPopulator::SetList(const std::vector<Mission*>& missions) {
    std::vector<Mission*> sorted = missions;
    // The stable sort matters because Before knows only three ranks: missions of equal rank keep
    // the order they came in. The input is copied first, so the caller's list is left alone.
    std::ranges::stable_sort(sorted, [](const Mission* a, const Mission* b) { return Before(*a, *b); });
    m_missions.assign(sorted.begin(), sorted.end());
}

void MissionPopulator::PopulateChild(engine::Node& child, int index) {
    auto* item = child.GetComponent<MissionSelectItem>();
    // The index is checked before it is used on the list, and an entry whose mission reference is
    // empty is passed over, leaving the row untouched.
    if (!item || index < 0 || index >= Count() || !m_missions[index]) {
        return;
    }
    item->Initialise(*m_missions[index]);
}

void MissionMenuScreen::Describe(engine::Type<MissionMenuScreen>& type) {
    type.Field("missionContainer", &MissionMenuScreen::m_missionContainer)
        .Field("populator", &MissionMenuScreen::m_populator);
}

void MissionMenuScreen::OnCreate() {
    const auto manager = ManagerCollection::Get<MissionManager>();
    if (!manager || !m_populator || !m_missionContainer) {
        return;
    }
    std::vector<Mission*> waiting;
    std::vector<Mission*> others;
    for (const auto& mission : manager->Missions()) {
        if (mission->Definition().IsUsed()) {
            (mission->CanClaimReward() ? waiting : others).push_back(mission.get());
        }
    }
    // Taken once, at creation. Claiming the rewards afterwards does not clear it.
    m_hasRewardToClaim = !waiting.empty();
    waiting.insert(waiting.end(), others.begin(), others.end());
    // The list must be set before the container asks for the count and repopulates, as both read
    // the populator's copy.
    m_populator->SetList(waiting);
    m_missionContainer->SetElementCount(m_populator->Count());
    m_missionContainer->Repopulate();
    m_missionContainer->JumpToIndex(1);
}

void MissionMenuScreen::OnStart() {
    // Depends on the flag set in OnCreate; if that returned early, the flag is still false and no
    // impression is sent.
    if (m_hasRewardToClaim) {
        CTAAnalyticGenerator::SendMissionsCollectEvent(CountType::Impression);
    }
}

} // namespace vusk::game

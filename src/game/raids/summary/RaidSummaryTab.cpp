/*
 * Fills the two sides of the audit summary with texts, marks and pictures. The base tab writes
 * what both sides share, the heroes defeated and the progress through the leg, and each derived
 * menu calls it first and then adds its own part: prestige and chest for a victory, lost gold for
 * a defeat. Managers are looked up at each call and may be absent, in which case defaults such as
 * place 0 or amount 0 are shown.
 */
#include "game/raids/summary/RaidSummaryTab.h"

#include "base/Format.h"
#include "engine/canvas/Image.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/raids/AuditManager.h"
#include "game/rewards/chests/Chest.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestVisualsDatabase.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseText.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace vusk::game {
namespace {

/// A colour as the six hexadecimal digits of its red, green and blue, the way the rich text's colour tag takes it.
std::string ToHexRgb(engine::Color colour) {
    // Clamping comes first so that a channel can't need more than two digits. For example, 0.5
    // gives 127.5, which rounds to 128 and prints as 80.
    const auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    // Six digits and the closing zero take seven of these eight bytes.
    std::array<char, 8> digits{};
    std::snprintf(digits.data(), digits.size(), "%02X%02X%02X", channel(colour.r), channel(colour.g),
                  channel(colour.b));
    return digits.data();
}

void SetParameter(Vorlan::LocaliseText* text, std::string value) {
    if (text) {
        text->SetParameters({std::move(value)});
    }
}

} // namespace

void RaidSummaryTab::Describe(engine::Type<RaidSummaryTab>& type) {
    type.Field("raidersDefeatedText", &RaidSummaryTab::m_raidersDefeatedText)
        .Field("killAmountColour", &RaidSummaryTab::m_killAmountColour)
        .Field("auditProgressGroup", &RaidSummaryTab::m_auditProgressGroup)
        .Field("firstAuditProgressGroup", &RaidSummaryTab::m_firstAuditProgressGroup)
        .Field("auditProgressTitle", &RaidSummaryTab::m_auditProgressTitle)
        .Field("firstAuditProgressTitle", &RaidSummaryTab::m_firstAuditProgressTitle)
        .Field("progressIndicators", &RaidSummaryTab::m_progressIndicators)
        .Field("progressRaidNumbers", &RaidSummaryTab::m_progressRaidNumbers)
        .Field("progressIcons", &RaidSummaryTab::m_progressIcons)
        .Field("progressColours", &RaidSummaryTab::m_progressColours);
}

void RaidSummaryTab::Populate(const RaidSummaryResult& result, std::shared_ptr<Chest> /*chest*/) {
    PopulateRaidersDefeated(result);
    PopulateAuditProgress(result);
}

void RaidSummaryTab::PopulateRaidersDefeated(const RaidSummaryResult& result) {
    // The total is rebuilt from both counts: 3 dead and 2 alive read as 3/5, with only the 3
    // coloured.
    SetParameter(m_raidersDefeatedText.Get(), Format("<color={0}>{1}</color>/{2}", ToHexRgb(m_killAmountColour),
                                                     result.Dead, result.Alive + result.Dead));
}

void RaidSummaryTab::PopulateAuditProgress(const RaidSummaryResult& result) {
    const int location = result.RaidEnvironmentIndex;
    const auto audits = ManagerCollection::Get<AuditManager>();
    // These starting values also serve when there is no manager: place 0 and first number 1 hide
    // the progress group and show the first-audit group.
    int firstInLeg = 1;
    const int place = audits ? audits->DetermineAuditLegProgressionForEnvironment(location, firstInLeg) : 0;
    const bool showProgress = place > 0 || firstInLeg > 1;
    UIExtensions::SetVisible(m_auditProgressGroup, showProgress);
    if (m_firstAuditProgressGroup) {
        // For whole numbers this is the exact opposite of showProgress, so the two groups are not
        // shown together.
        UIExtensions::SetVisible(m_firstAuditProgressGroup, place < 1 && firstInLeg < 2);
    }
    if (showProgress) {
        // The three lists are walked side by side, and stopping at the shortest keeps the index
        // inside each of them when their lengths differ.
        const std::size_t count =
            std::min({m_progressIndicators.size(), m_progressRaidNumbers.size(), m_progressIcons.size()});
        for (std::size_t j = 0; j < count; ++j) {
            // Marks are numbered from the start of the leg. With firstInLeg 6 and place 2, the
            // numbers run 6, 7, 8 and so on, and the indicators of 6 and 7 are shown.
            const int number = static_cast<int>(j) + firstInLeg;
            UIExtensions::SetText(m_progressRaidNumbers[j].Get(), std::to_string(number));
            UIExtensions::SetVisible(m_progressIndicators[j], static_cast<int>(j) < place);
            // The number and the indicator are already set by now, so a missing icon costs only
            // its colour.
            if (!m_progressIcons[j]) {
                Vorlan::ZVKLog::Info("RaidSummaryTab: progress icon is missing");
                continue;
            }
            if (!m_progressColours.empty()) {
                // Audits are numbered from 1 on screen but passed from 0 here, so the mark that
                // reads 6 asks for the tier of audit 5.
                const int tier = audits ? audits->DetermineAuditTier(location, number - 1) : 0;
                // A negative tier is raised to 0 before the cast, since as an unsigned value it
                // would become huge and pick the last colour. With 4 colours, tier 7 takes index
                // 3. The check for an empty list above keeps size() - 1 from wrapping round.
                const std::size_t colour =
                    std::min(static_cast<std::size_t>(std::max(tier, 0)), m_progressColours.size() - 1);
                UIExtensions::SetColor(m_progressIcons[j].Get(), m_progressColours[colour]);
            }
        }
    }
    const std::string name = Vorlan::Localisation::Translate(LocalisationStrings::GetLocationName(location));
    // Both titles get the name, whichever of the two groups is visible.
    SetParameter(m_auditProgressTitle.Get(), name);
    SetParameter(m_firstAuditProgressTitle.Get(), name);
}

void RaidSummaryVictoryMenu::Describe(engine::Type<RaidSummaryVictoryMenu>& type) {
    type.Base<RaidSummaryTab>()
        .Field("prestigeGroup", &RaidSummaryVictoryMenu::m_prestigeGroup)
        .Field("prestigeGainedText", &RaidSummaryVictoryMenu::m_prestigeGainedText)
        .Field("chestGroup", &RaidSummaryVictoryMenu::m_chestGroup)
        .Field("chestImage", &RaidSummaryVictoryMenu::m_chestImage)
        .Field("chestTextContainers", &RaidSummaryVictoryMenu::m_chestTextContainers);
}

void RaidSummaryVictoryMenu::Populate(const RaidSummaryResult& result, std::shared_ptr<Chest> chest) {
    // The chest is copied rather than moved, because it is still needed for the picture and the
    // text below.
    RaidSummaryTab::Populate(result, chest);
    const auto chests = ManagerCollection::Get<ChestManager>();
    if (chest && chest->Definition() && chests && m_chestImage) {
        m_chestImage->SetSprite(chests->Visuals().GetClosedSpriteForChestType(chest->Definition()->Type()));
    }
    PopulatePrestige();
    PopulateChest(chest.get());
}

void RaidSummaryVictoryMenu::PopulatePrestige() {
    const auto prestige = ManagerCollection::Get<PrestigeManager>();
    const double amount = prestige ? prestige->GetLastRaidPrestigeEarnAmount() : 0.0;
    // Amounts under 1 count as no prestige, so 0.9 hides the group just as 0 does. The text is
    // written either way.
    if (amount < 1.0 && m_prestigeGroup) {
        UIExtensions::Hide(m_prestigeGroup);
    }
    UIExtensions::SetText(m_prestigeGainedText.Get(),
                          "<img=prestige/> " + NumberFormatter::CurrencyToString(amount, 0, true, false));
}

void RaidSummaryVictoryMenu::PopulateChest(const Chest* chest) {
    // A missing chest and a chest without a definition both become None, which hides the whole
    // group and leaves the containers as they were.
    const ChestType type = chest && chest->Definition() ? chest->Definition()->Type() : ChestType::None;
    if (type == ChestType::None) {
        UIExtensions::Hide(m_chestGroup);
        return;
    }
    UIExtensions::Show(m_chestGroup);
    for (std::size_t i = 0; i < m_chestTextContainers.size(); ++i) {
        // Container i belongs to the chest type whose value is i + 1. A type of value 2 shows
        // container 1 and hides the others; a value past the end of the list hides them all.
        UIExtensions::SetVisible(m_chestTextContainers[i], static_cast<int>(i) == static_cast<int>(type) - 1);
    }
}

void RaidSummaryDefeatedMenu::Describe(engine::Type<RaidSummaryDefeatedMenu>& type) {
    type.Base<RaidSummaryTab>().Field("goldLostText", &RaidSummaryDefeatedMenu::m_goldLostText);
}

void RaidSummaryDefeatedMenu::Populate(const RaidSummaryResult& result, std::shared_ptr<Chest> chest) {
    // The chest can be moved on here because nothing below uses it.
    RaidSummaryTab::Populate(result, std::move(chest));
    // The minus sign is fixed text put before the amount, so a loss of 0 carries it too.
    UIExtensions::SetText(m_goldLostText.Get(),
                          "-<img=soft/>" + NumberFormatter::CurrencyToString(result.CurrencyLost, 2, false, false));
}

} // namespace vusk::game

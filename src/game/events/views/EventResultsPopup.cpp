/*
 * Fills the results of an assault and passes on the choice to end the run or continue. Populate
 * rebuilds the score lines and chests from templates, then sets the labels, the price and the
 * progress towards the next ladder step, and last decides whether continuing is allowed. While the
 * popup has been focused it listens for the event's expiry, which disables the continue button.
 * The buttons only send the decision through Reply and stop listening; they do not close the popup
 * themselves.
 */
#include "game/events/views/EventResultsPopup.h"

#include "base/Format.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/scene/Instantiate.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/events/views/LadderPopulator.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using Vorlan::ZVKLog;

namespace {

/// Points as the results write them: grouped, with a short suffix from a million on, and no fraction for a whole
/// amount.
std::string PointsText(int points) {
    return NumberFormatter::GetNumberComponents(points, 2, true, true).Full();
}

} // namespace

void EventScorePopulator::Describe(engine::Type<EventScorePopulator>& type) {
    type.Field("label", &EventScorePopulator::m_label).Field("score", &EventScorePopulator::m_score);
}

// The score is written even when it is empty; only the label has a value that means leave as is.
void EventScorePopulator::Populate(const std::string& label, const std::string& score) {
    // No label leaves the line its own words, which the total's line takes from the scene.
    if (m_label && !label.empty()) {
        m_label->SetText(label);
    }
    if (m_score) {
        m_score->SetText(score);
    }
}

void EventResultsPopup::Describe(engine::Type<EventResultsPopup>& type) {
    type.Base<Popup>()
        .Field("scoreTemplate", &EventResultsPopup::m_scoreTemplate)
        .Field("scoreContainer", &EventResultsPopup::m_scoreContainer)
        .Field("chestContainer", &EventResultsPopup::m_chestContainer)
        .Field("chestVisibleTemplate", &EventResultsPopup::m_chestVisibleTemplate)
        .Field("chestInvisibleTemplate", &EventResultsPopup::m_chestInvisibleTemplate)
        .Field("chestPictures", &EventResultsPopup::m_chestPictures)
        .Field("highScore", &EventResultsPopup::m_highScore)
        .Field("afterLastAssault", &EventResultsPopup::m_afterLastAssault)
        .Field("beforeLastAssault", &EventResultsPopup::m_beforeLastAssault)
        .Field("remainingText", &EventResultsPopup::m_remainingText)
        .Field("continueButton", &EventResultsPopup::m_continueButton)
        .Field("continueCostTexts", &EventResultsPopup::m_continueCostTexts)
        .Field("pricedLabels", &EventResultsPopup::m_pricedLabels)
        .Field("pricedLabelMargins", &EventResultsPopup::m_pricedLabelMargins)
        .Field("scoreText", &EventResultsPopup::m_scoreText)
        .Field("progressFill", &EventResultsPopup::m_progressFill)
        .Field("nextRung", &EventResultsPopup::m_nextRung)
        .Action("OkayButtonPressed", &EventResultsPopup::OkayButtonPressed)
        .Action("ContinueButtonPressed", &EventResultsPopup::ContinueButtonPressed);
}

// The index counts from zero while the written number counts from one, so an index of 20, if it
// lies past the table, reads as 21.
std::string EventResultsPopup::AssaultLabel(int index) {
    // Past the tenth assault that was bought there is no ordinal word; the number itself stands in.
    if (index >= 0 && index < static_cast<int>(ORDINAL_TRANSLATION.size())) {
        return Vorlan::Localisation::Translate(Format("EVENT_RESULTS_{0}_ASSAULT", ORDINAL_TRANSLATION[index]));
    }
    return Vorlan::Localisation::TranslateWithParameter("EVENT_RESULTS_NTH_ASSAULT", {std::to_string(index + 1)});
}

// Can be called again on the same popup: what an earlier call made is destroyed first. Each block
// checks its own references and managers, so a scene without one part still gets the others.
void EventResultsPopup::Populate(const PVEAssaultResult& result, bool /*isPVEEvent*/, bool isLastAssault) {
    const auto events = ManagerCollection::Get<PVEEventRaidManager>();
    for (auto& line : m_madeLines) {
        if (line) {
            line->Destroy();
        }
    }
    m_madeLines.clear();
    if (m_scoreTemplate && m_scoreContainer) {
        // The template is switched on only while it is copied, so that the copies come out
        // visible, and is hidden again afterwards.
        m_scoreTemplate->SetActive(true);
        for (int i = 0; i < static_cast<int>(result.AssaultScores.size()); ++i) {
            engine::Node& line = engine::Instantiate(*m_scoreTemplate, m_scoreContainer.Get());
            line.SetName(Format("Assault{0}", i + 1));
            if (auto* populator = line.GetComponent<EventScorePopulator>()) {
                populator->Populate(AssaultLabel(i), std::to_string(result.AssaultScores[i]));
            }
            // Score lines and chests share this one list, which is what the next call clears.
            m_madeLines.emplace_back(&line);
        }
        m_scoreTemplate->SetActive(false);
    }
    if (m_chestContainer && m_chestVisibleTemplate && m_chestInvisibleTemplate) {
        // The picture must be set on the templates before the loop below, since the chests are
        // copies of them.
        ShowRunsChest();
        m_chestVisibleTemplate->SetActive(true);
        m_chestInvisibleTemplate->SetActive(true);
        const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
        // There is one chest fewer than the generators of a group, and none without the manager.
        // With a maximum of 6 and a HighestClearedRoom of 2, five chests are made: Won1 to Won3,
        // then Left4 and Left5. The room index counts from zero, so -1 leaves all of them unwon.
        const int count = rooms ? rooms->MaxGeneratorsPerGroup() - 1 : 0;
        for (int i = 0; i < count; ++i) {
            const engine::Node& original =
                i <= result.HighestClearedRoom ? *m_chestVisibleTemplate : *m_chestInvisibleTemplate;
            engine::Node& chest = engine::Instantiate(original, m_chestContainer.Get());
            chest.SetName(Format(i <= result.HighestClearedRoom ? "Won{0}" : "Left{0}", i + 1));
            m_madeLines.emplace_back(&chest);
        }
        m_chestVisibleTemplate->SetActive(false);
        m_chestInvisibleTemplate->SetActive(false);
    }
    if (m_highScore) {
        // This is the run's total from the result; the score text further down shows the total
        // that the event manager holds.
        m_highScore->Populate("", PointsText(result.TotalAssaultPoints));
    }
    for (auto& node : m_afterLastAssault) {
        UIExtensions::SetVisible(node.Get(), isLastAssault);
    }
    for (auto& node : m_beforeLastAssault) {
        UIExtensions::SetVisible(node.Get(), !isLastAssault);
    }
    // The labels' own margins are read once, before the loop below can overwrite them. Reading
    // them again after a last assault would take the replaced margins for the original ones. A
    // missing label still gets an entry, so that both lists keep the same indexes.
    if (m_ownLabelMargins.size() != m_pricedLabels.size()) {
        m_ownLabelMargins.clear();
        for (const auto& label : m_pricedLabels) {
            m_ownLabelMargins.push_back(label ? label->Margins() : engine::Vec4{});
        }
    }
    // The margins are set in both cases, so a popup filled for a last assault and then for an
    // earlier one gets its own layout back.
    for (std::size_t i = 0; i < m_pricedLabels.size(); ++i) {
        if (m_pricedLabels[i]) {
            m_pricedLabels[i]->SetMargins(isLastAssault ? m_pricedLabelMargins : m_ownLabelMargins[i]);
        }
    }
    if (m_remainingText && events) {
        m_remainingText->SetText(Vorlan::Localisation::TranslateWithParameter(
            "EVENT_RESULTS_ASSAULT_REMAINING", {std::to_string(events->AssaultsRemaining())}));
    }
    // A free coupon takes precedence over the price, and the price is written without decimals.
    // All the cost texts get the same string.
    if (events) {
        const std::string cost =
            events->HasFreeContinueCoupon()
                ? Vorlan::Localisation::Translate("EVENT_MAINSCREEN_FREE")
                : Vorlan::Localisation::TranslateWithParameter(
                      "EVENT_RESULTS_CONTINUE", {std::to_string(static_cast<int>(events->DetermineCostToAssault()))});
        for (auto& text : m_continueCostTexts) {
            if (text) {
                text->SetText(cost);
            }
        }
        if (m_scoreText) {
            m_scoreText->SetText(PointsText(events->GetTotalPoints()));
        }
        if (m_nextRung) {
            // One call both fills in the next step and returns how far the bar towards it is
            // filled.
            const float fill = m_nextRung->ShowNextStep(*events);
            if (m_progressFill) {
                m_progressFill->SetNormalisedValue(fill);
            }
        }
    }
    // Stands outside the block above so that the button is also decided when the event manager is
    // missing.
    CheckContinueButton(result.eventId);
}

// The caller must have checked both chest templates, which are used here without a test. Without a
// current run or a picture for its difficulty, the templates keep the look they have.
void EventResultsPopup::ShowRunsChest() {
    const auto events = ManagerCollection::Get<PVEEventRaidManager>();
    const PVEEventRun* run = events ? events->CurrentRun() : nullptr;
    if (!run) {
        return;
    }
    // The pictures must be listed from easy to hard: Hard takes index 2, Medium 1, and any other
    // difficulty 0.
    const std::size_t index = run->difficulty == BotType::Hard ? 2 : run->difficulty == BotType::Medium ? 1 : 0;
    const engine::Image* picture = index < m_chestPictures.size() ? m_chestPictures[index].Get() : nullptr;
    if (!picture) {
        return;
    }
    // The rooms taken show the run's chest as it is; those left show its shape in their own faded colour.
    if (auto* won = m_chestVisibleTemplate->GetComponent<engine::Image>()) {
        won->SetSprite(picture->GetSprite());
        won->SetColor(picture->GetColor());
    }
    if (auto* left = m_chestInvisibleTemplate->GetComponent<engine::Image>()) {
        left->SetSprite(picture->GetSprite());
    }
}

void EventResultsPopup::CheckContinueButton(std::int64_t assaultEventId) {
    if (!m_continueButton) {
        return;
    }
    const auto tutorial = ManagerCollection::Get<TutorialManager>();
    // Until the EVENT_RETRY tutorial is finished the button is enabled whatever the state of the
    // event, and the checks below are skipped.
    if (tutorial && !tutorial->IsTutorialFinished("EVENT_RETRY")) {
        m_continueButton->SetState(ButtonStates::Normal);
        ZVKLog::Debug("PVE: NUF isn't done, not doing continue button checks");
        return;
    }
    const auto special = ManagerCollection::Get<SpecialLeaderboardEventManager>();
    const auto events = ManagerCollection::Get<PVEEventRaidManager>();
    // The assault must belong to the event that runs now. A result from event 7 shown while event
    // 8 is current gives false, and so does a missing manager.
    const bool current = special && assaultEventId == special->CurrentEventID() && special->HasEvent();
    // The flag stands as well for a score held from an earlier event until it is sent; it tells of the end of this
    // assault's event only once that event has run out.
    const bool expired =
        events && events->EventExpiredDuringAssault() && special && special->RemainingSecondsInCurrentEvent() <= 0;
    // With the flag set but 90 seconds left, expired is false and the button stays enabled; at 0
    // seconds it is disabled.
    const bool enabled = current && !expired;
    ZVKLog::Debug("PVE: EventResultsPopup button check: {0} == {1} | {2}, {3}, {4}", assaultEventId,
                  special ? special->CurrentEventID() : -1, current, expired, enabled);
    m_continueButton->SetState(enabled ? ButtonStates::Normal : ButtonStates::Disabled);
}

void EventResultsPopup::OnPopupFocused() {
    // Focus can come more than once, and the flag keeps the handler from being added twice. It is
    // set only after subscribing, so a focus without the manager leaves the next one free to try
    // again.
    if (m_listening) {
        return;
    }
    if (const auto special = ManagerCollection::Get<SpecialLeaderboardEventManager>()) {
        special->CurrentEventExpired.Add(this, &EventResultsPopup::OnEventExpired);
        m_listening = true;
    }
}

void EventResultsPopup::OnEventExpired() {
    if (m_continueButton) {
        m_continueButton->SetState(ButtonStates::Disabled);
    }
}

// Can be called repeatedly, as a button press is later followed by OnDestroy. The flag is cleared
// even without the manager.
void EventResultsPopup::StopListening() {
    if (const auto special = ManagerCollection::Get<SpecialLeaderboardEventManager>()) {
        special->CurrentEventExpired.RemoveAll(this);
    }
    m_listening = false;
}

void EventResultsPopup::OkayButtonPressed() {
    if (Reply) {
        Reply(Decision::EndRun);
    }
    StopListening();
}

void EventResultsPopup::ContinueButtonPressed() {
    // Refuses a tap that arrives once the button has been set to Disabled, so Continue is not sent
    // for an event that has ended.
    if (m_continueButton && m_continueButton->TargetState() == ButtonStates::Disabled) {
        return;
    }
    if (Reply) {
        Reply(Decision::Continue);
    }
    StopListening();
}

bool EventResultsPopup::BackPressed() {
    StopListening();
    return true;
}

void EventResultsPopup::OnDestroy() {
    // The event holds a pointer to this popup, so the handler has to be removed before the popup
    // goes, whichever way it was left.
    StopListening();
    Popup::OnDestroy();
}

} // namespace vusk::game

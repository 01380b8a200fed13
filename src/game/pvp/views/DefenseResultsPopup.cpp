/*
 * Shows the attacks recorded against the local player's dungeon and collects them all with one
 * click. The popup and its list both read the unread results from the tournaments manager: the
 * popup adds up the scores for its button, while the list keeps its own copy and hands out one
 * result as each row is filled. A row splits its result into a local and a remote side, picks a
 * description from the local score and gives each side to a player populator. Collecting claims
 * the inbox messages first, then marks the results as read and closes the popup.
 */
#include "game/pvp/views/DefenseResultsPopup.h"

#include "base/Format.h"
#include "engine/canvas/Image.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/inbox/InboxManager.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/views/PlayerNames.h"
#include "game/ui/scroll/ScrollRectContentLayout.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/LocaliseTextExtensions.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::LocaliseTextExtensions::SetText;

void PVPResultPlayerPopulator::Describe(engine::Type<PVPResultPlayerPopulator>& type) {
    using P = PVPResultPlayerPopulator;
    type.Field("nameText", &P::m_nameText)
        .Field("powerLevelText", &P::m_powerLevelText)
        .Field("scoreText", &P::m_scoreText)
        .Field("levelEmblems", &P::m_levelEmblems)
        .Field("levelEmblemImage", &P::m_levelEmblemImage);
}

// Every widget is optional: one that is not set is skipped and the others are still filled, so a
// row may leave out its emblem or its power line.
void PVPResultPlayerPopulator::Populate(const Result& entry, int /*opponentScore*/) {
    if (m_nameText) {
        // The report's caption already reads "Your dungeon": a player with no name is called as the matchup calls
        // them, rather than by the caption a second time.
        PlayerNames::Show(m_nameText.Get(),
                          entry.IsLocal
                              ? PlayerNames::OwnPvPName("NAME_MANAGER")
                              : (entry.Name.empty() ? Vorlan::Localisation::Translate("PVP_ANONYMOUS") : entry.Name));
    }
    if (m_powerLevelText) {
        m_powerLevelText->SetText(
            Format("<img=power_level/> {0}", NumberFormatter::ToStringStandard(entry.PowerLevel)));
    }
    if (m_scoreText) {
        m_scoreText->SetText(std::to_string(entry.Score));
    }
    // Levels count from 1 and emblems from 0, and levels past either end take the nearest emblem.
    // With five emblems, level 3 gives index 2, level 9 gives 8 clamped to 4, and level 0 gives -1
    // clamped to 0. The test for an empty list must come first, because std::clamp needs an upper
    // bound that is not below the lower one.
    if (m_levelEmblemImage && !m_levelEmblems.empty()) {
        const int index = std::clamp(entry.PlayerLevel - 1, 0, static_cast<int>(m_levelEmblems.size()) - 1);
        m_levelEmblemImage->SetSprite(m_levelEmblems[index]);
    }
}

void PVPResultPopulator::ResultDescriptionDefinition::Describe(engine::Type<ResultDescriptionDefinition>& type) {
    using D = ResultDescriptionDefinition;
    type.Field("minKeys", &D::MinKeys)
        .Field("maxKeys", &D::MaxKeys)
        .Field("locKey", &D::LocKey)
        .Field("textColor", &D::TextColor);
}

void PVPResultPopulator::Describe(engine::Type<PVPResultPopulator>& type) {
    using P = PVPResultPopulator;
    type.Field("localPlayer", &P::m_localPlayer)
        .Field("remotePlayer", &P::m_remotePlayer)
        .Field("locationText", &P::m_locationText)
        .Field("descriptionText", &P::m_descriptionText)
        .Field("descriptions", &P::m_descriptions);
}

void PVPResultPopulator::Populate(const PvPDefenseResult& result) {
    PVPResultSide local;
    PVPResultSide remote;
    result.GetPlayerResults(local, remote);
    if (m_locationText) {
        SetText(*m_locationText, "PVP_DEFENSE_RESULTS_YOU");
    }
    // Both ends of a row's range count, and the first row that fits wins, so the order of the rows
    // matters if ranges overlap. With rows 0 to 0 and 1 to 2, a local score of 2 skips the first
    // and takes the second.
    const auto match = std::ranges::find_if(m_descriptions, [&local](const ResultDescriptionDefinition& row) {
        return row.MinKeys <= local.Score && local.Score <= row.MaxKeys;
    });
    // When no range holds the score, the text and its colour stay as they were.
    if (match != m_descriptions.end() && m_descriptionText) {
        m_descriptionText->SetColor(match->TextColor);
        SetText(*m_descriptionText, match->LocKey);
    }
    if (m_localPlayer) {
        m_localPlayer->Populate(local, remote.Score);
    }
    if (m_remotePlayer) {
        m_remotePlayer->Populate(remote, local.Score);
    }
}

void DefenseResultsListPopulator::Describe(engine::Type<DefenseResultsListPopulator>& type) {
    type.Field("scrollContent", &DefenseResultsListPopulator::m_scrollContent);
}

void DefenseResultsListPopulator::Populate() {
    // The list is copied from the manager once. Later calls change nothing, so the indices given
    // to PopulateChild keep pointing at the same results even after the manager's unread list
    // changes.
    if (m_populated) {
        return;
    }
    m_populated = true;
    m_results.clear();
    m_results.reserve(50);
    if (const LeaderboardEventManager* tournaments = PVPAttackRaidManager::Tournaments()) {
        m_results = tournaments->UnreadDefenseResults();
    }
    // The element count has to be set from the finished copy before the layout repopulates, since
    // rows are looked up by index in m_results.
    if (m_scrollContent) {
        m_scrollContent->SetElementCount(static_cast<int>(m_results.size()));
        m_scrollContent->Repopulate();
        m_scrollContent->JumpToIndex(1);
    }
}

void DefenseResultsListPopulator::PopulateChild(engine::Node& child, int index) {
    PVPResultPopulator* row = child.GetComponent<PVPResultPopulator>();
    // An index outside the copied results, or a child without a row component, is ignored before
    // any message is marked as seen.
    if (!row || index < 0 || index >= static_cast<int>(m_results.size())) {
        return;
    }
    // A message becomes seen when its row is filled, not when it is claimed. Claiming waits for
    // CollectClicked.
    if (m_results[index].Message) {
        m_results[index].Message->SetIsSeen(true);
    }
    row->Populate(m_results[index]);
}

void DefenseResultsPopup::Describe(engine::Type<DefenseResultsPopup>& type) {
    type.Base<Popup>()
        .Field("populator", &DefenseResultsPopup::m_populator)
        .Field("nameText", &DefenseResultsPopup::m_nameText)
        .Field("collectButton", &DefenseResultsPopup::m_collectButton)
        .Action("CollectClicked", &DefenseResultsPopup::CollectClicked);
}

void DefenseResultsPopup::OnPopupLoaded() {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
    if (m_nameText) {
        PlayerNames::Show(m_nameText.Get(),
                          Vorlan::KeyValueStorage::GetValue<std::string>(PlayerNames::PVP_NAME_KEY, ""));
    }
    // The total comes straight from the manager rather than from the list populator, so it does
    // not depend on whether the list has been filled yet.
    int total = 0;
    if (const LeaderboardEventManager* tournaments = PVPAttackRaidManager::Tournaments()) {
        for (const PvPDefenseResult& result : tournaments->UnreadDefenseResults()) {
            PVPResultSide local;
            PVPResultSide remote;
            result.GetPlayerResults(local, remote);
            total += local.Score;
        }
    }
    // The button's label is the button's own, written into each of its looks.
    if (ZVKButton* button = m_collectButton ? m_collectButton->GetComponent<ZVKButton>() : nullptr) {
        // Scores of 2, 0 and 3 give a total of 5, which is passed to the label as its parameter.
        // With no results, or only scores of 0, the total is below 1 and the label becomes the
        // CONTINUE text instead.
        if (total < 1) {
            button->SetLocalisedText("CONTINUE");
        } else {
            Vorlan::LocaliseTextExtensions::SetParams(*button, {total});
        }
    }
}

void DefenseResultsPopup::CollectClicked() {
    LeaderboardEventManager* tournaments = PVPAttackRaidManager::Tournaments();
    if (tournaments) {
        const auto inbox = ManagerCollection::Get<InboxManager>();
        // The loop runs over a copy, so claiming a message cannot invalidate the iteration if it
        // alters the manager's own list. Results without a message are passed over here but are
        // still covered by the call that marks them as read.
        for (const PvPDefenseResult& result : std::vector(tournaments->UnreadDefenseResults())) {
            if (inbox && result.Message) {
                inbox->ClaimMessage(result.Message);
            }
        }
        tournaments->MarkDefenseResultsAsRead();
    }
    // The popup closes even when there is no tournaments manager and so nothing to collect.
    Close();
}

} // namespace vusk::game

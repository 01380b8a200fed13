/*
 * Runs the matchmaking popup from the search animation to the view of player against opponent.
 * Enabling the popup shows the searching page; Populate then fills both sides while the matchup
 * page is still hidden and starts a routine that speeds up the search, waits for its animation to
 * finish and reveals the matchup. Two completion flags are kept apart: the one in
 * PVPMatchmakingAnim ends that wait, and the popup's own decides whether the back key may close
 * it. The remaining methods play sounds for moments of the matchup.
 */
#include "game/pvp/views/PVPMatchmakingPopup.h"

#include "base/Format.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/app/App.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/offers/SubscriptionManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/views/PlayerNames.h"
#include "game/raids/PvPRaidSetup.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::Localisation;

namespace {

// Without a sound manager the call is silent, so callers need no check of their own.
void Play(SFXAudioKey key) {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(key);
    }
}

} // namespace

void PVPMatchmakingAnim::Describe(engine::Type<PVPMatchmakingAnim>& type) {
    type.Field("animator", &PVPMatchmakingAnim::m_animator);
}

void PVPMatchmakingAnim::SetSpeed(float speed) {
    if (m_animator) {
        m_animator->SetSpeed(speed);
    }
}

// Neither the state nor the layer is examined: the first completion reported sets the flag that
// TransitionToMatchup polls.
void PVPMatchmakingAnim::OnAnimationComplete(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    m_isComplete = true;
}

void PVPMatchmakingPopup::Challenger::Describe(engine::Type<Challenger>& type) {
    type.Field("nameText", &Challenger::nameText)
        .Field("vorlanId", &Challenger::vorlanId)
        .Field("powerLevel", &Challenger::powerLevel)
        .Field("rank", &Challenger::rank)
        .Field("badge", &Challenger::badge)
        .Field("subscription", &Challenger::subscription)
        .Field("factionBanners", &Challenger::factionBanners);
}

void PVPMatchmakingPopup::Describe(engine::Type<PVPMatchmakingPopup>& type) {
    type.Base<Popup>()
        .Field("searchingPage", &PVPMatchmakingPopup::m_searchingPage)
        .Field("matchupPage", &PVPMatchmakingPopup::m_matchupPage)
        .Field("player", &PVPMatchmakingPopup::m_player)
        .Field("opponent", &PVPMatchmakingPopup::m_opponent)
        .Field("levelEmblems", &PVPMatchmakingPopup::m_levelEmblems)
        .Action("OkayButtonPressed", &PVPMatchmakingPopup::OkayButtonPressed)
        .Action("ShowMatchupOpponent", &PVPMatchmakingPopup::ShowMatchupOpponent)
        .Action("ShowMatchupTopBanner", &PVPMatchmakingPopup::ShowMatchupTopBanner)
        .Action("ShowMatchupBottomBanner", &PVPMatchmakingPopup::ShowMatchupBottomBanner)
        .Action("ShowMatchupVersus", &PVPMatchmakingPopup::ShowMatchupVersus);
}

// Puts the pages back to the searching state, whatever the layout or an earlier showing left
// active.
void PVPMatchmakingPopup::OnEnable() {
    if (m_searchingPage) {
        m_searchingPage->GetNode().SetActive(true);
    }
    if (m_matchupPage) {
        m_matchupPage->SetActive(false);
    }
}

std::string PVPMatchmakingPopup::IdLine(std::int64_t id) {
    // Zero and negative ids count as no id and give an empty line; 42 gives "Vorlan Plus ID: 42".
    return id > 0 ? "Vorlan Plus ID: " + std::to_string(id) : std::string();
}

int PVPMatchmakingPopup::EmblemIndex(int level) const {
    // The inner max keeps the upper bound at 0 or more, as std::clamp requires, even with no
    // emblems. The result is then 0, which is not a valid index into an empty list, so callers
    // must check the list first, as Populate does. With four emblems, level 1 gives 0 and level 7
    // gives 3.
    return std::clamp(level - 1, 0, std::max(static_cast<int>(m_levelEmblems.size()) - 1, 0));
}

void PVPMatchmakingPopup::Populate(const PvPRaidSetup& setup, const LeaderboardEntry& opponent, bool isPVEEvent) {
    // Without a factions manager both sides fall back to Null, which hides every banner instead of
    // leaving the layout's own choice visible.
    const auto factions = FactionsManager::Instance();
    FactionElement::HideAllFactionsExcept(m_player.factionBanners, factions ? factions->GetFaction() : Faction::Null);
    FactionElement::HideAllFactionsExcept(m_opponent.factionBanners,
                                          factions ? factions->GetRaidFaction() : Faction::Null);
    if (m_player.subscription) {
        m_player.subscription->SetActive(SubscriptionManager::AnyAreActive());
    }
    if (m_opponent.subscription) {
        m_opponent.subscription->SetActive(opponent.IsSubscriber());
    }

    PlayerNames::Show(m_opponent.nameText.Get(),
                      opponent.alias.empty() ? Localisation::Translate("PVP_ANONYMOUS") : opponent.alias);
    PlayerNames::Show(m_player.nameText.Get(), PlayerNames::OwnPvPName("NAME_MANAGER"));
    if (m_player.vorlanId) {
        m_player.vorlanId->SetText(IdLine(App::LoadedTessixID()));
    }
    if (m_opponent.vorlanId) {
        m_opponent.vorlanId->SetText(IdLine(opponent.id));
    }

    const auto levels = ManagerCollection::Get<PlayerLevel>();
    // The multiplier is a bonus on top of the base power, hence the added 1: a power of 1200 shows
    // as 1200 with a multiplier of 0 and as 2400 with 1. A missing PlayerLevel counts as 0 and
    // leaves the base power unchanged. The opponent's power is shown as the setup gives it.
    const int multiplier = levels ? levels->AttackDamageMultiplier() : 0;
    if (m_player.powerLevel) {
        m_player.powerLevel->SetText(Format(
            "<img=power_level/> {0}", NumberFormatter::ToStringStandard(setup.AttackerPowerLevel * (multiplier + 1))));
    }
    if (m_opponent.powerLevel) {
        m_opponent.powerLevel->SetText(
            Format("<img=power_level/> {0}", NumberFormatter::ToStringStandard(setup.OpponentPowerLevel)));
    }

    // A rank of -1 means that the player has no place, and is replaced by a text; other values are
    // shown after a "#".
    const int rank = LeaderboardEventManagerUtilities::GetLocalPlayerCurrentRank();
    if (m_player.rank) {
        m_player.rank->SetText(rank == -1 ? Localisation::Translate("PVP_HUB_NORANK")
                                          : "#" + NumberFormatter::ToStringStandard(rank));
    }
    if (m_opponent.rank) {
        // Matchmaking's rows name no place on the board, which reads as 0: the line is left out then rather than
        // showing "#0".
        const bool known = opponent.rank > 0;
        m_opponent.rank->GetNode().SetActive(known);
        if (known) {
            m_opponent.rank->SetText("#" + NumberFormatter::ToStringStandard(opponent.rank));
        }
    }

    // Guards the indexing below. A side whose level is not available is treated as level 1 and
    // gets the first emblem.
    if (!m_levelEmblems.empty()) {
        if (m_player.badge) {
            m_player.badge->SetSprite(m_levelEmblems[EmblemIndex(levels ? levels->DetermineLevel() : 1)]);
        }
        if (m_opponent.badge) {
            m_opponent.badge->SetSprite(m_levelEmblems[EmblemIndex(opponent.u ? opponent.u->level : 1)]);
        }
    }
    // Started last, so the names, ranks and badges are in place before the matchup page can
    // appear.
    StartRoutine(TransitionToMatchup(isPVEEvent));
}

engine::Routine PVPMatchmakingPopup::TransitionToMatchup(bool isPVEEvent) {
    if (m_searchingPage) {
        // The search is sped up, not cut short, so its animation still plays to the end. Events
        // use the higher speed and reach the matchup sooner.
        m_searchingPage->SetSpeed(isPVEEvent ? 5.0F : 3.0F);
        // The wait holds its own reference and also ends when the component is gone; otherwise it
        // would never finish. With no searching page at all, the matchup is shown at once.
        const engine::Ref<PVPMatchmakingAnim> searching = m_searchingPage;
        co_await engine::Until([searching] { return !searching || searching->IsComplete(); });
    }
    if (m_matchupPage) {
        m_matchupPage->SetActive(true);
    }
}

bool PVPMatchmakingPopup::BackPressed() {
    // Before the popup's own animation has completed, the key does nothing. The return value is
    // true in either case, so the caller cannot tell from it whether the popup closed.
    if (IsOpen() && m_animationCompleted) {
        Close();
    }
    return true;
}

void PVPMatchmakingPopup::OnAnimationComplete(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    m_animationCompleted = true;
}

void PVPMatchmakingPopup::ShowMatchupOpponent() {
    Play(SFXAudioKey::RaidMatchUp);
}

void PVPMatchmakingPopup::ShowMatchupTopBanner() {
    Play(SFXAudioKey::Matchmaking_TopBanner_Clan);
}

void PVPMatchmakingPopup::ShowMatchupBottomBanner() {
    Play(SFXAudioKey::Matchmaking_BottomBanner_Clan);
}

void PVPMatchmakingPopup::ShowMatchupVersus() {
    Play(SFXAudioKey::Matchmaking_popup);
}

} // namespace vusk::game

/*
 * Fills the popup shown after an attack from the two sides of the result. Populate settles the
 * names first, then the title and the outcome views, then the rewards and the survivors. Outside a
 * PVE event it also starts PlayOutcome, which runs on as a routine after Populate has returned.
 * The local score drives most of it: the title, the continue buttons, and the key and point
 * counts. References that are not set are skipped, so a layout may leave parts out.
 */
#include "game/pvp/views/AttackResultsPopup.h"

#include "engine/content/Type.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/monsters/MonsterCollectionDungeon.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/views/PlayerNames.h"
#include "vorlan/localisation/LocaliseTextExtensions.h"
#include "vorlan/tessix/services/UserService.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using Vorlan::LocaliseTextExtensions::SetText;

namespace {

void Show(const engine::Ref<engine::Node>& node, bool visible) {
    if (node) {
        node->SetActive(visible);
    }
}

// The service manager, the user service and the current user may each be missing; all three cases
// give an empty string, which lets Populate go on to its next choice of name.
std::string OwnAlias() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const auto* users = online ? online->GetTessixService<Vorlan::Tessix::Services::UserService>() : nullptr;
    return users && users->CurrentUser() ? users->CurrentUser()->Alias() : std::string();
}

} // namespace

void AttackResultsPopup::PlayerNameGroup::Describe(engine::Type<PlayerNameGroup>& type) {
    type.Field("playerName", &PlayerNameGroup::playerName).Field("subsIcon", &PlayerNameGroup::subsIcon);
}

// The strings are separate from the member names, so renaming a member leaves its registered name
// as it was.
void AttackResultsPopup::Describe(engine::Type<AttackResultsPopup>& type) {
    using P = AttackResultsPopup;
    type.Base<Popup>()
        .Field("versusText", &P::m_versusText)
        .Field("player", &P::m_player)
        .Field("opponent", &P::m_opponent)
        .Field("resultTitle", &P::m_resultTitle)
        .Field("locationBanner", &P::m_locationBanner)
        .Field("winParent", &P::m_winParent)
        .Field("loseParent", &P::m_loseParent)
        .Field("drawParent", &P::m_drawParent)
        .Field("PVENextAssaultParent", &P::m_PVENextAssaultParent)
        .Field("PVELastAssaultParent", &P::m_PVELastAssaultParent)
        .Field("prestigeEarnedParent", &P::m_prestigeEarnedParent)
        .Field("payoffParent", &P::m_payoffParent)
        .Field("prestigeGainedText", &P::m_prestigeGainedText)
        .Field("keysEarnedText", &P::m_keysEarnedText)
        .Field("pointsText", &P::m_pointsText)
        .Field("pointsLostText", &P::m_pointsLostText)
        .Field("continueWithoutKeysButton", &P::m_continueWithoutKeysButton)
        .Field("continueWithKeysButton", &P::m_continueWithKeysButton)
        .Field("withKeysParent", &P::m_withKeysParent)
        .Field("pointsOnlyParent", &P::m_pointsOnlyParent)
        .Field("employeesSurvived", &P::m_employeesSurvived)
        .Field("employeesSurvivedParents", &P::m_employeesSurvivedParents)
        .Action("OkayButtonPressed", &P::OkayButtonPressed);
}

// The order of the tests matters, since a full score would also pass the "more than half" test.
// With 6 rooms, 6 gives RESULT_1, 4 and 5 give RESULT_2, 3 gives RESULT_3, 1 and 2 give RESULT_4,
// and 0 gives RESULT_5.
std::string_view AttackResultsPopup::ResultTitleKey(int score, int rooms) {
    if (score == rooms) {
        return "PVP_ATTACK_RESULT_1";
    }
    if (score == rooms / 2) {
        return "PVP_ATTACK_RESULT_3";
    }
    if (score > rooms / 2) {
        return "PVP_ATTACK_RESULT_2";
    }
    return score > 0 ? "PVP_ATTACK_RESULT_4" : "PVP_ATTACK_RESULT_5";
}

void AttackResultsPopup::Populate(const PVPResultSide& local, const PVPResultSide& remote, bool isPVEEvent,
                                  bool isLastAssault) {
    // The account alias comes first, then the side's own name, then a translated default. A side
    // filled by PvPAttackResult::GetPlayerResults has no name, so without an alias it ends at the
    // default.
    std::string playerName = OwnAlias();
    if (playerName.empty()) {
        playerName = local.Name;
    }
    if (playerName.empty()) {
        playerName = Vorlan::Localisation::Translate("NAME_MANAGER");
    }
    // Another player who has chosen no name is called as the matchup called them, not left blank.
    const std::string opponentName =
        remote.Name.empty() ? Vorlan::Localisation::Translate("PVP_ANONYMOUS") : remote.Name;
    // The text's present content is passed back in as the pattern that the two names are put into.
    if (m_versusText) {
        SetText(*m_versusText, Vorlan::LocaliseTextExtensions::GetText(*m_versusText), {playerName, opponentName});
    }
    PlayerNames::Show(m_player.playerName.Get(), playerName);
    Show(m_player.subsIcon, local.IsSubscribed);
    PlayerNames::Show(m_opponent.playerName.Get(), opponentName);
    Show(m_opponent.subsIcon, remote.IsSubscribed);

    const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
    const int R = rooms ? rooms->MaxGeneratorsPerGroup() : 0;
    const int S = local.Score;
    if (m_resultTitle) {
        SetText(*m_resultTitle, ResultTitleKey(S, R));
    }
    if (m_locationBanner) {
        m_locationBanner->Initialise(remote.Location);
    }

    // True only for the last assault of a PVE event; a normal fight resets it even if
    // isLastAssault is set.
    m_isLastPVEAssault = isPVEEvent && isLastAssault;
    // Worked out before the branch because the prestige part below needs it for PVE events too.
    const bool won = remote.Score < S;
    if (isPVEEvent) {
        Show(m_PVENextAssaultParent, !isLastAssault);
        Show(m_PVELastAssaultParent, isLastAssault);
        // A PVE event shows only its next or last assault view, so the three outcome views are
        // switched off in case an earlier call left one on.
        Show(m_winParent, false);
        Show(m_loseParent, false);
        Show(m_drawParent, false);
    } else {
        Show(m_PVENextAssaultParent, false);
        Show(m_PVELastAssaultParent, false);
        const bool draw = remote.Score == S;
        Show(m_drawParent, draw);
        Show(m_winParent, !draw && won);
        Show(m_loseParent, !draw && !won);
        // A draw is not a win, so it passes false and gets the defeat sound.
        StartRoutine(PlayOutcome(won));
    }

    const auto energy = ManagerCollection::Get<EnergyManager>();
    // Without an EnergyManager this is false, and the popup shows the points-only view.
    const bool moreKeys = energy && energy->CanEarnMoreKeys();
    Show(m_withKeysParent, moreKeys);
    Show(m_pointsOnlyParent, !moreKeys);
    // The score is a whole number, so exactly one of the two buttons is shown.
    Show(m_continueWithoutKeysButton, S < 1);
    Show(m_continueWithKeysButton, S > 0);

    const auto prestige = ManagerCollection::Get<PrestigeManager>();
    const double amount = prestige ? prestige->GetLastPVPRaidPrestigeEarnAmount() : 0;
    // Prestige needs a win, an amount of at least 1 and room for more keys. If one of them fails,
    // the payoff view takes its place.
    const bool showPrestige = won && amount >= 1 && moreKeys;
    Show(m_prestigeEarnedParent, showPrestige);
    if (m_prestigeGainedText) {
        m_prestigeGainedText->GetNode().SetActive(showPrestige);
        if (showPrestige) {
            m_prestigeGainedText->SetText("<img=prestige/> " + NumberFormatter::CurrencyToString(amount, 0, true));
        }
    }
    Show(m_payoffParent, !showPrestige);

    if (m_keysEarnedText) {
        m_keysEarnedText->SetText("+" + NumberFormatter::ToStringStandard(S));
    }
    const std::string_view pointsKey = S == 1 ? "PVP_POINT_SINGULAR" : "PVP_POINT_MULTIPLE";
    // The gained and the lost text show the same number, and only a score of exactly 1 takes the
    // singular key; 0 takes the plural.
    for (const auto& text : {m_pointsText, m_pointsLostText}) {
        if (text) {
            SetText(*text, pointsKey, {S});
        }
    }
    if (!m_employeesSurvived.empty()) {
        const int survivors = local.TotalSent - local.Casualties;
        // Sending 5 and losing 2 leaves 3 survivors and the plural text. When all were lost, or
        // none were sent, the two counts are equal and the parents are hidden instead of showing a
        // zero.
        const bool none = local.Casualties == local.TotalSent;
        for (const auto& parent : m_employeesSurvivedParents) {
            Show(parent, !none);
        }
        if (!none) {
            for (const auto& text : m_employeesSurvived) {
                if (text) {
                    // The raiders who came back are counted as raiders: read with the rooms' key they said "3 rooms".
                    SetText(*text, survivors == 1 ? "PVP_ATTACK_SURVIVOR_SINGULAR" : "PVP_ATTACK_SURVIVOR_MULTIPLE",
                            {survivors});
                }
            }
        }
    }
}

// The current song is stopped first so that the outcome sound plays without it, and the popup's
// music starts two seconds later.
engine::Routine AttackResultsPopup::PlayOutcome(bool won) {
    const auto music = ManagerCollection::Get<MusicManager>();
    if (music) {
        music->StopCurrentSong();
    }
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(won ? SFXAudioKey::RaidAIVictory : SFXAudioKey::RaidAIDefeat);
    }
    co_await engine::RealSeconds(2);
    // The manager is fetched and tested again after the wait, so this step is skipped if there is
    // none by then.
    if (const auto later = ManagerCollection::Get<MusicManager>()) {
        later->PlayMusic(MusicKey::PVPPopup);
    }
}

} // namespace vusk::game

/*
 * Runs a chest opening as a state machine that advances on player taps and on callbacks from the
 * animator. A populate call stores the chest, builds its queue of rewards and starts the drop.
 * After that, OnClicked sets animator parameters, and each OnEnteredOpenState call shows the next
 * queue entry until the index reaches the end. The summary then takes over, and OnContinue passes
 * the chest on for payment. A run of several chests is driven by a coroutine instead, which waits
 * on m_state and m_chestFinished while the same callbacks do the revealing.
 */
#include "game/rewards/chests/views/ChestOpenScreen.h"

#include "base/Format.h"
#include "engine/Diagnostics.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundManager.h"
#include "game/audio/collection/CollectionSoundManager.h"
#include "game/collectables/artifacts/Artifact.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/traps/Trap.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/views/ChestOpenCards.h"
#include "game/rewards/chests/views/ChestOpenClips.h"
#include "game/rewards/chests/views/ChestOpenSummary.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using Vorlan::ZVKLog;
using namespace UIExtensions;

// Registers members under string names that are independent of the C++ ones, so renaming a member
// here does not rename its entry. No method of the class assigns these fields, and several uses,
// such as m_clips and m_summary, therefore test for null first.
void ChestOpenScreen::Describe(engine::Type<ChestOpenScreen>& type) {
    using Screen = ChestOpenScreen;
    type.Base<Popup>()
        .Field("animator", &Screen::m_animator)
        .Field("clips", &Screen::m_clips)
        .Field("chestOpenMonster", &Screen::m_chestOpenMonster)
        .Field("chestOpenSpellCard", &Screen::m_chestOpenSpellCard)
        .Field("chestOpenTrap", &Screen::m_chestOpenTrap)
        .Field("chestOpenPet", &Screen::m_chestOpenPet)
        .Field("softCurrencyText", &Screen::m_softCurrencyText)
        .Field("premiumCurrencyText", &Screen::m_premiumCurrencyText)
        .Field("prestigeCurrencyText", &Screen::m_prestigeCurrencyText)
        .Field("raidKeyCurrencyText", &Screen::m_raidKeyCurrencyText)
        .Field("poisonCurrencyText", &Screen::m_poisonCurrencyText)
        .Field("artifactShardText", &Screen::m_artifactShardText)
        .Field("giftBoxName", &Screen::m_giftBoxName)
        .Field("chooseButtons", &Screen::m_chooseButtons)
        .Field("tapHint", &Screen::m_tapHint)
        .Field("summary", &Screen::m_summary)
        .Field("chestNames", &Screen::m_chestNames)
        .Field("skipSpeeds", &Screen::m_skipSpeeds)
        .Action("OnClicked", &Screen::OnClicked)
        .Action("OnButtonOpen", &Screen::OnButtonOpen)
        .Action("OnContinue", &Screen::OnContinue);
}

void ChestOpenScreen::SetChestLook(const Chest& chest) {
    if (m_clips && chest.Definition()) {
        m_clips->SetChestType(chest.Definition()->Type());
    }
}

void ChestOpenScreen::SetChestNames(const std::string& name) {
    for (const auto& text : m_chestNames) {
        SetText(text.Get(), name);
    }
}

// Needs m_chest to be set already, because the sound routine picks its clip from it. The routine
// is started, not awaited, so the caller returns while the sound's delay is still running.
void ChestOpenScreen::StartChestDrop() {
    if (m_animator) {
        m_animator->SetTrigger("chest_drop");
    }
    StartRoutine(PlayChestSound());
}

// The look is taken from the parameter before the move, and everything after the move goes through
// m_chest, since the moved-from pointer is empty.
void ChestOpenScreen::Populate(std::shared_ptr<Chest> chest) {
    SetChestLook(*chest);
    // With no chest list set, ShowNextReward ends in the summary instead of raising
    // m_chestFinished, and OnContinue pays m_chest alone.
    m_multipleChests.reset();
    m_chest = std::move(chest);
    m_pendingRewards = BuildQueue(*m_chest);
    m_shownRewardIndex = 0;
    m_state = State::Appear;
    SetChestNames(
        LocalisationStrings::GetFullChestName(m_chest->Definition()->Type(), m_chest->Definition()->GetChestMode()));
    StartChestDrop();
}

// Reveals the earliest day's chest step by step. The later days get no reveal of their own:
// OnContinue puts each into the summary in turn.
void ChestOpenScreen::PopulateDailyRewards(std::vector<LeaderboardDailyReward> dailyRewards) {
    if (dailyRewards.empty()) {
        ZVKLog::Error("No daily rewards provided");
        Close();
        return;
    }
    // Days 3, 1, 2 become 1, 2, 3, so front() is the earliest day and m_dailyRewardIndex can
    // simply count upwards. Entries of the same day keep their incoming order.
    std::ranges::stable_sort(dailyRewards, {}, &LeaderboardDailyReward::Day);
    m_chest = dailyRewards.front().GetChest();
    SetChestLook(*m_chest);
    // Counted before the move below, which gives the list away.
    const int count = static_cast<int>(dailyRewards.size());
    m_dailyRewards = std::move(dailyRewards);
    m_dailyRewardIndex = 0;
    m_pendingRewards = BuildQueue(*m_chest);
    m_shownRewardIndex = 0;
    m_state = State::Appear;
    SetChestNames(LocalisationStrings::GetDailyRewardChestName(count));
    StartChestDrop();
}

void ChestOpenScreen::PopulateMultiple(std::vector<std::shared_ptr<Chest>> chests) {
    StartRoutine(PopulateMultipleCR(std::move(chests)));
}

void ChestOpenScreen::PopulateMultipleInboxRewards(std::shared_ptr<Chest> chest,
                                                   std::vector<std::shared_ptr<RewardContent>> monthlyRewards,
                                                   std::shared_ptr<Chest> /*csChest*/) {
    m_monthlyRewards = std::move(monthlyRewards);
    // Built while the parameter still owns the chest, because Populate receives it by move.
    m_csPendingRewards = BuildQueue(*chest);
    Populate(std::move(chest));
}

// The list is taken by value so that it lives in the coroutine's frame and can still be read after
// each suspension.
engine::Routine ChestOpenScreen::PopulateMultipleCR(std::vector<std::shared_ptr<Chest>> chests) {
    // This copy outlives the routine. ShowNextReward uses it to recognise a run of several chests,
    // and OnContinue to pay every chest in it.
    m_multipleChests = chests;
    if (m_animator) {
        m_animator->SetTrigger("chest_drop");
        m_animator->SetTrigger("choose");
    }
    m_chest = chests.front();
    SetChestLook(*m_chest);
    SetChestNames(
        LocalisationStrings::GetFullChestName(m_chest->Definition()->Type(), m_chest->Definition()->GetChestMode()));
    // In this state OnClicked does nothing and OnAppearFinished returns early, so the choice
    // buttons are what moves the sequence on.
    m_state = State::WaitForChoose;
    Show(m_chooseButtons);
    co_await PlayChestSound();
    // OnButtonOpen ends this wait: Open reveals the chests one after another, Skip goes straight
    // to the combined summary.
    co_await engine::Until([this] { return m_state == State::Open || m_state == State::Skip; });
    Hide(m_chooseButtons);

    std::shared_ptr<RewardContent> merged;
    const auto mergeIn = [&merged](const Chest& chest) {
        if (!merged) {
            // Later contents are added to this clone, not to the object the first chest returned.
            merged = chest.GetCombinedContent()->Clone();
        } else {
            merged->AddContents(*chest.GetCombinedContent());
        }
    };
    if (m_state == State::Skip) {
        for (const auto& chest : chests) {
            mergeIn(*chest);
        }
    } else {
        for (std::size_t i = 0; i < chests.size(); ++i) {
            // The index belongs to one chest's queue. If it stayed at 3 after a chest with three
            // rewards, a following chest with two would count as fully shown at once, since 3 >=
            // 2.
            m_shownRewardIndex = 0;
            m_chest = chests[i];
            m_pendingRewards = BuildQueue(*m_chest);
            mergeIn(*m_chest);
            SetChestLook(*m_chest);
            SetChestNames(LocalisationStrings::GetFullChestName(m_chest->Definition()->Type(),
                                                                m_chest->Definition()->GetChestMode()));
            // The first chest has already dropped in before the choice, so it opens directly.
            // Later ones must clear chest_open and drop in first, then wait for the player's taps
            // like a single chest.
            if (i == 0) {
                m_animator->SetBool("chest_open", true);
            } else {
                m_animator->SetBool("chest_open", false);
                m_animator->SetTrigger("chest_drop");
                co_await PlayChestSound();
                m_state = State::Appear;
            }
            // Until the player has tapped past its last reward, which the next chest would otherwise cut short.
            m_chestFinished = false;
            co_await engine::Until([this] { return m_chestFinished; });
        }
    }
    // The summary receives one queue for the merged content, sorted afresh, instead of the last
    // chest's queue. Passing false means no audit prestige step is added to it.
    m_pendingRewards = PopulateRewardsQueue(*merged, false, CollectableLookups::FromManagers());
    // Marks the whole merged queue as shown, so AllShown holds and none of it is revealed again.
    m_shownRewardIndex = static_cast<int>(m_pendingRewards.size());
    ShowFinalResults();
}

// The chest is read after the delay, so the sound matches whatever m_chest holds by then. Without
// a chest or a definition nothing plays.
engine::Routine ChestOpenScreen::PlayChestSound() {
    co_await engine::Seconds(0.35);
    if (!m_chest || !m_chest->Definition()) {
        co_return;
    }
    switch (m_chest->Definition()->Type()) {
    case ChestType::Wooden: PlaySound(SFXAudioKey::ChestFlow_WoodenChest); break;
    case ChestType::Metallic: PlaySound(SFXAudioKey::ChestFlow_MetallicChest); break;
    case ChestType::Golden: PlaySound(SFXAudioKey::ChestFlow_GoldenChest); break;
    case ChestType::Super: PlaySound(SFXAudioKey::ChestFlow_SuperChest); break;
    case ChestType::Mega: PlaySound(SFXAudioKey::ChestFlow_MegaChest); break;
    case ChestType::Hyper: PlaySound(SFXAudioKey::ChestFlow_HyperChest); break;
    case ChestType::Ultra: PlaySound(SFXAudioKey::ChestFlow_UltraChest); break;
    case ChestType::GiftBox: PlaySound(SFXAudioKey::ChestFlow_GiftBox); break;
    case ChestType::EventTier1:
    case ChestType::EventTier2:
    case ChestType::EventTier3:
    case ChestType::EventTier4:
    case ChestType::EventTier5:
        // The exchange returns the old flag, so a run of three event chests pauses the music once.
        // OnDestroy relies on the same flag to undo that single pause.
        if (!std::exchange(m_isEvent, true)) {
            if (const auto music = ManagerCollection::Get<MusicManager>()) {
                music->Pause(MusicManager::PauseType::Event);
            }
        }
        PlaySound(SFXAudioKey::ChestFlow_EventChest);
        break;
    case ChestType::None: break;
    }
}

// What a tap does depends on the state: during the drop it moves on to waiting, then it opens the
// chest, and during a reward it speeds up or dismisses the reveal. The remaining states ignore it.
void ChestOpenScreen::OnClicked() {
    switch (m_state) {
    case State::Appear:
        m_state = State::WaitForOpen;
        m_animator->SetTrigger("on_clicked");
        break;
    case State::WaitForOpen:
        m_state = State::Open;
        m_animator->SetBool("chest_open", true);
        Hide(m_tapHint);
        break;
    case State::ShowingReward:
        // Until the reward is revealed, each tap moves one step along m_skipSpeeds. With speeds 2
        // and 4, the taps take the animator from 1 to 2, then to 4, where it stays. The comparison
        // is exact, so a speed that is neither 1 nor in the list is left as it is.
        if (!m_animator->GetBool("on_revealed") && !m_skipSpeeds.empty()) {
            const float speed = m_animator->Speed();
            if (speed == 1.0f) {
                m_animator->SetSpeed(m_skipSpeeds.front());
            } else {
                for (std::size_t i = 0; i + 1 < m_skipSpeeds.size(); ++i) {
                    if (m_skipSpeeds[i] == speed) {
                        m_animator->SetSpeed(m_skipSpeeds[i + 1]);
                        break;
                    }
                }
            }
        }
        // Set on every tap in this state, whether or not the speed changed.
        m_animator->SetTrigger("on_clicked");
        break;
    case State::Open:
    case State::FinalRewards:
    case State::WaitForChoose:
    case State::Skip: break;
    }
}

// The first press leaves WaitForChoose, so a second one is ignored. It wakes PopulateMultipleCR,
// and m_openBtnPressed later tells OnContinue to pay the whole list.
void ChestOpenScreen::OnButtonOpen(bool isAll) {
    if (m_state != State::WaitForChoose) {
        return;
    }
    m_state = isAll ? State::Skip : State::Open;
    m_openBtnPressed = true;
}

void ChestOpenScreen::OnContinue() {
    // A press while the screen closes would pay the chest a second time.
    if (!IsOpen() || m_state != State::FinalRewards) {
        return;
    }
    if (const auto flow = ManagerCollection::Get<ChestRewardManager>()) {
        // In a run of several chests m_chest is merely the one last looked at, or the first one
        // after a skip, so paying it alone would leave out the others.
        if (m_openBtnPressed && m_multipleChests) {
            for (const auto& chest : *m_multipleChests) {
                flow->CollectChestRewards(*chest);
            }
        } else if (m_chest) {
            flow->CollectChestRewards(*m_chest);
        }
    }
    // The current day is paid above before the index moves. With three days, the first two presses
    // pay days one and two and refill the summary, and the third pays the last and, as 2 + 1 < 3
    // fails, closes the screen.
    if (m_dailyRewards && m_dailyRewardIndex + 1 < static_cast<int>(m_dailyRewards->size())) {
        ++m_dailyRewardIndex;
        m_chest = (*m_dailyRewards)[m_dailyRewardIndex].GetChest();
        m_pendingRewards = BuildQueue(*m_chest);
        if (m_summary) {
            m_summary->Initialise(m_pendingRewards, CurrentDailyReward());
        }
        return;
    }
    Close();
}

// Back acts as the button that fits the state: continue on the summary, a tap anywhere else. While
// the screen is not open it does nothing, and every path returns true.
bool ChestOpenScreen::BackPressed() {
    if (!IsOpen()) {
        return true;
    }
    if (m_state == State::FinalRewards) {
        OnContinue();
    } else {
        OnClicked();
    }
    return true;
}

void ChestOpenScreen::OnAppearFinished() {
    // During the choice between opening one by one and skipping, the landing must not replace
    // WaitForChoose, or OnButtonOpen would reject the press.
    if (m_state == State::WaitForChoose) {
        return;
    }
    m_state = State::WaitForOpen;
    Show(m_tapHint);
    if (m_dailyRewards) {
        Show(m_giftBoxName);
    }
}

// The one place that calls ShowNextReward, so the animator has to come back here after each
// reward. With three rewards, the fourth call is the one that finds the queue finished.
void ChestOpenScreen::OnEnteredOpenState() {
    m_state = State::Open;
    Hide(m_tapHint);
    // Drops a tap still pending from the earlier state, which could otherwise be consumed by the
    // reward about to appear.
    m_animator->ResetTrigger("on_clicked");
    ShowNextReward();
}

void ChestOpenScreen::OnGlowTriggered() {
    m_animator->SetTrigger("glow");
    const bool giftBox = m_chest && m_chest->Definition() && m_chest->Definition()->Type() == ChestType::GiftBox;
    PlaySound(giftBox ? SFXAudioKey::ChestFlow_GiftBoxOpen : SFXAudioKey::ChestFlow_OpenChest);
}

void ChestOpenScreen::OnShowingReward() {
    m_state = State::ShowingReward;
    // Cleared again so that only taps made from now on act on this reward.
    m_animator->ResetTrigger("on_clicked");
}

void ChestOpenScreen::HideRevealCards() {
    Hide(m_chestOpenMonster);
    Hide(m_chestOpenTrap);
    Hide(m_chestOpenSpellCard);
    Hide(m_chestOpenPet);
    for (const auto& line : {m_softCurrencyText, m_premiumCurrencyText, m_prestigeCurrencyText, m_raidKeyCurrencyText,
                             m_poisonCurrencyText, m_artifactShardText}) {
        Hide(line);
    }
}

// A missing line is skipped without error. The icon is a text tag placed directly before the
// formatted number.
void ChestOpenScreen::ShowCurrency(Vorlan::SmartText* line, std::string_view icon, double amount, int precision) {
    if (!line) {
        return;
    }
    SetText(line, std::string(icon) + NumberFormatter::CurrencyToString(amount, precision, false, false));
    Show(line);
}

void ChestOpenScreen::ShowNextReward() {
    if (AllShown()) {
        if (m_multipleChests) {
            m_chestFinished = true;
        } else {
            ShowFinalResults();
        }
        return;
    }
    // Copied by value, so the reference below stays valid even if m_pendingRewards is replaced.
    // The increment makes ShownRewardCount include the reward now on screen.
    m_currentReward = m_pendingRewards[m_shownRewardIndex++];
    // The animator receives the raw number of the enumerator, 11 for NewPet for example, so
    // renumbering PendingRewardType changes what its transitions see.
    m_animator->SetInteger("reward_type", static_cast<int>(m_currentReward.Type));
    HideRevealCards();
    const PendingReward& reward = m_currentReward;
    const bool isNew = reward.Type == PendingRewardType::NewCharacter || reward.Type == PendingRewardType::NewTrap ||
                       reward.Type == PendingRewardType::NewSpellCard;
    const auto lookups = CollectableLookups::FromManagers();
    switch (reward.Type) {
    case PendingRewardType::NewCharacter:
    case PendingRewardType::DuplicateCharacter:
        if (m_chestOpenMonster) {
            // The cast gives null when the lookup finds nothing or finds another kind of
            // collectable. The voice line below needs the defender and is skipped in that case.
            const auto defender = std::dynamic_pointer_cast<Defender>(lookups.defender(reward.CharacterReward->ID));
            m_chestOpenMonster->ShowMonster(*reward.CharacterReward, isNew, defender);
            Show(m_chestOpenMonster);
            PlaySound(SFXAudioKey::ChestFlow_MonsterCard);
            if (const auto voices = ManagerCollection::Get<CollectionSoundManager>(); voices && defender) {
                voices->PlayPokeSound(defender.get(), CollectionAudioKey::Poke, false);
            }
        }
        break;
    case PendingRewardType::NewTrap:
    case PendingRewardType::DuplicateTrap:
        if (m_chestOpenTrap) {
            m_chestOpenTrap->ShowTrap(*reward.CharacterReward, isNew,
                                      std::dynamic_pointer_cast<Trap>(lookups.trap(reward.CharacterReward->ID)));
            Show(m_chestOpenTrap);
        }
        PlaySound(SFXAudioKey::ChestFlow_TrapCard);
        break;
    case PendingRewardType::NewSpellCard:
    case PendingRewardType::DuplicateSpellCard:
        if (m_chestOpenSpellCard) {
            m_chestOpenSpellCard->ShowSpellCard(
                *reward.CharacterReward, isNew,
                std::dynamic_pointer_cast<SpellCard>(lookups.spellCard(reward.CharacterReward->ID)));
            Show(m_chestOpenSpellCard);
        }
        PlaySound(SFXAudioKey::ChestFlow_SpellCard);
        break;
    case PendingRewardType::NewPet:
        if (m_chestOpenPet) {
            m_chestOpenPet->ShowPet(*reward.CharacterReward);
            Show(m_chestOpenPet);
        }
        PlaySound(SFXAudioKey::ChestFlow_MonsterCard);
        break;
    case PendingRewardType::SoftCurrency:
        ShowCurrency(m_softCurrencyText.Get(), "<img=soft/>", reward.CurrencyReward, 2);
        PlaySound(SFXAudioKey::ChestFlow_SoftCurrency);
        break;
    case PendingRewardType::PremiumCurrency:
        ShowCurrency(m_premiumCurrencyText.Get(), "<img=premium/>", reward.CurrencyReward, 0);
        PlaySound(SFXAudioKey::ChestFlow_PremiumCurrency);
        break;
    case PendingRewardType::PrestigeCurrency:
        ShowCurrency(m_prestigeCurrencyText.Get(), "<img=prestige/>", reward.CurrencyReward, 0);
        PlaySound(SFXAudioKey::ChestFlow_DungeonDollars);
        break;
    case PendingRewardType::RaidKeyCurrency:
        ShowCurrency(m_raidKeyCurrencyText.Get(), "<img=attack_key/>", reward.CurrencyReward, 0);
        PlaySound(SFXAudioKey::ChestFlow_RaidKeys);
        break;
    case PendingRewardType::PoisonCurrency:
        // Here the sound depends on the text as well, whereas the other currencies play theirs
        // even without a line to show.
        if (m_poisonCurrencyText) {
            ShowCurrency(m_poisonCurrencyText.Get(), "<img=poison/>", reward.CurrencyReward, 0);
            PlaySound(SFXAudioKey::ChestFlow_PoisonCurrency);
        }
        break;
    case PendingRewardType::DuplicateArtifactShard:
        if (m_artifactShardText) {
            // Unlike the screen's other notes, this one goes to the engine's log.
            engine::LogWarning(Format("Debug: {0} Shards of {1} Rewarded", reward.CharacterReward->Duplicates,
                                      reward.CharacterReward->ID));
            SetText(m_artifactShardText.Get(),
                    "<img=event_relic/>" + std::to_string(reward.CharacterReward->Duplicates));
            Show(m_artifactShardText);
            PlaySound(SFXAudioKey::ChestFlow_DungeonDollars);
        }
        break;
    // PopulateRewardsQueue queues every shard as DuplicateArtifactShard, so this type does not
    // come from it.
    case PendingRewardType::NewArtifactShard: break;
    }
}

// Points into m_dailyRewards, so the result must not be kept once that list is replaced. It is
// null outside the daily flow.
const LeaderboardDailyReward* ChestOpenScreen::CurrentDailyReward() const {
    if (m_dailyRewards && m_dailyRewardIndex >= 0 && m_dailyRewardIndex < static_cast<int>(m_dailyRewards->size())) {
        return &(*m_dailyRewards)[m_dailyRewardIndex];
    }
    return nullptr;
}

void ChestOpenScreen::ShowFinalResults() {
    // OnContinue accepts a press in no other state, so this is what enables payment.
    m_state = State::FinalRewards;
    HideRevealCards();
    Hide(m_tapHint);
    if (m_csPendingRewards || m_monthlyRewards) {
        ZVKLog::Warning("WARN: Using pending/monthly rewards flow for Chest Open Screen. Feature not yet implemented. "
                        "Doing nothing.");
    } else if (m_summary) {
        m_summary->Initialise(m_pendingRewards, CurrentDailyReward());
    }
    m_animator->SetBool("final_rewards", true);
}

void ChestOpenScreen::OnDestroy() {
    // Undoes the pause made by the first event chest. Without the flag, closing an ordinary chest
    // would lift a pause that this screen did not set.
    if (m_isEvent) {
        if (const auto music = ManagerCollection::Get<MusicManager>()) {
            music->UnPause(MusicManager::PauseType::Event);
        }
    }
    Popup::OnDestroy();
}

} // namespace vusk::game

/*
 * Drives the controls shown during an attack on another dungeon. EnableUI reads the state of the
 * attack, fills the two rows of slots and then makes the effects for the cards that stand in them;
 * OnUpdate runs down the slots' waits, and a tap on a slot sends a raider or casts a card and
 * makes the rest of that row wait. The flag isPVERaid, set as EnableUI starts, decides between the
 * timer and keys of a player attack and the points of an event. The pause and conflict popups of
 * the same flow are at the end.
 */
#include "game/pvp/PVPRaidUI.h"

#include "base/Format.h"
#include "engine/Time.h"
#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/audio/collection/CollectionSoundManager.h"
#include "game/collectables/characters/Character.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/SpellCardDefinition.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/navigation/NavigationBar.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/events/views/PVEPointsTicker.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/raids/PVPRaid.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidingParty.h"
#include "game/tutorial/TutorialSpeech.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/UserInterfaceManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

namespace {

// Null both without a raid manager and without a current attack, so callers need a single test for
// either case.
PVPRaid* CurrentAttack() {
    const auto raids = ManagerCollection::Get<RaidManager>();
    return raids ? raids->GetCurrentPvPRaid() : nullptr;
}

void PokeSound(const Character* character) {
    if (const auto collection = CollectionSoundManager::Instance(); collection && character) {
        collection->PlayPokeSound(character, CollectionAudioKey::Poke, false);
    }
}

} // namespace

void PVPRaidUI::Describe(engine::Type<PVPRaidUI>& type) {
    using P = PVPRaidUI;
    type.Field("topContainer", &P::m_topContainer)
        .Field("raidTimerContainer", &P::m_raidTimerContainer)
        .Field("raidTimerText", &P::m_raidTimerText)
        .Field("titleText", &P::m_titleText)
        .Field("badge", &P::m_badge)
        .Field("scoreText", &P::m_scoreText)
        .Field("pauseButton", &P::m_pauseButton)
        .Field("keysContainer", &P::m_keysContainer)
        .Field("spellCardEffectsContainer", &P::m_spellCardEffectsContainer)
        .Field("emblemImage", &P::m_emblemImage)
        .Field("emblems", &P::m_emblems)
        .Field("factions", &P::m_factions)
        .Field("pvePointsContainer", &P::m_pvePointsContainer)
        .Field("pvePointsText", &P::m_pvePointsText)
        .Field("raiderQueue", &P::m_raiderQueue)
        .Field("spellCardQueue", &P::m_spellCardQueue)
        .Field("eventNavBar", &P::eventNavBar)
        .Action("Pause", &P::Pause);
}

UserInterfaceManager* PVPRaidUI::Bars() const {
    // The controls lie under the bars whose manager shows them.
    return GetComponentInParent<UserInterfaceManager>(engine::Search::All);
}

void PVPRaidUI::OnEnable() {
    // A first setting that knows nothing of events; UpdatePVEEventUI decides again once EnableUI
    // has set isPVERaid, and hides the keys in an event's assault.
    if (m_keysContainer) {
        const auto energy = ManagerCollection::Get<EnergyManager>();
        m_keysContainer->SetActive(energy && energy->CanEarnMoreKeys());
    }
    // Looked up until found and then kept. While it is null, EnableUI treats the attack as one on
    // a player.
    if (!m_manager) {
        const auto online = ManagerCollection::Get<OnlineServiceManager>();
        m_manager = online ? online->GetEventRaidManager() : nullptr;
    }
    if (eventNavBar) {
        eventNavBar->Initialise();
    }
    // OnDisable leaves the click handlers attached, so the flag keeps a later enable from adding
    // them a second time.
    if (!m_slotsWired) {
        m_slotsWired = true;
        for (const auto& slot : m_raiderQueue) {
            if (slot) {
                slot->Clicked.Add(this, &PVPRaidUI::HandleRaiderSlotClicked);
            }
        }
        for (const auto& slot : m_spellCardQueue) {
            if (slot) {
                slot->Clicked.Add(this, &PVPRaidUI::HandleSpellCardSlotClicked);
            }
        }
    }
}

void PVPRaidUI::OnDisable() {
    if (eventNavBar) {
        eventNavBar->Shutdown();
    }
}

void PVPRaidUI::OnUpdate() {
    const auto raids = ManagerCollection::Get<RaidManager>();
    // The waits stand still while the raid is held: returning here skips the timers of both rows,
    // so a pause does not shorten a cooldown.
    if (raids && raids->RaidShouldPause()) {
        return;
    }
    const double step = engine::Time::Delta();
    for (const auto& slot : m_raiderQueue) {
        if (slot) {
            slot->UpdateTimer(step);
        }
    }
    for (const auto& slot : m_spellCardQueue) {
        if (slot) {
            slot->UpdateTimer(step);
        }
    }
}

void PVPRaidUI::OnApplicationPause(bool isPaused) {
    // Only the way into the background matters; on return nothing is closed, and the player
    // resumes from the popup.
    if (isPaused) {
        Pause();
    }
}

void PVPRaidUI::EnableUI() {
    // Must come first, since UpdatePVEEventUI and UpdateScore below read this flag rather than ask
    // the manager again.
    isPVERaid = m_manager && m_manager->IsRaiding();
    const auto attacks = PVPAttackRaidManager::Instance();
    if (m_titleText) {
        // The title is a name chosen outside this code, so rich text is switched off before it is
        // set and markup in it is shown as plain characters.
        m_titleText->SetRichText(false);
        m_titleText->SetText(attacks ? attacks->GetOpponentName() : std::string());
    }
    if (m_badge) {
        m_badge->SetActive(attacks && attacks->SelectedOpponent() && attacks->IsOpponentSubscribed());
    }
    const auto factions = FactionsManager::Instance();
    const Faction target = factions ? factions->GetRaidFaction() : Faction::Null;
    FactionElement::HideAllFactionsExcept(m_factions, target);
    if (m_emblemImage && !m_emblems.empty()) {
        // The comparison relies on the order of the State values: the opponent's level is read
        // from GoingToOpponentDungeon onwards, and before that the first emblem stands in.
        const bool known = attacks && attacks->CurrentState() >= PVPAttackRaidManager::State::GoingToOpponentDungeon &&
                           attacks->SelectedOpponent();
        const int index = known ? attacks->GetOpponentLevel() - 1 : 0;
        // Levels count from 1 and emblems from 0. With five emblems, level 3 takes index 2, level
        // 9 gives 8 and is held to 4, and level 0 gives -1 and is held to 0.
        m_emblemImage->SetSprite(m_emblems[std::clamp(index, 0, static_cast<int>(m_emblems.size()) - 1)]);
    }
    if (UserInterfaceManager* ui = Bars()) {
        ui->SetInRemoteDungeon(true);
    }
    // The rows are filled first: the cards' looks are made for the cards that stand in them.
    UpdateSpawnQueueUI();
    RefreshSpellCardEffects();
    UpdatePVEEventUI();
    UpdateScore();
}

void PVPRaidUI::DisableUI() {
    // Empties the slots so that they let go of the raiders and cards of this attack. The card
    // effects stay in their list until the next RefreshSpellCardEffects compares them with the
    // slots.
    for (const auto& slot : m_raiderQueue) {
        if (slot) {
            slot->SetItem(nullptr);
        }
    }
    for (const auto& slot : m_spellCardQueue) {
        if (slot) {
            slot->SetItem(nullptr);
        }
    }
    if (UserInterfaceManager* ui = Bars()) {
        ui->SetInRemoteDungeon(false);
    }
}

void PVPRaidUI::UpdateSpawnQueueUI() {
    PVPRaid* raid = CurrentAttack();
    // Without a running attack the rows keep what they hold; clearing them is left to DisableUI.
    if (!RaidManager::IsRaiding(raid)) {
        return;
    }
    const auto& party = raid->Party();
    // A missing party counts as an empty queue, which also keeps the loop below from reaching
    // through the null party.
    const int waiting = party ? party->SpawnQueueCount() : 0;
    // Walks the slots, not the queue, so that slots past its end are emptied. With four slots and
    // two raiders waiting, slots 0 and 1 are filled and 2 and 3 get null; raiders beyond the last
    // slot are not shown.
    for (int i = 0; i < static_cast<int>(m_raiderQueue.size()); ++i) {
        if (m_raiderQueue[i]) {
            m_raiderQueue[i]->SetItem(i < waiting ? party->GetCharacterInSpawnQueue(i) : nullptr);
        }
    }
    const auto& cards = raid->SpellCards();
    for (int i = 0; i < static_cast<int>(m_spellCardQueue.size()); ++i) {
        if (m_spellCardQueue[i]) {
            m_spellCardQueue[i]->SetItem(i < static_cast<int>(cards.size()) ? cards[i] : nullptr);
        }
    }
}

void PVPRaidUI::RefreshSpellCardEffects() {
    // Cards are matched by the address of their definition, so two cards of one definition share a
    // single effect.
    const auto inSlots = [this](const SpellCardDefinition* definition) {
        return std::ranges::any_of(m_spellCardQueue, [definition](const auto& slot) {
            return slot && slot->Item() && &slot->Item()->Definition() == definition;
        });
    };
    // Runs from the back because erasing moves the later entries down; the indices still to be
    // visited stay valid. Entries whose effect is already gone are dropped as well.
    for (int i = static_cast<int>(m_spellCardEffects.size()) - 1; i >= 0; --i) {
        SpellCardEffect* effect = m_spellCardEffects[i].Get();
        if (!effect || !inSlots(effect->Definition())) {
            if (effect) {
                effect->GetNode().Destroy();
            }
            m_spellCardEffects.erase(m_spellCardEffects.begin() + i);
        }
    }
    for (const auto& slot : m_spellCardQueue) {
        const auto& card = slot ? slot->Item() : nullptr;
        if (!card) {
            continue;
        }
        SpellCardEffect* effect = nullptr;
        for (const auto& existing : m_spellCardEffects) {
            if (existing && existing->Definition() == &card->Definition()) {
                effect = existing.Get();
            }
        }
        if (!effect) {
            const SpellCardVisualDefinition* look = card->VisualDefinition();
            engine::Node* made = look ? look->EffectTemplate() : nullptr;
            // A card without a look or a template, or a missing container, just goes without an
            // effect; its slot can still be tapped.
            if (!made || !m_spellCardEffectsContainer) {
                continue;
            }
            engine::Node& copy = engine::Instantiate(*made, m_spellCardEffectsContainer.Get());
            copy.SetActive(true);
            effect = copy.GetComponent<SpellCardEffect>();
            // A copy that lacks the component could not be found again through the list, so it is
            // destroyed at once instead of being left in the container.
            if (!effect) {
                copy.Destroy();
                continue;
            }
            m_spellCardEffects.emplace_back(effect);
        }
        // Also reached for an effect that was kept from before, which is thereby given the card
        // now in the slot. Where two slots share a definition, the later slot's card is the one it
        // ends up with.
        effect->Initialize(card);
    }
}

// Switches between the two sets of controls: an event's assault shows the points and hides timer
// and keys, an attack on a player does the reverse, with the keys shown only while more can be
// earned.
void PVPRaidUI::UpdatePVEEventUI() {
    if (isPVERaid) {
        previousPVEPointsValue = 0;
    }
    if (m_keysContainer) {
        const auto energy = ManagerCollection::Get<EnergyManager>();
        m_keysContainer->SetActive(!isPVERaid && energy && energy->CanEarnMoreKeys());
    }
    if (m_raidTimerContainer) {
        m_raidTimerContainer->SetActive(!isPVERaid);
    }
    if (m_pvePointsContainer) {
        m_pvePointsContainer->SetActive(isPVERaid);
    }
}

std::string PVPRaidUI::TimerText(float secondsRemaining) {
    // Both parts round down, so a second is shown until it has fully passed: 125.7 gives 2
    // minutes, the remaining 5.7 become 5, and the text reads 2:05.
    const int minutes = static_cast<int>(std::floor(secondsRemaining / 60.0F));
    const int seconds = static_cast<int>(std::floor(secondsRemaining - static_cast<float>(minutes) * 60.0F));
    return Format("{0}:{1:00}", minutes, seconds);
}

void PVPRaidUI::UpdateScore() {
    PVPRaid* raid = CurrentAttack();
    if (!raid) {
        return;
    }
    if (m_scoreText) {
        // A negative room index is shown as 0.
        m_scoreText->SetText(std::to_string(std::max(0, raid->RoomIndexReached())));
    }
    // The timer text is left alone in an event, where its container is hidden.
    if (!isPVERaid && m_raidTimerText) {
        m_raidTimerText->SetText(TimerText(raid->TimeRemaining()));
        m_raidTimerText->GetNode().SetActive(true);
    }
}

// Writes the number as given, without the lower bound of UpdateScore, and lasts until UpdateScore
// next writes to the same text.
void PVPRaidUI::SetScore(int score) {
    if (m_scoreText) {
        m_scoreText->SetText(std::to_string(score));
    }
}

void PVPRaidUI::StartFrenzy() {
    // The frenzy is shown by the points' ticker of an event's assault; an attack on a player meets no such boss.
    Vorlan::ZVKLog::Warning("Frenzy started");
    if (PVEPointsTicker* ticker = GetComponentInChildren<PVEPointsTicker>(engine::Search::All)) {
        ticker->OnFrenzyStart();
    }
}

void PVPRaidUI::EndFrenzy() {
    Vorlan::ZVKLog::Warning("Frenzy ended");
    if (PVEPointsTicker* ticker = GetComponentInChildren<PVEPointsTicker>(engine::Search::All)) {
        ticker->OnFrenzyEnd();
    }
}

void PVPRaidUI::ScrollToRoomReached() const {
    const PVPRaid* raid = CurrentAttack();
    if (const auto dungeon = EnvironmentManager::Instance(); dungeon && raid) {
        dungeon->SmoothToRoom(raid->RoomIndexReached(), 0.2F);
    }
}

void PVPRaidUI::HandleRaiderSlotClicked(PVPMonsterPortrait* slot) {
    // A tap that cannot send anything, because the slot is waiting, used or empty, serves to bring
    // the view back to the room reached.
    if (!slot || slot->SendCooldownRemainingSeconds() > 0 || slot->HasBeenTriggered() || !slot->Item()) {
        ScrollToRoomReached();
        return;
    }
    const auto raids = ManagerCollection::Get<RaidManager>();
    // The slot is used up and the row starts waiting only if the raider was really spawned; a
    // refused spawn costs nothing and scrolls the view instead.
    if (raids && raids->SpawnPvPRaider(slot->Item().get())) {
        slot->OnTriggered();
        for (const auto& other : m_raiderQueue) {
            if (other) {
                other->EnterCooldown();
            }
        }
    } else {
        ScrollToRoomReached();
    }
    // Sounds for a refused spawn too, since the tap still met a raider.
    PokeSound(slot->Item().get());
}

void PVPRaidUI::HandleSpellCardSlotClicked(PVPSpellCardPortrait* slot) {
    if (!slot || slot->SendCooldownRemainingSeconds() > 0 || slot->HasBeenTriggered() || !slot->Item()) {
        ScrollToRoomReached();
        return;
    }
    const SpellCardDefinition* definition = &slot->Item()->Definition();
    // Loops over a copy of the list, so an effect that leads to a change of m_spellCardEffects
    // while it is triggered cannot invalidate the iteration.
    for (const auto& effect : std::vector(m_spellCardEffects)) {
        if (effect && effect->Definition() == definition) {
            effect->TriggerEffect();
        }
    }
    // Marked before the loop below, which tells used cards by HasBeenTriggered and would otherwise
    // count the one just cast among those left.
    slot->OnTriggered();
    bool anyLeft = false;
    for (const auto& other : m_spellCardQueue) {
        if (other && other->Item() && !other->HasBeenTriggered()) {
            other->EnterCooldown();
            anyLeft = true;
        }
    }
    // With three cards, the first two casts each leave a card that starts its wait; the third
    // leaves none, and the whole row is emptied together.
    if (!anyLeft) {
        for (const auto& other : m_spellCardQueue) {
            if (other) {
                other->SetItem(nullptr);
            }
        }
    }
}

void PVPRaidUI::Pause() {
    // A line of the tutorial that is being read goes first; a lesson that waits with nothing said leaves the pause be.
    if (TutorialPopup::IsOpen()) {
        return;
    }
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        return;
    }
    const PopupType top = scenes->CurrentPopupType();
    // With the results on top the attack has nothing left to pause, and with the pause popup on
    // top a second call, such as the button followed by the app leaving the foreground, does not
    // stack another one.
    if (top != PopupType::EventResults && top != PopupType::PvPAttackResults && top != PopupType::PvPBattlePause) {
        scenes->ShowPopup(PopupType::PvPBattlePause);
    }
}

void PVPBattlePausePopup::Describe(engine::Type<PVPBattlePausePopup>& type) {
    type.Base<Popup>()
        .Field("forfeitButton", &PVPBattlePausePopup::m_forfeitButton)
        .Action("ForfeitClicked", &PVPBattlePausePopup::ForfeitClicked)
        .Action("ResumeClicked", &PVPBattlePausePopup::ResumeClicked);
}

void PVPBattlePausePopup::OnPopupLoaded() {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const PVEEventRaidManager* events = online ? online->GetEventRaidManager() : nullptr;
    if (m_forfeitButton) {
        // Without the online service or its event manager the run counts as a player attack, and
        // the button is shown.
        m_forfeitButton->SetActive(!(events && events->IsRaiding()));
    }
}

void PVPBattlePausePopup::ForfeitClicked() {
    // The popup closes in either case; the forfeit itself needs the online service.
    Close();
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        online->Forfeit();
    }
}

void PVPConflictPopup::Describe(engine::Type<PVPConflictPopup>& type) {
    type.Base<Popup>()
        .Action("ContinueClicked", &PVPConflictPopup::ContinueClicked)
        .Action("BackClicked", &PVPConflictPopup::BackClicked);
}

void PVPConflictPopup::ContinueClicked() {
    // The answer is stored before Close, so that whoever reacts to the closing already reads the
    // right value.
    m_continueConfirmed = true;
    Close();
}

void PVPConflictPopup::BackClicked() {
    // Written although false is the initial value, so that an earlier Continue on the same popup
    // does not linger.
    m_continueConfirmed = false;
    Close();
}

} // namespace vusk::game

/*
 * Drives one tower room's scenery, widgets, ambience, decorations, raid rewards and taps.
 * Initialise finds the scene parts and subscribes to the dungeon's events but binds no generator;
 * a change of environment runs Rebind, which swaps the observed generator and applies its
 * purchased state and rarity. From then on the generator's count and level events keep the view
 * current. While m_inOwnDungeon is false the furnished look stands and count changes are ignored;
 * the return paths set it true before they apply the real state again. In TapRoom the first taker
 * ends the search.
 */
#include "game/dungeon/views/RoomUI.h"

#include "base/Format.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "game/app/ComponentExtensions.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/AudioProducer.h"
#include "game/audio/SoundManager.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/construction/RoofInstantiator.h"
#include "game/dungeon/floors/EnvironmentDarkenator.h"
#include "game/dungeon/hitareas/HitArea.h"
#include "game/dungeon/views/RoomUIPurchasedState.h"
#include "game/dungeon/views/RoomUIUnpurchasedState.h"
#include "game/dungeon/views/RoomUpgradeElement.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidDefender.h"
#include "game/raids/RaidLocators.h"
#include "game/raids/RaidManager.h"
#include "game/raids/TapDamageManager.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

using engine::Node;

namespace {

const PVEEventRaidManager* EventRaids() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online ? online->GetEventRaidManager() : nullptr;
}

// Ambience keys are reached by adding the room index to this one, so the keys that follow
// Room_Cubicle must stay in room order.
constexpr int FIRST_AMBIENCE = static_cast<int>(SFXAudioKey::Room_Cubicle);

} // namespace

void RoomUI::Describe(engine::Type<RoomUI>& type) {
    type.Base<AFloor>().Field("animator", &RoomUI::m_animator).Field("unpurchasedFacade", &RoomUI::m_unpurchasedFacade);
}

// Leaves m_generator null, so IsPurchased stays false until the first change of environment. The
// scene parts are optional: each lookup is tested, and a missing one only loses its own feature.
void RoomUI::Initialise(int index) {
    m_generatorIndex = index;
    m_purchasedState = GetComponentInChildren<RoomUIPurchasedState>(engine::Search::All);
    m_unpurchasedState = GetComponentInChildren<RoomUIUnpurchasedState>(engine::Search::All);
    m_darkenator = GetComponentInChildren<EnvironmentDarkenator>(engine::Search::All);
    if (Node* content = GetNode().Find("3D")) {
        m_audioController = content->GetComponentInChildren<AudioProducer>(engine::Search::All);
    }
    // The roof's scenery is built with the first location it shows, after this; it is looked for then.
    if (!m_isRoof) {
        FindContentAnimator();
    }
    if (!m_audioController) {
        Vorlan::ZVKLog::Warning("No AudioProducer within 3D room for room {0}", index);
    }
    if (Node* points = GetNode().Find("2D/PVEPoints")) {
        m_pvePoints = points->GetComponent<Vorlan::SmartText>();
    }
    if (Node* reward = GetNode().Find("2D/PVPReward")) {
        m_pvpRewardAnimator = reward->GetComponentInChildren<engine::Animator>(engine::Search::All);
    }
    m_roomParentUI = GetNode().Find("2D/RoomUI");
    if (!m_roomParentUI) {
        Vorlan::ZVKLog::Error("No UI Parent in room {0}", index);
    } else {
        m_roomParentUI->SetAsLastSibling();
    }
    if (Node* target = GetNode().Find("Target")) {
        ComponentExtensions::RequireComponent<TutorialVisualTarget>(*target).SetTargetId(Format("room_{0}", index));
    }
    if (Node* target = GetNode().Find("BiggerTarget")) {
        ComponentExtensions::RequireComponent<TutorialVisualTarget>(*target).SetTargetId(
            Format("room_bigger_{0}", index));
    }
    if (Node* hitNode = GetNode().Find("2D/RoomHitArea")) {
        if (auto* hitArea = hitNode->GetComponentInChildren<HitArea>(engine::Search::All)) {
            ComponentExtensions::RequireComponent<TutorialVisualTarget>(hitArea->GetNode())
                .SetTargetId(Format("room_hit_area_{0}", index));
        }
    }
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.Add(this, &RoomUI::OnEnvironmentIndexChanged);
        dungeon->Context().OnMultiBuyValueChanged.Add(this, &RoomUI::UpdatePrices);
    }
}

// For a roof this has to come before Initialise, which reads m_isRoof to put off the animator
// search. A non-null roofInstantiator is what makes the room a roof.
void RoomUI::InitialiseRoomVisuals(Node* unpurchased, Node* purchased, Node* purchasedFacade,
                                   RoofInstantiator* roofInstantiator) {
    m_unpurchasedRoom = unpurchased;
    m_purchasedRoom = purchased;
    m_purchasedFacade = purchasedFacade;
    m_roofInstantiator = roofInstantiator;
    m_isRoof = roofInstantiator != nullptr;
}

void RoomUI::InitialiseLocators(game::RaidLocators* locators) {
    m_raidLocators = locators;
}

// Mirrors the subscriptions made in Initialise and Rebind; a handler left behind would be called
// on a destroyed room.
void RoomUI::OnDestroy() {
    Unbind();
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.Remove(this, &RoomUI::OnEnvironmentIndexChanged);
        dungeon->Context().OnMultiBuyValueChanged.Remove(this, &RoomUI::UpdatePrices);
    }
}

// Clearing the pointer makes a second call do nothing, so both Rebind and OnDestroy can call it
// whatever the state.
void RoomUI::Unbind() {
    if (m_generator) {
        m_generator->OnCountChanged.Remove(this, &RoomUI::OnCountChanged);
        m_generator->OnLevelChanged.Remove(this, &RoomUI::OnLevelChanged);
        m_generator = nullptr;
    }
}

void RoomUI::OnEnvironmentIndexChanged() {
    Rebind(false);
}

// The roof skipped the animator search in Initialise, so its first call here makes it. Passing
// true drops the gathered decorations, which belonged to the earlier scenery.
void RoomUI::OnEnvironmentIndexChangedOverride() {
    if (!m_content3DAnimator) {
        FindContentAnimator();
    }
    Rebind(true);
}

void RoomUI::FindContentAnimator() {
    if (Node* content = GetNode().Find("3D")) {
        m_content3DAnimator = content->GetComponentInChildren<engine::Animator>(engine::Search::All);
    }
    if (!m_content3DAnimator) {
        Vorlan::ZVKLog::Warning("No Animator within 3D room for room {0}", m_generatorIndex);
    }
}

void RoomUI::Rebind(bool clearRoomUpgradeComponents) {
    // The old generator is released before the new one is looked up, so its events can no longer
    // reach this room even when the new location has none at this index. In that case the early
    // return leaves the scenery as it last looked.
    Unbind();
    CurrencyGeneratorGroup* location = EnvironmentManager::CurrencyGeneratorList();
    CurrencyGenerator* generator = location ? location->GetGenerator(m_generatorIndex) : nullptr;
    if (!generator) {
        Vorlan::ZVKLog::Error("Room missing generator! {0} - {1}", GetNode().Name(), m_generatorIndex);
        return;
    }
    m_generator = generator;
    generator->OnCountChanged.Add(this, &RoomUI::OnCountChanged);
    generator->OnLevelChanged.Add(this, &RoomUI::OnLevelChanged);
    if (m_purchasedState) {
        m_purchasedState->Initialise(*generator);
    }
    if (m_unpurchasedState) {
        m_unpurchasedState->Initialise(*generator);
    }
    ToggleAudio(IsPurchased());
    ChangePurchasedState(IsPurchased());
    // Without a current level the decorations keep the rarity they had. The rarity is passed with
    // fromEvent false, because showing another location is not an upgrade.
    if (const auto& level = generator->CurrentLevel()) {
        RefreshRoomRarity(level->Rarity(), false, clearRoomUpgradeComponents);
    }
}

// While away, a count change must not replace the furnished look with the unbought one. Nothing is
// lost by ignoring it, since the return paths read IsPurchased afresh.
void RoomUI::OnCountChanged(int oldCount, int newCount) {
    if (!m_inOwnDungeon) {
        return;
    }
    // The look follows the crossing of zero: 0 to 5 switches to bought and then reports the
    // level-up, 5 to 8 only reports it, and 5 to 0 switches back and stops. A change from 0 to 0
    // just applies the current state again.
    if (oldCount == 0 && newCount == 0) {
        ChangePurchasedState(IsPurchased());
        return;
    }
    if (oldCount == 0) {
        ChangePurchasedState(true);
    } else if (newCount == 0) {
        ChangePurchasedState(false);
        return;
    }
    if (m_purchasedState) {
        m_purchasedState->OnRoomLeveledUp(oldCount, newCount);
    }
}

// A new level refreshes the decorations with fromEvent true, and only a change of rarity shakes
// the room. With no old level the rarity counts as Bronze, so a first level that is Bronze does
// not shake.
void RoomUI::OnLevelChanged(const CurrencyGenerator::LevelRow& oldLevel, const CurrencyGenerator::LevelRow& newLevel) {
    if (!newLevel) {
        return;
    }
    if (!oldLevel || oldLevel->Level() != newLevel->Level()) {
        if (m_purchasedState) {
            m_purchasedState->OnRoomRarityLeveledUp(oldLevel, newLevel);
        }
        RefreshRoomRarity(newLevel->Rarity(), true, false);
    }
    const auto oldRarity = oldLevel ? oldLevel->Rarity() : CurrencyGeneratorRarity::Bronze;
    if (oldRarity != newLevel->Rarity() && m_animator && m_animator->IsInitialised()) {
        m_animator->SetTrigger("RoomShake");
    }
}

// Applies the bought or unbought look to widgets, audio, scenery and facades together. The
// darkenator is switched off in either state.
void RoomUI::ChangePurchasedState(bool isPurchased) {
    if (m_purchasedState) {
        m_purchasedState->SetActive(isPurchased);
    }
    if (m_unpurchasedState) {
        m_unpurchasedState->SetActive(!isPurchased);
    }
    if (m_darkenator) {
        m_darkenator->SetActive(false);
    }
    ToggleAudio(isPurchased);
    // A roof has its scenery built by the instantiator for the current environment, where an
    // ordinary room swaps two nodes. The event look is asked for only during an event raid away
    // from home, so m_inOwnDungeon must be up to date before this runs. The facades below are
    // swapped for both kinds.
    if (m_isRoof) {
        if (m_roofInstantiator) {
            const PVEEventRaidManager* events = EventRaids();
            m_roofInstantiator->InstantiateRoof(EnvironmentManager::CurrentEnvironmentIndex(), nullptr,
                                                events && events->IsRaiding() && !m_inOwnDungeon);
        }
    } else {
        SetVisible(m_unpurchasedRoom, !isPurchased);
        SetVisible(m_purchasedRoom, isPurchased);
    }
    SetVisible(m_unpurchasedFacade, !isPurchased);
    SetVisible(m_purchasedFacade, isPurchased);
}

void RoomUI::GoingToPvP(bool isPVEEvent) {
    // The event dungeon's rooms wear its location's colours, which the tower's re-skin gives them; each shows what
    // clearing it is worth.
    ShowFurnishedAway(false);
    // The roof was rebuilt for the new location while this room still counted as home, so with that location's own
    // look; the event dungeon wears the event's, as its scenery above does.
    if (m_isRoof && m_roofInstantiator) {
        m_roofInstantiator->InstantiateRoof(EnvironmentManager::CurrentEnvironmentIndex(), nullptr, isPVEEvent);
    }
    // The label is shown for an event first, and UpdatePVEPointsDisplay may then hide it again
    // when this room has no points to give.
    SetVisible(m_pvePoints, isPVEEvent);
    if (isPVEEvent) {
        UpdatePVEPointsDisplay(m_generatorIndex);
    }
}

// The flag is set first because ChangePurchasedState reads it when it chooses the roof's look.
void RoomUI::ReturningFromPvP(bool /*wasPVEEvent*/) {
    m_inOwnDungeon = true;
    Hide(m_pvePoints);
    ChangePurchasedState(IsPurchased());
}

void RoomUI::EnteringDefenseSetup() {
    ShowFurnishedAway(true);
}

// Sets the look directly and not through ChangePurchasedState, so the real purchase state has no
// say, the ambience is left as it is and no roof is built. The generator stays bound for the
// return.
void RoomUI::ShowFurnishedAway(bool withPurchasedState) {
    m_inOwnDungeon = false;
    if (m_purchasedState) {
        m_purchasedState->SetActive(withPurchasedState);
    }
    if (m_unpurchasedState) {
        m_unpurchasedState->SetActive(false);
    }
    if (m_darkenator) {
        m_darkenator->SetActive(false);
    }
    SetVisible(m_unpurchasedRoom, false);
    SetVisible(m_purchasedRoom, true);
    SetVisible(m_unpurchasedFacade, false);
    SetVisible(m_purchasedFacade, true);
}

void RoomUI::ExitingDefenseSetup() {
    m_inOwnDungeon = true;
    ChangePurchasedState(IsPurchased());
}

// Does nothing when the sounds are already in the wanted state. Rebind and ChangePurchasedState
// can therefore both call it, and moving between two locations where this room is bought does not
// restart the ambience.
void RoomUI::ToggleAudio(bool active) {
    if (!m_audioController || m_audioController->SoundsEnabled() == active) {
        return;
    }
    m_audioController->SetSoundsEnabled(active);
    if (active) {
        // Room 0 plays Room_Cubicle itself and room 3 the key three places after it.
        m_audioController->PlaySound(static_cast<SFXAudioKey>(FIRST_AMBIENCE + m_generatorIndex), true, true);
    } else {
        m_audioController->StopAllSounds();
    }
}

// Both states are refreshed, the hidden one too, so the price is already right when the purchase
// state flips.
void RoomUI::UpdatePrices() {
    if (m_purchasedState) {
        m_purchasedState->RefreshPriceOnPurchaseButton();
    }
    if (m_unpurchasedState) {
        m_unpurchasedState->RefreshPriceOnPurchaseButton();
    }
}

void RoomUI::RefreshRoomRarity(CurrencyGeneratorRarity rarity, bool fromEvent, bool clearRoomUpgradeComponents) {
    if (clearRoomUpgradeComponents) {
        m_roomUpgradeComponents.clear();
    }
    // Entries whose element is gone compare equal to null and are dropped. The children are
    // searched again only when none remain, so a partly filled list is kept as it is; pass
    // clearRoomUpgradeComponents to force a new search.
    std::erase(m_roomUpgradeComponents, nullptr);
    if (m_roomUpgradeComponents.empty()) {
        for (RoomUpgradeElement* element : GetNode().GetComponentsInChildren<RoomUpgradeElement>(engine::Search::All)) {
            m_roomUpgradeComponents.emplace_back(element);
        }
    }
    for (const auto& element : m_roomUpgradeComponents) {
        element->SetCurrentRarity(rarity, fromEvent);
    }
}

bool RoomUI::TapRaiders(engine::Vec2 screenPosition) {
    // A tap near a raider crossing this floor hurts it.
    const auto taps = ManagerCollection::Get<TapDamageManager>();
    return taps && m_raidLocators && taps->TryTap({screenPosition.x, screenPosition.y, 0}, *m_raidLocators, Index());
}

// pointsOnly counts only while events->IsOnRozoruradiVusk() holds; otherwise the key's trigger and
// sound are used. An animator that is missing or not initialised loses the animation, but the
// sound still plays.
void RoomUI::OnKeyGained(bool pointsOnly) {
    const PVEEventRaidManager* events = EventRaids();
    const bool onlyPoints = pointsOnly && events && events->IsOnRozoruradiVusk();
    if (m_pvpRewardAnimator && m_pvpRewardAnimator->IsInitialised()) {
        m_pvpRewardAnimator->SetTrigger(onlyPoints ? "PointsOnly" : "KeyGained");
    }
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(onlyPoints ? SFXAudioKey::RaidPVPPointNoKey : SFXAudioKey::RaidPVPKey);
    }
}

// The points label is brought up to date before the chest plays. With no difficulty row, the type
// is NoType and the plain ChestGained trigger is used.
void RoomUI::OnChestGained() {
    UpdatePVEPointsDisplay(m_generatorIndex);
    if (m_pvpRewardAnimator && m_pvpRewardAnimator->IsInitialised()) {
        const PVEEventRaidManager* events = EventRaids();
        const EventRaidValues::EventDifficulty* row = events ? events->CurrentDifficultyValues() : nullptr;
        const BotType difficulty = row ? row->difficulty : BotType::NoType;
        m_pvpRewardAnimator->SetTrigger(difficulty == BotType::Hard     ? "ChestGainedHard"
                                        : difficulty == BotType::Medium ? "ChestGainedMed"
                                                                        : "ChestGained");
    }
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::RaidEventPVEChest);
    }
}

void RoomUI::OnRoomDestroyed() {
    if (m_pvpRewardAnimator && m_pvpRewardAnimator->IsInitialised()) {
        m_pvpRewardAnimator->SetTrigger("RoomLost");
    }
}

// OnEnable calls this, so a room that is switched on again starts from rest. That can happen
// before Initialise has found the animator, which the test allows for.
void RoomUI::ResetAnimation() {
    if (m_pvpRewardAnimator && m_pvpRewardAnimator->IsInitialised()) {
        m_pvpRewardAnimator->Play("KeyDefault");
    }
}

void RoomUI::UpdatePVEPointsDisplay(int index) {
    if (!m_pvePoints) {
        return;
    }
    const PVEEventRaidManager* events = EventRaids();
    const EventRaidValues::EventDifficulty* row = events ? events->CurrentDifficultyValues() : nullptr;
    // A room taken earlier in the run is worth nothing again.
    const bool worth = row && index >= 0 && index < static_cast<int>(row->m_scorePerFloor.size()) &&
                       index > events->CurrentHighestClearedRoom();
    SetVisible(m_pvePoints, worth);
    if (worth) {
        m_pvePoints->SetText(Vorlan::Localisation::TranslateWithParameter(
            "EVENT_MAIN_VUSK_POINTS_CLAIM", {std::to_string(row->m_scorePerFloor[index])}));
    }
}

// Raiders are tried first, then the defender, then the goblins, and the first to take the tap
// returns true so that one tap never sets off two of them.
bool RoomUI::TapRoom(engine::Vec2 screenPosition) {
    AFloor::TapRoom(screenPosition);
    if (TapRaiders(screenPosition)) {
        return true;
    }
    // The room's monster answers a poke; the views of other locations' monsters stand here too, hidden.
    engine::Node* anchor = m_raidLocators ? m_raidLocators->DefenderLocator() : nullptr;
    // Without an anchor the loop runs over an empty vector, and the tap falls through to the
    // goblins.
    for (RaidDefender* view : anchor ? anchor->GetComponentsInChildren<RaidDefender>() : std::vector<RaidDefender*>{}) {
        if (view->Poke(screenPosition)) {
            return true;
        }
    }
    return TapRoomGoblins(screenPosition);
}

// Goblins answer only in the player's own dungeon and in a room with a count above zero.
bool RoomUI::TapRoomGoblins(engine::Vec2 screenPosition) {
    if (m_roomUpgradeComponents.empty() || !EnvironmentManager::IsInOwnDungeon() || !m_generator ||
        m_generator->Count() == 0) {
        return false;
    }
    // Goblins that the raiders have reached or passed are too busy to be poked.
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        const Raid* raid = raids->GetCurrentRaid();
        // Only an active raid on the location now shown matters. If it has reached room 2, the
        // goblins of rooms 0, 1 and 2 ignore taps while those of room 3 still answer.
        if (RaidManager::IsActive(raid) && raid->Environment() &&
            raid->Environment()->Index() == EnvironmentManager::CurrentEnvironmentIndex() &&
            raid->RoomIndexReached() >= m_generatorIndex) {
            return false;
        }
    }
    const auto cameras = Cameras::Instance();
    engine::Camera* camera = cameras ? cameras->EnvironmentCamera() : nullptr;
    // Only the first decoration is tested here, because its depth sets the plane for the tap; the
    // loop tests the others one by one.
    const RoomUpgradeElement* first = m_roomUpgradeComponents.front().Get();
    if (!camera || !first) {
        return false;
    }
    // The decorations stand upright facing the camera, in the plane of the first of them.
    const engine::Vec2 point = camera->ScreenToWorld(screenPosition, first->GetNode().Position().z).XY();
    for (const auto& element : m_roomUpgradeComponents) {
        const CharacterBounds* bounds = element ? element->TapBounds() : nullptr;
        if (!bounds || !element->GetNode().IsActive() || !bounds->GetBounds().Contains(point)) {
            continue;
        }
        // One poke at a time: a tap while another goblin still speaks is not taken.
        const auto sounds = ManagerCollection::Get<SoundManager>();
        // The first goblin under the point settles the result. If its sound does not start, the
        // tap reports false and no goblin overlapping it is tried.
        return sounds && sounds->PlayPokeSound(element->GoblinTapSound()) != nullptr;
    }
    return false;
}

} // namespace vusk::game

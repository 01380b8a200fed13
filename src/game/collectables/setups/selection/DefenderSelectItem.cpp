/*
 * Draws one monster's card and passes taps on it to the selection screen. Initialize stores the
 * weak links, fills the card through Populate and then subscribes to the monster. From there the
 * monster's own events update the badge and the level without a full redraw. Cards are pooled and
 * rebound to other monsters, so the card remembers which monster it subscribed to separately from
 * the one it shows.
 */
#include "game/collectables/setups/selection/DefenderSelectItem.h"

#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/app/ComponentExtensions.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/monsters/MonsterStatus.h"
#include "game/collectables/setups/selection/DefenderSelection.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

namespace {

// Any value other than Rare or Epic, including one outside the enum, is written as common.
const char* RarityKey(Rarity rarity) {
    switch (rarity) {
    case Rarity::Rare: return "RARITY_RARE";
    case Rarity::Epic: return "RARITY_EPIC";
    default: return "RARITY_COMMON";
    }
}

void SetByRarity(const engine::Ref<engine::Image>& image, const std::vector<engine::Asset<engine::Sprite>>& sprites,
                 Rarity rarity) {
    // Turns the rarity's number into a sprite index from 0 to 2: a value of 2 gives index 1, 0 and
    // 1 both give 0, and anything above 3 gives 2. When the list is shorter than that or the slot
    // is empty, the image keeps the sprite it had.
    const int index = std::clamp(static_cast<int>(rarity) - 1, 0, 2);
    if (image && index < static_cast<int>(sprites.size()) && sprites[index]) {
        image->SetSprite(sprites[index]);
    }
}

} // namespace

void DefenderSelectItem::Describe(engine::Type<DefenderSelectItem>& type) {
    type.Base<DefenderSelectEntry>()
        .Field("frame", &DefenderSelectItem::m_frame)
        .Field("backdrop", &DefenderSelectItem::m_backdrop)
        .Field("tag", &DefenderSelectItem::m_tag)
        .Field("portrait", &DefenderSelectItem::m_portrait)
        .Field("name", &DefenderSelectItem::m_name)
        .Field("level", &DefenderSelectItem::m_level)
        .Field("rarity", &DefenderSelectItem::m_rarity)
        .Field("placedMark", &DefenderSelectItem::m_placedMark)
        .Field("statusDisplay", &DefenderSelectItem::m_statusDisplay)
        .Field("frameSprites", &DefenderSelectItem::m_frameSprites)
        .Field("backdropSprites", &DefenderSelectItem::m_backdropSprites)
        .Field("tagSprites", &DefenderSelectItem::m_tagSprites)
        .Action("Select", &DefenderSelectItem::Select);
}

void DefenderSelectItem::Initialize(DefenderSelection& screen, Defender* defender) {
    m_defenderScreen = &screen;
    m_defender = defender;
    Populate();
    if (defender) {
        // Set on each bind, because a pooled card may have carried another monster's id before.
        ComponentExtensions::RequireComponent<TutorialVisualTarget>(GetNode()).SetTargetId("defender_picker_" +
                                                                                           defender->Id());
    }
    // Does nothing while the card is inactive; OnEnable then registers it later.
    RegisterEvents();
    NewStatusChanged();
}

void DefenderSelectItem::Populate() {
    if (!HasScreen()) {
        return;
    }
    const Defender* defender = m_defender.Get();
    // Hides only the monster's parts, not the card itself, so that an empty card can still be
    // tapped and reach Select.
    SetVisible(m_ownedContainer, defender != nullptr);
    if (!defender) {
        return;
    }
    SetLocalisedText(m_name.Get(), LocalisationStrings::GetCharacterName(defender->Id()));
    SetText(m_level.Get(), std::to_string(defender->Level()));
    SetLocalisedText(m_rarity.Get(), RarityKey(defender->Rarity()));
    SetByRarity(m_frame, m_frameSprites, defender->Rarity());
    SetByRarity(m_backdrop, m_backdropSprites, defender->Rarity());
    SetByRarity(m_tag, m_tagSprites, defender->Rarity());
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const CharacterVisualDefinition* visuals = characters ? characters->FindVisualsFromDefinition(*defender) : nullptr;
    if (m_portrait && visuals && visuals->PortraitSprite()) {
        m_portrait->SetSprite(visuals->PortraitSprite());
    }
    SetVisible(m_placedMark, defender->ShouldBeShownAsAssigned());
    if (MonsterStatus* status = m_statusDisplay.Get()) {
        // The status widget takes shared ownership, which the card's weak link cannot give
        // directly, so it is obtained from the monster itself.
        status->SetDefender(std::static_pointer_cast<Defender>(m_defender->shared_from_this()));
        status->UpdateMonsterStatus();
    }
    NewStatusChanged();
}

void DefenderSelectItem::NewStatusChanged() {
    if (m_newBadge && m_defender) {
        SetVisible(m_newBadge, m_defender->IsNew());
    }
}

void DefenderSelectItem::RegisterEvents() {
    Defender* defender = m_defender.Get();
    // The card was rebound since it last subscribed. The old monster has to be released first, or
    // the flag would still be set and the check below would skip the new one.
    if (m_listenedDefender.Get() != defender) {
        UnRegisterEvents();
    }
    if (m_hasRegisteredEvents || !defender || !IsActiveAndEnabled()) {
        return;
    }
    defender->NewStatusChanged.Add(this, &DefenderSelectItem::NewStatusChanged);
    defender->LeveledUp.Add(this, &DefenderSelectItem::RefreshForLevelUp);
    // Remembered apart from m_defender, so that UnRegisterEvents removes the handlers from the
    // monster they were added to even after a rebind.
    m_listenedDefender = defender;
    m_hasRegisteredEvents = true;
}

void DefenderSelectItem::UnRegisterEvents() {
    // Clearing the flag while testing it makes repeated calls harmless, as when OnDisable is
    // followed by OnDestroy.
    if (!std::exchange(m_hasRegisteredEvents, false)) {
        return;
    }
    if (Defender* previous = m_listenedDefender.Get()) {
        previous->NewStatusChanged.Remove(this, &DefenderSelectItem::NewStatusChanged);
        previous->LeveledUp.Remove(this, &DefenderSelectItem::RefreshForLevelUp);
    }
    m_listenedDefender = nullptr;
}

void DefenderSelectItem::RefreshForLevelUp() {
    if (m_defender) {
        SetText(m_level.Get(), std::to_string(m_defender->Level()));
    }
}

void DefenderSelectItem::Select() {
    DefenderSelection* screen = m_defenderScreen.Get();
    if (!screen) {
        return;
    }
    Defender* defender = m_defender.Get();
    // A card without a monster stands for an empty choice and clears the room. One with a monster
    // reacts only if that monster is owned.
    if (!defender) {
        screen->UnassignDefender();
    } else if (defender->GetLockState() == LockState::Owned) {
        screen->DefenderClicked(defender);
    }
}

} // namespace vusk::game

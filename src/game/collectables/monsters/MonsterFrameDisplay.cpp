/*
 * Draws a monster's frame from a weakly held character and a stored level, or masks it with
 * question marks. SetDefender stores both and normally calls RefreshDisplay, which reads them back
 * to fill in the name, flavour text, portrait and level. While a promotion is being revealed the
 * stored level may stay behind the character's own, so the drawing code takes its number from the
 * store. The limited edition trim is set apart from that redraw.
 */
#include "game/collectables/monsters/MonsterFrameDisplay.h"

#include "engine/canvas/Image.h"
#include "engine/render/Material.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/Character.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/views/CollectableVisualsManager.h"
#include "game/collectables/views/ColorKeys.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void MonsterFrameDisplay::Describe(engine::Type<MonsterFrameDisplay>& type) {
    type.Field("name", &MonsterFrameDisplay::m_name)
        .Field("description", &MonsterFrameDisplay::m_description)
        .Field("monsterLevel", &MonsterFrameDisplay::m_monsterLevel)
        .Field("levelLabel", &MonsterFrameDisplay::m_levelLabel)
        .Field("portrait", &MonsterFrameDisplay::m_portrait)
        .Field("unknownPortrait", &MonsterFrameDisplay::m_unknownPortrait)
        .Field("deadMaterial", &MonsterFrameDisplay::m_deadMaterial)
        .Field("limitedEdTrims", &MonsterFrameDisplay::m_limitedEdTrims);
}

namespace {

/// Whether the character's unlock row puts it in the limited edition.
bool IsLimitedEdition(const Character* character) {
    if (!character) {
        return false;
    }
    // A missing manager, unlock table or row counts as not limited.
    const auto manager = ManagerCollection::Get<CharacterManager>();
    const auto& unlocks = manager ? manager->Tables()->unlocks : nullptr;
    const auto row = unlocks ? unlocks->GetDefinitionByStringId(character->Id(), false) : nullptr;
    return row && row->IsLimitedEdition();
}

} // namespace

void MonsterFrameDisplay::SetDefender(const std::shared_ptr<Character>& character, int levelDisplay, bool isLevelUp) {
    if (!character) {
        return;
    }
    const int requested = levelDisplay == -1 ? character->Level() : levelDisplay;
    const bool same = m_character.lock() == character;
    // The redraw is skipped when the stored, the requested and the real level agree for the same
    // revealed character. At real level 5, a request for 4 passes this test on each call, since 4
    // and 5 differ, while -1 becomes 5 and is skipped once 5 is stored. With isLevelUp the values
    // are only stored, and a later RefreshDisplay draws them.
    if (!(m_lastKnownLevel == requested && m_lastKnownLevel == character->Level() && same && !m_isUnknown)) {
        m_lastKnownLevel = requested;
        m_character = character;
        if (!isLevelUp) {
            RefreshDisplay();
        }
    }
    UIExtensions::SetVisible(m_limitedEdTrims, IsLimitedEdition(character.get()));
}

void MonsterFrameDisplay::RefreshDisplay() {
    const auto character = m_character.lock();
    if (!character) {
        return;
    }
    UIExtensions::SetLocalisedText(m_name.Get(), LocalisationStrings::GetCharacterName(character->Id()));
    if (m_portrait) {
        m_portrait->SetEnabled(true);
        m_portrait->SetColor(ColorKeys::GetColourValue(ColorKeys::ColorNames::OpaquePortrait));
        if (const auto visuals = ManagerCollection::Get<CollectableVisualsManager>()) {
            m_portrait->SetSprite(visuals->GetPortrait(dynamic_cast<const ICollectable*>(character.get())));
        }
        UIExtensions::Show(m_portrait);
    }
    UIExtensions::Hide(m_unknownPortrait);
    UIExtensions::Show(m_levelLabel);
    UIExtensions::SetLocalisedText(m_description.Get(), LocalisationStrings::GetCharacterFlavour(character->Id()));
    // Uses the stored level, not the character's, so a raised level stays hidden until SetDefender
    // is given it.
    UIExtensions::SetText(m_monsterLevel.Get(), std::to_string(m_lastKnownLevel));
}

void MonsterFrameDisplay::DisplayUnknownMonster() {
    // A frame that holds a revealed character is left alone. An expired character counts as none.
    if (m_character.lock() && !m_isUnknown) {
        return;
    }
    m_isUnknown = true;
    UIExtensions::SetText(m_name.Get(), "???");
    UIExtensions::SetText(m_description.Get(), "");
    UIExtensions::SetText(m_monsterLevel.Get(), "");
    if (m_portrait) {
        UIExtensions::Hide(m_portrait);
        UIExtensions::Show(m_unknownPortrait);
    }
    UIExtensions::Hide(m_levelLabel);
    UIExtensions::Hide(m_limitedEdTrims);
}

void MonsterFrameDisplay::SetDead(bool isDead) {
    // Without a dead material both cases pass null, and the frame looks the same dead or alive.
    for (engine::Image* image : GetNode().GetComponentsInChildren<engine::Image>()) {
        image->SetMaterial(isDead ? m_deadMaterial : nullptr);
    }
}

} // namespace vusk::game

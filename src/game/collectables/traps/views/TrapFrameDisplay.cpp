/*
 * Writes a trap's name, description, portrait and level into a frame, or the unrevealed look in
 * their place. SetTrap decides whether anything changed and stores trap and level; RefreshDisplay
 * draws from those stored values, at once or when a level-up animation asks for it.
 */
#include "game/collectables/traps/views/TrapFrameDisplay.h"

#include "engine/canvas/Image.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/views/TrapSprites.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void TrapFrameDisplay::Describe(engine::Type<TrapFrameDisplay>& type) {
    using V = TrapFrameDisplay;
    type.Field("name", &V::m_name)
        .Field("description", &V::m_description)
        .Field("trapLevel", &V::m_trapLevel)
        .Field("levelLabel", &V::m_levelLabel)
        .Field("portrait", &V::m_portrait)
        .Field("unknownPortrait", &V::m_unknownPortrait);
}

void TrapFrameDisplay::SetTrap(std::shared_ptr<Trap> trap, int levelDisplay, bool isLevelUp) {
    // Null leaves the frame as it is; the unrevealed look has its own method.
    if (!trap) {
        return;
    }
    // Suppose level 3 was drawn last and the trap is now level 4. Passing -1 stores 4, while
    // passing 3 keeps 3 on show; both go on to redraw. If the trap is still level 3 and is the
    // same one, the call ends here without drawing.
    if (levelDisplay == -1 || levelDisplay == m_lastKnownLevel) {
        if (m_lastKnownLevel != trap->Level()) {
            m_lastKnownLevel = levelDisplay == -1 ? trap->Level() : levelDisplay;
        } else if (trap == m_trap && !m_isUnknown) {
            return;
        }
    } else {
        m_lastKnownLevel = levelDisplay;
    }
    m_trap = std::move(trap);
    if (!isLevelUp) {
        RefreshDisplay();
    }
}

void TrapFrameDisplay::RefreshDisplay() {
    if (!m_trap) {
        return;
    }
    using Vorlan::Localisation;
    UIExtensions::SetText(m_name.Get(), Localisation::Translate(LocalisationStrings::GetTrapName(m_trap->Id())));
    if (m_portrait) {
        UIExtensions::Show(m_portrait);
        if (auto sprite = TrapSprites::Portrait(*m_trap)) {
            m_portrait->SetSprite(std::move(sprite));
        }
    }
    UIExtensions::Hide(m_unknownPortrait);
    UIExtensions::Show(m_levelLabel);
    UIExtensions::SetText(m_description.Get(),
                          Localisation::Translate(LocalisationStrings::GetTrapDescription(m_trap->Id())));
    // The stored level is drawn, not the trap's live one, so a caller can hold back a level
    // already gained.
    UIExtensions::SetText(m_trapLevel.Get(), std::to_string(m_lastKnownLevel));
}

void TrapFrameDisplay::DisplayUnknownTrap() {
    if (m_trap && !m_isUnknown) {
        return;
    }
    m_isUnknown = true;
    UIExtensions::SetText(m_name.Get(), "???");
    UIExtensions::SetText(m_description.Get(), "");
    UIExtensions::SetText(m_trapLevel.Get(), "");
    UIExtensions::Hide(m_portrait);
    UIExtensions::Show(m_unknownPortrait);
    UIExtensions::Hide(m_levelLabel);
}

} // namespace vusk::game

/*
 * Runs the speech panel through its animator's triggers. Show wakes the node and starts the intro,
 * NewText swaps the words, and Hide only asks for the outro. The node goes to sleep later, when
 * OnAnimationComplete hears that the outro has ended.
 */
#include "game/pvp/factions/views/FactionSelectTutorial.h"

#include "engine/animation/Animator.h"
#include "engine/content/Type.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void FactionSelectTutorial::Describe(engine::Type<FactionSelectTutorial>& type) {
    type.Field("animator", &FactionSelectTutorial::m_animator).Field("textField", &FactionSelectTutorial::m_textField);
}

// Clears requests left from an earlier opening or closing. Show must call this before it sets its
// own trigger, or the intro would be cleared too.
void FactionSelectTutorial::ResetTriggers() {
    if (engine::Animator* animator = m_animator.Get()) {
        for (const char* trigger : {"IntroCharacter", "IntroNoCharacter", "IntroFullCharacter", "OutroCharacter",
                                    "OutroNoCharacter", "OuttroFullCharacter", "NewText"}) {
            animator->ResetTrigger(trigger);
        }
    }
}

void FactionSelectTutorial::Show() {
    ResetTriggers();
    GetNode().SetActive(true);
    if (m_animator) {
        m_animator->SetTrigger("IntroCharacter");
    }
    m_isOpen = true;
}

void FactionSelectTutorial::NewText(std::string_view key) {
    UIExtensions::SetLocalisedText(m_textField.Get(), key);
    if (m_animator) {
        m_animator->SetTrigger("NewText");
    }
}

void FactionSelectTutorial::Hide() {
    if (m_animator) {
        m_animator->SetTrigger("OutroCharacter");
    }
}

// The test of m_isOpen makes a second report harmless, since the first one clears it.
void FactionSelectTutorial::OnAnimationComplete(engine::Animator& /*animator*/,
                                                const engine::AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    // Only the closing state reports its end, so a report while open means that the panel has gone.
    if (m_isOpen) {
        m_isOpen = false;
        ResetTriggers();
        GetNode().SetActive(false);
    }
}

} // namespace vusk::game

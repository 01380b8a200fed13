#include "game/collectables/setups/DefenseSetupManager.h"

#include "game/spells/ISpellTarget.h"

namespace vusk::game {

void DefenseSetupManager::ClearOngoingEffect(std::uint64_t effectId) {
    // A copy: a unit that forgets an effect may change what the set-up holds.
    const std::vector<ISpellTarget*> defenders = GetCurrentDefenseSetup().GetCharacterSpellTargets();
    for (ISpellTarget* defender : defenders) {
        if (defender) {
            defender->ClearOngoingEffect(effectId);
        }
    }
}

} // namespace vusk::game

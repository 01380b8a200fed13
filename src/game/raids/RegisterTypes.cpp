#include "game/raids/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidRewardManager.h"
#include "game/raids/RaidTimerButton.h"

namespace vusk::game {

void RegisterRaidsTypes(engine::TypeRegistry& types) {
    types.Add<RaidManager, AuditManager, RaidRewardManager, RaidTimerButton>();
}

} // namespace vusk::game

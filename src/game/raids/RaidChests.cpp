/*
 * Keeps one stored integer per raid definition, the position in its chest loop, and reads it
 * afresh at each call, so that peeking and taking differ only in whether the following position is
 * written back.
 */
#include "game/raids/RaidChests.h"

#include "base/Format.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/raids/Audit.h"
#include "game/raids/RaidDefinition.h"
#include "game/rewards/chests/ChestManager.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

std::shared_ptr<Chest> RaidChests::GetCurrentChest(const Audit& raid, bool take) const {
    const std::string id = GetCurrentChestId(raid, take);
    const auto chests = ManagerCollection::Get<ChestManager>();
    return id.empty() || !chests ? nullptr : chests->MakeChest(id);
}

std::string RaidChests::GetCurrentChestId(const Audit& raid, bool take) const {
    const RaidDefinition* definition = raid.Definition().get();
    if (!definition || definition->ChestLoopIds().empty()) {
        return {};
    }
    const std::string key = Format(KEY_FORMAT, definition->ID());
    const auto& loop = definition->ChestLoopIds();
    int position = Vorlan::KeyValueStorage::GetValue<int>(key, 0);
    // A stored position that no longer fits the loop falls back to the first chest, so the index
    // below stays within bounds.
    if (position < 0 || position >= static_cast<int>(loop.size())) {
        position = 0;
    }
    if (take) {
        // In a loop of three, taking at position 2 stores 0 but still returns loop[2], because
        // position itself is left alone.
        const int next = position + 1 >= static_cast<int>(loop.size()) ? 0 : position + 1;
        Vorlan::KeyValueStorage::SetValue(key, next);
    }
    return loop[position];
}

void RaidChests::ResetAllChests(const RaidDatabase& database) {
    for (const auto& row : database) {
        const std::string key = Format(KEY_FORMAT, row->ID());
        // A raid with nothing stored also reads as 0, so only loops that have moved on are
        // written.
        if (Vorlan::KeyValueStorage::GetValue<int>(key, 0) != 0) {
            Vorlan::KeyValueStorage::SetValue(key, 0);
        }
    }
}

} // namespace vusk::game

/*
 * Keeps a cache of roofs by location index and decides which of them shows. Initialize stores the
 * surroundings, subscribes to the dungeon's change of location and shows the first roof; from then
 * on each change comes through OnEnvironmentIndexChanged. Both paths end in InstantiateRoof, which
 * builds a roof if its key is new, hides all the cached ones and then reveals the parts that fit
 * the player's progress.
 */
#include "game/dungeon/construction/RoofInstantiator.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/construction/EnvironmentConstructor.h"
#include "game/dungeon/construction/RoomMaterials.h"
#include "game/dungeon/views/RoomUI.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

using namespace UIExtensions;

using engine::Node;

void RoofInstantiator::Initialize(EnvironmentConstructor& constructor, Node* facadeParent, Node* facadeObj,
                                  RoomUI* roomUI, bool isPVEEvent) {
    // The flag keeps a repeated Initialize from subscribing twice.
    if (!m_hasInitialized) {
        if (const auto dungeon = EnvironmentManager::Instance()) {
            dungeon->OnEnvironmentIndexChanged.Add(this, &RoofInstantiator::OnEnvironmentIndexChanged);
        }
    }
    // These must be set before InstantiateRoof, which does nothing without a constructor and hangs
    // new facades under m_facadeParent.
    m_environmentConstructor = &constructor;
    m_facadeParent = facadeParent;
    m_roomUI = roomUI;
    InstantiateRoof(constructor.CurrentEnvironmentIndex(), facadeObj, isPVEEvent);
    m_hasInitialized = true;
}

void RoofInstantiator::OnDestroy() {
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.Remove(this, &RoofInstantiator::OnEnvironmentIndexChanged);
    }
}

void RoofInstantiator::OnEnvironmentIndexChanged() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const PVEEventRaidManager* events = online ? online->GetEventRaidManager() : nullptr;
    // No ready facade is passed here, so a location shown for the first time makes one from its
    // own template.
    InstantiateRoof(EnvironmentManager::CurrentEnvironmentIndex(), nullptr, events && events->IsRaiding());
    if (m_roomUI) {
        m_roomUI->OnEnvironmentIndexChangedOverride();
    }
}

// Index 2 passes from two unlocked groups on, and index 0 with any count. Without a manager the
// answer is no.
bool RoofInstantiator::IsGeneratorGroupUnlockedForIndex(int index) {
    const auto rooms = CurrencyGeneratorManager::Instance();
    return rooms && rooms->GeneratorGroupsUnlocked() >= index;
}

void RoofInstantiator::InstantiateRoof(int index, Node* facadeObj, bool isPVEEvent) {
    Vorlan::ZVKLog::Debug("instantiating roof! index {0} / isPVE {1}", index, isPVEEvent);
    // An early return, here or for an index out of range below, leaves the roof that is now
    // showing as it is.
    if (index == -1 || !m_environmentConstructor) {
        return;
    }
    const auto& locations = m_environmentConstructor->Data().locations;
    const auto& eventLocations = m_environmentConstructor->Data().pveEventLocations;
    const bool eventLook = isPVEEvent && !eventLocations.empty();
    if (!eventLook && (index < 0 || index >= std::ssize(locations))) {
        return;
    }
    // The event dungeon's roof is kept apart from every location's.
    if (eventLook) {
        index = EVENT_ROOF_KEY;
    }
    if (!m_roofDataDict.contains(index)) {
        // During the event the index is already EVENT_ROOF_KEY, -5, so it may subscript the
        // locations only on the other branch.
        const LocationData& look = eventLook ? eventLocations.front() : locations[static_cast<std::size_t>(index)];
        RoofData built;
        RoomMaterials materials;
        if (look.roofTemplate.unpurchasedRoomTemplate) {
            built.roomTemplateUnpurchased =
                &engine::Instantiate(*look.roofTemplate.unpurchasedRoomTemplate, &GetNode());
            built.roomTemplateUnpurchased->SetLocalPosition({});
            materials.AddInTransform(*built.roomTemplateUnpurchased);
        }
        if (look.roofTemplate.roomTemplate) {
            built.roomTemplate = &engine::Instantiate(*look.roofTemplate.roomTemplate, &GetNode());
            built.roomTemplate->SetLocalPosition({});
            materials.AddInTransform(*built.roomTemplate);
        }
        const auto& overrides = look.roofTemplate.locationColorOverrides;
        // This RoomData belongs to a single location, so its first override is the one that
        // counts, whatever the index. The tint is applied only when the roof is built.
        materials.SetTint(overrides.empty() ? look.locationTint : overrides.front());
        if (facadeObj) {
            built.facadeTemplate = facadeObj;
        } else if (m_facadeParent && look.roofTemplate.facadeTemplate) {
            built.facadeTemplate = &engine::Instantiate(*look.roofTemplate.facadeTemplate, m_facadeParent.Get());
            built.facadeTemplate->SetLocalPosition({});
        }
        m_roofDataDict.emplace(index, built);
    }
    // Everything is hidden first, the current roof included, because its bought and boarded
    // versions may have to change places since the last call.
    for (const auto& [key, roof] : m_roofDataDict) {
        SetVisible(roof.roomTemplateUnpurchased, false);
        SetVisible(roof.roomTemplate, false);
        SetVisible(roof.facadeTemplate, false);
    }
    const RoofData& roof = m_roofDataDict.at(index);
    // In someone else's dungeon the bought roof shows without asking the player's own economy.
    if (EnvironmentManager::IsInOwnDungeon()) {
        if (IsGeneratorGroupUnlockedForIndex(index)) {
            // Asked of the economy: the top room may not have followed the change of location yet.
            const auto rooms = CurrencyGeneratorManager::Instance();
            const CurrencyGenerator* top = rooms && m_roomUI ? rooms->GetGenerator(index, m_roomUI->Index()) : nullptr;
            // A missing generator counts as not bought, which shows the boarded roof.
            const bool bought = top && top->IsPurchased();
            SetVisible(roof.roomTemplate, bought);
            SetVisible(roof.roomTemplateUnpurchased, !bought);
        }
    } else {
        SetVisible(roof.roomTemplate, true);
    }
    // The facade shows in every case, even over a locked location where neither roof does.
    SetVisible(roof.facadeTemplate, true);
}

} // namespace vusk::game

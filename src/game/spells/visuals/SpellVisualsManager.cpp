/*
 * Turns a trigger from a running or instant effect into placed, tracked copies of visual
 * templates. SpawnSpellVisuals finds the table row, filters its looks by trigger and once-only
 * rules, collects locations, then creates, begins and registers a copy at each. Register files a
 * copy under the effect's id, or under its caster when the id is 0, and the End methods use those
 * same keys to kill copies. OnUpdate prunes both maps, so an entry can vanish between frames.
 */
#include "game/spells/visuals/SpellVisualsManager.h"

#include "engine/scene/Node.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/pets/PetSpellCaster.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/raids/Raider.h"
#include "game/spells/ISpellTarget.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/spells/visuals/FloorSpellLocation.h"
#include "game/spells/visuals/SpellVisual.h"
#include "game/spells/visuals/SpellVisualStage.h"

#include <algorithm>

namespace vusk::game {
namespace {

// Shared by LoadData and CheckContent, so that the check reads the same table path as the game.
constexpr std::string_view VISUALS_TABLE = "Data/SpellVisualDatabase";

engine::Ref<SpellVisualsManager> s_instance;

// A copy whose node is waiting to be destroyed counts as gone although its reference still
// resolves, so KillAll does not kill it a second time.
bool IsGone(const SpellVisualsManager::LiveVisual& visual) {
    const SpellVisual* instance = visual.Instance.Get();
    return !instance || instance->GetNode().IsDestroyPending();
}

/// Relics, perks, presents and the like stand nowhere, so they show nothing; a pet shows its spells on itself.
bool ShowsNothing(const ISpellCaster* caster) {
    return dynamic_cast<const NonCharacterCaster*>(caster) && !dynamic_cast<const PetSpellCaster*>(caster);
}

// Compares template paths, not locations. A sole entry that is gone is cleared first, but in a
// longer list gone entries still count: two gone copies of a template answer true, one gone copy
// answers false. The clearing changes the caller's list and can leave an empty one under its key
// until PruneGoneVisuals removes it.
bool HasLiveVisual(std::vector<SpellVisualsManager::LiveVisual>& visuals, const SpellVisualTemplateData& data) {
    if (visuals.size() == 1 && IsGone(visuals.front())) {
        visuals.clear();
    }
    return std::ranges::any_of(visuals,
                               [&data](const auto& visual) { return visual.Template == data.Template.ResourcePath; });
}

void KillAll(const std::vector<SpellVisualsManager::LiveVisual>& visuals) {
    for (const auto& visual : visuals) {
        if (SpellVisual* instance = visual.Instance.Get(); instance && !IsGone(visual)) {
            instance->Kill();
        }
    }
}

} // namespace

void SpellVisualsManager::Describe(engine::Type<SpellVisualsManager>& /*type*/) {}

SpellVisualsManager* SpellVisualsManager::Instance() {
    return s_instance.Get();
}

void SpellVisualsManager::OnCreate() {
    s_instance = this;
}

void SpellVisualsManager::OnDestroy() {
    // If another manager has registered itself in the meantime, the destruction of this one must
    // not unregister it.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void SpellVisualsManager::LoadData(IDataLoader& loader) {
    m_spellVisualsData = loader.Load<SpellVisualCollection>(VISUALS_TABLE);
}

// Loads its own copy of the table through a ResourceDataLoader, so the result does not depend on
// what LoadData or SetVisuals put in m_spellVisualsData. Check throws on a bad row, which ends the
// loop there.
void SpellVisualsManager::CheckContent() const {
    ResourceDataLoader builtIn;
    if (const auto table = builtIn.Load<SpellVisualCollection>(VISUALS_TABLE)) {
        for (const auto& row : *table) {
            row->Check();
        }
    }
}

engine::Asset<engine::Sprite> SpellVisualsManager::GetSpellIcon(std::string_view spellId) const {
    const auto row = m_spellVisualsData ? m_spellVisualsData->GetDefinitionByStringId(spellId, false) : nullptr;
    return row ? row->SpellIcon() : engine::Asset<engine::Sprite>();
}

std::vector<const ISpellLocation*> SpellVisualsManager::CollectLocations(const SpellVisualTemplateData& data,
                                                                         const OngoingEffect& effect,
                                                                         ISpellTarget* target, int maxRooms,
                                                                         int unlockedLocations, int unlockedRooms) {
    std::vector<const ISpellLocation*> locations;
    // Dungeon copies also cover the location's top floor, which has no interface of its own.
    const int first = data.UI ? 0 : -1;
    const int location = effect.CastEnvironmentIndex;
    const int room = effect.CastRoomIndex;
    const auto add = [&locations](int environmentIndex, int roomIndex) {
        locations.push_back(&FloorSpellLocations::GetLocation(environmentIndex, roomIndex));
    };
    // With cast room 0, a look among the units also gets the top floor at -1, while an interface
    // look gets nothing below, since 0 - 1 is less than first.
    const auto addBelow = [&] {
        if (room - 1 >= first) {
            add(location, room - 1);
        }
    };
    // Rooms run from 0 to maxRooms - 1: with maxRooms 5, room 3 adds room 4, and room 4 adds
    // nothing.
    const auto addAbove = [&] {
        if (room + 1 < maxRooms) {
            add(location, room + 1);
        }
    };
    switch (data.Target) {
    case SpellVisualTargets::Caster: locations.push_back(effect.Caster.Get()); break;
    case SpellVisualTargets::Targets: locations.push_back(target); break;
    case SpellVisualTargets::CurrentRoom:
        // Made per copy, in CreateSpellVisual's caller, since it follows its caster.
        locations.push_back(effect.Caster.Get());
        break;
    case SpellVisualTargets::Room: add(location, room); break;
    case SpellVisualTargets::AdjacentBelow:
        add(location, room);
        addBelow();
        break;
    case SpellVisualTargets::AdjacentAbove:
        add(location, room);
        addAbove();
        break;
    case SpellVisualTargets::AdjacentBoth:
        add(location, room);
        addBelow();
        addAbove();
        break;
    case SpellVisualTargets::AllRooms:
        for (int index = first; index < maxRooms; ++index) {
            add(location, index);
        }
        break;
    case SpellVisualTargets::RoomBelow: addBelow(); break;
    case SpellVisualTargets::RoomAbove: addAbove(); break;
    case SpellVisualTargets::AllVusksAllRooms: {
        // The limit caps the whole list, not one location, and locations are filled in order.
        // Looks among the units need one more place per location for its top floor. With maxRooms
        // 5, 2 locations and 7 rooms unlocked, the limit is 9: six entries (-1 to 4) in location 0
        // and three (-1 to 1) in location 1. For an interface look it is 7: five entries, then
        // two.
        const int limit = data.UI ? unlockedRooms : unlockedRooms + unlockedLocations;
        for (int group = 0; group < unlockedLocations; ++group) {
            for (int index = first; index < maxRooms && static_cast<int>(locations.size()) < limit; ++index) {
                add(group, index);
            }
        }
        break;
    }
    }
    // The caster and the target may be null and are pushed unchecked above; removing them here
    // lets the caller dereference every entry.
    std::erase(locations, nullptr);
    return locations;
}

void SpellVisualsManager::SpawnSpellVisuals(const OngoingEffect& effect, ISpellTarget* target,
                                            SpellVisualTriggers trigger, const std::string& text) {
    ISpellCaster* caster = effect.Caster.Get();
    if (!m_spellVisualsData || ShowsNothing(caster)) {
        return;
    }
    auto row = effect.Definition ? m_spellVisualsData->GetDefinitionByStringId(effect.Definition->Identifier(), false)
                                 : nullptr;
    // The effect's own row wins outright. The spell's row is used only when the effect has none,
    // not when the effect's row merely lacks a look for this trigger.
    if (!row && effect.SpellDefinition) {
        row = m_spellVisualsData->GetDefinitionByStringId(effect.SpellDefinition->Identifier(), false);
    }
    if (!row) {
        return;
    }
    // Without a generator manager the counts are 0: AllRooms then reaches only the top floor, and
    // only for looks among the units, and nothing is added above. Caster, Targets and Room do not
    // use the counts and still work.
    const auto generators = CurrencyGeneratorManager::Instance();
    const int maxRooms = generators ? generators->MaxGeneratorsPerGroup() : 0;
    const int unlockedLocations = generators ? generators->GeneratorGroupsUnlocked() : 0;
    const int unlockedRooms = generators ? generators->GeneratorsUnlocked() : 0;
    for (const SpellVisualTemplateData& data : row->Templates()) {
        if (data.Trigger != trigger) {
            continue;
        }
        // Only effects with id 0 are filed under their caster, so copies of lasting effects never
        // block a look here.
        if (!data.AllowMultiplePerCaster && caster && HasLiveVisualForCaster(*caster, data)) {
            continue;
        }
        // Both once-only checks come before the loop over locations, so copies made for several
        // rooms by the same look do not block one another. An effect with id 0 has no list under
        // its id, so this check never holds it back.
        if (trigger == SpellVisualTriggers::ApplyEffect_Once && HasLiveVisualForEffect(effect.Id, data)) {
            continue;
        }
        const auto locations = CollectLocations(data, effect, target, maxRooms, unlockedLocations, unlockedRooms);
        for (const ISpellLocation* location : locations) {
            SpellVisual* copy = CreateSpellVisual(data, *location);
            if (!copy) {
                continue;
            }
            copy->SetFlipped(data.CanBeFlipped && dynamic_cast<const Raider*>(caster));
            if (data.Target == SpellVisualTargets::CurrentRoom) {
                // Each copy gets a follower of its own, passed as a shared pointer because nothing
                // else here keeps it alive. Other looks are given the existing location by
                // reference.
                copy->Begin(std::make_shared<FollowFloorSpellLocation>(*location), data.UI, text);
            } else {
                copy->Begin(const_cast<ISpellLocation&>(*location), data.UI, text);
            }
            // Played once per copy at that copy's position, so a look placed in five rooms plays
            // its sound five times.
            if (data.SpellCastSound != SFXAudioKey::None) {
                if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
                    sounds->Play3DSoundType(data.SpellCastSound, copy->GetNode().Position());
                }
            }
            // The location is stored twice: the reference tells whether it still exists, and the
            // plain address lets EndVisualsForTarget match it without resolving the reference. For
            // CurrentRoom both name the caster, not the follower.
            Register(effect, {data.Template.ResourcePath, copy, location, location});
        }
    }
}

void SpellVisualsManager::Register(const OngoingEffect& effect, LiveVisual visual) {
    if (effect.Id != 0) {
        m_spawnedVisualsByEffect[effect.Id].push_back(std::move(visual));
        return;
    }
    const ISpellCaster* caster = effect.Caster.Get();
    // With neither an effect id nor a caster there is no key to end the copy by, so it is left
    // untracked.
    if (!caster) {
        return;
    }
    CasterVisuals& entry = m_spawnedVisualsByCaster[caster];
    if (!entry.caster) {
        // A new caster at the address of one that has gone inherits nothing of it.
        entry = {caster, {}};
    }
    // Instant effects fire again and again, each adding copies that soon destroy themselves.
    std::erase_if(entry.visuals, IsGone);
    entry.visuals.push_back(std::move(visual));
}

void SpellVisualsManager::SpawnSpellVisualsWait(const OngoingEffect& effect, ISpellTarget* target,
                                                SpellVisualTriggers trigger, const std::string& text) {
    // On an inactive node no routine is started and the spawn is tried at once. If the stage is
    // not ready either, CreateSpellVisual returns null for each location and nothing is shown.
    if (SpellVisualStage::IsReady() || !GetNode().IsActive()) {
        SpawnSpellVisuals(effect, target, trigger, text);
        return;
    }
    // The effect is copied because the caller's reference need not outlive this call, while the
    // routine resumes later.
    StartRoutine(SpawnWhenReady(effect.Id, std::make_shared<OngoingEffect>(effect), target, trigger, text));
}

// Parameters are held by value or by reference object, since a coroutine keeps plain references
// only as references and they could dangle after the wait. If the target resolves to null by then,
// looks placed on Targets are dropped by CollectLocations.
engine::Routine SpellVisualsManager::SpawnWhenReady(std::uint64_t /*effectId*/,
                                                    std::shared_ptr<const OngoingEffect> effect,
                                                    engine::Ref<ISpellTarget> target, SpellVisualTriggers trigger,
                                                    std::string text) {
    co_await engine::Until([] { return SpellVisualStage::IsReady(); });
    SpawnSpellVisuals(*effect, target.Get(), trigger, text);
}

void SpellVisualsManager::End(std::uint64_t ongoingEffectId) {
    const auto found = m_spawnedVisualsByEffect.find(ongoingEffectId);
    if (found == m_spawnedVisualsByEffect.end()) {
        return;
    }
    // The list is moved out and its key erased before any Kill, so that whatever a Kill sets off
    // cannot change the list being walked. An unknown id is normal: the effect may have shown
    // nothing.
    const std::vector<LiveVisual> visuals = std::move(found->second);
    m_spawnedVisualsByEffect.erase(found);
    KillAll(visuals);
}

void SpellVisualsManager::EndVisualsForCaster(const ISpellCaster& caster) {
    const auto found = m_spawnedVisualsByCaster.find(&caster);
    if (found == m_spawnedVisualsByCaster.end()) {
        return;
    }
    const std::vector<LiveVisual> visuals = std::move(found->second.visuals);
    // Erased by iterator only after the list has been moved out, in the same order as in End.
    m_spawnedVisualsByCaster.erase(found);
    KillAll(visuals);
}

void SpellVisualsManager::EndVisualsForTarget(const OngoingEffect& effect, const ISpellTarget& target) {
    const auto found = m_spawnedVisualsByEffect.find(effect.Id);
    if (found == m_spawnedVisualsByEffect.end()) {
        return;
    }
    auto& visuals = found->second;
    // Converted to the base type that LocationAddress holds, so that like pointers are compared
    // even if the base sits at an offset within the target.
    const ISpellLocation* location = &target;
    // Walks backwards because erasing shifts only the later entries, which have already been
    // visited.
    for (auto index = static_cast<int>(visuals.size()) - 1; index >= 0; --index) {
        // Copies on the target that have already gone are dropped too, or they would stay for the effect's life.
        if (visuals[index].LocationAddress != location) {
            continue;
        }
        // The instance must be read before the erase, which destroys the entry that holds the
        // reference.
        SpellVisual* instance = IsGone(visuals[index]) ? nullptr : visuals[index].Instance.Get();
        visuals.erase(visuals.begin() + index);
        if (instance) {
            instance->Kill();
        }
    }
    if (visuals.empty()) {
        m_spawnedVisualsByEffect.erase(found);
    }
}

bool SpellVisualsManager::HasLiveVisualForCaster(const ISpellCaster& caster, const SpellVisualTemplateData& data) {
    const auto found = m_spawnedVisualsByCaster.find(&caster);
    // The map is keyed by address, so an entry whose caster has gone must not answer for a new
    // caster at the same address.
    return found != m_spawnedVisualsByCaster.end() && found->second.caster &&
           HasLiveVisual(found->second.visuals, data);
}

bool SpellVisualsManager::HasLiveVisualForEffect(std::uint64_t id, const SpellVisualTemplateData& data) {
    const auto found = m_spawnedVisualsByEffect.find(id);
    return found != m_spawnedVisualsByEffect.end() && HasLiveVisual(found->second, data);
}

SpellVisual* SpellVisualsManager::CreateSpellVisual(const SpellVisualTemplateData& data,
                                                    const ISpellLocation& location) {
    if (!SpellVisualStage::IsReady() || !data.Template.IsValid()) {
        return nullptr;
    }
    const SpellVisualAnchor anchor = SpellVisualStage::Find(location.RoomIndex(), location.RoomPosition(), data.UI);
    // The shown location may have no such floor, in which case the look is skipped rather than
    // placed elsewhere.
    if (!anchor.parent) {
        return nullptr;
    }
    engine::Node* copy = GameResourcesObject::Instantiate(data.Template, anchor.parent);
    if (!copy) {
        return nullptr;
    }
    auto* visual = copy->GetComponent<SpellVisual>();
    // The copy is already in the scene at this point, so one without a SpellVisual has to be
    // destroyed here; the caller gets no handle to it.
    if (!visual) {
        copy->Destroy();
        return nullptr;
    }
    // The anchor's point is relative to its parent, hence the local position.
    copy->SetLocalPosition(anchor.point);
    return visual;
}

void SpellVisualsManager::PruneGoneVisuals() {
    // A lasting effect keeps the gone copies on rooms and on its caster, which its once-only looks rely on; copies on
    // units that have gone as well can never be asked for again.
    for (auto it = m_spawnedVisualsByEffect.begin(); it != m_spawnedVisualsByEffect.end();) {
        std::erase_if(it->second, [](const LiveVisual& visual) { return IsGone(visual) && !visual.Location; });
        // Erasing invalidates the current iterator, so the loop goes on from the one that erase
        // returns. Dropping empty lists also lets TrackedKeyCount fall back to 0.
        it = it->second.empty() ? m_spawnedVisualsByEffect.erase(it) : std::next(it);
    }
    for (auto it = m_spawnedVisualsByCaster.begin(); it != m_spawnedVisualsByCaster.end();) {
        std::erase_if(it->second.visuals, IsGone);
        if (it->second.visuals.empty() || !it->second.caster) {
            // A caster that has gone can no longer be ended by name; its copies end on their own.
            it = m_spawnedVisualsByCaster.erase(it);
        } else {
            ++it;
        }
    }
}

// Counts list entries, not keys: an empty list adds nothing here but still adds 1 to
// TrackedKeyCount until it is pruned.
int SpellVisualsManager::TrackedVisualCount() const {
    int count = 0;
    for (const auto& [id, visuals] : m_spawnedVisualsByEffect) {
        count += static_cast<int>(visuals.size());
    }
    for (const auto& [caster, entry] : m_spawnedVisualsByCaster) {
        count += static_cast<int>(entry.visuals.size());
    }
    return count;
}

} // namespace vusk::game

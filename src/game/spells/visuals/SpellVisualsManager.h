#pragma once

#include "engine/content/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/app/data/IDataLoader.h"
#include "game/spells/SpellTypes.h"
#include "game/spells/visuals/SpellVisualsData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vusk::game {

class ISpellCaster;
class ISpellLocation;
class ISpellTarget;
class OngoingEffect;
class SpellVisual;

/// Spawns and ends the animated visuals of spell effects. The spell code never makes a visual itself: it names the
/// moment (the trigger), and this looks up in the spell visuals table what the effect shows then and where.
///
/// Copies of a lasting effect are kept under its id until it ends; those of instant effects under their caster until
/// it stops all its effects. Copies that have destroyed themselves are dropped from those lists as they are met, so
/// the lists never grow past what is on screen. Without a table, or before the dungeon view is ready, nothing is shown
/// and nothing is reported.
class SpellVisualsManager final : public engine::Component, public IDataLoadable {
public:
    static void Describe(engine::Type<SpellVisualsManager>& type);

    /// The manager of the running game, or null; cheap enough to ask on every application of an effect.
    static SpellVisualsManager* Instance();

    /// One copy that the manager keeps track of.
    struct LiveVisual {
        /// The path of the template it was copied from.
        std::string Template;
        engine::Ref<SpellVisual> Instance;
        /// Where it was placed, which may outlive the copy or go before it.
        engine::Ref<const ISpellLocation> Location;
        const ISpellLocation* LocationAddress = nullptr;
    };

    /// Shows the effect's visuals for a trigger; `target` may be null.
    void SpawnSpellVisuals(const OngoingEffect& effect, ISpellTarget* target, SpellVisualTriggers trigger,
                           const std::string& text);
    /// The same once the dungeon view is ready, for a moment that may come before it (a steal at start-up).
    void SpawnSpellVisualsWait(const OngoingEffect& effect, ISpellTarget* target, SpellVisualTriggers trigger,
                               const std::string& text);
    /// Ends every visual of a lasting effect that has ended.
    void End(std::uint64_t ongoingEffectId);
    /// Ends the visuals that a running effect shows on one target that it no longer reaches.
    void EndVisualsForTarget(const OngoingEffect& effect, const ISpellTarget& target);
    /// Ends the visuals of the instant effects of a caster that stops all its effects.
    void EndVisualsForCaster(const ISpellCaster& caster);

    void LoadData(IDataLoader& loader) override;
    void CheckContent() const override;

    /// The spell's icon for lists, or null when the table has no row of that id.
    engine::Asset<engine::Sprite> GetSpellIcon(std::string_view spellId) const;

    bool HasLiveVisualForCaster(const ISpellCaster& caster, const SpellVisualTemplateData& templateData);
    bool HasLiveVisualForEffect(std::uint64_t id, const SpellVisualTemplateData& templateData);

    /// Makes and places one copy; null when the dungeon view is not ready or the template is none.
    SpellVisual* CreateSpellVisual(const SpellVisualTemplateData& data, const ISpellLocation& location);

    /// The locations a template's copies go to, for that effect and target. `maxRooms` is the number of rooms of a
    /// location; the unlocked counts are of the whole dungeon.
    static std::vector<const ISpellLocation*> CollectLocations(const SpellVisualTemplateData& data,
                                                               const OngoingEffect& effect, ISpellTarget* target,
                                                               int maxRooms, int unlockedLocations, int unlockedRooms);

    void SetVisuals(std::shared_ptr<const SpellVisualCollection> visuals) { m_spellVisualsData = std::move(visuals); }
    const SpellVisualCollection* Visuals() const { return m_spellVisualsData.get(); }

    /// How many copies the lists still hold, live or not: back to 0 once every effect and caster has ended.
    int TrackedVisualCount() const;
    /// Drops the copies that have gone from the lists: those of instant effects, and those of lasting effects whose
    /// unit has gone too; casters go once they have gone with all their copies.
    void PruneGoneVisuals();
    int TrackedKeyCount() const {
        return static_cast<int>(m_spawnedVisualsByEffect.size() + m_spawnedVisualsByCaster.size());
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override { PruneGoneVisuals(); }

private:
    struct CasterVisuals {
        engine::Ref<const ISpellCaster> caster;
        std::vector<LiveVisual> visuals;
    };

    engine::Routine SpawnWhenReady(std::uint64_t effectId, std::shared_ptr<const OngoingEffect> effect,
                                   engine::Ref<ISpellTarget> target, SpellVisualTriggers trigger, std::string text);
    void Register(const OngoingEffect& effect, LiveVisual visual);

    std::shared_ptr<const SpellVisualCollection> m_spellVisualsData;
    std::unordered_map<std::uint64_t, std::vector<LiveVisual>> m_spawnedVisualsByEffect;
    std::map<const ISpellCaster*, CasterVisuals> m_spawnedVisualsByCaster;
};

} // namespace vusk::game

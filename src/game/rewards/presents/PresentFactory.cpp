/*
 * Times and builds couriers for PresentManager. Basic couriers run on counted play time, which is
 * not stored, while video deliveries run on a clock time that is kept in the profile. LoadData
 * must come before LoadProfile, because the first delays are drawn from the timing table, and
 * Initialise must have found the area state before play time counts. The manager polls the
 * CanSpawn questions and then calls a Create method, which goes through SpawnPresent to take a
 * courier from the pool, give it a table row, place it and reset it. RandomDefinition serves both
 * basic couriers and the offers shown after a tap.
 */
#include "game/rewards/presents/PresentFactory.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/content/Type.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/EnvironmentPresent.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/offers/advertising/AdvertisingManager.h"
#include "game/profile/Profile.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/presents/PresentManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <cmath>

namespace vusk::game {

using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;

namespace {

// Without an area manager the area counts as locked.
bool AreaAvailable(GameAreas area) {
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    return areas && areas->GetArea(area).IsAvailable();
}

// Locations are numbered from 0, so this count is also one past the highest unlocked index. It is
// 0 without a generator manager, which stops all spawning.
int LocationsUnlocked() {
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    return generators ? generators->GeneratorGroupsUnlocked() : 0;
}

} // namespace

void PresentFactory::Describe(engine::Type<PresentFactory>& type) {
    type.Field("minimumZOffset", &PresentFactory::m_MinimumZOffset)
        .Field("maximumZOffset", &PresentFactory::m_MaximumZOffset)
        .Field("minimumYOffset", &PresentFactory::m_MinimumYOffset)
        .Field("maximumYOffset", &PresentFactory::m_MaximumYOffset)
        .Field("iviCourierPresentTemplate", &PresentFactory::m_iviCourierPresentTemplate)
        .Field("courierPresentTemplate", &PresentFactory::m_courierPresentTemplate)
        .Field("pool", &PresentFactory::m_pool)
        .Field("iviSpellData", &PresentFactory::m_iviSpellData);
}

// The subscription exists only between PostLoadProfile and the unlock, so the flag tells whether
// there is still one to remove.
void PresentFactory::OnDestroy() {
    if (m_listeningForUnlock) {
        if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
            areas->OnGameAreaUpdated.Remove(this, &PresentFactory::AreaUnlock);
        }
    }
}

// Tables and the profile.

void PresentFactory::LoadData(IDataLoader& loader) {
    auto presents = loader.Load<PresentDatabase>("Data/PresentDatabase");
    auto spawning = loader.Load<PresentSpawningDatabase>("Data/PresentSpawningDatabase");
    // A table that fails to load is replaced by an empty one, because the rest of the class
    // dereferences both pointers without a check. Without rows no definition can be drawn, and
    // each timing reads as 0.
    UseTables(presents ? std::move(presents) : std::make_shared<PresentDatabase>(),
              spawning ? std::move(spawning) : std::make_shared<PresentSpawningDatabase>());
}

// Neither table may be null.
void PresentFactory::UseTables(std::shared_ptr<const PresentDatabase> presents,
                               std::shared_ptr<const PresentSpawningDatabase> spawning) {
    m_database = std::move(presents);
    m_spawningDatabase = std::move(spawning);
}

void PresentFactory::Initialise() {
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    // The pointer is kept and asked again on each UpdateDelta, so an unlock during play is noticed
    // without an event. It must not outlive the area manager's state. While it is null the basic
    // timer stands still.
    m_areaState = areas ? &areas->GetArea(GameAreas::BasicPresents) : nullptr;
}

void PresentFactory::SaveProfile() const {
    // What is stored is the time the next delivery is due, although the key speaks of the last
    // one.
    KeyValueStorage::SetValue(IVIPresentSpawnTime, m_nextIviSpawnTime);
    KeyValueStorage::SetValue(IVIPresentUnlocked, m_iviUnlocked);
}

// Goes the long way round: the profile queues the manager, whose SaveProfile calls this class's
// SaveProfile along with that of the spells. When either the manager or the profile is absent, the
// two values are written directly.
void PresentFactory::Save() const {
    const auto presents = ManagerCollection::Get<PresentManager>();
    const auto profile = Profile::Instance();
    if (presents && profile) {
        profile->QueueSave(presents.Get());
    } else {
        SaveProfile();
    }
}

void PresentFactory::LoadProfile() {
    const DateTime now = ZVKTime::UtcNow();
    // With nothing stored the default is `now`, which is not less than `now`, so it is kept as it
    // is and no first delay is drawn here. AreaUnlock adds that delay once the area opens. A
    // stored time still in the future is kept too.
    const DateTime stored = KeyValueStorage::GetValue<DateTime>(IVIPresentSpawnTime, now);
    // Someone who was away finds the next delivery a first delay off, not waiting at the door.
    m_nextIviSpawnTime =
        stored < now ? AfterWholeSeconds(engine::GameRandom().Range(m_spawningDatabase->IviPresentFirstSpawnTimeMin(),
                                                                    m_spawningDatabase->IviPresentFirstSpawnTimeMax()))
                     : stored;
    m_iviUnlocked = KeyValueStorage::GetValue<bool>(IVIPresentUnlocked, m_iviUnlocked);
    // The basic delay is drawn afresh on each load because it is not saved. Until this runs it
    // holds the largest double, so no basic courier can be due.
    m_nextBasicSpawnDelta = engine::GameRandom().Range(m_spawningDatabase->BasicPresentFirstSpawnTimeMin(),
                                                       m_spawningDatabase->BasicPresentFirstSpawnTimeMax());
}

void PresentFactory::PostLoadProfile() {
    // An area that was unlocked in an earlier session needs no listener, and the second flag keeps
    // a repeated call from subscribing twice.
    if (m_iviUnlocked || m_listeningForUnlock) {
        return;
    }
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->OnGameAreaUpdated.Add(this, &PresentFactory::AreaUnlock);
        m_listeningForUnlock = true;
    }
}

// The fraction is dropped rather than rounded: 90.7 seconds gives a time 90 seconds from now.
DateTime PresentFactory::AfterWholeSeconds(float seconds) {
    return ZVKTime::UtcNow().AddSeconds(std::trunc(static_cast<double>(seconds)));
}

// Timers.

bool PresentFactory::CanSpawnIVIPresent() const {
    // The comparison is strict, so a delivery due exactly now waits for a later moment. The area,
    // a ready video and a connection must all be there as well, and a missing manager counts as a
    // no.
    if (!(m_nextIviSpawnTime < ZVKTime::UtcNow()) || !AreaAvailable(GameAreas::IVIPresents)) {
        return false;
    }
    const auto advertising = ManagerCollection::Get<AdvertisingManager>();
    if (!advertising || advertising->CurrentVideoAvailability() != AdvertisingManager::VideoAvailability::VideoReady) {
        return false;
    }
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online && online->IsInternetConnected(true);
}

void PresentFactory::UpdateDelta(double deltaTime) {
    // Time spent while basic couriers are locked is lost, not credited later.
    if (m_areaState && m_areaState->IsAvailable()) {
        m_basicSpawnDelta += deltaTime;
    }
}

void PresentFactory::MakeIviDue() {
    // One second in the past, because CanSpawnIVIPresent asks for a time strictly before now.
    m_nextIviSpawnTime = ZVKTime::UtcNow().AddSeconds(-1);
}

// The ordinary gap between deliveries. CreateIVIPresents calls it once a delivery has really been
// made.
void PresentFactory::ResetIVISpawnTime() {
    m_nextIviSpawnTime = AfterWholeSeconds(engine::GameRandom().Range(m_spawningDatabase->IviPresentSpawnTimeMin(),
                                                                      m_spawningDatabase->IviPresentSpawnTimeMax()));
    Save();
}

void PresentFactory::OnIVIWatched() {
    // Replaces the time that was drawn when the delivery appeared. This delay is one fixed value,
    // not a range.
    m_nextIviSpawnTime = AfterWholeSeconds(m_spawningDatabase->IviPresentPostWatchSpawnDelay());
    Save();
}

void PresentFactory::AreaUnlock(const IGameAreaState& state) {
    // The event reports other areas as well, and may report this one while it is still locked.
    if (state.GameArea() != GameAreas::IVIPresents || !state.IsAvailable()) {
        return;
    }
    const DateTime candidate = AfterWholeSeconds(engine::GameRandom().Range(
        m_spawningDatabase->IviPresentFirstSpawnTimeMin(), m_spawningDatabase->IviPresentFirstSpawnTimeMax()));
    // The time is only ever pushed later. If it stands at 12:00 and the candidate is 12:05, it
    // becomes 12:05; if it already stands at 12:30, it stays.
    if (m_nextIviSpawnTime < candidate) {
        m_nextIviSpawnTime = candidate;
    }
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        // The unlock is handled once. The stored flag keeps later sessions from subscribing again
        // and so from adding another first delay.
        areas->OnGameAreaUpdated.Remove(this, &PresentFactory::AreaUnlock);
    }
    m_listeningForUnlock = false;
    m_iviUnlocked = true;
    Save();
}

// Making couriers.

BasePresent* PresentFactory::SpawnPresent(PresentDefinition::Type presentType, int environment, bool startActive,
                                          float lifeSpan, bool forceMove) {
    const auto dungeon = EnvironmentManager::Instance();
    EnvironmentPresent* locators = dungeon ? dungeon->EnvironmentPresent() : nullptr;
    if (!locators) {
        ZVKLog::Error("No Environment Present found");
        return nullptr;
    }
    // Only tests that some location is unlocked. The index passed in is not compared with the
    // count, so callers must choose a valid one.
    if (LocationsUnlocked() == 0) {
        ZVKLog::Error("No environments set!");
        return nullptr;
    }
    // Type None has no template, so it leaves this null and ends in the error below.
    const BasePresent* original = nullptr;
    switch (presentType) {
    case PresentDefinition::Type::Ivi: original = m_iviCourierPresentTemplate.Get(); break;
    case PresentDefinition::Type::Basic: original = m_courierPresentTemplate.Get(); break;
    default: break;
    }
    if (!original || !m_pool) {
        ZVKLog::Error("PresentManager: Unknown present type to spawn {0}", ToString(presentType));
        return nullptr;
    }
    BasePresent& present = m_pool->Spawn(*original, locators->PresentContainer(), startActive);
    // Its tap area and amounts are canvases in the world, seen through the dungeon's camera.
    if (const auto cameras = Cameras::Instance()) {
        for (engine::Canvas* canvas : present.GetNode().GetComponentsInChildren<engine::Canvas>(engine::Search::All)) {
            canvas->SetWorldCamera(cameras->EnvironmentCamera());
        }
    }
    InitializeNewPresent(present, presentType);
    // -1 asks for a random lifetime, and only for a basic courier. Video couriers bring the
    // lifetime that their delivery shares.
    if (presentType == PresentDefinition::Type::Basic && lifeSpan == -1) {
        lifeSpan = engine::GameRandom().Range(m_spawningDatabase->BasicPresentLifetimeMin(),
                                              m_spawningDatabase->BasicPresentLifetimeMax());
    }
    auto& random = engine::GameRandom();
    // The integer draw gives 0 to 99, so 50 to 99 mean right and 0 to 49 mean left, an even
    // chance.
    const bool right = random.Range(0, 100) > 49;
    const engine::Node* spawn = right ? locators->RightSpawnLocation() : locators->LeftSpawnLocation();
    // An environment without a marker on that side falls back to the position of the locator node
    // itself.
    engine::Vec3 position = spawn ? spawn->Position() : locators->GetNode().Position();
    position.y += random.Range(m_MinimumYOffset, m_MaximumYOffset + 1);
    position.z += random.Range(m_MinimumZOffset, m_MaximumZOffset + 1);
    present.GetNode().SetPosition(position);
    // The courier may have flown before, since it comes from a pool. It is reset last, when its
    // row and starting position are in place.
    present.ResetPresent(lifeSpan, environment, right, forceMove);
    return &present;
}

void PresentFactory::InitializeNewPresent(BasePresent& present, PresentDefinition::Type presentType) {
    if (presentType == PresentDefinition::Type::Basic) {
        // Slot -1 matches no numbered popup choice, so only rows with slot 0 are drawn.
        present.Initialize(RandomDefinition(PresentDefinition::Type::Basic, -1, nullptr));
        return;
    }
    // The rows only mark the kind: the offers are picked when it is tapped.
    for (const auto& row : *m_database) {
        // PresentManager reads the kind back from this row when it sends away all couriers of one
        // type.
        if (row->PresentType() == PresentDefinition::Type::Ivi) {
            present.Initialize(row);
        }
    }
}

BasePresent* PresentFactory::CreateBasicPresent(int environment, bool forceMove) {
    BasePresent* present = SpawnPresent(PresentDefinition::Type::Basic, environment, true, -1, forceMove);
    // Restarted even if nothing was made. Otherwise the timer would stay due, and each following
    // frame would try again and log the same error.
    m_basicSpawnDelta = 0;
    m_nextBasicSpawnDelta = engine::GameRandom().Range(m_spawningDatabase->BasicPresentSpawnTimeMin(),
                                                       m_spawningDatabase->BasicPresentSpawnTimeMax());
    return present;
}

bool PresentFactory::CreateIVIPresents(std::vector<engine::Ref<BasePresent>>& listToFill, bool forceMove) {
    // Drawn once, so that all couriers of one delivery have the same lifetime.
    const float lifeSpan = engine::GameRandom().Range(m_spawningDatabase->IviPresentLifetimeMin(),
                                                      m_spawningDatabase->IviPresentLifetimeMax());
    const int locations = LocationsUnlocked();
    if (locations <= 0) {
        return false;
    }
    const auto raids = ManagerCollection::Get<RaidManager>();
    bool added = false;
    for (int i = 0; i < locations; ++i) {
        // The list is the caller's and may still hold couriers from an earlier delivery. One that
        // is already on its way out blocks its location until the manager has removed it.
        const bool taken = std::ranges::any_of(listToFill, [i](const engine::Ref<BasePresent>& courier) {
            return courier && courier->EnvironmentIndex() == i;
        });
        if (taken || (raids && raids->EnvironmentIsBeingRaided(i))) {
            continue;
        }
        if (BasePresent* present = SpawnPresent(PresentDefinition::Type::Ivi, i, true, lifeSpan, forceMove)) {
            listToFill.emplace_back(present);
            added = true;
        }
    }
    // The timer is left alone when no courier was added, so the delivery stays due and can be
    // tried again on a later frame.
    if (!added) {
        return false;
    }
    ResetIVISpawnTime();
    return true;
}

std::shared_ptr<const PresentDefinition> PresentFactory::RandomDefinition(PresentDefinition::Type presentType, int slot,
                                                                          const PresentDefinition* exclude) {
    // The list is a member reused between calls. It shares ownership of the rows from the latest
    // draw until the next one clears it.
    m_definitionList.clear();
    float total = 0;
    for (const auto& row : *m_database) {
        const bool fits = row->Slot() == 0 || (row->Slot() == slot && row.get() != exclude);
        if (row->PresentType() == presentType && fits && MeetsSpellConditions(row->IVISpellID())) {
            m_definitionList.push_back(row);
            total += row->SpawnWeight();
        }
    }
    if (m_definitionList.empty()) {
        return nullptr;
    }
    // Each row owns a stretch of the sum as long as its weight. With weights 2, 3 and 5 the total
    // is 10; a draw of 4.5 is not below 2 but is below 5, so the second row wins. A row of weight
    // 0 has no stretch and is never picked here.
    const float drawn = engine::GameRandom().Range(0.0f, total);
    float running = 0;
    for (const auto& row : m_definitionList) {
        running += row->SpawnWeight();
        if (drawn < running) {
            return row;
        }
    }
    // A draw of the whole sum falls past every row: it belongs to the last one that can be drawn at all.
    for (auto row = m_definitionList.rbegin(); row != m_definitionList.rend(); ++row) {
        if ((*row)->SpawnWeight() > 0) {
            return *row;
        }
    }
    // Reached when no candidate has a positive weight, so callers can get null even though rows
    // did fit.
    return nullptr;
}

// A spell that no condition names is allowed. For one that is named, the first entry with a known
// condition decides, and later entries for the same spell are not read.
bool PresentFactory::MeetsSpellConditions(std::string_view iviSpellID) const {
    for (const auto& condition : m_iviSpellData.Conditions()) {
        if (condition.SpellID != iviSpellID) {
            continue;
        }
        switch (condition.SpellCondition) {
        case PresentFactoryIVIData::Condition::AuditRaidsUnlocked: return AreaAvailable(GameAreas::PvERaids);
        case PresentFactoryIVIData::Condition::PVPUnlocked: return AreaAvailable(GameAreas::PvPRaids);
        default: break;
        }
    }
    return true;
}

// The courier goes back to the pool and may be handed out again by a later Spawn, so the caller
// must drop its own references first.
void PresentFactory::DestroyPresent(BasePresent& present) {
    if (m_pool) {
        m_pool->Despawn(&present);
    }
}

} // namespace vusk::game

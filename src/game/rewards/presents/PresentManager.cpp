/*
 * Runs couriers from their appearance to their removal. UpdateTime asks the factory whether one is
 * due, advances those in flight, clears the finished ones and then advances the spells. Basic
 * couriers are listed in m_allPresents and by location in m_presentsLookup, video couriers in
 * m_allPresents and m_iviPresents, and removal has to clean all three. Events from the dungeon,
 * raids, prestige and the connection only hide couriers or make them start escaping; the lists are
 * cleaned later, in UpdateTime. A tapped video courier leads to a popup with two offers, and a
 * running spell holds back further deliveries.
 */
#include "game/rewards/presents/PresentManager.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "engine/content/Type.h"
#include "engine/render/Camera.h"
#include "game/analytics/CTAAnalyticGenerator.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/EnvironmentPresent.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/profile/Profile.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "game/rewards/presents/PresentFactory.h"
#include "game/ui/SceneTransitionManager.h"

namespace vusk::game {

namespace {

int LocationsUnlocked() {
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    return generators ? generators->GeneratorGroupsUnlocked() : 0;
}

} // namespace

void PresentManager::Describe(engine::Type<PresentManager>& type) {
    type.Field("presentFactory", &PresentManager::m_presentFactory);
}

engine::Ref<PresentManager> PresentManager::Instance() {
    return ManagerCollection::Get<PresentManager>();
}

void PresentManager::OnCreate() {
    // Made here because the profile and update methods use m_spells without a null check. The two
    // handlers pass the spells' events on to this manager's own listeners.
    m_spells = std::make_unique<PresentSpells>();
    m_spells->OnSpellStarted.Add(this, &PresentManager::IVISpellStarted);
    m_spells->OnSpellEnded.Add(this, &PresentManager::IVISpellEnded);
}

void PresentManager::OnStart() {
    StartRoutine(StartUp());
}

void PresentManager::OnDestroy() {
    Unsubscribe();
    if (m_spells) {
        m_spells->StopSpells();
    }
}

engine::Routine PresentManager::StartUp() {
    // The dungeon may not exist yet when this component starts, and the subscriptions below need
    // it.
    co_await engine::Until([] { return static_cast<bool>(EnvironmentManager::Instance()); });
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.Add(this, &PresentManager::EnvironmentChanged);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Add(this, &PresentManager::RaidStarted);
        raids->OnRaidEnded.Add(this, &PresentManager::RaidEnded);
    }
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.Add(this, &PresentManager::OnPrestige);
    }
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        online->OnInternetStateChanged.Add(this, &PresentManager::InternetStatusChanged);
    }
    // Kept as a member so that Unsubscribe removes the handler from the same object it was added
    // to.
    pvpAttackMgr = PVPAttackRaidManager::Instance();
    if (pvpAttackMgr) {
        pvpAttackMgr->StateChanged.Add(this, &PresentManager::AttackStateChanged);
    }
    // Nothing waits after the first line of the routine, so the subscriptions are all made in one
    // step and a single flag can stand for them.
    m_subscribed = true;
}

void PresentManager::Unsubscribe() {
    // Clears the flag as it reads it, so a second call does nothing. If the object goes before
    // StartUp got past its wait, there is nothing to remove.
    if (!std::exchange(m_subscribed, false)) {
        return;
    }
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.Remove(this, &PresentManager::EnvironmentChanged);
    }
    if (pvpAttackMgr) {
        pvpAttackMgr->StateChanged.Remove(this, &PresentManager::AttackStateChanged);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Remove(this, &PresentManager::RaidStarted);
        raids->OnRaidEnded.Remove(this, &PresentManager::RaidEnded);
    }
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.Remove(this, &PresentManager::OnPrestige);
    }
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        online->OnInternetStateChanged.Remove(this, &PresentManager::InternetStatusChanged);
    }
}

// Life cycle.

void PresentManager::Initialise() {
    if (m_presentFactory) {
        m_presentFactory->Initialise();
    }
}

void PresentManager::LoadData(IDataLoader& loader) {
    if (m_presentFactory) {
        m_presentFactory->LoadData(loader);
    }
}

// This is what a queued save ends up calling, whether the factory or this manager asked for it, so
// both parts are written together.
void PresentManager::SaveProfile() {
    if (m_presentFactory) {
        m_presentFactory->SaveProfile();
    }
    m_spells->SaveProfile();
}

void PresentManager::LoadProfile() {
    if (m_presentFactory) {
        m_presentFactory->LoadProfile();
    }
    m_spells->LoadProfile();
}

void PresentManager::PostLoadProfile() {
    if (m_presentFactory) {
        m_presentFactory->PostLoadProfile();
    }
    // Spells are read in LoadProfile but only set going here, in the later step.
    m_spells->ActivateSpells();
}

void PresentManager::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

const PresentDatabase& PresentManager::GetPresentDatabase() const {
    // A static table, so that the returned reference stays valid when there is no factory.
    static const PresentDatabase empty;
    return m_presentFactory ? m_presentFactory->GetPresentDatabase() : empty;
}

// Each frame.

void PresentManager::UpdateTime(double deltaTime) {
    if (PresentFactory* factory = m_presentFactory.Get()) {
        factory->UpdateDelta(deltaTime);
        // The basic courier has precedence, so one frame starts at most one of the two kinds. A
        // delivery also waits until no spell is active.
        if (factory->CanSpawnBasicPresent()) {
            SpawnBasicPresent();
        } else if (factory->CanSpawnIVIPresent() && m_spells->ActiveSpells().empty()) {
            SpawnIVIPresents(false);
        }
    }
    // Runs backwards so that erasing entry i does not shift the entries still to be visited. The
    // reference is a copy, because the courier is still needed after its entry has been erased.
    for (int i = static_cast<int>(m_allPresents.size()) - 1; i >= 0; --i) {
        const engine::Ref<BasePresent> present = m_allPresents[i];
        if (!present) {
            m_allPresents.erase(m_allPresents.begin() + i);
            continue;
        }
        if (!present->IsFinished()) {
            present->UpdateTime(deltaTime);
            continue;
        }
        m_allPresents.erase(m_allPresents.begin() + i);
        // The courier is looked up under its current location, so that index must not change after
        // AddPresent has filed it.
        if (const auto found = m_presentsLookup.find(present->EnvironmentIndex()); found != m_presentsLookup.end()) {
            std::erase(found->second, present);
        }
        std::erase(m_iviPresents, present);
        if (m_presentFactory) {
            // Comes after the lists have let go of the courier, because the pool may give the same
            // object out again.
            m_presentFactory->DestroyPresent(*present);
        }
    }
    // Spells move after the spawn check above, so one that ends in this frame makes room for a
    // delivery in the next frame at the earliest.
    m_spells->UpdateTime(deltaTime);
}

// Extra time reaches the spells only. Couriers in flight and the spawn timers do not move.
void PresentManager::AddTime(double deltaTime) {
    m_spells->AddTime(deltaTime);
}

// Spawning.

bool PresentManager::CanSpawnCouriersHere() {
    // Without a character manager, no defence setup is assumed to be open.
    const auto characters = ManagerCollection::Get<CharacterManager>();
    return EnvironmentManager::IsInOwnDungeon() && !(characters && characters->InPvPDefenseSetup());
}

void PresentManager::SpawnBasicPresent() {
    if (!CanSpawnCouriersHere() || !m_presentFactory) {
        return;
    }
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    int highest = -1;
    // Searches from the highest unlocked location down for one whose first generator has been
    // bought. With five unlocked and purchases in locations 0 to 2, `highest` becomes 2 and the
    // draw below gives 0, 1 or 2.
    for (int i = LocationsUnlocked() - 1; i >= 0 && generators; --i) {
        const CurrencyGenerator* first = generators->GetGenerator(i, 0);
        if (first && first->IsPurchased()) {
            highest = i;
            break;
        }
    }
    if (highest < 0) {
        return;
    }
    const int location = engine::GameRandom().Range(0, highest + 1);
    const auto raids = ManagerCollection::Get<RaidManager>();
    if (raids && raids->EnvironmentIsBeingRaided(location)) {
        // The timer stays due: another frame draws again.
        return;
    }
    if (BasePresent* present = m_presentFactory->CreateBasicPresent(location, false)) {
        // Sets visibility at once, since the drawn location is often not the one on screen.
        RefreshCourierVisiblity(*present);
        AddPresent(*present);
    }
}

void PresentManager::AddPresent(BasePresent& present) {
    // For basic couriers only. Video couriers are listed by SpawnIVIPresents and never enter the
    // lookup, which is why other methods go through m_iviPresents separately.
    m_allPresents.emplace_back(present);
    m_presentsLookup[present.EnvironmentIndex()].emplace_back(present);
    OnCourierAdded.Raise();
}

void PresentManager::SpawnIVIPresents(bool forceMove) {
    // The order matters: CreateIVIPresents makes the couriers, adds them to m_iviPresents and
    // restarts the timer, so it may only run once the other checks have passed.
    if (!CanSpawnCouriersHere() || !m_presentFactory ||
        !m_presentFactory->CreateIVIPresents(m_iviPresents, forceMove)) {
        return;
    }
    // Counted once for the delivery, not once for each courier.
    CTAAnalyticGenerator::SendCourierEvent(CTAAnalyticGenerator::CountType::Impression);
    BasePresent* noted = nullptr;
    const int shown = EnvironmentManager::CurrentEnvironmentIndex();
    for (const engine::Ref<BasePresent>& ref : std::vector(m_iviPresents)) {
        BasePresent* present = ref.Get();
        if (!present) {
            continue;
        }
        // Listeners get one courier for the whole delivery: the one in the location on screen if
        // there is one, otherwise the first. With couriers in 0, 1 and 2 and location 2 shown,
        // `noted` starts as 0 and ends as 2.
        if (!noted || present->EnvironmentIndex() == shown) {
            noted = present;
        }
        if (RefreshCourierVisiblity(*present)) {
            PlaySound(SFXAudioKey::Presents_Courier_Entrance);
        }
        // m_iviPresents can still hold couriers of an earlier delivery that are listed already. A
        // second entry would advance them twice in each frame.
        if (std::ranges::find(m_allPresents, ref) == m_allPresents.end()) {
            m_allPresents.push_back(ref);
        }
    }
    OnIVIDeliveryStarted.Raise(noted);
}

// Queries and visibility.

BasePresent* PresentManager::GetActiveIVIPresent() const {
    // Couriers that have finished but are not yet cleared away are passed over.
    for (const engine::Ref<BasePresent>& present : m_iviPresents) {
        if (present && !present->IsFinished()) {
            return present.Get();
        }
    }
    return nullptr;
}

bool PresentManager::RefreshCourierVisiblity(BasePresent& present) const {
    // A courier is seen only in its own location, and nowhere while the player is outside their
    // dungeon or setting up a defence. The answer tells SpawnIVIPresents whether to play the
    // entrance sound.
    const bool show =
        CanSpawnCouriersHere() && present.EnvironmentIndex() == EnvironmentManager::CurrentEnvironmentIndex();
    present.ToggleVisiblity(show);
    return show;
}

void PresentManager::RefreshAllCouriersVisibility() const {
    // Uses find rather than indexing, so that a location without couriers gets no empty entry.
    for (int i = 0; i < LocationsUnlocked(); ++i) {
        if (const auto found = m_presentsLookup.find(i); found != m_presentsLookup.end()) {
            for (const engine::Ref<BasePresent>& present : found->second) {
                if (present) {
                    RefreshCourierVisiblity(*present);
                }
            }
        }
    }
    for (const engine::Ref<BasePresent>& present : m_iviPresents) {
        if (present) {
            RefreshCourierVisiblity(*present);
        }
    }
}

void PresentManager::EnvironmentChanged() {
    RefreshAllCouriersVisibility();
}

// Sending couriers away.

void PresentManager::FinishAllIVICouriers() {
    // Walks a copy, so that a change to the list during the calls cannot break the loop. The
    // couriers stay listed until they finish and UpdateTime removes them.
    for (const engine::Ref<BasePresent>& present : std::vector(m_iviPresents)) {
        if (present && present->Definition() && present->Definition()->PresentType() == PresentDefinition::Type::Ivi) {
            present->StartEscaping(false);
        }
    }
    // Raised even when there was no courier to send away, so listeners must cope with an end that
    // had no start.
    OnIVIDeliveryEnded.Raise();
}

void PresentManager::FinishStandaredCouriers() {
    // This list holds both kinds, so the type check is what spares the video couriers.
    for (const engine::Ref<BasePresent>& present : std::vector(m_allPresents)) {
        if (present && present->Definition() &&
            present->Definition()->PresentType() == PresentDefinition::Type::Basic) {
            present->StartEscaping(false);
        }
    }
}

void PresentManager::OnPrestige() {
    FinishStandaredCouriers();
    FinishAllIVICouriers();
}

void PresentManager::RaidStarted(Raid& raid) {
    // A PvP raid drives no courier away; RaidEnded only refreshes visibility after it.
    if (raid.IsPvP()) {
        return;
    }
    const int location = raid.EnvironmentIndex();
    if (const auto found = m_presentsLookup.find(location); found != m_presentsLookup.end()) {
        for (const engine::Ref<BasePresent>& present : std::vector(found->second)) {
            if (present) {
                present->StartEscaping(true);
            }
        }
    }
    // Video couriers are not in the lookup, so they need their own pass over the raided location.
    for (int i = static_cast<int>(m_iviPresents.size()) - 1; i >= 0; --i) {
        if (const engine::Ref<BasePresent> present = m_iviPresents[i];
            present && present->EnvironmentIndex() == location) {
            present->StartEscaping(true);
        }
    }
}

// The new state itself is not used. Visibility is simply worked out again from where the player is
// now.
void PresentManager::AttackStateChanged(PVPAttackRaidManager::State /*state*/) {
    RefreshAllCouriersVisibility();
}

void PresentManager::RaidEnded(Raid& raid) {
    if (raid.IsPvP()) {
        RefreshAllCouriersVisibility();
    }
}

void PresentManager::InternetStatusChanged(bool isOnline) {
    // Offers need a video and so a connection. Coming back online does nothing here; the factory's
    // timer brings the next delivery.
    if (!isOnline) {
        FinishAllIVICouriers();
    }
}

// The rewarded-video flow.

void PresentManager::IVICourierTapped() {
    // With a spell running the tap opens nothing, so the offers chosen before stay as they were.
    if (!m_spells->ActiveSpells().empty() || !m_presentFactory) {
        return;
    }
    // Both offers are chosen before the popup is asked for, so they are ready when it opens.
    // Either can be null if no row could be drawn.
    m_randomIVIOne = m_presentFactory->RandomDefinition(PresentDefinition::Type::Ivi, 1, nullptr);
    m_randomIVITwo = m_presentFactory->RandomDefinition(PresentDefinition::Type::Ivi, 2, m_randomIVIOne.get());
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ShowPopup(PopupType::CourierIVI);
    }
}

void PresentManager::UserWatchedIVI() {
    if (m_presentFactory) {
        m_presentFactory->OnIVIWatched();
    }
}

void PresentManager::StartSpell(const SpellDefinition& spell) {
    // A spell that is refused raises no event and queues no save.
    if (m_spells->ActivateSpell(spell)) {
        OnIVISpellStart.Raise();
        QueueSave();
    }
}

void PresentManager::IVISpellStarted() {
    OnIVISpellStart.Raise();
}

void PresentManager::IVISpellEnded() {
    // Listeners hear of the end before the save is queued.
    OnIVISpellEnded.Raise();
    QueueSave();
}

// Taps.

bool PresentManager::PresentAreaTapped(engine::Vec3 tappedScreenPosition) {
    const int location = EnvironmentManager::CurrentEnvironmentIndex();
    const auto basic = m_presentsLookup.find(location);
    const bool anyVideoCourierThere = std::ranges::any_of(
        m_iviPresents, [location](const auto& present) { return present && present->EnvironmentIndex() == location; });
    // Whether a courier of this location flies at all, whatever the number of video couriers elsewhere.
    if ((basic == m_presentsLookup.end() || basic->second.empty()) && !anyVideoCourierThere) {
        return false;
    }
    // Stands in when the camera or the locators are missing. Normally it is replaced by the tap
    // projected into the world at the depth of the locator node, and only x and y are compared.
    engine::Vec2 point = GetNode().Position().XY();
    const auto dungeon = EnvironmentManager::Instance();
    const EnvironmentPresent* locators = dungeon ? dungeon->EnvironmentPresent() : nullptr;
    const auto cameras = Cameras::Instance();
    if (engine::Camera* camera = cameras ? cameras->EnvironmentCamera() : nullptr; camera && locators) {
        point = camera->ScreenToWorld(tappedScreenPosition.XY(), locators->GetNode().Position().z).XY();
    }
    std::vector<engine::Ref<BasePresent>> candidates;
    candidates.reserve(6);
    if (basic != m_presentsLookup.end()) {
        // A copy, so the loop below does not depend on the manager's lists while a tapped courier
        // reacts.
        candidates = basic->second;
    }
    for (const engine::Ref<BasePresent>& present : m_iviPresents) {
        if (present && present->EnvironmentIndex() == location) {
            candidates.push_back(present);
        }
    }
    for (const engine::Ref<BasePresent>& ref : candidates) {
        BasePresent* present = ref.Get();
        // An inactive courier, or one already tapped, lets the tap through to the next candidate.
        if (!present || !present->GetNode().IsActive() || present->Tapped()) {
            continue;
        }
        const CharacterBounds* bounds = present->GetCharacterBounds();
        if (!bounds || !bounds->IsEnabled() || !bounds->GetBounds().Contains(point)) {
            continue;
        }
        // The first match takes the tap alone. Basic couriers come before video ones in the list,
        // so where two overlap the basic one wins.
        present->PresentTapped();
        OnCourierTapped.Raise(*present);
        return true;
    }
    return false;
}

} // namespace vusk::game
